/*
 * Shows the players held in a prison with their release times, and in rescue mode lets the user
 * pay to free one. OpenPrisonList sets the mode and requests a list; HandlePrisonMessage decodes
 * list data into Prisoners and calls Fill, which builds the two text columns that Render draws. A
 * click marks a row and, in rescue mode, asks for confirmation, after which RescueAnswered sends
 * the choice. Mode, PrisonMap and SelectedRow carry over between these steps, which therefore rely
 * on the one window behind ty_PureListForm.
 */
#include "hud/lists/tty_purelistform.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_npctable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

Tty_PureListForm *ty_PureListForm = nullptr;

namespace {

using namespace formkit;

constexpr int32_t kPureRowTop = 80, kPureRowStep = 21;

const char *const kBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

// Pads with a space, not a zero: 7 becomes " 7" and 12 stays "12".
std::string PadTwoDigits(uint32_t v) { return (v < 10 ? " " : "") + IntToStr(v); }

// The list request: the prison map travels as a 16-bit word.
void RequestList(int32_t map) {
  if (zu_MsgSender)
    zu_MsgSender->SendRescuePrisoner(map);
}

// An empty result means that the player is not known here; the rescue result then falls back on
// PickedName.
std::string KnownName(int32_t roleId) {
  if (!zu_PlayerManager)
    return std::string();
  const Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(roleId));
  return p ? p->GetName() : std::string();
}

} // namespace

Tty_PureListForm::Tty_PureListForm() {
  SetBounds(290, 85, 260, 300);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add011");
  TrackPicture = GuiCanvas().PictureIndex("scr004");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 253, 5, 16, 16, "cls002");
  UpButton = MakeButton<Tzu_Button>(this, 260, 60, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  // Height is read here, so SetBounds has to come first.
  DownButton = MakeButton<Tzu_Button>(this, 260, Height - 32, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeListThumb(this, 261, ThumbLowest(), ThumbHighest());
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Title = "狱中玩家名单";
  Visible = false;
}

Tty_PureListForm::~Tty_PureListForm() {
  if (ty_PureListForm == this)
    ty_PureListForm = nullptr;
}

// Prisoners must be set before the call, since both columns are rebuilt from it. For a list
// shorter than the window, the inner max with 0 gives std::clamp a valid upper bound.
void Tty_PureListForm::Fill(uint8_t mode) {
  Mode = mode;
  NameColumn.clear();
  TimeColumn.clear();
  for (const PrisonerRecord &r : Prisoners) {
    NameColumn.push_back(r.name);
    // A negative time cast to uint32_t would turn into a huge one and print a meaningless date, so
    // it counts as 0.
    TimeColumn.push_back(ReleaseTimeText(static_cast<uint32_t>(std::max(r.releaseTime, 0))));
  }
  RowCount = static_cast<int32_t>(NameColumn.size());
  VisibleRows = kVisibleRows;
  ShownRows = std::min(RowCount, kVisibleRows);
  // A shorter list than the one shown keeps the offset and the selection
  // inside it.
  ScrollOffset = std::clamp(ScrollOffset, 0, std::max(0, RowCount - kVisibleRows));
  if (SelectedRow >= RowCount)
    SelectedRow = -1;
  PlaceThumb();
  Focus(this);
  Modal(true, this);
}

void Tty_PureListForm::ScrollDown() {
  if (ScrollOffset < RowCount - kVisibleRows) {
    ++ScrollOffset;
    PlaceThumb();
  }
}

void Tty_PureListForm::ScrollUp() {
  if (ScrollOffset > 0) {
    --ScrollOffset;
    PlaceThumb();
  }
}

// Inverse of PlaceThumb. With 5 rows more than fit and a track of 100 pixels, offset 2 puts the
// thumb 40 pixels from ThumbLowest, and 5 * 40 / 100 leads back to 2.
void Tty_PureListForm::ThumbMoved() {
  if (RowCount > kVisibleRows)
    ScrollOffset = (RowCount - kVisibleRows) * (Thumb->Top - ThumbLowest()) / (ThumbHighest() - ThumbLowest());
}

void Tty_PureListForm::PlaceThumb() {
  if (RowCount <= kVisibleRows)
    Thumb->Top = ThumbLowest();
  else
    Thumb->Top = ThumbLowest() + (ThumbHighest() - ThumbLowest()) * ScrollOffset / (RowCount - kVisibleRows);
}

// Runs when the question is answered, by which time a new list may have arrived, so mode and row
// are checked again. The name is kept for the result message, when the player may no longer be
// known.
void Tty_PureListForm::RescueAnswered(bool ok, int32_t) {
  if (!ok || Mode != kRescueMode || SelectedRow < 0 || SelectedRow >= static_cast<int32_t>(Prisoners.size()))
    return;
  const PrisonerRecord &r = Prisoners[static_cast<std::size_t>(SelectedRow)];
  if (zu_MsgSender)
    zu_MsgSender->SendPrisonListChoice(PrisonMap, r.roleId);
  PickedName = r.name;
}

// Three kinds of result: a map number, -1 for kinds listed as having none, and 0 for the rest. So
// 10 gives 2446, 13 gives -1 and 9 gives 0; OpenPrisonList refuses just the negative one.
int32_t Tty_PureListForm::PrisonMapOfKind(uint8_t kind) {
  static const std::pair<uint8_t, int32_t> kMaps[] = {{10, 2446}, {11, 2505}, {12, 4103}, {14, 6203},  {15, 2206},
                                                      {16, 4505}, {19, 2106}, {20, 3504}, {21, 10333}, {22, 6121},
                                                      {23, 4306}, {24, 3406}, {25, 4385}, {26, 5202},  {27, 6122},
                                                      {32, 3102}, {33, 1206}, {35, 3207}, {36, 5102}};
  for (const auto &[k, map] : kMaps)
    if (k == kind)
      return map;
  if (kind == 13 || kind == 17 || kind == 18 || (kind >= 28 && kind <= 31) || kind == 34 || kind == 37 ||
      (kind >= 52 && kind <= 55))
    return -1;
  return 0;
}

// Uses 96 quarters to a day, 30 days to a month and 12 months to a year, and leaves the year out.
// For 3000 the result is month 2, day 2, period 卯, quarter 0.
std::string Tty_PureListForm::ReleaseTimeText(uint32_t t) {
  const uint32_t month = (t % 34560) / 2880 + 1, day = (t % 2880) / 96 + 1, period = (t % 96) / 8, quarter = t % 8;
  return PadTwoDigits(month) + "月" + PadTwoDigits(day) + "日" + kBranches[period] + "时" + IntToStr(quarter) + "刻";
}

// Takes a row on screen, without ScrollOffset. Row 0 covers Top + 80 to Top + 96 and row 1 starts
// at Top + 101, so the gap between them hits nothing.
bool Tty_PureListForm::InRow(int32_t i, int32_t x, int32_t y) const {
  const int32_t top = Top + kPureRowTop + kPureRowStep * i;
  return x >= Left + 10 && x <= Left + 224 && y >= top && y <= top + 16;
}

void Tty_PureListForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawPictureRect(TrackPicture, true, TRect{0, 0, 10, 100}, Left + 270, Top + 85);
  c.DrawPictureRect(TrackPicture, true, TRect{0, 150, 10, 300}, Left + 270, Top + 125);
  const int32_t titleLeft = (Width - 10 * static_cast<int32_t>(Title.size())) / 2;
  c.DrawText(kFontLarge, Left + titleLeft, Top + 15, 0, 0x07FF, 0, 224, 20, Title, true);
  if (Mode == kRescueMode)
    c.DrawText(kFontSmall, Left + 38, Top + 43, 0, 0x07E0, 0, 250, 20, "救人请点选下列狱中玩家姓名", true);
  c.DrawText(kFontSmall, Left + 42, Top + 63, 0, 0xFFE0, 0, 80, 20, "玩家姓名", true);
  c.DrawText(kFontSmall, Left + 177, Top + 63, 0, 0xFFE0, 0, 80, 20, "出狱时间", true);
}

void Tty_PureListForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  TGuiCanvas &c = GuiCanvas();
  const int32_t ownId = zu_Role ? zu_Role->RoleId : 0;
  for (int32_t i = 0; i < ShownRows; ++i) {
    const int32_t r = ScrollOffset + i;
    if (r < 0 || r >= RowCount)
      break;
    const auto at = static_cast<std::size_t>(r);
    const int32_t y = Top + kPureRowTop + kPureRowStep * i;
    auto draw = [&](uint16_t colour, uint16_t back, bool transparent, int32_t width) {
      c.DrawText(kFontSmall, Left + 10, y, 0, colour, back, width, 20, NameColumn[at], transparent);
      c.DrawText(kFontSmall, Left + 146, y, 0, colour, back, width, 20, TimeColumn[at], transparent);
    };
    // Hovering wins over the mark on the user's own entry, which appears in view mode and is drawn
    // opaque to show its back colour.
    if (InRow(i, handler.MouseX, handler.MouseY))
      draw(0xFFE0, 0, true, 144);
    else if (Mode == kViewMode && at < Prisoners.size() && Prisoners[at].roleId == ownId)
      draw(0xFFFF, 0xF800, false, 128);
    else
      draw(0xFFFF, 0, true, 128);
    // Drawn over the row's first pass, so the selection colour replaces the text colour but keeps
    // an opaque back.
    if (r == SelectedRow)
      draw(0xFFE0, 0, true, 128);
  }
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  Tzu_Form::Render(handler);
}

void Tty_PureListForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t i = 0; i < ShownRows; ++i) {
    if (!InRow(i, x, y))
      continue;
    const int32_t r = ScrollOffset + i;
    if (r >= RowCount)
      return;
    SelectedRow = r;
    // In view mode a click just marks the row. In rescue mode nothing is sent until the question
    // is answered with yes.
    if (Mode == kRescueMode && zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "是否花费十万银两救出" + NameColumn[static_cast<std::size_t>(r)],
                                  [this](bool ok, int32_t tag) { RescueAnswered(ok, tag); });
    return;
  }
}

Tty_PureListForm &PureListForm() {
  formkit::EnsureWindow(ty_PureListForm);
  return *ty_PureListForm;
}

// The mode is stored before the request because the list handler later passes f.Mode to Fill. A
// negative prisonKind changes the mode but sends no request.
void OpenPrisonList(int32_t effectKind, int32_t prisonKind) {
  Tty_PureListForm &f = PureListForm();
  f.Mode = effectKind == 32 ? Tty_PureListForm::kRescueMode : Tty_PureListForm::kViewMode;
  if (prisonKind < 0)
    return;
  f.PrisonMap = Tty_PureListForm::PrisonMapOfKind(static_cast<uint8_t>(prisonKind));
  // A prison without a map of its own cannot be named in the 16-bit request.
  if (f.PrisonMap < 0) {
    SystemNote("此监狱无法查询");
    return;
  }
  RequestList(f.PrisonMap);
}

namespace {

// The server's verdict on the player the arrest command picked (request
// 139/3): its fifth byte says whether that player is an enemy of the own
// school, and the fight with an enemy begins at once.
void HandleEnemyCheck(const std::string &rest) {
  if (rest.size() >= 5 && static_cast<uint8_t>(rest[4]) == 1) {
    if (zu_CommandForm)
      zu_CommandForm->StartEnemyFight();
    return;
  }
  // A school id outside 10 to 41 gets no message.
  const int32_t school = OwnSchoolId();
  if (school >= 10 && school <= 41 && zu_MessageForm)
    zu_MessageForm->ShowText("该玩家非" + SchoolNameOf(school) + "公敌");
}

} // namespace

void HandlePrisonMessage(const std::string &payload) {
  if (payload.empty())
    return;
  const auto sub = static_cast<uint8_t>(payload[0]);
  const std::string rest = payload.substr(1);
  if (sub == 1) {
    Tty_PureListForm &f = PureListForm();
    // Two bytes precede the records, each a 4-byte role id and a 4-byte time, low byte first. For
    // 20 bytes the count is 18 / 8 = 2, and the odd bytes at the end are ignored.
    const std::size_t records = rest.size() > 2 ? (rest.size() - 2) / 8 : 0;
    if (records == 0) {
      // With nobody to list, the window is hidden and gives up the modal lock that Fill took.
      Hide(&f);
      Modal(false, &f);
      SystemNote("目前无任何人在监狱里...");
      return;
    }
    // The mark follows the picked prisoner, not the row's place: once one is
    // freed the rows below move up, and the mark would land on a prisoner
    // nobody picked.
    const bool picked = f.SelectedRow >= 0 && f.SelectedRow < static_cast<int32_t>(f.Prisoners.size());
    // The id has to be read before Prisoners is cleared; the loop below uses it to find the row
    // again.
    const int32_t pickedId = picked ? f.Prisoners[static_cast<std::size_t>(f.SelectedRow)].roleId : 0;
    f.SelectedRow = -1;
    f.Prisoners.clear();
    for (std::size_t i = 0; i < records; ++i) {
      const char *at = rest.data() + 2 + 8 * i;
      PrisonerRecord r;
      r.roleId = static_cast<int32_t>(GetU32LE(at));
      r.name = KnownName(r.roleId);
      r.releaseTime = std::max(static_cast<int32_t>(GetU32LE(at + 4)), 0);
      if (picked && r.roleId == pickedId)
        f.SelectedRow = static_cast<int32_t>(i);
      f.Prisoners.push_back(std::move(r));
    }
    f.Fill(f.Mode);
  } else if (sub == 2) {
    // Needs two bytes that are not read here, four for the role id and one for the result.
    if (rest.size() < 7)
      return;
    const auto roleId = static_cast<int32_t>(GetU32LE(rest.data() + 2));
    const auto result = static_cast<uint8_t>(rest[6]);
    Tty_PureListForm &f = PureListForm();
    std::string name = KnownName(roleId);
    if (name.empty())
      name = f.PickedName;
    std::string line;
    if (result == 1)
      line = "救人成功_" + name + "已被传送至岑小澜处(游戏记录点)";
    else if (result == 2)
      line = "银两不足，救人失败！";
    else if (result == 3)
      line = name + "不在线上" + "，" + "救人" + "失败" + "！";
    SystemNote(line);
    // Asks for the list again whatever the result was, so a freed prisoner can drop out of it.
    if (f.PrisonMap >= 0)
      RequestList(f.PrisonMap);
  } else if (sub == 3) {
    HandleEnemyCheck(rest);
  }
}

void FreePureListForm() { formkit::FreeGlobalsNow(ty_PureListForm); }

} // namespace zu
