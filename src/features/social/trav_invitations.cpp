/*
 * Runs three wedding invitation windows: one sends cards by typed name or from the friend list,
 * one lists the names a send reached or missed, and one shows a card that is opened. Sending ends
 * in InvSendNames, and the outcome comes back through OnInvitationReport, where a success report
 * starts a list and a failure report extends it. Each window is reached through a global pointer
 * that its opener sets and its destructor clears. The send and card windows also carry a closed_
 * flag, because a window can still get calls between closing and being freed.
 */
#include "features/social/trav_invitations.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "gui/colours.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "text/typed_text.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_SendInvitation *Rav_SendInvitation = nullptr;
TRav_RcvInvit *Rav_RcvInvit = nullptr;
TRav_ReadInvit *Rav_ReadInvit = nullptr;

namespace {

using namespace formkit;

constexpr uint16_t kInvLink = 0x0015, kInvSky = 0x07FF;
// Counted in bytes, not characters: 16 bytes hold eight two-byte GBK characters.
constexpr std::size_t kInvNameBytes = 16;
// Row s starts at 80 + 21 * s below the window's top, so row 2 is at 122. Drawing and clicking
// both use this.
constexpr int32_t kInvRowTop = 80, kInvRowStep = 21;
const char *const kInvHourNames[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

int32_t InvMouseX() { return zu_MenuHandler ? zu_MenuHandler->MouseX : -1; }
int32_t InvMouseY() { return zu_MenuHandler ? zu_MenuHandler->MouseY : -1; }

// Gives an empty string when there is no own character. OkClick turns blank text away first, so
// that empty string cannot match what was typed.
std::string InvOwnName() {
  return zu_ManManager && zu_ManManager->OwnMan ? zu_ManManager->OwnMan->GetName() : std::string();
}

// An id of 0 and an id the item table does not hold both give the word for "none".
std::string InvGiftName(uint16_t id) { return id != 0 && ItemIndexOf(id) != 0 ? ItemRecordOf(id).name() : "无"; }

// Shared by Render and LeftDown, so the area that lights up is the area that reacts to a click.
TRect InvLinkRect(const Tzu_GrBasic &w) { return {w.Left + 43, w.Top + 70, w.Left + 158, w.Top + 86}; }

// Builds the request as the byte 4 followed by each name with a one-byte length in front; a name
// of 6 bytes adds 7 bytes. The length is taken after conversion, since the converted text may
// differ in size from the typed one.
void InvSendNames(const std::vector<std::string> &names) {
  std::string data(1, '\x04');
  for (const std::string &typed : names) {
    const std::string n = TypedTextToServer(typed, TypedTextForm::AsTyped);
    PutU8(data, static_cast<uint8_t>(n.size()));
    data += n;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendMarriageCommand(data);
}

} // namespace

// ---- TRav_InvitPop ----

TRav_InvitPop::TRav_InvitPop() {
  SetBounds(90, 50, 140, 199);
  Picture = GuiCanvas().PictureIndex("hsu001");
  CreateScrollControls();
  ID = -1;
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
}

std::vector<std::string> TRav_InvitPop::FriendNames() {
  return zu_GameSet ? zu_GameSet->friendNames : std::vector<std::string>{};
}

void TRav_InvitPop::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  TGuiCanvas &c = GuiCanvas();
  c.DrawPictureRect(Picture, false, {0, 0, 140, 199}, Left, Top);
  // The track is drawn in two parts: 151 pixels from Top + 20, then the picture's last 10 rows at
  // Top + 170, overlapping by one row so no gap shows.
  c.DrawPictureRect(TrackPicture, true, {0, 0, 10, Height - 48}, Left + Width - 15, Top + 20);
  c.DrawPictureRect(TrackPicture, true, {0, 286, 10, 296}, Left + Width - 15, Top + Height - 29);
  // The names are fetched anew at each draw, while the scroll count is set once by the owner's
  // constructor. The bounds test below therefore goes by the fetched list.
  const std::vector<std::string> names = FriendNames();
  for (int32_t r = 0; r < VisibleCount; ++r) {
    const int32_t item = FirstRow + r;
    if (item < 0 || item >= static_cast<int32_t>(names.size()))
      break;
    const int32_t y = Top + 22 + 20 * r;
    const bool lit = PtInRectXY({Left + 5, y, Left + 132, y + 16}, handler.MouseX, handler.MouseY);
    c.DrawText(kFontSmall, Left + 5, y, 0, lit ? colours::kGreen : colours::kBlue, lit ? colours::kRed : 0, 128, 15,
               names[item], !lit);
  }
  // Hover is claimed before the children render, so a child that also sets it has the last word.
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// Turns the click into a list index by adding the scroll position: row 2 with FirstRow 5 gives
// item 7. A row below the last name is reported too; PickFriend drops it.
void TRav_InvitPop::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t r = 0; r < VisibleCount; ++r) {
    const int32_t top = Top + 22 + 20 * r;
    if (PtInRectXY({Left + 4, top, Left + 132, top + 16}, x, y)) {
      const int32_t item = FirstRow + r;
      if (OnPick && item >= 0 && item <= 255)
        OnPick(item);
      return;
    }
  }
}

// ---- TRav_SendInvitation ----

TRav_SendInvitation::TRav_SendInvitation() {
  SetBounds(300, 170, 254, 240);
  TGuiCanvas &canvas = GuiCanvas();
  Picture = canvas.PictureIndex("ash002");
  FramePicture = canvas.PictureIndex("yes003");
  NameEditor = MakeEditor<Tzu_Editor>(this, 48, 114, 136, 20, "", static_cast<int32_t>(kInvNameBytes));
  NameEditor->Picture = -1;
  NameEditor->OnEnter = [this](uint16_t &, TShiftState) { EditorEnter(); };
  DropDownButton = MakeButton<Tzu_Button>(this, 189, 114, 17, 20, "ivt005");
  DropDownButton->OnClick = [this] { DropDownClick(); };
  OkButton = MakeButton<Tzu_Button>(this, 58, 172, 48, 20, "yes001");
  OkButton->SetFontColor(colours::kYellow);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 145, 172, 48, 20, "yes002");
  CancelButton->SetFontColor(colours::kYellow);
  CancelButton->OnClick = [this] { CloseAndFree(); };
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
  // Made after the loop above, so the loop does not show it; DropDownClick does. It is registered
  // on its own, which is why closing and destruction must both unregister it.
  DropDown = new TRav_InvitPop();
  DropDown->OnPick = [this](int32_t index) { PickFriend(index); };
  Register(DropDown);
  DropDown->SetItemCount(static_cast<int32_t>(TRav_InvitPop::FriendNames().size()));
}

TRav_SendInvitation::~TRav_SendInvitation() {
  // CloseAndFree sets DropDown to null once it has queued it, so this deletes the pop-up only when
  // the window is destroyed without going through there.
  if (DropDown) {
    Unregister(DropDown);
    delete DropDown;
  }
  if (Rav_SendInvitation == this)
    Rav_SendInvitation = nullptr;
}

void TRav_SendInvitation::Open() {
  Focus(NameEditor);
  Modal(true, this);
}

void TRav_SendInvitation::DropDownClick() {
  if (DropDown)
    DropDown->PopupAt(Left + 50, Top + 134);
}

void TRav_SendInvitation::PickFriend(int32_t index) {
  const std::vector<std::string> names = TRav_InvitPop::FriendNames();
  if (index < 0 || index >= static_cast<int32_t>(names.size()))
    return;
  const std::string &name = names[static_cast<std::size_t>(index)];
  // Friends are kept as their names are drawn (GBK), in both text modes.
  NameEditor->SetText(name);
}

void TRav_SendInvitation::EditorEnter() { OkButton->LeftDown(0, 0, 0); }

// Blank text gets a note, while the player's own name is ignored silently; in both cases the
// window stays open. Trim serves only the blank test, and the text is sent as typed, cut to 16
// bytes.
void TRav_SendInvitation::OkClick() {
  if (closed_)
    return;
  const std::string text = NameEditor->Text;
  if (Trim(text).empty()) {
    SystemNote("姓名不能空白");
    return;
  }
  if (text == InvOwnName())
    return;
  InvSendNames({text.substr(0, kInvNameBytes)});
  CloseAndFree();
}

// Counts bag entries holding the card, not any amount within an entry. UsedCount is clamped so the
// loop stays inside the bag.
int32_t TRav_SendInvitation::CountInvitationCards() {
  if (!zu_Role)
    return 0;
  int32_t n = 0;
  const int32_t used = std::clamp(zu_Role->UsedCount[3], 0, kBagEntries);
  for (int32_t k = 0; k < used; ++k)
    if (zu_Role->Bags[3][k].ItemId == kInvitationCardItem)
      ++n;
  return n;
}

void TRav_SendInvitation::InviteFriendList() {
  if (closed_)
    return;
  // One name for each card, and never more than one request holds.
  const auto limit = static_cast<std::size_t>(std::min(CountInvitationCards(), kMaxNames));
  std::vector<std::string> names;
  for (const std::string &name : TRav_InvitPop::FriendNames()) {
    if (names.size() >= limit)
      break;
    // Blank and overlong names are passed over without using up a card. With 3 cards and a blank
    // second friend, friends 1, 3 and 4 are taken.
    if (!Trim(name).empty() && name.size() <= kInvNameBytes)
      names.push_back(name);
  }
  InvSendNames(names);
  CloseAndFree();
}

// The flag is set first so that a second call does nothing. The pop-up must stop being the menu
// handler's PopForm before it is queued for freeing, or the handler would keep a pointer to it.
void TRav_SendInvitation::CloseAndFree() {
  if (closed_)
    return;
  closed_ = true;
  if (DropDown) {
    if (zu_MenuHandler && zu_MenuHandler->PopForm == DropDown)
      zu_MenuHandler->SetPopForm(nullptr);
    Unregister(DropDown);
    QueueFree(DropDown);
    DropDown = nullptr;
  }
  formkit::CloseAndFreeWindow(this, Rav_SendInvitation);
}

void TRav_SendInvitation::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  // The frame is put together from two overlapping cuts of one picture: 130 pixels at 43, then 40
  // more at 173, giving a box 170 wide.
  c.DrawPictureRect(FramePicture, true, {0, 0, 130, 32}, Left + 43, Top + 108);
  c.DrawPictureRect(FramePicture, true, {118, 0, 158, 32}, Left + 173, Top + 108);
  PutText(kFontSmall, Left + 46, Top + 25, 0, colours::kNearBlack, 0, 180, 20, "请输入收喜帖人的名字");
}

void TRav_SendInvitation::Render(Tzu_MenuHandler &handler) {
  if (!Visible || closed_)
    return;
  Paint();
  const bool lit = PtInRectXY(InvLinkRect(*this), handler.MouseX, handler.MouseY);
  PutText(kFontSmall, Left + 43, Top + 70, 0, lit ? colours::kWhite : kInvLink, lit ? kInvLink : 0, 128, 20,
          "(从好友名单寄出)", !lit);
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void TRav_SendInvitation::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (PtInRectXY(InvLinkRect(*this), x, y))
    InviteFriendList();
}

// ---- TRav_RcvInvit ----

TRav_RcvInvit::TRav_RcvInvit() : TMailListWindow(12, 60, 78, 78, 300) {}

TRav_RcvInvit::~TRav_RcvInvit() {
  if (Rav_RcvInvit == this)
    Rav_RcvInvit = nullptr;
}

void TRav_RcvInvit::Open(const std::vector<std::string> &names) {
  Names = names;
  // Results runs parallel to Names, one entry for each, and DrawRows indexes both with the same
  // number. Whatever adds to one must add to the other.
  Results.assign(names.size(), "成功");
  ShowItems(static_cast<int32_t>(Names.size()));
}

void TRav_RcvInvit::AddFailed(const std::vector<std::string> &names) {
  for (const std::string &n : names) {
    Names.push_back(n);
    Results.push_back("失败");
  }
  ItemCount = static_cast<int32_t>(Names.size());
  RowsShown = ItemCount < Top0 + RowsPerPage ? ItemCount : RowsPerPage;
}

void TRav_RcvInvit::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  // The track skips picture rows 40 to 99: 40 rows at 85, then 196 rows at 125, make a strip 236
  // high.
  c.DrawPictureRect(TrackPicture, true, {0, 0, 10, 40}, Left + 239, Top + 85);
  c.DrawPictureRect(TrackPicture, true, {0, 100, 10, 296}, Left + 239, Top + 125);
  c.DrawText(kFontLarge, Left + 22, Top + 15, 0, kInvSky, 0, 224, 24, "成功收到喜帖名单", true);
  c.DrawText(kFontSmall, Left + 64, Top + 50, 0, colours::kYellow, 0, 32, 18, "姓名", true);
}

void TRav_RcvInvit::DrawRows() {
  const int32_t mx = InvMouseX(), my = InvMouseY();
  auto draw = [&](int32_t s, uint16_t colour, uint16_t back) {
    const std::size_t item = static_cast<std::size_t>(s + Top0);
    const int32_t y = Top + kInvRowTop + kInvRowStep * s;
    PutText(kFontSmall, Left + 18, y, 0, colour, back, 128, 20, Names[item], back == 0);
    PutText(kFontSmall, Left + 170, y, 0, colour, back, 48, 20, Results[item], back == 0);
  };
  const int32_t n = static_cast<int32_t>(Names.size());
  // The second test keeps the index inside Names when the last page is not full.
  for (int32_t s = 0; s < RowsShown && s + Top0 < n; ++s) {
    const int32_t y = Top + kInvRowTop + kInvRowStep * s;
    const bool lit = PtInRectXY({Left + 10, y, Left + 224, y + 16}, mx, my);
    draw(s, lit ? colours::kYellow : colours::kWhite, lit ? colours::kRed : 0);
  }
  // The selected row is drawn again over the first pass, so it stays yellow, and only if it lies
  // on the page now shown.
  const int32_t slot = Selected - Top0;
  if (slot >= 0 && slot < RowsShown && Selected < n)
    draw(slot, colours::kYellow, 0);
}

void TRav_RcvInvit::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t s = 0; s < RowsShown; ++s) {
    const int32_t top = Top + kInvRowTop + kInvRowStep * s;
    if (PtInRectXY({Left + 10, top, Left + 224, top + 16}, x, y) && s + Top0 < static_cast<int32_t>(Names.size())) {
      Selected = s + Top0;
      return;
    }
  }
}

void TRav_RcvInvit::Closed() {
  if (Rav_RcvInvit == this)
    Rav_RcvInvit = nullptr;
}

// ---- TRav_ReadInvit ----

TRav_ReadInvit::TRav_ReadInvit() {
  SetBounds(150, 110, 504, 261);
  Picture = GuiCanvas().PictureIndex(IsSimplifiedText(false) ? "mag011s" : "mag011");
}

TRav_ReadInvit::~TRav_ReadInvit() {
  if (Rav_ReadInvit == this)
    Rav_ReadInvit = nullptr;
}

// Splits a time into a year of 34560 units, with 2880 to a month, 96 to a day and 8 to an hour
// name. The hours are then shown as the first and last of a group of three. For t = 3000 the month
// is 2, the remaining 120 give day 2, the last 24 give hour 3, and so group 1 shows 卯 to 巳. The
// clamp matters for a negative time, whose remainder would index before the table.
void TRav_ReadInvit::SetTime(int32_t t) {
  const int32_t inYear = t % 34560;
  Month = IntToStr(inYear / 2880 + 1);
  Day = IntToStr(inYear % 2880 / 96 + 1);
  const int32_t h = inYear % 2880 % 96 / 8;
  const int32_t group = std::clamp(h, 0, 11) / 3;
  FirstHour = kInvHourNames[3 * group];
  LastHour = kInvHourNames[3 * group + 2];
}

bool TRav_ReadInvit::Open(const TWeddingInvitation &card) {
  SetTime(card.time);
  Booker = card.booker.substr(0, kInvNameBytes);
  if (!Booker.empty())
    for (std::size_t g = 0; g < 3; ++g)
      Gifts[g] = InvGiftName(card.gifts[g]);
  // Centres the name in 128 pixels at 8 pixels a byte: a 6-byte name is moved right by (128 - 48)
  // / 2 = 40.
  NameOffset = (128 - 8 * static_cast<int32_t>(Booker.size())) / 2;
  // Only a card with neither a time nor a booker counts as a wedding that is over. The window then
  // closes itself, so after a false result the caller must not go on using it.
  if (card.time != 0 || !Booker.empty()) {
    Focus(this);
    Modal(true, this);
    return true;
  }
  SystemNote("婚礼已经结束");
  CloseAndFree();
  return false;
}

void TRav_ReadInvit::CloseAndFree() {
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Rav_ReadInvit);
}

void TRav_ReadInvit::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  auto at = [this](int32_t x, int32_t y, int32_t wrap, const std::string &text) {
    PutText(kFontSmall, Left + x, Top + y, 0, colours::kWhite, 0, wrap, 20, text);
  };
  at(43 + NameOffset, 93, 128, Booker);
  at(223, 93, 20, Month);
  at(270, 93, 20, Day);
  at(322, 93, 20, FirstHour);
  at(389, 93, 20, LastHour);
  at(43, 132, 100, "    京  ");
  at(143, 200, 300, Gifts[0] + "，" + Gifts[1] + "，" + Gifts[2]);
}

void TRav_ReadInvit::Render(Tzu_MenuHandler &handler) {
  if (closed_)
    return;
  RenderWindow(handler);
}

// A click anywhere on the card closes it.
void TRav_ReadInvit::LeftDown(TShiftState, int32_t, int32_t) { CloseAndFree(); }

// ---- openers ----

void OpenSendInvitation() {
  if (Rav_SendInvitation)
    return;
  Rav_SendInvitation = new TRav_SendInvitation();
  Register(Rav_SendInvitation);
  Rav_SendInvitation->Open();
}

// Result 1 opens a new list; any other result is a failure. Failed names join the list already
// open, and without one the player gets a single note with no names.
void OnInvitationReport(uint8_t result, const std::vector<std::string> &names) {
  if (result == 1) {
    // Each success report is a list of its own; the older one is closed.
    if (Rav_RcvInvit)
      Rav_RcvInvit->CloseAndFree();
    // The old list's destructor compares the global with itself before clearing it, so destroying
    // it after this assignment leaves the new pointer alone.
    Rav_RcvInvit = new TRav_RcvInvit();
    Register(Rav_RcvInvit);
    Rav_RcvInvit->Open(names);
    return;
  }
  if (Rav_RcvInvit)
    Rav_RcvInvit->AddFailed(names);
  else
    SystemNote("发送喜帖失败");
}

// While one card is open, another is ignored. The global and the registration come before Open
// because Open may close the window at once, and closing works on both.
void OpenInvitationCard(const TWeddingInvitation &card) {
  if (Rav_ReadInvit)
    return;
  Rav_ReadInvit = new TRav_ReadInvit();
  Register(Rav_ReadInvit);
  Rav_ReadInvit->Open(card);
}

} // namespace zu
