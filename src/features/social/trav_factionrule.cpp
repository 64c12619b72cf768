/*
 * Shows a faction's fifteen rule lines and five punishment conditions in one window, built from a
 * single payload that Fill pads and keeps in Received. Mode 1 can edit: tabs switch between rules
 * and punishments, edits stay in Rows, Punish and the range fields, and OK sends them as faction
 * commands. Mode 2 only pages through the same data, with the punishments as a fourth page.
 * Choosing a punishment runs from the add button through the popup list to a number prompt, which
 * reports back through the global Rav_FactionRule, so that pointer must be cleared when the window
 * closes.
 */
#include "features/social/trav_factionrule.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/social/trav_school_kit.h"
#include "features/social/tzu_orgrankforms.h"
#include "gui/widgets/tzu_addbutton.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/windows/trav_bonus.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_FactionRule *Rav_FactionRule = nullptr;

// Condition k, counted from 1, uses entry k - 1, in the same order as the punishment records in
// the payload.
const std::array<const char *, 5> FactionRuleItemNames{"PK 值", "同门相残", "不准吃荤", "杀气", "善恶值"};

namespace {

using namespace formkit;

constexpr std::size_t kRuleBytes = 100, kRuleRowBytes = 50;
constexpr uint16_t kRuleInk = 0x0841, kRangeInk = 0xF800;

std::string FrRuleKey(const char *simplified, const char *traditional) {
  return IsSimplifiedText(false) ? simplified : traditional;
}

// The range fields: (left, top, width, max bytes, frame piece width, frame
// left, end left, frame top) relative to the window.
struct TRuleField {
  // y lies 8 pixels below frameY, and endX is frameX + piece, so the closing frame piece joins the
  // stretched one: 210 + 62 = 272.
  int32_t x, y, w, maxBytes, piece, frameX, endX, frameY;
};
// Fields come in pairs, lower bound at the even index and upper bound right after it;
// FrLowerFieldOf and all code adding 1 to its result depend on this order.
constexpr std::array<TRuleField, 6> kRuleFields{{{216, 150, 30, 3, 30, 210, 240, 142},
                                                 {281, 150, 30, 3, 30, 275, 305, 142},
                                                 {216, 300, 70, 7, 62, 210, 272, 292},
                                                 {313, 300, 70, 7, 62, 307, 369, 292},
                                                 {216, 350, 48, 5, 46, 210, 256, 342},
                                                 {295, 350, 48, 5, 46, 289, 335, 342}}};
constexpr std::array<TPoint, 3> kRangeDashes{{{257, 150}, {289, 300}, {272, 350}}};

// The range fields (lower, upper) of conditions 1, 4 and 5; -1 for the
// conditions without a range.
int32_t FrLowerFieldOf(int32_t k) { return k == 1 ? 0 : k == 4 ? 2 : k == 5 ? 4 : -1; }

// Conditions are 50 pixels apart: k = 1 gives 150 and k = 5 gives 350, matching the y values of
// their range fields.
int32_t FrConditionY(int32_t k) { return 150 + 50 * (k - 1); }

void FrRuleLine(const std::string &text) { SystemNote(text); }

// Empty text counts as not all digits, so a lone minus sign is refused once its sign has been
// stripped.
bool FrAllDigits(const std::string &s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// ---- TRav_PunishPop ----

TRav_PunishPop::TRav_PunishPop() {
  SetBounds(0, 0, 129, 118);
  SetBorderWidth(0);
  Picture = GuiCanvas().PictureIndex("cwugon6");
  ID = -1;
}

// Returns a zero-based row or -1. Rows repeat every 20 pixels but are hit over about 16, so a
// click in the gap between two rows selects nothing. The row count is read from the window's list
// on each call, which makes a missing window act as an empty list.
int32_t TRav_PunishPop::RowAt(int32_t x, int32_t y) const {
  const std::size_t rows = Rav_FactionRule ? Rav_FactionRule->PunishList.size() : 0;
  for (std::size_t i = 0; i < rows; ++i) {
    const int32_t top = Top + 5 + 20 * static_cast<int32_t>(i);
    if (TRect{Left + 4, top, Left + 132, top + 16}.Contains(x, y))
      return static_cast<int32_t>(i);
  }
  return -1;
}

void TRav_PunishPop::Render(Tzu_MenuHandler &handler) {
  if (!Visible || !Rav_FactionRule)
    return;
  TGuiCanvas &c = GuiCanvas();
  c.DrawPictureRect(Picture, false, {5, 0, 134, 118}, Left, Top);
  // The highlighted row is worked out from the mouse on every frame, with the same test LeftDown
  // uses, so the highlighted row is the one a click picks.
  const int32_t hovered = RowAt(handler.MouseX, handler.MouseY);
  const auto &list = Rav_FactionRule->PunishList;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const bool on = static_cast<int32_t>(i) == hovered;
    c.DrawText(kFontSmall, Left + 5, Top + 5 + 20 * static_cast<int32_t>(i), 0, on ? 0x0841 : 0xF800, on ? 0xF800 : 0,
               128, 15, list[i], !on);
  }
  if (TRect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void TRav_PunishPop::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row >= 0 && Rav_FactionRule)
    Rav_FactionRule->PunishChosen(row + 1);
}

// ---- TRav_FactionRule ----

TRav_FactionRule::TRav_FactionRule(uint8_t mode) : Mode(mode) {
  SetBounds(65, 37, 692, 500);
  SetBorderWidth(0);
  TGuiCanvas &c = GuiCanvas();
  Background = c.PictureIndex(FrRuleKey("org001s", "org001"));
  TitlePicture = c.PictureIndex(FrRuleKey("myteam04", "myteam03"));
  TabStrip = c.PictureIndex("myteam05");
  FramePicture = c.PictureIndex("market06");
  BoxPicture = c.PictureIndex("yes003");
  TickedPicture = c.PictureIndex("ash010");
  UntickedPicture = c.PictureIndex("ash009");
  NameLabel = new Tzu_FixedLabel(this);
  NameLabel->SetBounds(277, 48, 144, 20);
  NameLabel->SetFontColor(0xFFFF);
  NameLabel->SetBackColor(0);
  NameLabel->Transparent = true;
  NameLabel->Visible = true;
  RulesTab = MakeButton<Tzu_Button>(this, 191, 433, 148, 28, FrRuleKey("myteam02", "myteam01").c_str());
  RulesTab->OnClick = [this] { RulesTabClick(); };
  PunishTab = MakeButton<Tzu_Button>(this, 362, 433, 148, 28, FrRuleKey("myteam10", "myteam09").c_str());
  PunishTab->OnClick = [this] { PunishTabClick(); };
  OkButton = MakeButton<Tzu_Button>(this, 290, 398, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 362, 398, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  PrevButton = MakeButton<Tzu_Button>(this, 191, 398, 36, 20, "arr201");
  PrevButton->OnClick = [this] { PrevPageClick(); };
  NextButton = MakeButton<Tzu_Button>(this, 474, 398, 36, 20, "arr202");
  NextButton->OnClick = [this] { NextPageClick(); };
  for (int32_t k = 1; k <= 5; ++k) {
    auto *edit = MakeButton<Tzu_Button>(this, 68, 125 + 50 * (k - 1), 48, 20, "org015");
    // k is captured by value; a reference would dangle once the loop ends.
    edit->OnClick = [this, k] { EditLineClick(k); };
    EditButtons[static_cast<std::size_t>(k - 1)] = edit;
    auto *add = MakeButton<Tzu_AddButton>(this, 545, 148 + 50 * (k - 1), 20, 17, "ivt005");
    add->ID = k;
    add->OnClickId = [this](int32_t id) { AddPunishClick(id); };
    AddButtons[static_cast<std::size_t>(k - 1)] = add;
  }
  CloseButton = MakeButton<Tzu_CloseButton>(this, 648, 36, 16, 16, "cls002");
  // CloseWindow does the whole teardown, so the button must not hide its owner by itself.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseWindow(); };
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    const TRuleField &f = kRuleFields[i];
    // The last two fields belong to condition 5, whose bounds may be negative. They stay plain
    // editors, and ValidatePunishRows checks their characters itself.
    Tzu_Editor *e = i < 4 ? new TRav_Editor(this) : new Tzu_Editor(this);
    e->SetBounds(f.x, f.y, f.w, 16);
    e->SetFontColor(kRangeInk);
    e->SetBackColor(0);
    e->SetMaxLength(f.maxBytes);
    if (i < 4)
      e->SetInputMode(1);
    e->Editable = mode == 1;
    e->Visible = false;
    Fields[i] = e;
  }
  if (mode == 1) {
    // The popup is registered on its own instead of being a child of the window, so CloseWindow
    // has to unregister and free it. It stays null outside mode 1.
    Pop = new TRav_PunishPop();
    Register(Pop);
  }
}

TRav_FactionRule::~TRav_FactionRule() {
  // CloseWindow only queues the window for freeing, so a replacement may already be in the global
  // when this runs; clearing it without the test would lose the new window.
  if (Rav_FactionRule == this)
    Rav_FactionRule = nullptr;
}

// Breaks a line into two display rows. Up to 49 bytes stay in one row; from 50 bytes on, the first
// row ends where WalkChars stops for a limit of 49, and the second takes at most 50 bytes from
// there.
std::array<std::string, 2> TRav_FactionRule::SplitLine(const std::string &text) {
  if (text.size() < kRuleRowBytes)
    return {text, std::string()};
  const std::size_t n = schoolkit::WalkChars(text, 0, kRuleRowBytes - 1);
  return {text.substr(0, n), text.substr(n, kRuleRowBytes)};
}

std::string TRav_FactionRule::ReceivedLine(int32_t n) const {
  // A length above the line's 100 bytes is taken as 100.
  return schoolkit::ShortAt(Received, kRuleRecord * static_cast<std::size_t>(n - 1), kRuleBytes);
}

// The punishment records follow one another from kPunishAt, with k counted from 1. The result is
// long enough to index because Fill has sized Received to kDataSize.
std::string TRav_FactionRule::ReceivedPunish(int32_t k) const {
  return Received.substr(kPunishAt + kPunishRecord * static_cast<std::size_t>(k - 1), kPunishRecord);
}

void TRav_FactionRule::Fill(const std::string &payload) {
  // The buffer has a fixed size whatever arrives: a short payload leaves zeros behind it, which
  // read as unticked conditions with no code, and surplus bytes are dropped. The record readers
  // rely on this and check no lengths.
  Received.assign(kDataSize, '\0');
  Received.replace(0, std::min(payload.size(), kDataSize), payload.substr(0, kDataSize));
  SplitRules();
  LoadPunishRows();
  const uint16_t school = zu_Role ? zu_Role->GetFactionId() : 0;
  SchoolName = zu_FactionManager ? zu_FactionManager->NameOf(school) : std::string();
  NameLabel->SetCaption(SchoolName);
  // Centres the name in the 144 pixel label at 8 pixels a byte: 10 bytes take 80 pixels, so the
  // left edge is 277 + 32 = 309.
  NameLabel->SetLeft(277 + (144 - 8 * static_cast<int32_t>(SchoolName.size())) / 2);
  // Entry i stands for code i + 2. PunishChosen and Paint both convert between the two, and the
  // two-byte number prefix is cut off for the prompt.
  PunishList = {"2.无法学习武功", "3.无法使用门频"};
  Focus(this);
  Modal(true, this);
}

// Rebuilds all rows from the received text, dropping unsaved edits. The number goes in after
// splitting, so the first row can be 2 or 3 bytes longer than SplitLine's limit.
void TRav_FactionRule::SplitRules() {
  for (int32_t n = 1; n <= 15; ++n) {
    auto rows = SplitLine(ReceivedLine(n));
    rows[0] = IntToStr(n) + "." + rows[0];
    Rows[static_cast<std::size_t>(n - 1)] = rows;
  }
}

// Record layout: byte 0 is the tick, bytes 1 to 4 and 5 to 8 the lower and upper bounds in
// little-endian order, byte 9 the code and byte 10 the minutes. Conditions 2 and 3 have no fields,
// so their bounds are not read.
void TRav_FactionRule::LoadPunishRows() {
  for (int32_t k = 1; k <= 5; ++k) {
    const std::string r = ReceivedPunish(k);
    TPunish &p = Punish[static_cast<std::size_t>(k - 1)];
    p.Ticked = static_cast<uint8_t>(r[0]);
    p.Code = static_cast<uint8_t>(r[9]);
    p.Minutes = static_cast<uint8_t>(r[10]);
    const int32_t lower = FrLowerFieldOf(k);
    if (lower < 0)
      continue;
    const auto *b = reinterpret_cast<const uint8_t *>(r.data());
    // The cast to a signed value brings back negative bounds: bytes 18 FC FF FF become -1000.
    Fields[static_cast<std::size_t>(lower)]->SetText(IntToStr(static_cast<int32_t>(GetU32LE(b + 1))));
    Fields[static_cast<std::size_t>(lower + 1)]->SetText(IntToStr(static_cast<int32_t>(GetU32LE(b + 5))));
  }
}

// The tabs keep PunishPage and RuleEditing opposite to each other, and OkClick and CancelClick use
// them to decide which half to act on. FirstLine is left alone, so returning to the rules shows
// the same page.
void TRav_FactionRule::RulesTabClick() {
  PunishPage = 0;
  RuleEditing = 1;
}

void TRav_FactionRule::PunishTabClick() {
  PunishPage = 1;
  RuleEditing = 0;
}

void TRav_FactionRule::PrevPageClick() {
  if (Mode == 2 && PunishPage) {
    PunishPage = 0;
    FirstLine = 11;
    LastLine = 15;
    return;
  }
  FirstLine = FirstLine == 11 ? 6 : 1;
  LastLine = static_cast<uint8_t>(FirstLine + 4);
}

void TRav_FactionRule::NextPageClick() {
  if (FirstLine == 1) {
    FirstLine = 6;
    LastLine = 10;
  } else if (FirstLine == 6) {
    FirstLine = 11;
    LastLine = 15;
  } else if (Mode == 2 && FirstLine == 11) {
    PunishPage = 1;
    // 12 matches none of the tests above, so another click on this last page does nothing. Code
    // that walks five lines from FirstLine now reaches 16 and must check the bound.
    FirstLine = 12;
    LastLine = 16;
  }
}

void TRav_FactionRule::EditLineClick(int32_t j) {
  if (Mode != 1 || !RuleEditing)
    return;
  const int32_t n = FirstLine + j - 1;
  if (n < 1 || n > 15)
    return;
  Modal(false, this);
  EditedLine = static_cast<uint8_t>(n);
  // The editor is made on first use and kept for later edits; CloseWindow frees it.
  if (!Editor) {
    Editor = new Tzu_EditOrgRule(1);
    Register(Editor);
  }
  const auto &rows = Rows[static_cast<std::size_t>(n - 1)];
  // The two rows are joined with the number still in front, since LineEdited reads it back from
  // the returned text.
  Editor->Edit(
      Trim(rows[0]) + Trim(rows[1]), [this](uint8_t flag, const std::string &text) { LineEdited(flag == 1, text); },
      this);
}

void TRav_FactionRule::LineEdited(bool ok, const std::string &text) {
  if (!ok)
    return;
  const int32_t n = StrToIntDef(text.substr(0, text.find('.')), 0);
  if (n < 1 || n > 15)
    return;
  auto &rows = Rows[static_cast<std::size_t>(n - 1)];
  if (text == Trim(rows[0]) + Trim(rows[1]))
    return;
  RulesChanged = 1;
  rows = SplitLine(text);
}

std::string TRav_FactionRule::CurrentLine(int32_t n) const {
  const auto &rows = Rows[static_cast<std::size_t>(n - 1)];
  const std::size_t prefix = n <= 9 ? 2 : 3;
  return (rows[0].size() > prefix ? rows[0].substr(prefix) : std::string()) + rows[1];
}

// Builds one record per line that differs from the received text: line number, byte length, text.
// An edit that was typed back to the received wording is left out, and an emptied line is sent
// with length 0.
std::string TRav_FactionRule::ChangedLines() const {
  std::string data;
  for (int32_t n = 1; n <= 15; ++n) {
    // The cut to 100 bytes keeps the length within its single byte and comes before the
    // comparison, so both sides obey the same limit.
    const std::string text = schoolkit::CutChars(CurrentLine(n), kRuleBytes);
    if (text == ReceivedLine(n))
      continue;
    data += static_cast<char>(n);
    data += static_cast<char>(text.size());
    data += text;
  }
  return data;
}

void TRav_FactionRule::ToggleTick(int32_t k) {
  TPunish &p = Punish[static_cast<std::size_t>(k - 1)];
  p.Ticked = p.Ticked ? 0 : 1;
  if (p.Ticked)
    return;
  // Unticking wipes the choice and the range, so ticking again starts from zero and
  // ValidatePunishRows asks for a punishment anew.
  p.Code = 0;
  p.Minutes = 0;
  const int32_t lower = FrLowerFieldOf(k);
  if (lower >= 0) {
    Fields[static_cast<std::size_t>(lower)]->SetText("0");
    Fields[static_cast<std::size_t>(lower + 1)]->SetText("0");
  }
}

void TRav_FactionRule::AddPunishClick(int32_t k) {
  if (k < 1 || k > 5)
    return;
  if (!Punish[static_cast<std::size_t>(k - 1)].Ticked) {
    FrRuleLine("请先勾选此处罚");
    return;
  }
  // Remembered for MinutesEntered, which gets only the minutes and must know which condition they
  // belong to.
  PopRow = static_cast<uint8_t>(k);
  if (Pop)
    Pop->PopupAt(Left + 417, Top + 168 + 50 * (k - 1));
}

void TRav_FactionRule::PunishChosen(int32_t row) {
  if (row < 1 || row > static_cast<int32_t>(PunishList.size()))
    return;
  // Row 1 is code 2 and row 2 is code 3. The code waits here and reaches the condition only when
  // valid minutes are entered, so a cancelled prompt leaves the old punishment in place.
  ChosenCode = static_cast<uint8_t>(row + 1);
  if (zu_MenuHandler && zu_MenuHandler->Popup == Pop)
    zu_MenuHandler->SetPopup(nullptr);
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber("请输入处罚" + PunishList[static_cast<std::size_t>(row - 1)].substr(2) +
                                    "(最长120分钟)",
                                0, [](bool ok, int32_t minutes) {
                                  // Goes through the global instead of capturing this, because the
                                  // window may be closed while the prompt is still open.
                                  if (Rav_FactionRule)
                                    Rav_FactionRule->MinutesEntered(ok, minutes);
                                });
}

void TRav_FactionRule::MinutesEntered(bool ok, int32_t minutes) {
  // Both 1 and 120 are accepted, which also fits the one-byte field; 0 or 121 changes nothing.
  if (ok && minutes >= 1 && minutes <= 120 && PopRow >= 1 && PopRow <= 5) {
    TPunish &p = Punish[static_cast<std::size_t>(PopRow - 1)];
    p.Code = ChosenCode;
    p.Minutes = static_cast<uint8_t>(minutes);
  }
  // Runs after a cancelled or refused entry too, so the window becomes modal again whatever the
  // answer was.
  Modal(true, this);
}

// Blank or unreadable text counts as 0, so a caller that must tell blank from zero has to look at
// the text itself.
int32_t TRav_FactionRule::FieldValue(int32_t field) const {
  return StrToIntDef(Trim(Fields[static_cast<std::size_t>(field)]->Text), 0);
}

// Returns an empty string when all ticked conditions are acceptable, otherwise the message already
// shown, with the focus moved to the field at fault. Unticked conditions are not checked.
std::string TRav_FactionRule::ValidatePunishRows() {
  const auto ticked = [this](int32_t k) { return Punish[static_cast<std::size_t>(k - 1)].Ticked != 0; };
  const auto refuse = [this](int32_t field, const char *text) {
    if (field >= 0)
      Focus(Fields[static_cast<std::size_t>(field)]);
    FrRuleLine(text);
    return std::string(text);
  };
  // This must come before the range test, where FieldValue would turn bad text into an acceptable
  // 0. One leading minus is allowed: "-1000" is checked as "1000". A blank field fails here as
  // well, so condition 5 gets this message rather than the one for blanks.
  if (ticked(5))
    for (int32_t f : {4, 5}) {
      std::string t = Trim(Fields[static_cast<std::size_t>(f)]->Text);
      if (!t.empty() && t[0] == '-')
        t = t.substr(1, 4);
      if (!FrAllDigits(t))
        return refuse(f, "善恶数值不对");
    }
  // Only the upper bound needs a limit here, as the lower one must be smaller still by the
  // comparison further down. The same holds for condition 4.
  if (ticked(1) && FieldValue(1) > 250)
    return refuse(1, "PK值不能大于250");
  if (ticked(4) && FieldValue(3) > 1000000)
    return refuse(3, "杀气数值不能大于1百万");
  if (ticked(5))
    for (int32_t f : {4, 5})
      if (FieldValue(f) < -1000 || FieldValue(f) > 1000)
        return refuse(f, "善恶值范围在-1000与1000之间");
  for (int32_t k : {1, 4, 5}) {
    if (!ticked(k))
      continue;
    const int32_t lower = FrLowerFieldOf(k);
    for (int32_t f : {lower, lower + 1})
      if (Trim(Fields[static_cast<std::size_t>(f)]->Text).empty())
        return refuse(f, "处罚范围不能空白");
    // Equal bounds are refused too: 10 to 10 fails, 10 to 11 passes.
    if (FieldValue(lower) >= FieldValue(lower + 1))
      return refuse(lower, "左边的范围数值不能大于或等于右边数值");
  }
  for (int32_t k = 1; k <= 5; ++k)
    if (ticked(k) && Punish[static_cast<std::size_t>(k - 1)].Code == 0)
      return refuse(-1, "请选择处罚的项目");
  return std::string();
}

void TRav_FactionRule::OkClick() {
  if (Mode != 1)
    return;
  if (RuleEditing) {
    const std::string lines = ChangedLines();
    if (!lines.empty()) {
      if (zu_MsgSender)
        zu_MsgSender->SendFactionCommand(2, lines);
      FrRuleLine("修定成功");
    }
  }
  // Validation covers all five conditions before the first punishment command is sent, so a
  // refusal sends none of them.
  if (!PunishPage || !ValidatePunishRows().empty())
    return;
  std::string rules;
  // Each unticked condition goes out at once as its own command 4, while the ticked ones are
  // gathered into a single command 3 of 12 bytes each. With conditions 1 and 2 ticked, that makes
  // three one-byte messages and one of 24 bytes.
  for (int32_t k = 1; k <= 5; ++k) {
    const TPunish &p = Punish[static_cast<std::size_t>(k - 1)];
    if (!p.Ticked) {
      if (zu_MsgSender)
        zu_MsgSender->SendFactionCommand(4, std::string(1, static_cast<char>(k)));
      continue;
    }
    const int32_t lower = FrLowerFieldOf(k);
    rules += static_cast<char>(k);
    rules += static_cast<char>(p.Ticked);
    // Conditions without a range still write two zero bounds, which keeps the records equal in
    // length.
    PutI32LE(rules, lower >= 0 ? FieldValue(lower) : 0);
    PutI32LE(rules, lower >= 0 ? FieldValue(lower + 1) : 0);
    rules += static_cast<char>(p.Code);
    rules += static_cast<char>(p.Minutes);
  }
  if (!rules.empty()) {
    if (zu_MsgSender)
      zu_MsgSender->SendFactionCommand(3, rules);
    FrRuleLine("设定处罚成功");
  }
}

// Goes back to the received data for the half being shown; edits in the other half are kept.
void TRav_FactionRule::CancelClick() {
  if (PunishPage)
    LoadPunishRows();
  if (RuleEditing)
    SplitRules();
}

void TRav_FactionRule::CloseWindow() {
  // The close button and OpenFactionRule both lead here, and a second pass would queue the same
  // objects for freeing again.
  if (closed_)
    return;
  closed_ = true;
  // Cleared first, so a number prompt answered later finds no window and does nothing.
  if (Rav_FactionRule == this)
    Rav_FactionRule = nullptr;
  PunishList.clear();
  for (Tzu_GrBasic *owned : {static_cast<Tzu_GrBasic *>(Pop), static_cast<Tzu_GrBasic *>(Editor)})
    if (owned) {
      // The menu handler must let go of the popup before it is freed, or it would keep a dangling
      // pointer.
      if (zu_MenuHandler && zu_MenuHandler->Popup == owned)
        zu_MenuHandler->SetPopup(nullptr);
      Unregister(owned);
      QueueFree(owned);
    }
  Pop = nullptr;
  Editor = nullptr;
  Modal(false, this);
  Unregister(this);
  // Freeing is queued because this can run inside the click handler of the window's own close
  // button, which has to return first.
  QueueFree(this);
}

// The tick boxes are painted pictures, not controls, so clicks are matched here against the
// position where Paint draws them.
void TRav_FactionRule::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (Mode != 1 || !PunishPage)
    return;
  for (int32_t k = 1; k <= 5; ++k) {
    const int32_t top = Top + FrConditionY(k);
    if (TRect{Left + 90, top, Left + 106, top + 16}.Contains(x, y)) {
      ToggleTick(k);
      return;
    }
  }
}

void TRav_FactionRule::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Background, true, Left, Top);
  c.DrawPicture(TitlePicture, true, Left + 289, Top + 76);
  c.DrawPicture(TabStrip, true, Left + 190, Top + 432);
  if (!PunishPage) {
    for (int32_t j = 0; j < 5; ++j) {
      const int32_t n = FirstLine + j;
      if (n < 1 || n > 15)
        break;
      const auto &rows = Rows[static_cast<std::size_t>(n - 1)];
      DrawAt(*this, 135, 128 + 50 * j, rows[0], kRuleInk, 560);
      if (!rows[1].empty())
        DrawAt(*this, 135, 153 + 50 * j, std::string(n <= 9 ? 2 : 3, ' ') + rows[1], kRuleInk, 560);
    }
    return;
  }
  for (const TRuleField &f : kRuleFields) {
    c.DrawPictureRect(FramePicture, true, {0, 0, f.piece, 31}, Left + f.frameX, Top + f.frameY);
    c.DrawPictureRect(FramePicture, true, {150, 0, 166, 31}, Left + f.endX, Top + f.frameY);
  }
  // A range reads "from ~ to": the gap between its two fields holds one
  // half-width character.
  for (const TPoint &p : kRangeDashes)
    DrawAt(*this, p.X, p.Y, "~", kRuleInk, 40);
  for (int32_t k = 1; k <= 5; ++k)
    c.DrawPicture(BoxPicture, true, Left + 410, Top + 142 + 50 * (k - 1));
  c.DrawText(kFontSmall, Left + 210, Top + 120, 0, 0xFFFF, 0x0841, 250, 18, "处罚范围", false);
  c.DrawText(kFontSmall, Left + 410, Top + 120, 0, 0xFFFF, 0x0841, 250, 18, "处罚项目", false);
  c.DrawText(kFontSmall, Left + 575, Top + 120, 0, 0xFFFF, 0x0841, 250, 18, "处罚时间", false);
  for (int32_t k = 1; k <= 5; ++k) {
    const TPunish &p = Punish[static_cast<std::size_t>(k - 1)];
    const int32_t y = FrConditionY(k);
    c.DrawPicture(p.Ticked ? TickedPicture : UntickedPicture, true, Left + 90, Top + y);
    DrawAt(*this, 115, y, FactionRuleItemNames[static_cast<std::size_t>(k - 1)], kRuleInk, 250);
    // A code the list does not know is left blank.
    if (p.Code >= 2 && p.Code <= 3)
      DrawAt(*this, 420, y + 1, PunishList.empty() ? std::string() : PunishList[p.Code - 2u], 0xFFE0, 250);
    if (p.Minutes)
      DrawAt(*this, 580, y + 1, IntToStr(p.Minutes) + "分", kRangeInk, 250);
  }
  // The editors are hidden in mode 2, so their text is painted in their place.
  if (Mode == 2)
    for (std::size_t i = 0; i < Fields.size(); ++i)
      DrawAt(*this, kRuleFields[i].x + 1, kRuleFields[i].y, Fields[i]->Text, kRangeInk, 100);
}

// Sets the visibility of the controls from the mode and page on every frame, before painting and
// drawing the children, so click handlers only have to change the state fields.
void TRav_FactionRule::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const bool head = Mode == 1;
  for (Tzu_Button *b : {RulesTab, PunishTab, OkButton, CancelButton})
    b->Visible = head;
  for (std::size_t k = 0; k < 5; ++k) {
    AddButtons[k]->Visible = head && PunishPage;
    const int32_t n = FirstLine + static_cast<int32_t>(k);
    EditButtons[k]->Visible = head && !PunishPage && RuleEditing && n <= 15;
    if (n <= 15) {
      const auto &rows = Rows[static_cast<std::size_t>(n - 1)];
      // A first row no longer than its number prefix means the line has no text, and the edit
      // button then gets the other picture.
      const bool empty = rows[0].size() <= static_cast<std::size_t>(n <= 9 ? 2 : 3) && rows[1].empty();
      EditButtons[k]->Picture = GuiCanvas().PictureIndex(empty ? "org015" : "org014");
    }
  }
  for (Tzu_Editor *f : Fields)
    f->Visible = head && PunishPage;
  // Mode 2 needs the back button on the punishment page, which it reaches by paging; mode 1 leaves
  // that page by its tabs.
  PrevButton->Visible = (!PunishPage && FirstLine != 1) || (!head && PunishPage);
  NextButton->Visible = !PunishPage && (head ? LastLine != 15 : true);
  Paint();
  if (TRect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void OpenFactionRule(uint8_t mode, const std::string &payload) {
  // A second rules message replaces the open window instead of leaving it
  // behind without its global.
  if (Rav_FactionRule)
    Rav_FactionRule->CloseWindow();
  auto *w = new TRav_FactionRule(mode);
  Register(w);
  Rav_FactionRule = w;
  w->Fill(payload);
}

} // namespace zu
