// The ticket window and the drop-down lists the cart windows share.
#include <limits>

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/sea/rav_cartmenu.h"
#include "features/sea/rav_stagethings.h"
#include "gui/colours.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

// Sells a cart or ferry ticket through three dependent choices, and supplies the list types whose
// clicks drive them. Picking a line runs SelectLine, which refills the destinations and kinds and
// clears the price; picking a destination or a kind runs UpdatePrice, which waits until both are
// set. shownLine_ holds the last accepted line row, and the price, the painting and Buy go by it
// instead of the list's own selection. Buy sends the request built from these choices and then
// closes the window.
TRav_CartTicket *Rav_CartTicket = nullptr;

namespace {

using namespace formkit;

// The index is the row in the kind list. UpdatePrice and Buy take row 1 as the group ticket, so
// the order matters.
constexpr const char *kTicketKinds[2] = {"个人票", "七人团体票"};

} // namespace

// ---- the plain lists of the ticket window ----

TRav_CartTicketPop::TRav_CartTicketPop(TRav_CartTicket *owner, int32_t left, int32_t textX, int32_t clickX, bool lines)
    : OwnerWindow(owner), TextX(textX), ClickX(clickX), Lines(lines) {
  SetBounds(left, 253, 129, 151);
  Background = GuiCanvas().PictureIndex("Ctg002");
  Enabled = true;
  Visible = false;
}

// Rows are 20 pixels apart and a strip spans 16, so a click between two of them gives -1 and
// LeftDown ignores it.
int32_t TRav_CartTicketPop::RowAt(int32_t x, int32_t y) const {
  for (int32_t r = 0; r < static_cast<int32_t>(Rows.size()); ++r) {
    const int32_t top = Top + 10 + 20 * r;
    if (PtInRectXY({Left + ClickX, top, Left + 132, top + 16}, x, y))
      return r;
  }
  return -1;
}

void TRav_CartTicketPop::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  GuiCanvas().DrawPicture(Background, true, Left, Top);
  for (int32_t r = 0; r < static_cast<int32_t>(Rows.size()); ++r) {
    const int32_t top = Top + 10 + 20 * r;
    const bool lit = PtInRectXY({Left + TextX, top, Left + 132, top + 16}, handler.MouseX, handler.MouseY);
    PutText(kFontSmall, Left + TextX, top, 0, lit ? colours::kGreen : colours::kBlue, 0, 128, 15,
            Rows[static_cast<std::size_t>(r)]);
  }
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void TRav_CartTicketPop::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0 || !OwnerWindow)
    return;
  // Stored before the call because SelectLine and UpdatePrice read it back from the list.
  // SelectLine may also reset it when the line is not sold here.
  Selected = row;
  if (Lines)
    OwnerWindow->SelectLine(OwnerWindow->Station);
  else
    OwnerWindow->UpdatePrice();
}

// ---- the scrolling destination list ----

TRav_CartDestPop::TRav_CartDestPop(int32_t left, int32_t top, int32_t textX, int32_t clickX)
    : TextX(textX), ClickX(clickX) {
  SetBounds(left, top, 129, 151);
  Background = GuiCanvas().PictureIndex("Ctg002");
  Enabled = true;
  Visible = false;
}

void TRav_CartDestPop::CreateScrollControls() {
  TRav_PopForm::CreateScrollControls();
  UseNarrowScrollBar();
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(UpButton), static_cast<Tzu_GrBasic *>(DownButton),
                         static_cast<Tzu_GrBasic *>(Thumb)}) {
    b->Visible = true;
    b->Enabled = true;
  }
  // Nothing counts as picked until a click; Confirm and Buy test for this negative value.
  Selected = -1;
}

// Gives a row of the visible part; LeftDown adds FirstRow, so row 2 with FirstRow 3 is item 5.
int32_t TRav_CartDestPop::RowAt(int32_t x, int32_t y) const {
  for (int32_t r = 0; r < VisibleCount; ++r) {
    const int32_t top = Top + 10 + 20 * r;
    if (PtInRectXY({Left + ClickX, top, Left + 132, top + 16}, x, y))
      return r;
  }
  return -1;
}

void TRav_CartDestPop::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Background, true, Left, Top);
  c.DrawPictureRect(TrackPicture, true, {0, 0, 15, Height - 49}, Left + Width - 16, Top + 20);
  c.DrawPictureRect(TrackPicture, true, {0, 190, 15, 200}, Left + Width - 16, Top + Height - 29);
  for (int32_t r = 0; r < VisibleCount; ++r) {
    const int32_t at = FirstRow + r;
    if (at < 0 || at >= static_cast<int32_t>(Rows.size()))
      break;
    const int32_t top = Top + 10 + 20 * r;
    const bool lit = PtInRectXY({Left + TextX, top, Left + 132, top + 16}, handler.MouseX, handler.MouseY);
    PutText(kFontSmall, Left + TextX, top, 0, lit ? colours::kGreen : colours::kBlue, 0, 128, 15,
            Rows[static_cast<std::size_t>(at)]);
  }
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void TRav_CartDestPop::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  // A short list can leave blank rows that RowAt still reports, so the item index is checked too.
  // Whoever fills Rows must also call SetItemCount, as drawing is bounded by the one and clicking
  // by the other.
  if (row < 0 || row + FirstRow >= ItemCount)
    return;
  Selected = row + FirstRow;
  if (OnPick)
    OnPick();
}

// ---- the ticket window ----

TRav_CartTicket::TRav_CartTicket() {
  SetBounds(35, 80, 738, 351);
  Background = GuiCanvas().PictureIndex(IsSimplifiedText(false) ? "ctg001s" : "ctg001");
  const auto button = [this](int32_t x, int32_t y, int32_t w, int32_t h, const char *picture) {
    auto *b = MakeButton<Tzu_Button>(this, x, y, w, h, picture);
    b->Visible = true;
    b->Enabled = true;
    return b;
  };
  BuyButton = button(211, 285, 97, 30, "Ctg004");
  BuyButton->OnClick = [this] { Buy(); };
  CancelButton = button(425, 285, 97, 30, "Ctg005");
  CancelButton->OnClick = [this] { Cancel(); };
  LineDropButton = button(203, 148, 25, 25, "Ctg003");
  LineDropButton->OnClick = [this] { DropLines(); };
  KindDropButton = button(634, 148, 25, 25, "Ctg003");
  KindDropButton->OnClick = [this] { DropKinds(); };
  DestDropButton = button(421, 148, 25, 25, "Ctg003");
  DestDropButton->OnClick = [this] { DropDestinations(); };
  LineList = new TRav_CartTicketPop(this, 109, 8, 8, true);
  Register(LineList);
  DestList = new TRav_CartDestPop(327, 253, 15, 20);
  Register(DestList);
  DestList->CreateScrollControls();
  DestList->OnPick = [this] { UpdatePrice(); };
  KindList = new TRav_CartTicketPop(this, 540, 15, 20, false);
  Register(KindList);
}

TRav_CartTicket::~TRav_CartTicket() {
  // The lists belong to this window; each is withdrawn from the menu handler before its deletion,
  // so no stale pointer stays there.
  for (Tzu_GrBasic *pop : {static_cast<Tzu_GrBasic *>(LineList), static_cast<Tzu_GrBasic *>(DestList),
                           static_cast<Tzu_GrBasic *>(KindList)}) {
    if (zu_MenuHandler) {
      zu_MenuHandler->UnregisterForm(pop);
      zu_MenuHandler->ForgetObject(pop);
    }
    delete pop;
  }
  if (Rav_CartTicket == this)
    Rav_CartTicket = nullptr;
}

int32_t TRav_CartTicket::LineOfRow(int32_t row) const {
  if (row < 0)
    return 0;
  if (Station == 14)
    return row == 0 ? 5 : (row == 1 ? 6 : 0);
  if (Station == 15)
    return row == 0 ? 6 : 0;
  if (Station == 16)
    return row == 0 ? 5 : 0;
  return row <= 3 ? row + 1 : 0;
}

void TRav_CartTicket::OpenAtStation(uint8_t station) {
  Station = station;
  std::vector<int> lines;
  if (station == 2 || station == 5)
    lines = {1, 2};
  else if (station == 14)
    lines = {5, 6};
  else if (station == 15)
    lines = {6};
  else if (station == 16)
    lines = {5};
  else
    lines = {1, 2, 3, 4};
  LineList->Rows.clear();
  for (int line : lines)
    LineList->Rows.emplace_back(CartLineNames[static_cast<std::size_t>(line)]);
  StationCaption = station >= 1 && station <= 19 ? CartStationNames[station] : "";
  // Centres the caption in 167 pixels at 8 per byte: 6 bytes give (167 - 48) / 2 = 59.
  CaptionOffset = (167 - 8 * static_cast<int32_t>(StationCaption.size())) / 2;
  Focus(this);
  Modal(true, this);
}

void TRav_CartTicket::SelectLine(uint8_t station) {
  const int32_t row = LineList->Selected;
  const int32_t line = LineOfRow(row);
  const int32_t position = CartPositionOnLine(station, line);
  // A refused line puts the list back on the row accepted before, so the destinations, kinds and
  // price still belong to the selected line.
  if (position == 0) {
    SystemNote("本站无售此路线的票");
    LineList->Selected = shownLine_;
    return;
  }
  shownLine_ = row;
  // The old destination row would point into another line's stations, so it is dropped together
  // with its price.
  DestList->Selected = -1;
  Price = 0;
  ListKind = station >= 14 && station <= 16 ? station : row;
  KindList->Rows.clear();
  KindList->Rows.emplace_back(kTicketKinds[0]);
  if (!IsFerryLine(line))
    KindList->Rows.emplace_back(kTicketKinds[1]);
  // Ferry lines offer only the single ticket. A group choice, row 1, is then out of range and must
  // be cleared, while row 0 survives a change of line.
  if (KindList->Selected >= static_cast<int32_t>(KindList->Rows.size()))
    KindList->Selected = -1;
  Destinations.clear();
  const std::vector<const char *> &names = CartNextStationNames(line);
  // The position counts from 1 and names from 0, so names[position] is the next stop: position 3
  // of 10 names gives names[3] to names[9], 7 destinations.
  for (std::size_t p = static_cast<std::size_t>(position); p < names.size(); ++p)
    Destinations.emplace_back(names[p]);
  DestList->Rows = Destinations;
  DestList->SetItemCount(static_cast<int32_t>(Destinations.size()));
  DestList->PlaceThumb();
}

void TRav_CartTicket::UpdatePrice() {
  const int32_t kind = KindList->Selected, dest = DestList->Selected;
  if (kind < 0 || dest < 0)
    return;
  const int32_t line = LineOfRow(shownLine_);
  if (line == 0)
    return;
  // Destination row 0 is one stop away, hence dest + 1. With a record price of 2000, row 2 costs
  // 6000 and the group ticket 42000. The product is kept in 64 bits so that the range test sees it
  // before it is narrowed.
  int64_t price = static_cast<int64_t>(ItemRecordOf(static_cast<uint16_t>(38000 + line)).price()) * (dest + 1);
  if (kind == 1)
    price *= 7;
  if (price > std::numeric_limits<int32_t>::max() || price < std::numeric_limits<int32_t>::min())
    throw ERangeError("ticket price overflow");
  Price = static_cast<int32_t>(price);
}

// Line, destination, kind and money are checked in that order and the first failure gives its
// notice. Without a role the money counts as 0. A refusal closes the window just as a purchase
// does.
void TRav_CartTicket::Buy() {
  const int32_t line = LineOfRow(shownLine_);
  const int32_t kind = KindList->Selected, dest = DestList->Selected;
  if (shownLine_ < 0 || line == 0)
    SystemNote("请选择路线");
  else if (dest < 0)
    SystemNote("请选择讫站");
  else if (kind < 0)
    SystemNote("请选择人数");
  else if (static_cast<uint32_t>(Price) > (zu_Role ? zu_Role->Money : 0u))
    SystemNote("钱不够");
  else if (zu_MsgSender) {
    const int32_t boarding = CartPositionOnLine(Station, line);
    std::string d;
    // The request holds 5, line, boarding, arrival and travellers. Boarding 3 with destination row
    // 0 gives arrival 4, in the same 1-based positions FindTicket compares; the price is not sent.
    PutU8(d, 5);
    PutU8(d, static_cast<uint8_t>(line));
    PutU8(d, static_cast<uint8_t>(boarding));
    PutU8(d, static_cast<uint8_t>(boarding + 1 + dest));
    PutU8(d, kind == 0 ? 1 : 7);
    zu_MsgSender->SendCategory153Command(d);
  }
  Close();
}

void TRav_CartTicket::DropLines() { LineList->PopupAt(0, 0); }
void TRav_CartTicket::DropDestinations() { DestList->PopupAt(0, 0); }
void TRav_CartTicket::DropKinds() { KindList->PopupAt(0, 0); }

// The lists are hidden and unregistered first, as the last call gives up the window that owns
// them.
void TRav_CartTicket::Close() {
  for (Tzu_GrBasic *pop : {static_cast<Tzu_GrBasic *>(LineList), static_cast<Tzu_GrBasic *>(DestList),
                           static_cast<Tzu_GrBasic *>(KindList)}) {
    pop->Visible = false;
    Unregister(pop);
  }
  formkit::CloseAndFreeWindow(this, Rav_CartTicket);
}

void TRav_CartTicket::Paint() {
  GuiCanvas().DrawPicture(Background, true, Left, Top);
  DrawAt(*this, 284 + CaptionOffset, 70, StationCaption, colours::kWhite, 144, 20);
  // Taken from shownLine_, so a line that was refused is never painted.
  const int32_t line = LineOfRow(shownLine_);
  if (line != 0)
    DrawAt(*this, 76, 153, CartLineNames[static_cast<std::size_t>(line)], colours::kCyan, 128, 20);
  const int32_t dest = DestList->Selected;
  const bool hasDest = dest >= 0 && dest < static_cast<int32_t>(Destinations.size());
  if (hasDest)
    DrawAt(*this, 300, 153, Destinations[static_cast<std::size_t>(dest)], colours::kWhite, 128, 20);
  const int32_t kind = KindList->Selected;
  if (kind >= 0 && kind < 2)
    DrawAt(*this, 511, 153, kTicketKinds[kind], colours::kYellow, 128, 20);
  DrawAt(*this, 294, 248, StationCaption + " -> " + (hasDest ? Destinations[static_cast<std::size_t>(dest)] : ""),
         colours::kWhite, 300, 20);
  if (Price != 0)
    DrawAt(*this, 302, 216, IntToStr(Price), colours::kWhite, 300, 20);
}

void TRav_CartTicket::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void OpenCartTicket(uint8_t station) {
  if (Rav_CartTicket)
    return;
  Rav_CartTicket = new TRav_CartTicket();
  Register(Rav_CartTicket);
  Rav_CartTicket->OpenAtStation(station);
}

// The remainder serves as an index into ShiNames: period 29 is shi 5.
int32_t CartCurrentShi() { return WorldGamePeriod() % 12; }

// The window destructors reset the globals, after which the openers can build new windows.
void FreeCartWindows() {
  for (Tzu_GrBasic *w : {static_cast<Tzu_GrBasic *>(Rav_CartTicket), static_cast<Tzu_GrBasic *>(Rav_CartGoal),
                         static_cast<Tzu_GrBasic *>(Rav_CartSchedule)})
    formkit::FreeNow(w);
}

} // namespace zu
