/*
 * Keeps the table of running carts and applies the server's messages to it. HandleMessage picks a
 * handler by the first byte; the handlers find or make a slot with SetUpCart, turn a station or
 * sequence number into a place and waypoints, and update the seats, after which RunFrame moves the
 * carts. A sequence is 2i - 1 while a cart stands at the i-th station of its route and even while
 * it is underway. Slots owns the carts, and Mark is one past the highest slot in use. The player's
 * ride is known only by its number in zu_Role, so OwnCart looks it up at each use.
 */
#include "features/sea/trav_cartmanager.h"
#include "features/sea/trav_boatmenutemp.h"

#include <cmath>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/sea/rav_stagethings.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "hud/tzu_cardbutton.h"
#include "net/requests/zu_msgsender.h"
#include "scene/tqi_scenehandle.h"
#include "scene/zu_scene.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<TRav_CartManager> Rav_CartManager;

// Also 0 when there is no role object, so callers test for 0 before they compare the number with a
// cart id.
uint16_t OwnRidingCart() { return zu_Role ? zu_Role->RidingCart : 0; }

void ShowCartButtons() {
  for (TRav_CartButton *b : {Rav_CartSwitchButton, Rav_CartAlightButton})
    if (b)
      formkit::QueueShow(b);
}

void HideCartButtons() {
  for (TRav_CartButton *b : {Rav_CartSwitchButton, Rav_CartAlightButton})
    if (b)
      formkit::QueueHide(b);
}

void SetCartAlightCaption(const std::string &caption) {
  if (Rav_CartAlightButton) {
    Rav_CartAlightButton->Caption = caption;
    Rav_CartAlightButton->Hint = caption;
  }
}

namespace {

// Reads of a cart message: every field must lie inside the payload.
uint8_t CartU8(const std::string &p, std::size_t at) {
  // The exception leaves HandleMessage. Entries of the same message that were applied before the
  // short one stay applied.
  if (at >= p.size())
    throw ERangeError("cart message: short payload");
  return static_cast<uint8_t>(p[at]);
}
uint16_t CartU16(const std::string &p, std::size_t at) {
  if (at + 2 > p.size())
    throw ERangeError("cart message: short payload");
  return GetU16LE(p.data() + at);
}
int32_t CartI32(const std::string &p, std::size_t at) {
  if (at + 4 > p.size())
    throw ERangeError("cart message: short payload");
  return static_cast<int32_t>(GetU32LE(p.data() + at));
}

// Null means that the person is not among the people known here; the seat table may still name
// them. The slot is handed back because the child manager works with it instead of the role id.
Tzu_Man *CartManOf(int32_t roleId, int32_t &slot) {
  slot = zu_ManManager ? zu_ManManager->IndexOfId(roleId) : -1;
  return slot >= 0 ? zu_ManManager->GetMan(slot) : nullptr;
}

// Keeps station numbers from a message within 1..19 before they are stored or used as an index
// into the station names.
bool CartValidStation(uint8_t station) { return station >= 1 && station <= 19; }

// An open passenger view is closed and freed; the control bar comes back.
void CloseFerryPassengerView() { TRav_BoatMenuTemp::CloseAndFree(); }

} // namespace

TRav_CartManager::TRav_CartManager() {
  LoadStationsAndRoutes();
  LoadPaths();
}

// Clear has to run before Slots is destroyed, so that the menu, map and scene objects drop their
// pointers to the carts first.
TRav_CartManager::~TRav_CartManager() { Clear(); }

// ---- slots ----

int32_t TRav_CartManager::FindFreeSlot() const {
  // Equal counts mean that there is no gap below Mark, so the search can be skipped. With Mark 5
  // and CartCount 4 the loop finds the gap. Neither number changes here; SetUpCart does that once
  // the slot is filled.
  if (CartCount == Mark)
    return Mark < kSlots ? Mark : -1; // the 101st cart is refused
  for (int32_t i = 0; i < Mark; ++i)
    if (!Slots[static_cast<std::size_t>(i)])
      return i;
  return Mark < kSlots ? Mark : -1;
}

int32_t TRav_CartManager::IndexOfCart(int32_t cartId) const {
  for (int32_t i = 0; i < Mark; ++i)
    if (const auto &c = Slots[static_cast<std::size_t>(i)]; c && c->CartId == cartId)
      return i;
  return -1;
}

// Takes the -1 of a failed search and returns null, so lookups can be chained with one check at
// the end. The pointer is borrowed and ends with RemoveCart or Clear.
TRav_Cart *TRav_CartManager::CartAt(int32_t slot) const {
  if (slot < 0 || slot >= Mark)
    return nullptr;
  return Slots[static_cast<std::size_t>(slot)].get();
}

// 0 stands for an empty seat as well as for a missing cart or a seat number outside the range.
int32_t TRav_CartManager::SeatOccupant(int32_t slot, int32_t seat) const {
  const TRav_Cart *c = CartAt(slot);
  if (!c || seat < 1 || seat > kCartSeats)
    return 0;
  return c->Seats[static_cast<std::size_t>(seat)];
}

// Can be null while the player is riding, because the riding number does not depend on the cart
// still having a slot.
TRav_Cart *TRav_CartManager::OwnCart() const {
  const uint16_t own = OwnRidingCart();
  return own == 0 ? nullptr : CartAt(IndexOfCart(own));
}

namespace {

// These objects can hold plain pointers to a cart, so this must be called while the cart still
// exists, just before its slot is reset.
void ForgetCart(const TRav_Cart *cart) {
  if (zu_MenuHandler)
    zu_MenuHandler->ForgetObject(cart);
  if (zu_MapCtrl)
    zu_MapCtrl->ForgetObject(cart);
  if (zu_SceneCtrl)
    zu_SceneCtrl->ForgetObject(cart);
}

} // namespace

// Other carts keep their slot numbers. With slots 0 to 2 filled, removing slot 1 leaves Mark at 3;
// removing slot 2 afterwards skips both gaps and lowers Mark to 1. An unknown id changes nothing.
void TRav_CartManager::RemoveCart(int32_t cartId) {
  const int32_t slot = IndexOfCart(cartId);
  if (slot < 0)
    return;
  --CartCount;
  auto &s = Slots[static_cast<std::size_t>(slot)];
  ForgetCart(s.get());
  s.reset();
  if (slot == Mark - 1)
    while (Mark > 0 && !Slots[static_cast<std::size_t>(Mark - 1)])
      --Mark;
}

void TRav_CartManager::Clear() {
  for (int32_t i = 0; i < Mark; ++i) {
    auto &s = Slots[static_cast<std::size_t>(i)];
    if (s) {
      ForgetCart(s.get());
      s.reset();
    }
  }
  CartCount = 0;
  Mark = 0;
}

int32_t TRav_CartManager::SetUpCart(int32_t cartId) {
  int32_t slot = IndexOfCart(cartId);
  if (slot < 0) {
    slot = FindFreeSlot();
    if (slot < 0)
      return -1;
    Slots[static_cast<std::size_t>(slot)] = std::make_unique<TRav_Cart>();
    ++CartCount;
    // Only an appended cart raises Mark; one that fills a gap lies below it already.
    if (slot == Mark)
      ++Mark;
  }
  TRav_Cart &c = *Slots[static_cast<std::size_t>(slot)];
  c.CartId = cartId;
  c.Line = static_cast<uint8_t>(cartId / 100);
  c.Run = static_cast<uint8_t>(cartId % 100);
  // Reads Line, so it has to follow the assignments above.
  c.SetLineLook();
  if (IsFerryLine(c.Line))
    c.FrameInterval = 120;
  return slot;
}

// ---- frame ----

void TRav_CartManager::RunFrame() {
  for (int32_t i = 0; i < Mark; ++i) {
    TRav_Cart *c = Slots[static_cast<std::size_t>(i)].get();
    if (!c)
      continue;
    try {
      c->MoveStep();
    } catch (const std::exception &) {
      // A failing cart skips its frame; the others go on.
    }
  }
}

// The margins keep carts whose position lies just outside the view but whose picture may reach
// into it. With viewX 1000, X from 850 to 1949 is accepted.
void TRav_CartManager::AddVisibleCartsToDrawList(int32_t viewX, int32_t viewY) {
  if (WorldSceneKind() != 0 || !zu_MapCtrl)
    return;
  for (int32_t i = 0; i < Mark; ++i) {
    TRav_Cart *c = Slots[static_cast<std::size_t>(i)].get();
    if (c && c->X >= viewX - 150 && c->X < viewX + 950 && c->Y >= viewY - 10 && c->Y < viewY + 640)
      zu_MapCtrl->AddToDrawList(static_cast<TObject *>(c), 0, c->X, c->Y);
  }
}

// ---- the line tables ----

void TRav_CartManager::LoadStationsAndRoutes() { LoadCartTables(); }

void TRav_CartManager::LoadPaths() {
  // The paths are read with the stations and routes.
}

int32_t TRav_CartManager::IndexOfStation(uint16_t id) { return CartTables.IndexOfStation(id); }

// A station and the stretch after it share an entry: sequences 3 and 4 both give the second
// station, so a cart underway carries the station it left. A bad sequence or an unknown station
// falls back to 1, which callers cannot tell from the real station 1.
uint16_t TRav_CartManager::StationOfSequence(int32_t sequence, int32_t line) {
  const TCartRouteRec *route = CartTables.Route(line);
  const int32_t entry = (sequence + 1) / 2;
  if (!route || entry < 1 || entry > route->StationCount)
    return 1;
  const uint16_t id = route->Stations[static_cast<std::size_t>(entry - 1)].Id;
  return IndexOfStation(id) < 0 ? 1 : id;
}

// The reverse of StationOfSequence for standing carts: the third entry gives 5. On a route that
// lists its first station again as entry 6, a map stop counter above 2 gives 11 instead of 1. 0
// means not found.
uint8_t TRav_CartManager::SequenceOfStation(uint16_t id, int32_t line, int32_t mapStopCounter) {
  const TCartRouteRec *route = CartTables.Route(line);
  if (!route)
    return 0;
  for (int32_t i = 1; i <= route->StationCount; ++i) {
    if (route->Stations[static_cast<std::size_t>(i - 1)].Id != id)
      continue;
    // The first station of a circular line is its last one too.
    if (i == 1 && mapStopCounter > 2)
      continue;
    return static_cast<uint8_t>(2 * i - 1);
  }
  return 0;
}

// Finds the last map stop entered no later than the departure from a station. With enter minutes
// 0, 10 and 25 and a departure at 12, the third is the first one later, so the result is 2. It is
// 0 when even the first stop comes later. The ordinal counts only if sequence is 0, and if both
// are 0 the first station is used.
uint8_t TRav_CartManager::MapStopOfStation(int32_t line, int32_t sequence, int32_t ordinal) {
  const TCartRouteRec *route = CartTables.Route(line);
  if (!route)
    return 0;
  const int32_t k = sequence != 0 ? (sequence + 1) / 2 : (ordinal != 0 ? ordinal : 1);
  const int32_t leave = k >= 1 && k <= kCartRouteEntries ? route->Stations[static_cast<std::size_t>(k - 1)].Leave : 0;
  for (int32_t i = 1; i <= route->MapStopCount; ++i)
    if (route->MapStops[static_cast<std::size_t>(i - 1)].EnterMinute > leave)
      return static_cast<uint8_t>(i - 1);
  return static_cast<uint8_t>(route->MapStopCount);
}

// Estimates from the timetable where a cart should be on this map when nobody here has watched it
// drive. The remaining time to the end of the segment becomes a distance, and PlaceCartOnSegment
// measures that back from the last point. Without a waypoint pair for this map and sequence the
// cart is left as it is.
void TRav_CartManager::PlaceCartUnderway(int32_t line, int32_t slot, int32_t sequence) {
  TRav_Cart *c = CartAt(slot);
  TCartPair pair;
  if (!c || !CartPlacementPair(WorldSceneNumber(), line, sequence, pair))
    return;
  const TCartRouteRec *route = CartTables.Route(line);
  // 1. The minute at which the cart reaches the end of its segment here.
  int32_t b = 0;
  if (route) {
    const std::vector<uint8_t> &stations = CartStationWaypoints(line);
    int ordinal = 0;
    // The first match wins, so a waypoint that occurs twice in the list counts as its earlier
    // station.
    for (std::size_t i = 0; i < stations.size(); ++i)
      if (stations[i] == pair.To && ordinal == 0)
        ordinal = static_cast<int>(i) + 1;
    // On this one map the arrival minute is taken from the second station, whatever the waypoint
    // search found.
    if (IsFerryLine(line) && sequence == 4 && WorldSceneNumber() == 9804)
      ordinal = 2;
    if (ordinal >= 1 && ordinal <= route->StationCount) {
      b = route->Stations[static_cast<std::size_t>(ordinal - 1)].Arrive;
    } else if (ordinal == 0) {
      // The segment ends at a map edge. The next map's stretch begins at the following waypoint,
      // so the minute at which it is entered is the minute at which this one ends.
      const std::vector<TCartPair> &starts = CartMapStopStart(line);
      for (std::size_t i = 0; i < starts.size() && i < static_cast<std::size_t>(route->MapStopCount); ++i)
        if (starts[i].From == pair.To + 1) {
          b = route->MapStops[i].EnterMinute;
          break;
        }
    }
  }
  // 2. The distance still to run at the cart's speed.
  const int32_t now = zu_SceneCtrl ? zu_SceneCtrl->GetMinuteOfDay() : 0;
  const int32_t u = b + CartDepartureMinute(line, c->Run);
  // One timetable minute counts as 5 seconds. With 3 minutes left and Speed 700 the distance is
  // 700 * 15 / 2.3, about 4565. A cart that is already due gets a distance of 0 or less and starts
  // at the last point of a path with two or more points.
  const double seconds = static_cast<double>(u - now) * 5.0;
  const float distance = static_cast<float>(c->Speed * seconds / 2.3);
  // Both waypoints must be stored before the call below, which looks up the segment through them.
  c->FromWaypoint = pair.From;
  c->ToWaypoint = pair.To;
  PlaceCartOnSegment(slot, sequence, distance);
}

// With five points 100 apart and a distance of 250, the sum grows 100, 200, 300 and stops at index
// 2. The cart is put on that point, the end nearer to the goal of the piece in which the distance
// was reached.
void TRav_CartManager::PlaceCartOnSegment(int32_t slot, int32_t, float distance) {
  TRav_Cart *c = CartAt(slot);
  if (!c)
    return;
  const std::vector<uint32_t> &points = CartTables.Segment(c->Line, c->SegmentOfPair());
  if (points.empty()) {
    // An empty segment: the cart stays where it is and stops.
    c->Moving = 0;
    return;
  }
  // 3. Walked back from the last point until the distance is covered.
  const int last = static_cast<int>(points.size()) - 1;
  DistanceSum = 0;
  int taken = -1;
  for (int k = last; k >= 1 && taken < 0; --k) {
    const double dx = static_cast<double>(points[static_cast<std::size_t>(k)] & 0xFFFF) -
                      static_cast<double>(points[static_cast<std::size_t>(k - 1)] & 0xFFFF);
    const double dy = static_cast<double>(points[static_cast<std::size_t>(k)] >> 16) -
                      static_cast<double>(points[static_cast<std::size_t>(k - 1)] >> 16);
    DistanceSum += static_cast<float>(std::sqrt(dx * dx + dy * dy));
    if (std::trunc(DistanceSum) >= distance)
      taken = k;
  }
  // The path is shorter than the distance, or has a single point. The cart starts in the middle:
  // index 2 of five points.
  if (taken < 0)
    taken = last / 2;
  // 4.
  const uint32_t p = points[static_cast<std::size_t>(taken)];
  // Equal start and target make the next MoveStep fetch a point at once. PointCounter counts from
  // 1, so taken + 1 names the point the cart stands on and the following one comes next.
  c->X = c->StartX = c->TargetX = static_cast<int32_t>(p & 0xFFFF);
  c->Y = c->StartY = c->TargetY = static_cast<int32_t>(p >> 16);
  c->Moving = 1;
  c->PointCounter = static_cast<int8_t>(taken + 1);
  c->StepClock = zu_NowTime;
}

// Station has to be set before the call, as it selects the stop when the line has no fixed place
// for this ordinal. Only position, waypoints, facing and PointCounter change; the caller still has
// to set start and target to the new position, or MoveStep would later run from the old ones.
void TRav_CartManager::PlaceCartAtStation(int32_t slot, int32_t ordinal) {
  TRav_Cart *c = CartAt(slot);
  if (!c)
    return;
  int32_t x = 0, y = 0;
  if (!CartFixedStandPlace(c->Line, ordinal, x, y)) {
    if (const TCartStationRec *s = CartTables.Station(c->Station)) {
      const bool first = c->Line == 1 || c->Line == 5;
      x = first ? s->StopX1 : s->StopX2;
      y = first ? s->StopY1 : s->StopY2;
    }
  }
  c->X = x;
  c->Y = y;
  const std::vector<TCartPair> &starts = CartStationStart(c->Line);
  // An ordinal outside the list keeps the previous waypoints and facing.
  if (ordinal >= 1 && ordinal <= static_cast<int32_t>(starts.size())) {
    const TCartPair &pair = starts[static_cast<std::size_t>(ordinal - 1)];
    c->FromWaypoint = pair.From;
    c->ToWaypoint = pair.To;
    c->Facing = pair.Facing;
  }
  // The departure runs the continuing segment from its first point.
  c->PointCounter = 0;
}

// Odd sequences stand the cart at a station, even ones put it on the road. For sequence 5 both (5
// + 1) / 2 and 5 / 2 + 1 give the third station.
void TRav_CartManager::SetCartSequence(int32_t slot, int32_t sequence) {
  TRav_Cart *c = CartAt(slot);
  if (!c)
    return;
  if (sequence % 2 == 1) {
    const TCartRouteRec *route = CartTables.Route(c->Line);
    const int32_t entry = (sequence + 1) / 2;
    if (!route || entry > route->StationCount)
      return;
    const uint16_t id = route->Stations[static_cast<std::size_t>(entry - 1)].Id;
    if (IndexOfStation(id) < 0)
      return; // a standing cart stays where it was
    c->Station = static_cast<uint8_t>(id);
    PlaceCartAtStation(slot, sequence / 2 + 1);
    c->TargetX = c->StartX = c->X;
    c->TargetY = c->StartY = c->Y;
    c->Moving = 0;
    c->AtStation = 1;
    c->StepClock = zu_NowTime;
  } else {
    c->Station = static_cast<uint8_t>(StationOfSequence(sequence, c->Line));
    c->AtStation = 0;
    PlaceCartUnderway(c->Line, slot, sequence);
  }
}

// Puts a cart at the point where its route enters the current map. The search begins at
// MapStopCounter, so a route that visits the same map twice finds the later visit; a counter of 0
// begins at the first stop. If no stop matches, the cart is not changed.
void TRav_CartManager::PlaceCartOnCurrentMap(int32_t slot) {
  TRav_Cart *c = CartAt(slot);
  const TCartRouteRec *route = c ? CartTables.Route(c->Line) : nullptr;
  if (!route)
    return;
  const std::vector<TCartPair> &starts = CartMapStopStart(c->Line);
  const int32_t scene = WorldSceneNumber();
  for (int32_t i = std::max<int32_t>(c->MapStopCounter, 1); i <= route->MapStopCount; ++i) {
    const TCartMapStop &stop = route->MapStops[static_cast<std::size_t>(i - 1)];
    if (stop.Scene != scene)
      continue;
    c->X = c->StartX = c->TargetX = stop.X;
    c->Y = c->StartY = c->TargetY = stop.Y;
    c->Moving = 1;
    if (i <= static_cast<int32_t>(starts.size())) {
      c->FromWaypoint = starts[static_cast<std::size_t>(i - 1)].From;
      c->ToWaypoint = starts[static_cast<std::size_t>(i - 1)].To;
      c->Facing = starts[static_cast<std::size_t>(i - 1)].Facing;
    }
    // The path is then run from its first point, with the entry point as the start of the first
    // step.
    c->PointCounter = 0;
    c->MapStopCounter = static_cast<uint8_t>(i);
    c->StepClock = zu_NowTime;
    return;
  }
}

// ---- passengers ----

void TRav_CartManager::PlacePassenger(TRav_Cart &cart, int32_t roleId, uint8_t seat) {
  // The seat is recorded even if the person is not known here, so the passenger count and free
  // seats stay right. A person who is known also gets the inside-view position of the seat, not a
  // place on the map; callers that show the own character outside must move it afterwards.
  if (seat < 1 || seat > kCartSeats)
    return; // a seat outside 1..20 is ignored
  cart.Seats[seat] = roleId;
  int32_t slot = -1;
  if (Tzu_Man *m = CartManOf(roleId, slot)) {
    m->VehicleNo = cart.CartId;
    int32_t x = 0, y = 0;
    if (CartSeatPosition(cart.Line, seat, x, y)) {
      m->X = x;
      m->Y = y;
    }
    if (Rav_ChildManager && m->HasChild)
      Rav_ChildManager->PlaceBehindVehicle(slot, cart.CartId);
  }
}

// Clears every seat that holds the role, then puts the person at the given place even if no seat
// was found.
void TRav_CartManager::DropPassenger(TRav_Cart &cart, int32_t roleId, int32_t x, int32_t y) {
  for (int s = 1; s <= kCartSeats; ++s)
    if (cart.Seats[static_cast<std::size_t>(s)] == roleId)
      cart.Seats[static_cast<std::size_t>(s)] = 0;
  int32_t slot = -1;
  if (Tzu_Man *m = CartManOf(roleId, slot)) {
    m->VehicleNo = 0;
    m->X = x;
    m->Y = y;
    if (Rav_ChildManager && m->HasChild)
      Rav_ChildManager->PlaceBehindVehicle(slot, 0);
  }
}

// One count byte, then 4 bytes per id; without an own cart the result is a single zero byte.
// People not known here are left out before counting, so the count always matches the ids that
// follow.
std::string TRav_CartManager::GetFellowPassengerIds() const {
  std::string ids;
  const TRav_Cart *c = OwnCart();
  const int32_t own = OwnRoleId();
  uint8_t n = 0;
  if (c) {
    for (int s = 1; s <= kCartSeats; ++s) {
      const int32_t id = c->Seats[static_cast<std::size_t>(s)];
      int32_t slot = -1;
      if (id != 0 && id != own && CartManOf(id, slot)) {
        PutI32LE(ids, id);
        ++n;
      }
    }
  }
  return std::string(1, static_cast<char>(n)) + ids;
}

// Needed each time the view opens, because MoveStep has been setting the own character to the
// cart's map position while outside.
void TRav_CartManager::SeatPassengersInside() {
  TRav_Cart *c = OwnCart();
  if (!c)
    return;
  for (int s = 1; s <= kCartSeats; ++s) {
    const int32_t id = c->Seats[static_cast<std::size_t>(s)];
    int32_t slot = -1;
    Tzu_Man *m = id != 0 ? CartManOf(id, slot) : nullptr;
    int32_t x = 0, y = 0;
    if (m && CartSeatPosition(c->Line, s, x, y)) {
      m->X = x;
      m->Y = y;
      if (Rav_ChildManager && m->HasChild)
        Rav_ChildManager->PlaceBehindVehicle(slot, c->CartId);
    }
  }
}

// Moves only camera and character. InsideView is cleared by the callers; while it is set, MoveStep
// would leave both where they are put here.
void TRav_CartManager::LeaveInsideView() {
  if (zu_MapCtrl) {
    zu_MapCtrl->ViewX = OwnCartX - 400;
    zu_MapCtrl->ViewY = OwnCartY - 270;
  }
  if (Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr) {
    own->X = OwnCartX;
    own->Y = OwnCartY;
  }
}

// Mode 1 saves the map's limits and sets those of the ferry view; mode 2 puts them back and does
// nothing if none were saved. The view origin may go up to 1555 - 800 = 755 and 1023 - 490 = 533,
// and 800 and 490 are twice the 400 and 245 used for centring.
void TRav_CartManager::SetFerryViewBounds(int32_t mode) {
  if (!zu_MapCtrl)
    return;
  if (mode == 1) {
    SavedMapWidth = zu_MapCtrl->MapWidth;
    SavedMapHeight = zu_MapCtrl->MapHeight;
    SavedLimitX = zu_MapCtrl->OriginMaxX;
    SavedLimitY = zu_MapCtrl->OriginMaxY;
    zu_MapCtrl->MapWidth = 1555;
    zu_MapCtrl->MapHeight = 1023;
    zu_MapCtrl->OriginMaxX = 755;
    zu_MapCtrl->OriginMaxY = 533;
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
    zu_MapCtrl->ViewX = (own ? own->X : 0) - 400;
    zu_MapCtrl->ViewY = (own ? own->Y : 0) - 245;
  } else if (mode == 2 && SavedMapWidth != 0 && SavedMapHeight != 0) {
    zu_MapCtrl->MapWidth = SavedMapWidth;
    zu_MapCtrl->MapHeight = SavedMapHeight;
    zu_MapCtrl->OriginMaxX = SavedLimitX;
    zu_MapCtrl->OriginMaxY = SavedLimitY;
  }
}

// The leader is looked at separately from the member list. A player without a party gets false,
// and the boarding check asks about the own goods by itself.
bool TRav_CartManager::PartyHasEscortCart() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  const Tzu_Group *g = own ? own->Team : nullptr;
  if (!g)
    return false;
  if (g->Leader && g->Leader->EscortCart)
    return true;
  for (int32_t i = 0; i < g->Count && i < Tzu_Group::kMaxMembers; ++i)
    if (const Tzu_Man *m = g->Members[static_cast<std::size_t>(i)]; m && m->EscortCart)
      return true;
  return false;
}

// ---- alighting ----

void TRav_CartManager::AskAlight() {
  const TRav_Cart *c = OwnCart();
  if (!c)
    return;
  // Stricter than the click on the cart, which opens the inside view while moving; the button can
  // only ask at a station.
  if (c->Moving || c->AtStation == 0) {
    SystemNote("还未靠站请稍候");
    return;
  }
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, IsFerryLine(c->Line) ? "确定要在此站下船？" : "确定要在此站下车？",
                                [](bool ok, int32_t) {
                                  if (Rav_CartManager)
                                    Rav_CartManager->ConfirmAlight(ok);
                                });
}

// The cart may have left while the question was open, so it is looked up again. The view is
// restored even without a cart. RidingCart and the seats stay as they are until the server's
// message arrives.
void TRav_CartManager::ConfirmAlight(bool yes) {
  if (!yes)
    return;
  const TRav_Cart *c = OwnCart();
  if (c)
    SendAlight();
  HideCartButtons();
  InsideView = 0;
  LeaveInsideView();
  if (c && c->Moving)
    CloseFerryPassengerView();
}

// Alone, the message is 5 bytes: 2, cart id, station, seat. With a party it starts with 4 and
// lists a role id and seat for the player and then for each member found on this cart, with no
// count in front. Cart id 305 is written as 31 01. A player without a seat is sent as seat 21.
void TRav_CartManager::SendAlight() {
  const TRav_Cart *c = OwnCart();
  if (!c || !zu_MsgSender)
    return;
  const int32_t own = OwnRoleId();
  std::string d;
  const Tzu_Man *me = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  const Tzu_Group *g = me ? me->Team : nullptr;
  if (!g) {
    PutU8(d, 2);
    PutU16LE(d, static_cast<uint16_t>(c->CartId));
    PutU8(d, c->Station);
    PutU8(d, c->SeatOf(own));
  } else {
    PutU8(d, 4);
    PutU16LE(d, static_cast<uint16_t>(c->CartId));
    PutU8(d, c->Station);
    PutI32LE(d, own);
    PutU8(d, c->SeatOf(own));
    for (int32_t i = 0; i < g->Count && i < Tzu_Group::kMaxMembers; ++i) {
      const Tzu_Man *m = g->Members[static_cast<std::size_t>(i)];
      if (!m)
        continue;
      for (int s = 1; s <= kCartSeats; ++s)
        if (c->Seats[static_cast<std::size_t>(s)] == m->RoleId) {
          PutI32LE(d, m->RoleId);
          PutU8(d, static_cast<uint8_t>(s));
        }
    }
  }
  zu_MsgSender->SendCategory153Command(d);
}

// ---- messages ----

void TRav_CartManager::HandleMessage(const std::string &payload) {
  // The first byte is the command, so the handlers read their fields from offset 1. Unknown
  // commands are ignored.
  if (payload.empty())
    return;
  switch (static_cast<uint8_t>(payload[0])) {
  case 1:
    OnCartList(payload);
    break;
  case 2:
    OnCartArrives(payload);
    break;
  case 3:
    OnCartDeparts(payload);
    break;
  case 4:
    OnPassengersBoard(payload);
    break;
  case 5:
    OnPassengersLeave(payload);
    break;
  case 6:
    OnCartEntersMap(payload);
    break;
  case 7:
    OnCartRemoved(payload);
    break;
  case 8:
    SystemNote("马车空位不足");
    break;
  case 9:
    // While this is set, TryBoardOrAlight ignores clicks that would board, so a failure has to
    // clear it before the player can try again.
    BoardingPending = 0;
    SystemNote("上车失败");
    break;
  case 10:
    SystemNote("下车失败");
    break;
  case 11: {
    const uint8_t result = CartU8(payload, 1);
    if (result == 1)
      SystemNote("买票成功");
    else if (result == 2)
      SystemNote("买票失败");
    break;
  }
  default:
    break;
  }
}

// Each entry has 4 bytes for id, sequence and passenger count, then 5 per passenger: 14 bytes with
// two passengers.
void TRav_CartManager::OnCartList(const std::string &p) {
  std::size_t at = 1;
  while (at < p.size()) {
    const uint16_t id = CartU16(p, at);
    const uint8_t sequence = CartU8(p, at + 2), n = CartU8(p, at + 3);
    at += 4;
    // Checked before the cart is set up, so a cut-off entry leaves no half-filled cart behind.
    if (at + 5u * n > p.size())
      throw ERangeError("cart list: passengers past the payload");
    const int32_t slot = SetUpCart(id);
    TRav_Cart *c = CartAt(slot);
    if (c) {
      c->Station = static_cast<uint8_t>(StationOfSequence(sequence, c->Line));
      c->MapStopCounter = MapStopOfStation(c->Line, sequence, 0);
      SetCartSequence(slot, sequence);
    }
    // The offset advances even when the table was full and there is no cart; otherwise the next
    // entry would be read from the middle of this one.
    for (uint8_t k = 0; k < n; ++k, at += 5)
      if (c)
        PlacePassenger(*c, CartI32(p, at), CartU8(p, at + 4));
    if (c)
      c->StepClock = zu_NowTime;
  }
}

// Places a cart that has just crossed into this map and, if the player is aboard, takes camera and
// character along. The server names the passengers again because the cart may be new to the table.
void TRav_CartManager::OnCartEntersMap(const std::string &p) {
  const uint16_t id = CartU16(p, 1);
  const uint8_t sequence = CartU8(p, 3);
  const int32_t slot = SetUpCart(id);
  TRav_Cart *c = CartAt(slot);
  if (!c)
    return;
  c->Station = static_cast<uint8_t>(StationOfSequence(sequence, c->Line));
  // Has to come before the placement, which starts its search at this counter.
  c->MapStopCounter = MapStopOfStation(c->Line, sequence, 0);
  c->AtStation = 0;
  PlaceCartOnCurrentMap(slot);
  const int32_t own = OwnRoleId();
  // A remainder of fewer than 5 bytes is ignored, unlike in the cart list, where it raises an
  // error.
  for (std::size_t at = 4; at + 5 <= p.size(); at += 5) {
    const int32_t roleId = CartI32(p, at);
    PlacePassenger(*c, roleId, CartU8(p, at + 4));
    // Own id 0 means that the own role is not known, and it must not match an entry with id 0.
    if (roleId == own && own != 0) {
      HideCartButtons();
      InsideView = 0;
      if (zu_Role)
        zu_Role->RidingCart = static_cast<uint16_t>(id);
      if (zu_MapCtrl) {
        zu_MapCtrl->ViewX = c->X - 400;
        zu_MapCtrl->ViewY = c->Y - 270;
      }
      // PlacePassenger has just moved the character to the seat's inside position, so it is set
      // back to the cart here.
      if (Tzu_Man *m = zu_ManManager ? zu_ManManager->OwnMan : nullptr) {
        m->X = c->X;
        m->Y = c->Y;
      }
      Rolling = 1;
    }
  }
  c->StepClock = zu_NowTime;
}

void TRav_CartManager::OnCartDeparts(const std::string &p) {
  const uint16_t id = CartU16(p, 1);
  const uint8_t station = CartU8(p, 3);
  TRav_Cart *c = CartAt(IndexOfCart(id));
  if (!c || !CartValidStation(station))
    return;
  // Standing carts have equal start and target and PointCounter 0, so the next MoveStep begins
  // with the first point of the outgoing segment.
  c->Moving = 1;
  c->Station = station;
  c->StepClock = zu_NowTime;
  c->AtStation = 0;
  // Only the own vehicle's departure sets its inside view's scenery running.
  if (OwnRidingCart() != 0 && OwnRidingCart() == id)
    Rolling = 1;
}

// Brings a known cart to rest at a station and decides whether its run ends there. An unknown
// station changes nothing.
void TRav_CartManager::ArriveAtStation(int32_t slot, uint8_t station) {
  TRav_Cart *c = CartAt(slot);
  if (!c || IndexOfStation(station) < 0)
    return;
  // Uses the counter from before the arrival, which tells the first visit to a circular line's
  // station from the last; it is overwritten only further down. Sequence 5 gives 5 / 2 + 1 = 3,
  // and an unlisted station, with 0, counts as the first.
  const int32_t ordinal = SequenceOfStation(station, c->Line, c->MapStopCounter) / 2 + 1;
  c->Station = station;
  PlaceCartAtStation(slot, ordinal);
  c->TargetX = c->StartX = c->X;
  c->TargetY = c->StartY = c->Y;
  c->Moving = 0;
  c->AtStation = 1;
  c->MapStopCounter = MapStopOfStation(c->Line, 0, ordinal);
  const bool terminal = ((c->Line == 1 || c->Line == 2) && station == 1) ||
                        ((c->Line == 3 || c->Line == 4) && station == 4) || (IsFerryLine(c->Line) && station == 14);
  // The listed stations are also where a run can begin. A counter of 0 means that no map stop has
  // been reached yet, so the cart still takes passengers there.
  c->NotTerminal = terminal && c->MapStopCounter != 0 ? 0 : 1;
}

// Needs Station to be that of the arrival, since it selects the alighting place. Each entry is 5
// bytes, but only the role id is read, as DropPassenger searches the seats itself.
void TRav_CartManager::DropPassengers(int32_t slot, const std::string &p, std::size_t at) {
  TRav_Cart *c = CartAt(slot);
  if (!c)
    return;
  int32_t x = 0, y = 0;
  if (const TCartStationRec *s = CartTables.Station(c->Station)) {
    const bool second = c->Line == 2 || c->Line == 3 || c->Line == 6;
    x = second ? s->AlightX2 : s->AlightX1;
    y = second ? s->AlightY2 : s->AlightY1;
  }
  const int32_t own = OwnRoleId();
  for (; at + 5 <= p.size(); at += 5) {
    const int32_t roleId = CartI32(p, at);
    if (roleId == own && own != 0) {
      Tzu_Man *me = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
      if (IsFerryLine(c->Line)) {
        // The map's own limits have to return before the camera is moved outside the ferry.
        SetFerryViewBounds(2);
        if (zu_MapCtrl && me) {
          zu_MapCtrl->ViewX = me->X - 400;
          zu_MapCtrl->ViewY = me->Y - 300;
        }
      }
      if (zu_Role)
        zu_Role->RidingCart = 0;
      HideCartButtons();
      InsideView = 0;
      CloseFerryPassengerView();
    }
    DropPassenger(*c, roleId, x, y);
  }
}

// Only told to players near the cart: from 500 left to 499 right and from 400 above to 399 below.
// It runs after the passengers are set down, so someone who has just alighted is judged by the new
// place.
void TRav_CartManager::ShowArrivalLine(const TRav_Cart &c) {
  const Tzu_Man *me = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (!me || WorldSceneKind() != 0)
    return;
  if (me->X < c.X - 500 || me->X >= c.X + 500 || me->Y < c.Y - 400 || me->Y >= c.Y + 400)
    return;
  const bool ferry = IsFerryLine(c.Line);
  const std::string line = c.Line >= 1 && c.Line <= 6 ? CartLineNames[c.Line] : "";
  if (c.NotTerminal == 1) {
    if (CartValidStation(c.Station))
      SystemNote(line + "的" + CartStationNames[c.Station] +
                 (ferry ? "已靠港，请把握时间上下船" : "已靠站，请把握时间上下车"));
  } else {
    SystemNote(line + "的第 " + IntToStr(c.Run) + (ferry ? " 班船已到终点站" : " 班车已到终点站"));
  }
}

// Handles the arrival of a cart that has no slot yet. It is made and placed in one go, then
// treated like any other arrival.
void TRav_CartManager::CartArrivesUnseen(int32_t cartId, uint8_t station, const std::string &p, std::size_t at) {
  const int32_t slot = SetUpCart(cartId);
  TRav_Cart *c = CartAt(slot);
  if (!c)
    return;
  c->Station = station;
  const int32_t g = SequenceOfStation(station, c->Line, c->MapStopCounter);
  c->MapStopCounter = MapStopOfStation(c->Line, 0, g / 2 + 1);
  const bool terminal = ((c->Line == 1 || c->Line == 2) && station == 1) ||
                        ((c->Line == 3 || c->Line == 4) && station == 4) || (IsFerryLine(c->Line) && station == 14);
  c->NotTerminal = terminal && c->MapStopCounter != 0 ? 0 : 1;
  c->AtStation = 1;
  SetCartSequence(slot, g);
  // For a station that is not on the route g is 0, which SetCartSequence takes as underway: it
  // replaces Station and clears AtStation. Both are therefore set again, before DropPassengers
  // reads the station.
  c->Station = station;
  c->AtStation = 1;
  DropPassengers(slot, p, at);
  ShowArrivalLine(*c);
  c->Countdown = 30;
  // Paint lowers the countdown by one when more than 1000 ticks have passed since this moment, so
  // it starts afresh with each arrival.
  c->CountdownTick = zu_NowTime;
  c->StepClock = zu_NowTime;
}

void TRav_CartManager::OnCartArrives(const std::string &p) {
  const uint16_t id = CartU16(p, 1);
  const uint8_t station = CartU8(p, 3);
  // Rejected before the lookup, so a bad station number cannot create a cart.
  if (!CartValidStation(station))
    return;
  const int32_t slot = IndexOfCart(id);
  if (slot < 0) {
    CartArrivesUnseen(id, station, p, 4);
    return;
  }
  TRav_Cart *c = CartAt(slot);
  // Must come first: the two calls after it read the Station and NotTerminal it sets.
  ArriveAtStation(slot, station);
  DropPassengers(slot, p, 4);
  ShowArrivalLine(*c);
  c->Countdown = 30;
  c->CountdownTick = zu_NowTime;
  c->StepClock = zu_NowTime;
}

void TRav_CartManager::OnPassengersBoard(const std::string &p) {
  const uint16_t id = CartU16(p, 1);
  TRav_Cart *c = CartAt(IndexOfCart(id));
  if (!c)
    return;
  const int32_t own = OwnRoleId();
  for (std::size_t at = 4; at + 5 <= p.size(); at += 5) {
    const int32_t roleId = CartI32(p, at);
    const uint8_t seat = CartU8(p, at + 4);
    if (seat < 1 || seat > kCartSeats)
      continue;
    if (roleId == own && own != 0) {
      if (zu_Role)
        zu_Role->RidingCart = id;
      if (QI_SceneHandle)
        QI_SceneHandle->LoadScene(IsFerryLine(c->Line) ? "109" : (c->Line >= 3 ? "61" : "0007"));
      // On a ferry the passenger view replaces the control bar.
      if (IsFerryLine(c->Line))
        OpenPassengerView();
      BoardingPending = 0;
    }
    int32_t slot = -1;
    // The person's position is not touched here; SeatPassengersInside sets it when the inside view
    // opens.
    if (Tzu_Man *m = CartManOf(roleId, slot)) {
      m->VehicleNo = id;
      if (Rav_ChildManager && m->HasChild)
        Rav_ChildManager->PlaceBehindVehicle(slot, -1);
    }
    c->Seats[seat] = roleId;
  }
}

// Entries are role ids alone, 4 bytes each from offset 3, so all seats are searched for the id.
// Unlike DropPassenger this leaves the person's position unchanged.
void TRav_CartManager::OnPassengersLeave(const std::string &p) {
  const uint16_t id = CartU16(p, 1);
  TRav_Cart *c = CartAt(IndexOfCart(id));
  if (!c)
    return;
  const int32_t own = OwnRoleId();
  for (std::size_t at = 3; at + 4 <= p.size(); at += 4) {
    const int32_t roleId = CartI32(p, at);
    if (roleId == own && own != 0 && zu_Role)
      zu_Role->RidingCart = 0;
    int32_t slot = -1;
    if (Tzu_Man *m = CartManOf(roleId, slot)) {
      m->VehicleNo = 0;
      m->StateFlags = 0;
      if (Rav_ChildManager && m->HasChild)
        Rav_ChildManager->PlaceBehindVehicle(slot, 0);
    }
    for (int s = 1; s <= kCartSeats; ++s)
      if (c->Seats[static_cast<std::size_t>(s)] == roleId)
        c->Seats[static_cast<std::size_t>(s)] = 0;
  }
}

// A number that is not in the table is ignored by RemoveCart, so a repeated message does no harm.
void TRav_CartManager::OnCartRemoved(const std::string &p) { RemoveCart(CartU16(p, 1)); }

} // namespace zu
