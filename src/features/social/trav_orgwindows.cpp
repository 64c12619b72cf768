/*
 * Shows three headquarters windows: the siege times, a booking form with a time-slot drop-down,
 * and a ranking by points. Each opener goes through SiegeOpen, which builds a window, fills it
 * from the payload and only then stores it in its global. Organisation names are looked up in
 * zu_OrgManager at each paint, not kept from the fill. In the booking form the drop-down's Top
 * tells which date is being chosen, and its selected row becomes a slot from 1 to 10. Closing
 * frees the first two windows but only hides the ranking.
 */
#include "features/social/trav_orgwindows.h"

#include <bit>
#include <cstdio>

#include "base/datetime.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/social/trav_orgcompeteprice.h"
#include "features/social/trav_orgsnews.h"
#include "features/social/tvex_selectnpcrole.h"
#include "features/social/tzu_askjoinorgform.h"
#include "features/social/tzu_wugonraceform.h"
#include "gui/colours.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload_reader.h"
#include "net/zu_texttables.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_ViewOrgFightDay *Rav_ViewOrgFightDay = nullptr;
TRav_SetOrgFightDay *Rav_SetOrgFightDay = nullptr;
TRav_IntegrationRankOrg *Rav_IntegrationRankOrg = nullptr;

namespace {

using namespace formkit;

void SiegeText(int32_t x, int32_t y, const std::string &text, uint16_t colour, int32_t lineHeight = 20,
               int32_t width = 300, uint16_t back = 0, bool transparent = true) {
  GuiCanvas().DrawText(kFontSmall, x, y, 0, colour, back, width, lineHeight, text, transparent);
}

// The three column heads of a siege table at (left + 80, 145, 300) on line y,
// each underlined by dashes on the next line.
void SiegeColumnHeads(int32_t left, int32_t y, const char *first, const char *second, const char *third) {
  SiegeText(left + 80, y, first, colours::kYellow);
  SiegeText(left + 145, y, second, colours::kYellow);
  SiegeText(left + 300, y, third, colours::kYellow);
  SiegeText(left + 80, y + 12, "------", colours::kYellow);
  SiegeText(left + 145, y + 12, "----------", colours::kYellow);
  SiegeText(left + 300, y + 12, "------------", colours::kYellow);
}

// The organisation's name, "无" when the manager does not know it.
std::string SiegeOrgName(int32_t orgId) {
  if (!zu_OrgManager || zu_OrgManager->IndexOfOrg(orgId) < 0)
    return "无";
  return zu_OrgManager->NameOf(orgId);
}

uint8_t ConcernedHeadquarters() { return zu_OrgManager ? zu_OrgManager->headquarterIndex : 0; }

// The test own != 0 matters: a player without an organisation would otherwise match a headquarters
// whose owner is 0. The range check keeps the index within 1 to 8.
bool OwnOrgOwns(uint8_t hq) {
  if (!zu_OrgManager || !zu_Role || hq < 1 || hq > 8)
    return false;
  const int32_t own = zu_Role->GetOrgId();
  return own != 0 && zu_OrgManager->headquarterOwners[hq] == own;
}

// Pads to 12 bytes so that the time after it starts in a fixed column; a ten-character date gets
// two spaces. Longer text is returned as it is, because buf would cut it at 63 bytes.
std::string Pad12(const std::string &text) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%-12s", text.c_str());
  return text.size() >= 12 ? text : std::string(buf);
}

void SiegeFrame(Tzu_Form &w, Tzu_CloseButton *&close, Tzu_ScrollButton *&thumb) {
  w.SetBounds(105, 65, 599, 422);
  w.Picture = GuiCanvas().PictureIndex("alf001");
  close = MakeButton<Tzu_CloseButton>(&w, 555, 27, 16, 16, "cls002");
  thumb = MakeListThumb(&w, 520, 100, 305);
  for (Tzu_GrBasic *b : std::initializer_list<Tzu_GrBasic *>{close, thumb}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

void SiegeRender(Tzu_Form &w, Tzu_MenuHandler &handler) {
  if (!w.Visible)
    return;
  w.Paint();
  if (PtInRectXY(w.ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = &w;
  // The explicit Tzu_Form:: is needed: a virtual call would come back here through the window's
  // own override and never end.
  w.Tzu_Form::Render(handler);
}

// Until release() the unique_ptr owns the window, so a fill that raises destroys it and leaves the
// global as it was. The global must be null on entry, or the window it held would be lost from it.
template <class W> void SiegeOpen(W *&global, const std::string &payload, void (W::*fill)(const std::string &)) {
  auto w = std::make_unique<W>();
  (w.get()->*fill)(payload);
  global = w.release();
  global->Visible = true;
  Register(global);
  // The fill focused the window before it was registered.
  Focus(global);
  Modal(true, global);
}

} // namespace

// ---- the siege-time list ----

TRav_ViewOrgFightDay::TRav_ViewOrgFightDay() {
  SiegeFrame(*this, CloseButton, Thumb);
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseWindow(); };
}

TRav_ViewOrgFightDay::~TRav_ViewOrgFightDay() {
  if (Rav_ViewOrgFightDay == this)
    Rav_ViewOrgFightDay = nullptr;
}

std::string TRav_ViewOrgFightDay::SiegeTimeText(double t) {
  const DateParts d = DecodeDate(t);
  const TimeParts h = DecodeTime(t);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04u/%02u/%02u , %02u:%02u:%02u", d.year, d.month, d.day, h.hour, h.min, h.sec);
  return buf;
}

void TRav_ViewOrgFightDay::ShowTimes(const std::string &payload) {
  std::array<std::string, 9> times;
  TPayloadReader r(payload);
  // A record's place, not its first byte, tells the headquarters, so that byte is read only to
  // step over it. The eight records take 72 bytes. A time of 0 becomes an empty string, which
  // Paint skips.
  for (std::size_t n = 1; n <= 8; ++n) {
    r.Byte();
    const double t = r.Double();
    times[n] = t != 0 ? SiegeTimeText(t) : std::string();
  }
  SiegeTimes = times;
  Focus(this);
  Modal(true, this);
}

// Runs inside the close button's handler, so the window is queued for freeing instead of deleted.
// The global is emptied at once, which lets OpenSiegeTimes build a new window.
void TRav_ViewOrgFightDay::CloseWindow() {
  if (closed_)
    return;
  closed_ = true;
  Modal(false, this);
  if (Rav_ViewOrgFightDay == this)
    Rav_ViewOrgFightDay = nullptr;
  Unregister(this);
  QueueFree(this);
}

void TRav_ViewOrgFightDay::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  SiegeColumnHeads(Left, Top + 90, "总  坛", "组      织", "开放攻坛时间");
  int32_t row = 0;
  for (int32_t n = 1; n <= 8; ++n) {
    if (SiegeTimes[static_cast<std::size_t>(n)].empty())
      continue;
    // row counts only the lines drawn, so a headquarters without a time leaves no gap: if just 2
    // and 5 have one, they stand at Top + 127 and Top + 152.
    const int32_t y = Top + 127 + 25 * row++;
    const int32_t owner = zu_OrgManager ? zu_OrgManager->headquarterOwners[n] : 0;
    SiegeText(Left + 80, y, HeadquartersNames[n], colours::kWhite);
    SiegeText(Left + 145, y, SiegeOrgName(owner), colours::kWhite);
    SiegeText(Left + 300, y, SiegeTimes[static_cast<std::size_t>(n)], colours::kWhite);
  }
}

void TRav_ViewOrgFightDay::Render(Tzu_MenuHandler &handler) { SiegeRender(*this, handler); }

// ---- the booking drop-down ----

TRav_OrgFightTimePop::TRav_OrgFightTimePop(TRav_SetOrgFightDay *owner) : Booking(owner) {
  SetBounds(402, 280, 105, 109);
  Picture = GuiCanvas().PictureIndex("org009");
}

// Rows count from 1 here, while IsSlotTaken, SlotTakenText and the Rows array count from 0, so
// callers subtract 1.
int32_t TRav_OrgFightTimePop::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 1; i <= 5; ++i)
    if (PtInRectXY(TRect{Left + 4, Top + 10 + 18 * (i - 1), Left + 98, Top + 10 + 18 * i}, x, y))
      return i;
  return 0;
}

void TRav_OrgFightTimePop::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  // A press on a taken row leaves the selection as it was.
  if (row > 0 && !(Booking && Booking->IsSlotTaken(row - 1)))
    SelectedRow = row;
  if (Booking)
    Booking->TakeChoice();
}

void TRav_OrgFightTimePop::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, false, Left, Top);
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  // The note for a taken row is drawn after the loop so that later rows cannot paint over it.
  int32_t takenUnderMouse = -1;
  for (int32_t i = 0; i < 5; ++i) {
    const bool taken = Booking && Booking->IsSlotTaken(i);
    const bool hot = PtInRectXY(TRect{Left + 4, Top + 10 + 18 * i, Left + 96, Top + 26 + 18 * i}, mx, my);
    const int32_t x = Left + 4, y = Top + 10 + 18 * i;
    const std::string &text = Rows[static_cast<std::size_t>(i)];
    if (hot && !taken)
      SiegeText(x, y, text, colours::kGreen, 15, 96, colours::kRed, false);
    else
      SiegeText(x, y, text, taken ? colours::kRed : colours::kNearBlack, 15, 96);
    if (hot && taken && takenUnderMouse < 0)
      takenUnderMouse = i;
  }
  if (takenUnderMouse >= 0 && Booking)
    SiegeText(mx + 15, my, Booking->SlotTakenText(takenUnderMouse), colours::kWhite, 15, 96, colours::kBlue, false);
  if (PtInRectXY(ScreenRect(), mx, my))
    handler.Hover = this;
  Tzu_Form::Render(handler);
}

// ---- the booking window ----

TRav_SetOrgFightDay::TRav_SetOrgFightDay() {
  SetBounds(290, 110, 238, 150);
  Picture = GuiCanvas().PictureIndex("add007");
  SlotBoxPicture = GuiCanvas().PictureIndex("yes003");
  OkButton = MakeButton<Tzu_Button>(this, 60, 250, 48, 20, "yes001");
  OkButton->OnClick = [this] { ConfirmClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 145, 250, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  FirstArrow = MakeButton<Tzu_Button>(this, 216, 151, 17, 20, "ivt005");
  FirstArrow->OnClick = [this] { FirstDateDropClick(); };
  SecondArrow = MakeButton<Tzu_Button>(this, 216, 201, 17, 20, "ivt005");
  SecondArrow->OnClick = [this] { SecondDateDropClick(); };
  for (Tzu_GrBasic *b : std::initializer_list<Tzu_GrBasic *>{OkButton, CancelButton, FirstArrow, SecondArrow}) {
    b->Visible = true;
    b->Enabled = true;
  }
  // Drop is registered as a form of its own but belongs to this window, so the destructor and
  // CloseWindow each have to release it.
  Drop = new TRav_OrgFightTimePop(this);
  Register(Drop);
}

// Covers a window destroyed without CloseWindow, such as one whose fill raised. After CloseWindow
// Drop is null, so it is not freed twice. Popup is cleared first so that the menu handler keeps no
// pointer to a deleted form.
TRav_SetOrgFightDay::~TRav_SetOrgFightDay() {
  if (Drop) {
    if (zu_MenuHandler && zu_MenuHandler->Popup == Drop)
      zu_MenuHandler->Popup = nullptr;
    Unregister(Drop);
    delete Drop;
  }
  if (Rav_SetOrgFightDay == this)
    Rav_SetOrgFightDay = nullptr;
}

void TRav_SetOrgFightDay::ShowBookings(const std::string &payload) {
  TPayloadReader r(payload);
  const uint16_t day = r.Word();
  const DateParts d = DecodeDate(day);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04u/%02u/%02u", d.year, d.month, d.day);
  FirstDate = buf;
  SecondDate.clear();
  OwnBooking.clear();
  const uint8_t concerned = ConcernedHeadquarters();
  for (std::size_t i = 0; i < 8; ++i) {
    // Each pair is a slot and the headquarters that booked it. The list may hold fewer than eight
    // pairs: missing entries become 0, and a single byte left over is ignored.
    const bool whole = r.Left() >= 2;
    BookedSlots[i] = whole ? r.Byte() : 0;
    BookingHeadquarters[i] = whole ? r.Byte() : 0;
    // OwnBooking is filled only for the headquarters at hand, and only if the player's
    // organisation owns it. A headquarters of 0 marks an empty entry and must not match a
    // concerned value of 0.
    if (BookingHeadquarters[i] != 0 && BookingHeadquarters[i] == concerned && OwnOrgOwns(concerned))
      OwnBooking = FormatSlot(BookedSlots[i]);
  }
  Focus(this);
  Modal(true, this);
  SecondArrow->Visible = !SecondDate.empty();
}

// Slots 1 to 5 lie on the first date and 6 to 10 on the second, with the same five times: slot 7
// gives SecondDate and BookingTimeSlots[2]. Other values, 0 included, give an empty text.
std::string TRav_SetOrgFightDay::FormatSlot(int32_t slot) const {
  if (slot >= 1 && slot <= 5)
    return Pad12(FirstDate) + BookingTimeSlots[slot];
  if (slot >= 6 && slot <= 10)
    return Pad12(SecondDate) + BookingTimeSlots[slot - 5];
  return {};
}

// Turns a row counted from 0 into a slot by where the drop-down stands: row 2 is slot 3 at
// kFirstDateTop and slot 8 at another height. Without a drop-down the first date is assumed.
int32_t TRav_SetOrgFightDay::SlotOfRow(int32_t row) const {
  return Drop && Drop->Top != kFirstDateTop ? row + 6 : row + 1;
}

bool TRav_SetOrgFightDay::IsSlotTaken(int32_t row) const {
  const int32_t slot = SlotOfRow(row);
  for (uint8_t s : BookedSlots)
    if (s == slot)
      return true;
  return false;
}

// If several entries hold the slot, the last one with a headquarters in 1 to 8 gives the name;
// with none the text stays empty.
std::string TRav_SetOrgFightDay::SlotTakenText(int32_t row) const {
  const int32_t slot = SlotOfRow(row);
  std::string text;
  for (std::size_t i = 0; i < 8; ++i)
    if (BookedSlots[i] == slot && BookingHeadquarters[i] >= 1 && BookingHeadquarters[i] <= 8)
      text = HeadquartersNames[BookingHeadquarters[i]] + "已预定";
  return text;
}

void TRav_SetOrgFightDay::FillSlotList() {
  // Only labels are set here. Whatever its text, the first row still yields slot 1 or 6.
  for (int32_t i = 0; i < 5; ++i)
    Drop->Rows[static_cast<std::size_t>(i)] = BookingTimeSlots[i + 1];
  // The first row offers an afternoon time of its own in place of slot 1's
  // name.
  Drop->Rows[0] = "14:00～15:30";
}

// Earlier choices are dropped first. TakeChoice reads the date from Drop->Top, so a row kept from
// one date would turn into a choice for the other.
void TRav_SetOrgFightDay::OpenDrop(int32_t top) {
  FillSlotList();
  FirstChoice.clear();
  SecondChoice.clear();
  Drop->SelectedRow = -1;
  Drop->PopupAt(402, top);
  if (!zu_MenuHandler) {
    Drop->Left = 402;
    Drop->Top = top;
    Drop->SetVisible(true);
  }
}

void TRav_SetOrgFightDay::FirstDateDropClick() { OpenDrop(kFirstDateTop); }
void TRav_SetOrgFightDay::SecondDateDropClick() { OpenDrop(kSecondDateTop); }

// Runs on a press in the drop-down, on every paint and before confirming, so repeating it must
// change nothing. Filling one choice clears the other, so at most one is set. Without a valid row
// both stay as they are.
void TRav_SetOrgFightDay::TakeChoice() {
  const int32_t r = Drop ? Drop->SelectedRow : -1;
  if (r < 1 || r > 5)
    return;
  const std::string &text = Drop->Rows[static_cast<std::size_t>(r - 1)];
  if (Drop->Top == kFirstDateTop) {
    FirstChoice = text;
    SecondChoice.clear();
  } else {
    SecondChoice = text;
    FirstChoice.clear();
  }
}

void TRav_SetOrgFightDay::ConfirmClick() {
  TakeChoice();
  const int32_t row = Drop ? Drop->SelectedRow : -1;
  // SelectedRow counts from 1, so row 3 is slot 3 on the first date and slot 8 on the second.
  // Without a choice slot stays 0 and nothing is sent, but the window still closes.
  int32_t slot = 0;
  if (!FirstChoice.empty())
    slot = row;
  else if (!SecondChoice.empty())
    slot = row + 5;
  if (slot >= 1 && slot <= 10 && zu_MsgSender)
    zu_MsgSender->SendCategory148Command(10, 0, slot, std::string());
  CloseWindow();
}

void TRav_SetOrgFightDay::CancelClick() { CloseWindow(); }

void TRav_SetOrgFightDay::CloseWindow() {
  if (closed_)
    return;
  closed_ = true;
  if (Drop) {
    if (zu_MenuHandler && zu_MenuHandler->Popup == Drop)
      zu_MenuHandler->Popup = nullptr;
    Drop->SetVisible(false);
    Unregister(Drop);
    QueueFree(Drop);
    Drop = nullptr;
  }
  Modal(false, this);
  if (Rav_SetOrgFightDay == this)
    Rav_SetOrgFightDay = nullptr;
  Unregister(this);
  QueueFree(this);
}

void TRav_SetOrgFightDay::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  // The box is joined from two cuts of one picture, leaving out its middle: 106 pixels from Left +
  // 105 reach Left + 211, where the 28-pixel end under the arrow button starts.
  c.DrawPictureRect(SlotBoxPicture, true, TRect{0, 0, 106, 32}, Left + 105, Top + 145);
  c.DrawPictureRect(SlotBoxPicture, true, TRect{130, 0, 158, 32}, Left + 211, Top + 145);
  if (!SecondDate.empty()) {
    c.DrawPictureRect(SlotBoxPicture, true, TRect{0, 0, 106, 32}, Left + 105, Top + 195);
    c.DrawPictureRect(SlotBoxPicture, true, TRect{130, 0, 158, 32}, Left + 211, Top + 195);
  }
  const uint8_t hq = ConcernedHeadquarters();
  if (hq >= 1 && hq <= 8)
    SiegeText(Left + 103, Top + 15, HeadquartersNames[hq], colours::kBlue, 18, 348);
  SiegeText(Left + 47, Top + 35, "预定下次开放攻坛时间", colours::kBlue, 18, 348);
  SiegeText(Left + 15, Top + 105, "修改时间：", colours::kBlue, 18, 348);
  SiegeText(Left + 15, Top + 153, FirstDate, colours::kBlue, 18, 348);
  if (!SecondDate.empty())
    SiegeText(Left + 15, Top + 203, SecondDate, colours::kBlue, 18, 348);
  SiegeText(Left + 15, Top + 65, "预定时间：", colours::kRed, 18, 348);
  SiegeText(Left + 100, Top + 65, OwnBooking, colours::kNearBlack, 18, 96);
  TakeChoice();
  if (!FirstChoice.empty()) {
    SiegeText(Left + 115, Top + 153, FirstChoice, colours::kWhite, 18, 348);
    SiegeText(Left + 100, Top + 105, Pad12(FirstDate) + FirstChoice, colours::kNearBlack, 18, 96);
  } else if (!SecondChoice.empty()) {
    SiegeText(Left + 115, Top + 203, SecondChoice, colours::kWhite, 18, 348);
    SiegeText(Left + 100, Top + 105, Pad12(SecondDate) + SecondChoice, colours::kNearBlack, 18, 96);
  }
}

void TRav_SetOrgFightDay::Render(Tzu_MenuHandler &handler) { SiegeRender(*this, handler); }

// ---- the headquarters ranking ----

TRav_IntegrationRankOrg::TRav_IntegrationRankOrg() {
  SiegeFrame(*this, CloseButton, Thumb);
  // The close button hides the window; the modal lock goes with it, so the
  // hidden ranking does not hold the screen.
  CloseButton->OnClick = [this] { Modal(false, this); };
}

// The comparison matters once a new ranking has replaced this one: destroying the old window must
// not empty a global that points to its successor.
TRav_IntegrationRankOrg::~TRav_IntegrationRankOrg() {
  if (Rav_IntegrationRankOrg == this)
    Rav_IntegrationRankOrg = nullptr;
}

void TRav_IntegrationRankOrg::ShowRanking(const std::string &payload) {
  std::vector<TRank> ranks(kRanks + 1);
  TPayloadReader r(payload);
  std::size_t n = 1;
  // Ranks count from 1 and entry 0 stays unused. A payload of 24 bytes fills ranks 1 to 3; the
  // rest keep OrgId 0, which Paint skips.
  r.ForEachRecord(8, kRanks, [&](const std::string &rec) {
    ranks[n].OrgId = static_cast<int32_t>(GetU32LE(rec.data()));
    ranks[n].Points = static_cast<int32_t>(GetU32LE(rec.data() + 4));
    ++n;
  });
  Ranks = std::move(ranks);
  Focus(this);
  Modal(true, this);
}

void TRav_IntegrationRankOrg::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  SiegeText(Left + 260, Top + 50, "总坛巅峰榜", colours::kYellow);
  SiegeColumnHeads(Left, Top + 95, "名次", "组      织", "积分统计");
  // Only the ranks inside the frame are drawn; the rest would lie below it.
  for (int32_t n = 1; n <= kRanks; ++n) {
    const TRank &rank = Ranks[static_cast<std::size_t>(n)];
    const int32_t y = Top + 132 + 30 * (n - 1);
    // With a Height of 422 a line may start no lower than Top + 382: rank 9 stands at Top + 372,
    // while rank 10 would be at Top + 402 and ends the loop.
    if (y > Top + Height - 40)
      break;
    if (rank.OrgId == 0)
      continue;
    const bool known = zu_OrgManager && zu_OrgManager->IndexOfOrg(rank.OrgId) >= 0;
    SiegeText(Left + 80, y, IntToStr(n), colours::kWhite);
    SiegeText(Left + 145, y, known ? zu_OrgManager->NameOf(rank.OrgId) : "无", colours::kWhite);
    SiegeText(Left + 300, y, known ? IntToStr(rank.Points) : "无", colours::kWhite);
  }
}

void TRav_IntegrationRankOrg::Render(Tzu_MenuHandler &handler) { SiegeRender(*this, handler); }

// ---- openers ----

void OpenSiegeTimes(const std::string &payload) {
  // While the window is open a new payload is dropped unread.
  if (!Rav_ViewOrgFightDay)
    SiegeOpen(Rav_ViewOrgFightDay, payload, &TRav_ViewOrgFightDay::ShowTimes);
}

void OpenSiegeBooking(const std::string &payload) {
  if (!Rav_SetOrgFightDay)
    SiegeOpen(Rav_SetOrgFightDay, payload, &TRav_SetOrgFightDay::ShowBookings);
}

void OpenHeadquartersRanking(const std::string &payload) {
  // A new ranking replaces the one shown.
  if (Rav_IntegrationRankOrg) {
    // The old ranking goes even if the new payload then raises. Emptying the global first keeps it
    // from pointing at a window queued for freeing in that case.
    TRav_IntegrationRankOrg *old = Rav_IntegrationRankOrg;
    Rav_IntegrationRankOrg = nullptr;
    Modal(false, old);
    Unregister(old);
    QueueFree(old);
  }
  SiegeOpen(Rav_IntegrationRankOrg, payload, &TRav_IntegrationRankOrg::ShowRanking);
}

void FreeOrgHeadquartersWindows() {
  // This call frees only the windows named in it, so a new window global of this family has to be
  // added to the list.
  formkit::FreeGlobalsNow(Rav_NpcTalk, Rav_ViewOrgFightDay, Rav_SetOrgFightDay, Rav_IntegrationRankOrg, Rav_OrgsNews,
                          Rav_OrgCompetePrice, zu_AskJoinOrgForm, zu_OrgManOnLine, Vex_SelectNpcRole);
  FreeRaceQueryForms();
}

} // namespace zu
