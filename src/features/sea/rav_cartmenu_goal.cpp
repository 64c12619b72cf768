// The destination window of a standing cart: the station to ride to, the
// ticket or pass that pays, and the boarding request.
#include "base/chat_out.h"
#include "base/le.h"
#include "features/sea/rav_cartmenu.h"
#include "features/sea/rav_stagethings.h"
#include "features/sea/trav_cartmanager.h"
#include "gui/colours.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

// Lets the player pick a station further along the cart's line and asks the server for a seat.
// OpenForCart fills two parallel lists, names and 1-based line positions, beginning after the
// cart's own position. Confirm turns the chosen row into a position, has FindTicket copy a
// matching ticket or pass from the bag into the Ticket fields, then packs those fields into the
// request. OpenForCart must therefore run before Confirm, and each path through Confirm ends in
// Close.
TRav_CartGoal *Rav_CartGoal = nullptr;

namespace {

using namespace formkit;

} // namespace

TRav_CartGoal::TRav_CartGoal() {
  SetBounds(290, 110, 238, 210);
  Background = GuiCanvas().PictureIndex("add005");
  FieldPicture = GuiCanvas().PictureIndex("yes003");
  const auto button = [this](int32_t x, int32_t y, int32_t w, int32_t h, const char *picture) {
    auto *b = MakeButton<Tzu_Button>(this, x, y, w, h, picture);
    b->Visible = true;
    b->Enabled = true;
    return b;
  };
  YesButton = button(55, 160, 48, 20, "yes001");
  YesButton->OnClick = [this] { Confirm(); };
  NoButton = button(140, 160, 48, 20, "yes002");
  NoButton->OnClick = [this] { Cancel(); };
  DropButton = button(181, 111, 17, 20, "ivt005");
  DropButton->OnClick = [this] { DropDestinations(); };
  DestList = new TRav_CartDestPop(55, 119, 15, 4);
  Register(DestList);
  DestList->CreateScrollControls();
}

// The menu handler is told to drop the list before it is deleted, so it keeps no pointer to freed
// memory. This also covers a window deleted without Close.
TRav_CartGoal::~TRav_CartGoal() {
  if (zu_MenuHandler) {
    zu_MenuHandler->UnregisterForm(DestList);
    zu_MenuHandler->ForgetObject(DestList);
  }
  delete DestList;
  if (Rav_CartGoal == this)
    Rav_CartGoal = nullptr;
}

void TRav_CartGoal::OpenForCart(int32_t cartId, uint8_t line, uint8_t station) {
  DestinationNames.clear();
  DestinationPositions.clear();
  CartId = cartId;
  Line = line;
  Station = station;
  CurrentPosition = static_cast<uint8_t>(CartPositionOnLine(station, line));
  const std::vector<const char *> &names = CartNextStationNames(line);
  StationCaption = CurrentPosition >= 1 && CurrentPosition <= names.size() ? names[CurrentPosition - 1] : "";
  // Positions count from 1, so names[p - 1] is the station at p. At position 3 of a 10-name line
  // the list holds positions 4 to 10. At position 0 or at the last station it stays empty, and
  // Confirm then finds no valid row.
  if (CurrentPosition >= 1)
    for (std::size_t p = CurrentPosition + 1u; p <= names.size(); ++p) {
      DestinationNames.emplace_back(names[p - 1]);
      DestinationPositions.push_back(static_cast<int32_t>(p));
    }
  DestList->Rows = DestinationNames;
  DestList->SetItemCount(static_cast<int32_t>(DestinationNames.size()));
  DestList->PlaceThumb();
  Focus(this);
  Modal(true, this);
}

// FindTicket uses the result only to rank tickets. The largest valid cost is 31 * 2000 * 7 =
// 434000, so a ticket with a bad traveller count, at 1000000, can never beat the starting value
// there.
int32_t TRav_CartGoal::TicketCost(int32_t boarding, int32_t arrival, int32_t travellers) {
  if (travellers < 1 || travellers > 7)
    return 1000000;
  return (arrival - boarding) * 2000 * travellers;
}

bool TRav_CartGoal::FindTicket(uint8_t destination, uint8_t travellers) {
  if (!zu_Role)
    return false;
  const Tzu_Man *own = OwnManOnMap();
  const bool inParty = own && own->Team;
  // Only the entries in use are looked at.
  const int32_t used = std::min<int32_t>(zu_Role->UsedCount[3], kBagEntries);
  int32_t best = 1000000;
  const TRoleItemEntry *chosen = nullptr;
  for (int32_t i = 0; i < used; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[3][i];
    if (e.ItemId != 38000 + Line)
      continue;
    // A value of 12568 reads as boarding 3, one traveller, arrival 6: 3 * 8 + 1 * 256 + 6 * 2048.
    const int32_t b = CartTicketBoarding(e.Value), k = CartTicketTravellers(e.Value), a = CartTicketArrival(e.Value);
    if (b > CurrentPosition || a < destination)
      continue;
    // Outside a party only a one-person ticket fits. A party member riding alone may use a ticket
    // for more people, while a leader needs one for at least the whole group.
    const bool fits = !inParty ? k == 1 : (travellers == 1 || k >= travellers);
    if (!fits)
      continue;
    const int32_t cost = TicketCost(b, a, k);
    // The strict test keeps the first of equally priced tickets. At position 3 bound for 5, a
    // 2-to-8 single costs 12000 and a 3-to-6 single 6000, so the shorter one is chosen.
    if (cost < best) {
      best = cost;
      chosen = &e;
    }
  }
  PassDestination = 0;
  if (chosen) {
    TicketItem = chosen->ItemId;
    TicketValue = chosen->Value;
    TicketQuality = chosen->Extra;
    return true;
  }
  // Passes serve every line and destination; the highest one held is used.
  bool found = false;
  for (uint16_t pass = 38101; pass <= 38105; ++pass)
    for (int32_t i = 0; i < used; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[3][i];
      if (e.ItemId != pass)
        continue;
      TicketItem = e.ItemId;
      TicketValue = e.Value;
      TicketQuality = e.Extra;
      PassDestination = destination;
      found = true;
      // Leaves only the bag scan; the pass loop goes on, so a higher pass id found later
      // overwrites this one.
      break;
    }
  return found;
}

void TRav_CartGoal::Confirm() {
  const int32_t row = DestList->Selected;
  if (row < 0 || row >= static_cast<int32_t>(DestinationPositions.size())) {
    Close();
    return;
  }
  const Tzu_Man *own = OwnManOnMap();
  // Only a leader boards the group. Count leaves the leader out, hence the + 1 below; other
  // members ask for themselves alone.
  const Tzu_Group *party = own && own->Team && own->IsTeamLeader ? own->Team : nullptr;
  const uint8_t travellers = static_cast<uint8_t>(party ? party->Count + 1 : 1);
  const uint8_t destination = static_cast<uint8_t>(DestinationPositions[static_cast<std::size_t>(row)]);
  if (!FindTicket(destination, travellers)) {
    SystemNote("身上无符合的票");
    Close();
    return;
  }
  // The request holds 1 (alone) or 3 (party), cart id, station, ticket item, value and quality,
  // then a destination byte for a pass only, since a ticket's value already carries its arrival. A
  // party adds the leader's role id and the members' ids, with 0 for an empty slot.
  std::string d;
  PutU8(d, travellers == 1 ? 1 : 3);
  PutU16LE(d, static_cast<uint16_t>(CartId));
  PutU8(d, Station);
  PutU16LE(d, TicketItem);
  PutU16LE(d, TicketValue);
  PutU8(d, TicketQuality);
  if (PassDestination != 0)
    PutU8(d, PassDestination);
  if (travellers != 1) {
    PutI32LE(d, OwnRoleId());
    for (int32_t i = 0; i < party->Count && i < Tzu_Group::kMaxMembers; ++i)
      PutI32LE(d,
               party->Members[static_cast<std::size_t>(i)] ? party->Members[static_cast<std::size_t>(i)]->RoleId : 0);
  }
  if (zu_MsgSender)
    zu_MsgSender->SendCategory153Command(d);
  if (Rav_CartManager)
    Rav_CartManager->BoardingPending = 1;
  Close();
}

void TRav_CartGoal::DropDestinations() { DestList->PopupAt(Left + 52, Top + 130); }

void TRav_CartGoal::Close() {
  DestList->Visible = false;
  Unregister(DestList);
  formkit::CloseAndFreeWindow(this, Rav_CartGoal);
}

void TRav_CartGoal::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Background, true, Left, Top);
  c.DrawPictureRect(FieldPicture, true, {0, 0, 106, 32}, Left + 45, Top + 105);
  c.DrawPictureRect(FieldPicture, true, {105, 0, 158, 32}, Left + 151, Top + 105);
  DrawAt(*this, 68, 22, StationCaption, colours::kBlue, 144, 20, kFontLarge);
  DrawAt(*this, 72, 50, Line >= 1 && Line <= 6 ? CartLineNames[Line] : "", colours::kNearBlack, 144, 20);
  DrawAt(*this, 45, 73, "请选择欲到达的站名", colours::kNearBlack, 200, 20);
  const int32_t row = DestList->Selected;
  if (row >= 0 && row < static_cast<int32_t>(DestinationNames.size()))
    DrawAt(*this, 60, 114, DestinationNames[static_cast<std::size_t>(row)], colours::kWhite, 144, 20);
}

void TRav_CartGoal::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void OpenCartGoal(int32_t cartId, uint8_t line, uint8_t station) {
  if (Rav_CartGoal)
    return;
  Rav_CartGoal = new TRav_CartGoal();
  Register(Rav_CartGoal);
  Rav_CartGoal->OpenForCart(cartId, line, station);
}

} // namespace zu
