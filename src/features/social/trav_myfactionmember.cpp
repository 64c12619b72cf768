/*
 * Unpacks the school block of message 191 into text rows that painting, hovering and clicking
 * share. OpenFactionMember checks the payload, registers the window and calls Fill, which reads
 * the status bytes, the duty holders and the members and builds DutyRows and ListRows. In mode 1
 * these are two lists, and Places is a draft of the role ids behind the duty places until
 * SaveDuties stores and sends it. In mode 2 one list mixes headings, duty rows and members, so the
 * row number decides what a click means. Names are cut out of the rows by fixed byte columns.
 */
#include "features/social/trav_myfactionmember.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "features/social/trav_myfactionform.h"
#include "features/social/trav_school_kit.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/widgets/tzu_button.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_listunit.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

// The name prompt's callback goes through this pointer and does nothing when it is null, because
// the window may be gone when the answer comes.
TRav_MyFactionMember *Rav_MyFactionMember = nullptr;

namespace {

using namespace formkit;

// Mode 1 shows seven of the eight duty rows, so the last one needs a scroll. Painting, hovering
// and clicking loop over these same counts and must keep doing so.
constexpr int32_t kDutyShown = 7, kModeOneListShown = 7, kModeTwoListShown = 12;

// Pads with blanks to n bytes, counted in bytes and not characters. A longer text is returned
// uncut, which would push the columns after it to the right.
std::string MfmPadTo(std::string s, std::size_t n) {
  if (s.size() < n)
    s.resize(n, ' ');
  return s;
}

void MfmMemberLine(const std::string &text) { SystemNote(text); }

// A date out of range gives an empty text, so one bad date field does not stop Fill halfway
// through.
std::string MfmGameDate(uint32_t quarters) {
  try {
    return MenuGameTimeText(quarters);
  } catch (const ERangeError &) {
    return std::string();
  }
}

// Null without a faction manager or when the lookup finds nothing; callers test the result.
// Without a role the lookup is made for school 0.
Tzu_Faction *MfmOwnFaction() {
  const uint16_t school = zu_Role ? zu_Role->GetFactionId() : 0;
  return zu_FactionManager ? zu_FactionManager->FindFaction(school) : nullptr;
}

// Mode 1 rows and boxes, relative to the window.
TRect MfmDutyHolderBox(int32_t k) { return {171, 190 + 20 * k, 299, 206 + 20 * k}; }
// The box is 128 pixels wide, the same as 16 name bytes at 8 pixels each, so a click on the title
// beside the name does not count. Row k = 2 spans 230 to 246.
TRect MfmMemberBox(int32_t k) { return {390, 190 + 20 * k, 518, 206 + 20 * k}; }
TRect MfmListBox(int32_t k) { return {390, 87 + 20 * k, 600, 103 + 20 * k}; }

} // namespace

// A mode other than 1 gets the layout of mode 2. There SaveButton, ResetButton and DutyBar stay
// null, so code that uses them has to test Mode first.
TRav_MyFactionMember::TRav_MyFactionMember(uint8_t mode) : Mode(mode) {
  SetBounds(25, 80, 750, 408);
  SetBorderWidth(0);
  TGuiCanvas &c = GuiCanvas();
  Background = c.PictureIndex("teach01");
  ListFrame = c.PictureIndex("teach07");
  BoxPicture = c.PictureIndex("myteam06");
  FeatureBox = c.PictureIndex("amuse22");
  if (mode == 1) {
    SaveButton = MakeButton<Tzu_Button>(this, 628, 60, 56, 30, "Buy002");
    SaveButton->OnClick = [this] { SaveDuties(); };
    ResetButton = MakeButton<Tzu_Button>(this, 628, 100, 56, 30, "Buy003");
    ResetButton->OnClick = [this] { ResetClick(); };
    DutyBar = schoolkit::MakeScrollBar(this, 345, 162, 25, 206, kDutyShown);
    ListBar = schoolkit::MakeScrollBar(this, 655, 162, 25, 206, kModeOneListShown);
  } else {
    ListBar = schoolkit::MakeScrollBar(this, 655, 63, 25, 358, kModeTwoListShown);
  }
  CloseButton = MakeButton<Tzu_CloseButton>(this, 702, 25, 16, 16, "cls002");
  // CloseWindow does the whole closing, so the button must not hide its owner as well.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseWindow(); };
}

TRav_MyFactionMember::~TRav_MyFactionMember() {
  // The global may by now be null or belong to a newer window, which must keep its pointer.
  if (Rav_MyFactionMember == this)
    Rav_MyFactionMember = nullptr;
}

// The title starts at byte 16 whatever the name's length, and LeftDown relies on that when it
// takes the first 16 bytes as the name.
std::string TRav_MyFactionMember::MemberRow(const TMember &m) {
  return MfmPadTo(m.Name, 16) + m.Title + (m.Formal != 1 ? "(见习生)" : "");
}

// Two rows share one duty: rows 4 and 5 both belong to duty index 2, and row 5 leaves the duty
// column blank. The result is at least 12 bytes long, which makes the later substr(12) calls
// valid.
std::string TRav_MyFactionMember::DutyRow(int32_t row, const std::string &holder) {
  const std::string duty =
      row % 2 == 0 ? TRav_MyFactionForm::DutyCommands[static_cast<std::size_t>(row / 2)] : std::string();
  return MfmPadTo(duty, 12) + MfmPadTo(holder, 16);
}

std::string TRav_MyFactionMember::StatusName(std::size_t at, std::size_t capacity) const {
  return schoolkit::ShortAt(Status, at, capacity);
}
// The caller keeps at + 4 within kStatusSize. Fill gives Status that full size even for a short
// payload, so the fixed offsets used here stay inside it.
uint32_t TRav_MyFactionMember::StatusU32(std::size_t at) const {
  return GetU32LE(reinterpret_cast<const uint8_t *>(Status.data()) + at);
}
uint16_t TRav_MyFactionMember::StatusU16(std::size_t at) const {
  return GetU16LE(reinterpret_cast<const uint8_t *>(Status.data()) + at);
}
// k runs from 1 to 10. The values are signed 16-bit numbers packed from byte 73, so k = 10 reads
// bytes 91 and 92.
int16_t TRav_MyFactionMember::Feature(int32_t k) const {
  return static_cast<int16_t>(StatusU16(73 + 2 * static_cast<std::size_t>(k - 1)));
}

// Rebuilds the whole window content from one payload and then takes focus and the modal lock. The
// duty rows must exist before the mode 2 list, which copies them.
void TRav_MyFactionMember::Fill(const std::string &payload) {
  // Zeroing first makes status fields that a short payload lacks read as 0 and not as leftovers.
  Status.assign(kStatusSize, '\0');
  Status.replace(0, std::min(payload.size(), kStatusSize), payload.substr(0, kStatusSize));
  // A holder takes 17 bytes, a length byte and 16 of text. Eight of them from 104 end at 240,
  // where the member count begins.
  for (std::size_t i = 0; i < HolderNames.size(); ++i)
    HolderNames[i] = schoolkit::ShortAt(payload, kHoldersAt + 17 * i, 16);
  Members.clear();
  if (payload.size() >= kMembersAt) {
    // Three members need 242 + 3 * 27 = 323 bytes. The check comes before the loop because the
    // loop reads the formal flag straight from the payload.
    const uint16_t count = GetU16LE(reinterpret_cast<const uint8_t *>(payload.data()) + kCountAt);
    // The member count is checked against the records that follow.
    if (kMembersAt + kMemberRecord * std::size_t{count} > payload.size())
      throw ERangeError("school member count " + IntToStr(count) + " beyond the payload");
    for (uint16_t i = 0; i < count; ++i) {
      const std::size_t at = kMembersAt + kMemberRecord * i;
      Members.push_back({schoolkit::ShortAt(payload, at, 16), schoolkit::ShortAt(payload, at + 17, 8),
                         static_cast<uint8_t>(payload[at + 26])});
    }
  }
  DutyRows.clear();
  ListRows.clear();
  for (int32_t row = 0; row < 8; ++row)
    DutyRows.push_back(DutyRow(row, HolderNames[static_cast<std::size_t>(row)]));
  if (Mode == 1) {
    for (const TMember &m : Members)
      ListRows.push_back(MemberRow(m));
    DutyBar->SetItemCount(static_cast<int32_t>(DutyRows.size()));
    LoadDutyHolders();
  } else {
    // The mode 2 list has a fixed head: row 0 is this heading, rows 1 to 8 are duties, row 9 is
    // the member heading and members start at row 10. Adding a row here shifts the numbers tested
    // in LeftDown, Paint and Render.
    ListRows.push_back("    指令    负责人员");
    ListRows.insert(ListRows.end(), DutyRows.begin(), DutyRows.end());
    ListRows.push_back(std::string(10, ' ') + "门派人员清单");
    for (const TMember &m : Members)
      ListRows.push_back(MemberRow(m));
  }
  ListBar->SetItemCount(static_cast<int32_t>(ListRows.size()));
  PayDayText = MfmGameDate(StatusU32(57));
  if (Mode == 1) {
    // Mode 1 keeps just what follows the year sign, so the pay day reads as a day within the year.
    // A text without the sign stays whole.
    const std::size_t year = PayDayText.find("年");
    PayDayText = year == std::string::npos ? PayDayText : PayDayText.substr(year + std::string("年").size());
  }
  FoundingText = MfmGameDate(StatusU32(61));
  // A negative number brings its own minus sign from IntToStr, so only zero and above need a mark
  // in front.
  for (int32_t k = 1; k <= 10; ++k)
    SignMarks[static_cast<std::size_t>(k - 1)] = Feature(k) >= 0 ? "+" : "";
  Focus(this);
  Modal(true, this);
}

// Copies the own school's offices into the draft. Duties count from 1 there and places from 0, so
// duty 3, second place, lands in Places[5], the same index as its row. Without a school the draft
// is all zeros.
void TRav_MyFactionMember::LoadDutyHolders() {
  Places.fill(0);
  if (const Tzu_Faction *f = MfmOwnFaction())
    for (long d = 1; d <= 4; ++d)
      for (std::size_t s = 0; s < 2; ++s)
        Places[static_cast<std::size_t>(2 * (d - 1)) + s] = f->offices[d][s];
}

// The window closes only when the player is found online; otherwise a note appears and the list
// stays open for another try.
void TRav_MyFactionMember::Whisper(const std::string &shown) {
  const std::string name = CleanGbkText(shown);
  const int32_t index = zu_PlayerManager ? zu_PlayerManager->IndexOfName(name) : -1;
  const Tzu_Player *p = index >= 0 ? zu_PlayerManager->GetPlayer(index) : nullptr;
  if (!p) {
    MfmMemberLine("此人不在线上");
    return;
  }
  if (zu_ControlForm)
    zu_ControlForm->SetWhisperTarget(p->roleId);
  CloseWindow();
}

// Expects SelectedRow to hold the same row already, since the answer carries no row number and
// DutyHolderEntered reads it from there.
void TRav_MyFactionMember::AskDutyHolder(int32_t row) {
  if (Rav_TextInputForm)
    return;
  TRav_TextInputForm *prompt = OpenNamePrompt(0);
  // Trainees are left out of the suggestions because DutyHolderEntered would refuse them.
  std::vector<std::string> formal;
  for (const TMember &m : Members)
    if (m.Formal == 1)
      formal.push_back(m.Name);
  prompt->SetSuggestions(std::move(formal));
  const std::string duty = TRav_MyFactionForm::DutyCommands[static_cast<std::size_t>(row / 2)];
  prompt->AskText("请输入指令「" + duty + "」的负责人员(清除此栏位请输入空白)", [](bool ok, const std::string &name) {
    if (Rav_MyFactionMember)
      Rav_MyFactionMember->DutyHolderEntered(ok, name);
  });
  // The present holder is put into the entry, so confirming at once keeps the name and clearing it
  // empties the place.
  const std::string holder = CleanGbkText(DutyRows[static_cast<std::size_t>(row)].substr(12));
  if (!holder.empty() && prompt->Editor)
    prompt->Editor->SetText(holder);
}

// Changes the row's text and the draft id together, and only after the checks pass. Nothing is
// sent from here.
void TRav_MyFactionMember::DutyHolderEntered(bool ok, const std::string &name) {
  if (!ok || SelectedRow < 0 || SelectedRow > 7)
    return;
  const auto row = static_cast<std::size_t>(SelectedRow);
  std::string &text = DutyRows[row];
  // A blank name is the way to clear a place: the duty column stays and the id becomes 0.
  if (Trim(name).empty()) {
    text = text.substr(0, 12) + std::string(16, ' ');
    Places[row] = 0;
    return;
  }
  const int32_t index = zu_PlayerManager ? zu_PlayerManager->IndexOfName(name) : -1;
  const Tzu_Player *p = index >= 0 ? zu_PlayerManager->GetPlayer(index) : nullptr;
  if (!p) {
    MfmMemberLine("此人不在线上");
    return;
  }
  // The two places of a duty are neighbours: row 4 pairs with row 5 and row 5 with row 4.
  const std::size_t partner = row % 2 == 0 ? row + 1 : row - 1;
  if (Places[partner] == p->roleId) {
    MfmMemberLine("同一指令不能同一个人");
    return;
  }
  // The count runs over the draft and not the stored offices, so places given earlier in this
  // window already weigh in.
  if (std::count(Places.begin(), Places.end(), p->roleId) >= 3) {
    MfmMemberLine("一人最多只能有三项指令");
    return;
  }
  for (const TMember &m : Members)
    if (m.Name == p->GetName() && m.Formal == 0) {
      MfmMemberLine("不能设定见习生");
      return;
    }
  text = text.substr(0, 12) + name;
  Places[row] = p->roleId;
}

// Stores the draft in the own school at once, without waiting for an answer, then sends it and
// closes.
void TRav_MyFactionMember::SaveDuties() {
  if (Tzu_Faction *f = MfmOwnFaction())
    for (long d = 1; d <= 4; ++d)
      for (std::size_t s = 0; s < 2; ++s)
        f->offices[d][s] = Places[static_cast<std::size_t>(2 * (d - 1)) + s];
  // The request is eight 32-bit ids, 32 bytes, in row order: both places of duty 1, then duty 2
  // and so on. A vacant place goes out as 0.
  std::string data;
  for (int32_t id : Places)
    PutI32LE(data, id);
  if (zu_MsgSender)
    zu_MsgSender->SendFactionCommand(7, data);
  MfmMemberLine("权责分配设定完成");
  CloseWindow();
}

void TRav_MyFactionMember::ResetClick() { LoadDutyHolders(); }

void TRav_MyFactionMember::CloseWindow() {
  // A second call finds the flag set and returns, so the window is not freed twice.
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Rav_MyFactionMember);
}

// x and y are screen coordinates while the boxes are relative to the window, hence the shift by
// Left and Top.
void TRav_MyFactionMember::LeftDown(TShiftState, int32_t x, int32_t y) {
  const auto inside = [&](const TRect &r) {
    return TRect{Left + r.Left, Top + r.Top, Left + r.Right, Top + r.Bottom}.Contains(x, y);
  };
  if (Mode == 1) {
    for (int32_t k = 0; k < kDutyShown; ++k) {
      // The bar's first row turns a screen line into a data row: with FirstRow 1 the seventh line,
      // k = 6, is row 7.
      const int32_t row = DutyBar->FirstRow + k;
      if (row < 8 && inside(MfmDutyHolderBox(k))) {
        SelectedRow = row;
        AskDutyHolder(row);
        return;
      }
    }
    for (int32_t k = 0; k < kModeOneListShown; ++k) {
      const int32_t row = ListBar->FirstRow + k;
      if (row < static_cast<int32_t>(ListRows.size()) && inside(MfmMemberBox(k))) {
        Whisper(ListRows[static_cast<std::size_t>(row)].substr(0, 16));
        return;
      }
    }
    return;
  }
  for (int32_t k = 0; k < kModeTwoListShown; ++k) {
    const int32_t row = ListBar->FirstRow + k;
    // Rows 0 and 9 are headings and name nobody.
    if (row >= static_cast<int32_t>(ListRows.size()) || row == 0 || row == 9 || !inside(MfmListBox(k)))
      continue;
    const std::string &text = ListRows[static_cast<std::size_t>(row)];
    // Duty rows hold the name after the 12-byte duty column, member rows at the start.
    Whisper(row <= 8 ? (text.size() > 12 ? text.substr(12, 16) : std::string()) : text.substr(0, 16));
    return;
  }
}

// A label's box, stretched when the label is longer than the box picture
// (未分配门派点数, 门派基本状况).
void TRav_MyFactionMember::DrawLabelBox(int32_t x, int32_t y, const std::string &label) {
  for (const schoolkit::TBoxPiece &p : schoolkit::LabelBoxPieces(schoolkit::LabelBoxWidth(label)))
    GuiCanvas().DrawPictureRect(BoxPicture, true, {p.srcLeft, 0, p.srcRight, 24}, Left + x + p.dx, Top + y);
}

// Draws the resting state; hover colours come later from Render, on top of this. In mode 1 the
// member rows are not drawn here but in Render.
void TRav_MyFactionMember::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Background, true, Left, Top);
  const auto label = [this](int32_t x, int32_t y, const std::string &text, uint16_t colour) {
    DrawAt(*this, x, y, text, colour, 300);
  };
  const std::string school = StatusName(40, 8), head = StatusName(4, 16), founder = StatusName(21, 16);
  if (Mode == 1) {
    c.DrawPicture(ListFrame, true, Left + 66, Top + 154);
    c.DrawPicture(ListFrame, true, Left + 376, Top + 154);
    // Each entry gives the label's position, its text, the x of the value and the value. The
    // single status bytes are cast to unsigned, otherwise 200 would print as -56.
    const struct {
      int32_t lx, ly;
      const char *name;
      int32_t vx;
      std::string value;
    } rows[] = {{77, 55, "门派名称", 165, school},
                {77, 80, "门派掌门", 165, head},
                {77, 105, "门派金钱", 165, IntToStr(StatusU32(49))},
                {77, 130, "门派支出", 165, IntToStr(StatusU32(53))},
                {331, 55, "门派付款日", 470, PayDayText},
                {331, 80, "未分配门派点数", 470, IntToStr(static_cast<uint8_t>(Status[67]))},
                {331, 105, "技能次数", 419, IntToStr(StatusU32(69))},
                {475, 105, "技能值累计", 582, IntToStr(static_cast<uint8_t>(Status[68]))},
                {331, 130, "门派人数", 419, IntToStr(StatusU16(65))},
                {485, 130, "罢免票数", 574, IntToStr(StatusU16(94))}};
    for (const auto &r : rows) {
      DrawLabelBox(r.lx - 6, r.ly - 5, r.name);
      label(r.lx, r.ly, r.name, 0xFFE0);
      label(r.vx, r.ly, r.value, 0xFFFF);
    }
    label(91, 164, "指令", 0xFFE0);
    label(203, 164, "负责人员", 0xFFE0);
    label(460, 164, "门派人员清单", 0xFFE0);
    for (int32_t k = 0; k < kDutyShown; ++k) {
      const int32_t row = DutyBar->FirstRow + k;
      if (row >= 8)
        break;
      const std::string &text = DutyRows[static_cast<std::size_t>(row)];
      label(75, 190 + 20 * k, text.substr(0, 12), 0x07FF);
      label(171, 190 + 20 * k, text.size() > 12 ? text.substr(12) : std::string(), 0xFFFF);
    }
    return;
  }
  // Two slices of the frame make a taller one: the first is 170 high from 55, so the second
  // continues at 225.
  c.DrawPictureRect(ListFrame, true, {0, 0, 306, 170}, Left + 376, Top + 55);
  c.DrawPictureRect(ListFrame, true, {0, 70, 306, 208}, Left + 376, Top + 225);
  DrawLabelBox(61, 40, "门派基本状况");
  DrawLabelBox(61, 205, "门派特色");
  label(67, 45, "门派基本状况", 0xFFE0);
  label(67, 210, "门派特色", 0xFFE0);
  const struct {
    int32_t lx, ly;
    const char *name;
    int32_t vx;
    std::string value;
  } rows[] = {{55, 68, "门派名称_", 135, school},
              {55, 86, "开山祖师_", 135, founder},
              {55, 105, "门派掌门_", 135, head},
              {224, 105, "并派票数：", 304, IntToStr(StatusU16(96))},
              {55, 125, "门派金钱_", 135, IntToStr(StatusU32(49))},
              {224, 125, "门派支出_", 304, IntToStr(StatusU32(53))},
              {55, 145, "门派人数_", 135, IntToStr(StatusU16(65))},
              {224, 145, "罢免票数_", 304, IntToStr(StatusU16(94))},
              {55, 165, "门派付款日_", 151, PayDayText},
              {55, 185, "创派日期_", 151, FoundingText},
              {55, 235, "未分配门派点数_", 183, IntToStr(static_cast<uint8_t>(Status[67]))},
              {55, 255, "技能值累计_", 151, IntToStr(static_cast<uint8_t>(Status[68]))},
              {55, 275, "技能次数_", 135, IntToStr(StatusU32(69))}};
  for (const auto &r : rows) {
    label(r.lx, r.ly, r.name, 0x07FF);
    label(r.vx, r.ly, r.value, 0xFFFF);
  }
  // The box is narrowed by joining its left 150 columns with a 10-column strip from further right,
  // placed at 210 + 150 = 360.
  c.DrawPictureRect(FeatureBox, true, {0, 0, 150, 108}, Left + 210, Top + 256);
  c.DrawPictureRect(FeatureBox, true, {250, 0, 260, 108}, Left + 360, Top + 256);
  static const char *const kFeatureLabels[10] = {"毒", "医", "刀", "剑", "拳掌", "鞭", "棍", "刺术", "暗器", "枪"};
  for (int32_t k = 1; k <= 10; ++k) {
    // Two columns of five: k = 7 goes to x 290 and y 263 + 20 * 1 = 283.
    const int32_t x = k <= 5 ? 220 : 290, y = 263 + 20 * ((k - 1) % 5);
    label(x, y, kFeatureLabels[k - 1] + SignMarks[static_cast<std::size_t>(k - 1)] + IntToStr(Feature(k)), 0xF81F);
  }
  for (int32_t k = 0; k < kModeTwoListShown; ++k) {
    const int32_t row = ListBar->FirstRow + k;
    if (row >= static_cast<int32_t>(ListRows.size()))
      break;
    label(390, 87 + 20 * k, ListRows[static_cast<std::size_t>(row)], row <= 8 ? 0xFFE0 : 0xFFFF);
  }
}

// Paint must come first, since the highlighted rows are written over what it drew.
void TRav_MyFactionMember::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  TGuiCanvas &c = GuiCanvas();
  const auto over = [&](const TRect &r) {
    return TRect{Left + r.Left, Top + r.Top, Left + r.Right, Top + r.Bottom}.Contains(handler.MouseX, handler.MouseY);
  };
  if (Mode == 1) {
    for (int32_t k = 0; k < kDutyShown; ++k) {
      const int32_t row = DutyBar->FirstRow + k;
      if (row < 8 && over(MfmDutyHolderBox(k))) {
        const std::string &text = DutyRows[static_cast<std::size_t>(row)];
        c.DrawText(kFontSmall, Left + 171, Top + 190 + 20 * k, 0, 0xF800, 0x07E0, 250, 18,
                   text.size() > 12 ? text.substr(12) : std::string(), false);
      }
    }
    for (int32_t k = 0; k < kModeOneListShown; ++k) {
      const int32_t row = ListBar->FirstRow + k;
      if (row >= static_cast<int32_t>(ListRows.size()))
        break;
      const bool on = over(MfmMemberBox(k));
      c.DrawText(kFontSmall, Left + 390, Top + 190 + 20 * k, 0, on ? 0xF800 : 0xFFFF, on ? 0x07E0 : 0, 250, 18,
                 ListRows[static_cast<std::size_t>(row)], !on);
    }
  } else {
    for (int32_t k = 0; k < kModeTwoListShown; ++k) {
      const int32_t row = ListBar->FirstRow + k;
      if (row >= static_cast<int32_t>(ListRows.size()) || row == 0 || row == 9 || !over(MfmListBox(k)))
        continue;
      c.DrawText(kFontSmall, Left + 390, Top + 87 + 20 * k, 0, 0xF800, 0x07E0, 300, 18,
                 ListRows[static_cast<std::size_t>(row)], false);
    }
  }
  // Claimed before the children are rendered; done afterwards, it would overwrite a claim made by
  // a button or scroll bar.
  if (over({0, 0, Width, Height}))
    handler.Hover = this;
  RenderChildren(handler);
}

// While a window is open a new payload is dropped, so the head's unsaved draft is not overwritten.
void OpenFactionMember(uint8_t mode, const std::string &payload) {
  if (Rav_MyFactionMember)
    return;
  // The member records are checked before the window exists.
  if (payload.size() >= TRav_MyFactionMember::kMembersAt) {
    const uint16_t count = GetU16LE(reinterpret_cast<const uint8_t *>(payload.data()) + TRav_MyFactionMember::kCountAt);
    // Fill makes the same test, but a throw there would leave a registered, half-filled window
    // behind.
    if (TRav_MyFactionMember::kMembersAt + TRav_MyFactionMember::kMemberRecord * std::size_t{count} > payload.size())
      throw ERangeError("school member count " + IntToStr(count) + " beyond the payload");
  }
  auto *w = new TRav_MyFactionMember(mode);
  Register(w);
  Rav_MyFactionMember = w;
  w->Fill(payload);
}

} // namespace zu
