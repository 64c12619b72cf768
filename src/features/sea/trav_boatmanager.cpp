/*
 * Keeps the ships, shots, effects, deck fires and rain of the sea map in slot arrays, and turns
 * ship records and commands into changes of them. Ids up to 100000000 belong to players' ships and
 * larger ones to ships of the game, and that test picks the array. Run moves everything on by one
 * frame, after which the draw methods show it. Marks one past the highest used slot shorten many
 * of the loops, so code that fills a slot at or above a mark must raise it. CurrentShipId and
 * OwnShip single out the ship the player is on, whose damage also drives the deck fires and the
 * control panel.
 */
#include "features/sea/trav_boatmanager.h"

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "data/zu_sound.h"
#include "features/sea/tmox_seazoneequ.h"
#include "features/sea/trav_ammumanager.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_ctrlboat.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/tzu_cardbutton.h"
#include "net/requests/zu_msgsender.h"
#include "res/package_check.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<TRav_BoatManager> Rav_BoatManager;
uint8_t BoatBattleState = 0;

namespace {

// Pixel offsets from the ship's point to the muzzle for kinds 3 and 4, indexed by the ship's
// facing, then the shot's facing, then x and y. A ship facing 2 that fires towards facing 4 uses
// (-25, 15).
constexpr int32_t kMuzzle34[8][8][2] = {
    {{0, -10}, {-20, -10}, {-20, -10}, {-20, -10}, {0, -10}, {20, -10}, {20, -10}, {20, -10}},
    {{-10, -25}, {-25, 10}, {-25, 10}, {-25, 10}, {-25, 10}, {-10, -25}, {-10, -25}, {-10, -25}},
    {{-25, -15}, {-25, -15}, {-25, 0}, {-25, 15}, {-25, 15}, {-25, 15}, {-25, 0}, {-25, -15}},
    {{-15, -10}, {-15, -10}, {-15, -10}, {-15, -10}, {10, 15}, {10, 15}, {10, 15}, {10, 15}},
    {{0, -10}, {-20, -10}, {-20, -10}, {-20, -10}, {0, -10}, {20, -10}, {20, -10}, {20, -10}},
    {{15, -10}, {-10, 15}, {-10, 15}, {-10, 15}, {-10, 15}, {15, -10}, {15, -10}, {15, -10}},
    {{10, -10}, {10, -10}, {10, 0}, {10, 15}, {10, 15}, {10, 15}, {10, 0}, {10, -10}},
    {{0, -20}, {0, -20}, {0, -20}, {0, -20}, {25, 0}, {25, 0}, {25, 0}, {25, 0}}};
// The same offsets for kinds 5 and 6. There are only four rows because the ship's facing is taken
// modulo 4, so facings 2 and 6 share a row.
constexpr int32_t kMuzzle56[4][8][2] = {
    {{0, -10}, {-30, -10}, {-30, -10}, {-30, -10}, {0, -10}, {30, -10}, {30, -10}, {30, -10}},
    {{0, -10}, {-20, 15}, {-20, 15}, {-20, 15}, {0, -10}, {20, -15}, {20, -15}, {20, -15}},
    {{0, -20}, {0, -20}, {0, 0}, {0, 20}, {0, 20}, {0, 20}, {0, 0}, {0, -20}},
    {{0, -10}, {-40, -10}, {-40, -10}, {-40, -10}, {0, -10}, {20, 15}, {20, 15}, {20, 15}}};

// Flame points on the large deck. Their order matters: LightDeckFires gives the first 18 fire kind
// 1 and the other 10 kind 2, each kind with its own offset.
constexpr int32_t kDeckFiresLarge[28][2] = {{223, 390}, {380, 330},  {169, 386},  {267, 450}, {313, 630},  {745, 655},
                                            {815, 686}, {825, 630},  {900, 650},  {907, 528}, {946, 466},  {688, 463},
                                            {752, 515}, {1414, 654}, {1235, 574}, {778, 825}, {1634, 750}, {787, 283},
                                            {840, 530}, {988, 542},  {757, 444},  {385, 614}, {1173, 579}, {1308, 603},
                                            {551, 704}, {985, 855},  {1550, 627}, {1107, 480}};
constexpr int32_t kDeckFiresSmall[14][2] = {{784, 644},  {822, 667}, {880, 638},  {963, 697},  {1015, 677},
                                            {1055, 720}, {944, 554}, {1005, 558}, {1174, 652}, {1235, 660},
                                            {1350, 709}, {630, 615}, {586, 575},  {885, 372}};

// Fishing spots as left, top, right, bottom in deck coordinates, not screen ones. The right and
// bottom edges lie outside the spot.
constexpr int32_t kSpotsSmall[5][4] = {{423, 818, 572, 890},
                                       {776, 935, 990, 1028},
                                       {1046, 379, 1131, 451},
                                       {1296, 392, 1456, 473},
                                       {1458, 566, 1490, 626}};
constexpr int32_t kSpotsLarge[4][4] = {
    {1057, 351, 1100, 400}, {1372, 225, 1518, 301}, {1506, 400, 1593, 475}, {1630, 485, 1770, 560}};

// The id of the ship the own character is aboard. 0 means ashore, and also stands for having no
// role yet.
int32_t OwnAboard() { return zu_Role ? zu_Role->OnBoat : 0; }
int32_t ManagerViewX() { return zu_MapCtrl ? zu_MapCtrl->ViewX : 0; }
int32_t ManagerViewY() { return zu_MapCtrl ? zu_MapCtrl->ViewY : 0; }

// A player's ship carries the id of its captain's role, which is why AddShip passes one number for
// both arguments.
void MarkAboard(int32_t roleId, int32_t shipId) {
  if (Tzu_Man *man = zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(roleId)) : nullptr)
    man->Aboard = static_cast<uint32_t>(shipId);
}

// This link is a toggle and not a plain "leave", so callers test OnDeck first; without that test
// the call could not be relied on to lead off the deck.
void LeaveDeckView() {
  if (StageLinks().toggleVehicleInside)
    StageLinks().toggleVehicleInside();
}

// A name that the package lacks gives an empty picture and not a null pointer. Only an exception,
// from the package or from a load, leaves a glow unset.
std::unique_ptr<Tzu_PlainPic> LoadGlow(Tzu_MrgFile &package, const char *name) {
  auto pic = std::make_unique<Tzu_PlainPic>();
  const int32_t entry = package.IndexOf(name);
  if (entry >= 0)
    pic->LoadFromMrg(package, entry);
  pic->SetTransparent(true);
  pic->SetColorKey(0);
  return pic;
}

// Gives the lowest empty slot, so holes left by removed objects are filled before the array grows
// upward. A full array gives -1, and the adding methods then drop the new object.
template <typename Slots> int32_t FirstFree(const Slots &slots) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (!slots[i])
      return static_cast<int32_t>(i);
  return -1;
}

// One past the highest slot used below `mark`, `keep` when none is.
template <typename Slots> int32_t HighestUsedBelow(const Slots &slots, int32_t mark, int32_t keep) {
  // With mark 10 and slots 2 and 5 in use the scan stops at 5 and returns 6. Slots at or above the
  // mark are not looked at, so the caller must know that they are empty.
  for (int32_t i = mark - 1; i >= 0; --i)
    if (slots[static_cast<std::size_t>(i)])
      return i + 1;
  return keep;
}

// Looks at the whole array. The ship arrays pass 0 as keep, so their mark falls to 0 when they are
// empty, while TrimEffects passes its current mark and so leaves it unchanged.
template <typename Slots> int32_t HighestUsed(const Slots &slots, int32_t keep) {
  return HighestUsedBelow(slots, static_cast<int32_t>(slots.size()), keep);
}

} // namespace

TRav_BoatManager::TRav_BoatManager() {
  // Both tables load outside the try block below, so an exception from either would end the
  // construction, whereas missing glows are tolerated.
  ShipParts = LoadShipPartFile();
  LoadNpcShipFile(NpcShipTable, NpcShipCount);
  try {
    Tzu_MrgFile glows("pic\\BWFire.mrg");
    AFire1 = LoadGlow(glows, "AFire1");
    AFire2 = LoadGlow(glows, "AFire2");
    BFire1 = LoadGlow(glows, "BFire1");
    BFire2 = LoadGlow(glows, "BFire2");
    CFire1 = LoadGlow(glows, "CFire1");
    CFire2 = LoadGlow(glows, "CFire2");
  } catch (const Exception &) {
    // Without the package the ships carry no lanterns.
  }
  // A damaged package is named in the error log; its bad entries (all of an
  // unreadable one) are left out and their effects show nothing.
  ShipPackage = OpenPackageOrLog("pic\\RavShip.mrg", "ship effects");
  ShipPackage01 = OpenPackageOrLog("pic\\RavShip01.mrg", "ship effects");
  Mark = std::make_unique<Tmox_SeaZoneMark>();
}

// Ships, shots, effects, fires, rain and facilities (with the batteries'
// own projectile pools) are all freed with the manager.
TRav_BoatManager::~TRav_BoatManager() {
  // The players' ships go first, while the manager's other members still exist. Those members are
  // destroyed after this body, in the reverse order of their declaration.
  for (auto &s : Ships)
    s.reset();
  OwnShip = nullptr;
}

int32_t TRav_BoatManager::FreeShipSlot() const { return FirstFree(Ships); }
int32_t TRav_BoatManager::FreeNpcSlot() const { return FirstFree(NpcShips); }
int32_t TRav_BoatManager::FreeEffectSlot() const { return FirstFree(Effects); }
int32_t TRav_BoatManager::FreeShotSlot() const { return FirstFree(Shots); }
int32_t TRav_BoatManager::FreeFireSlot() const { return FirstFree(DeckFires); }

int32_t TRav_BoatManager::IndexOfShip(int32_t id) const {
  for (int32_t i = 0; i < kShipSlots; ++i)
    if (Ships[static_cast<std::size_t>(i)] && Ships[static_cast<std::size_t>(i)]->Id == id)
      return i;
  return -1;
}

int32_t TRav_BoatManager::IndexOfNpcShip(int32_t id) const {
  for (int32_t i = 0; i < kNpcSlots; ++i)
    if (NpcShips[static_cast<std::size_t>(i)] && NpcShips[static_cast<std::size_t>(i)]->Id == id)
      return i;
  return -1;
}

// Any slot outside the array gives null, including the -1 of a failed search.
// ShipAt(IndexOfShip(id)) therefore needs one null test. The manager keeps ownership, and the
// pointer is good only until the slot is reset.
TRav_Boat *TRav_BoatManager::ShipAt(int32_t slot) const {
  return slot >= 0 && slot < kShipSlots ? Ships[static_cast<std::size_t>(slot)].get() : nullptr;
}

TRav_NpcBoat *TRav_BoatManager::NpcShipAt(int32_t slot) const {
  return slot >= 0 && slot < kNpcSlots ? NpcShips[static_cast<std::size_t>(slot)].get() : nullptr;
}

// Searches from the end, so when two records carry the same code the later one wins.
int32_t TRav_BoatManager::IndexOfShipPart(uint8_t code) const {
  for (int32_t i = static_cast<int32_t>(ShipParts.size()) - 1; i >= 0; --i)
    if (ShipParts[static_cast<std::size_t>(i)].Code == code)
      return i;
  return -1;
}

int32_t TRav_BoatManager::IndexOfNpcShipRec(int32_t id) const {
  for (int32_t i = 0; i < kNpcShipRecMax; ++i)
    if (NpcShipTable[static_cast<std::size_t>(i)].Id == id)
      return i;
  return -1;
}

// Counts the occupied slots one by one, because removed ships leave holes below ShipMark and the
// mark may be larger than the count.
int32_t TRav_BoatManager::CountShips() const {
  return static_cast<int32_t>(std::count_if(Ships.begin(), Ships.end(), [](const auto &s) { return s != nullptr; }));
}

int32_t TRav_BoatManager::CountNpcShips() const {
  return static_cast<int32_t>(
      std::count_if(NpcShips.begin(), NpcShips.end(), [](const auto &s) { return s != nullptr; }));
}

// x and y are written only when the ship is found, so on false the caller still has its old
// values.
bool TRav_BoatManager::PositionOfShip(int32_t id, int32_t &x, int32_t &y) const {
  if (id <= 100000000) {
    if (const TRav_Boat *s = ShipAt(IndexOfShip(id))) {
      x = s->X;
      y = s->Y;
      return true;
    }
  } else if (const TRav_NpcBoat *s = NpcShipAt(IndexOfNpcShip(id))) {
    x = s->X;
    y = s->Y;
    return true;
  }
  return false;
}

// Returns the ship's slot, or -1 when all slots are taken. An id already present is not created
// again: its name, kind and place stay as they are, and the arguments for these are ignored.
int32_t TRav_BoatManager::AddShip(int32_t id, uint8_t kind, const std::string &name, int32_t x, int32_t y,
                                  int16_t current, int16_t maximum) {
  const int32_t present = IndexOfShip(id);
  if (present >= 0) {
    // For the own ship the pointer and both durability values are refreshed, but the figure is not
    // chosen anew here. For another ship only its captain is marked aboard again.
    if (id == CurrentShipId) {
      OwnShip = ShipAt(present);
      OwnShip->Durability = current;
      OwnShip->MaxDurability = maximum;
    } else {
      MarkAboard(id, id);
    }
    return present;
  }
  const int32_t slot = FreeShipSlot();
  if (slot < 0)
    return -1;
  // The constructor throws for a kind outside 1..8. As it runs before the slot is filled, a bad
  // kind leaves the array and the mark untouched.
  auto ship = std::make_unique<TRav_Boat>(kind);
  ship->Id = id;
  ship->Name = name;
  // Place, origin and destination start equal, so a new ship has no course until a move or a
  // steering click sets one.
  ship->X = ship->OriginX = ship->DestX = x;
  ship->Y = ship->OriginY = ship->DestY = y;
  ship->Durability = current;
  ship->MaxDurability = maximum;
  // The reference is taken before the move empties the local pointer. The ship itself stays at its
  // address, so the reference holds afterwards.
  TRav_Boat &s = *ship;
  Ships[static_cast<std::size_t>(slot)] = std::move(ship);
  if (slot >= ShipMark)
    ShipMark = slot + 1;
  // This tells the own ship by CurrentShipId and not by OwnShip, so it works before OwnShip is set
  // below. A ship that arrives damaged sets Burning at once.
  UpdateShipPicture(s, current, maximum);
  MarkAboard(id, id);
  if (id == CurrentShipId)
    OwnShip = &s;
  return slot;
}

void TRav_BoatManager::PatrolRectAround(int32_t x, int32_t y, int32_t halfW, int32_t halfH, int32_t &l, int32_t &t,
                                        int32_t &r, int32_t &b) {
  // The rectangle is cut to the map, and on the right and bottom it falls back to 50 pixels inside
  // the limit. For x 12700 and halfW 250 the left edge is 12450, while the right would be 12950
  // and becomes 12750. For x 100 the left edge is 0.
  l = std::max(0, x - halfW);
  t = std::max(0, y - halfH);
  r = x + halfW < 12800 ? x + halfW : 12750;
  b = y + halfH < 9600 ? y + halfH : 9550;
}

namespace {

// The last decimal digit of the id is the ship's kind. Id 100000013 is thus kind 3, with a maximum
// durability of 1500 and two guns. A digit outside 1..6 throws before anything is stored, and -1
// means that no slot was free.
int32_t PlaceNpcShip(TRav_BoatManager &m, int32_t id, int32_t x, int32_t y, int16_t current, int32_t controller) {
  const int32_t kind = id % 10;
  if (kind < 1 || kind > 6)
    throw ERangeError("NPC ship kind " + std::to_string(kind));
  const int32_t slot = m.FreeNpcSlot();
  if (slot < 0)
    return -1;
  // An id without a record in the table still gets a ship. Its name is then empty, and its given
  // place stands in for its home.
  const int32_t rec = m.IndexOfNpcShipRec(id);
  auto ship = std::make_unique<TRav_NpcBoat>(static_cast<uint8_t>(kind));
  ship->Id = id;
  ship->Name = rec >= 0 ? m.NpcShipTable[static_cast<std::size_t>(rec)].Name : std::string();
  ship->X = ship->OriginX = ship->DestX = x;
  ship->Y = ship->OriginY = ship->DestY = y;
  ship->MaxDurability = static_cast<int16_t>(500 * kind);
  ship->Durability = current;
  ship->GunCount = static_cast<uint8_t>(kind <= 2 ? 1 : (kind <= 4 ? 2 : 3));
  ship->Controller = controller;
  const int32_t hx = rec >= 0 ? m.NpcShipTable[static_cast<std::size_t>(rec)].HomeX : x;
  const int32_t hy = rec >= 0 ? m.NpcShipTable[static_cast<std::size_t>(rec)].HomeY : y;
  // The attack area lies around the home and the patrol area around the present place, so a ship
  // met far from home can have a patrol area outside its attack area.
  TRav_BoatManager::PatrolRectAround(hx, hy, 850, 600, ship->Attack.Left, ship->Attack.Top, ship->Attack.Right,
                                     ship->Attack.Bottom);
  TRav_BoatManager::PatrolRectAround(x, y, 250, 200, ship->Patrol.Left, ship->Patrol.Top, ship->Patrol.Right,
                                     ship->Patrol.Bottom);
  ship->BuildPatrolCells();
  ship->State = controller != 0 ? 1 : 0;
  // All timers start from now. Left at 0 they would make every period look long past in the first
  // frame.
  ship->StepTime = ship->RouteTime = ship->TargetTime = ship->SalvoTime = zu_NowTime;
  TRav_NpcBoat &s = *ship;
  m.NpcShips[static_cast<std::size_t>(slot)] = std::move(ship);
  if (slot >= m.NpcMark)
    m.NpcMark = slot + 1;
  // Chooses the figure from the durability just stored, so a ship that arrives already damaged
  // shows it from the first frame.
  m.UpdateNpcPicture(s, s.Durability, s.MaxDurability);
  return slot;
}

} // namespace

// The little-endian record holds the id at byte 0, durability at 4, x at 6, y at 8 and controller
// at 10, 14 bytes in all. Durability is read as signed, so 65535 becomes -1, which PictureFor
// takes for a wreck.
int32_t TRav_BoatManager::AddNpcShip(const std::string &record) {
  if (record.size() < 14)
    throw ERangeError("NPC ship record too short");
  const auto *r = reinterpret_cast<const uint8_t *>(record.data());
  const int32_t id = static_cast<int32_t>(GetU32LE(r));
  return PlaceNpcShip(*this, id, GetU16LE(r + 6), GetU16LE(r + 8), static_cast<int16_t>(GetU16LE(r + 4)),
                      static_cast<int32_t>(GetU32LE(r + 10)));
}

// Places the ship with full durability and no controller, so it starts idle. Without a table
// record its place is (0, 0).
int32_t TRav_BoatManager::AddNpcShipAtHome(int32_t id) {
  const int32_t kind = id % 10;
  if (kind < 1 || kind > 6)
    throw ERangeError("NPC ship kind " + std::to_string(kind));
  const int32_t rec = IndexOfNpcShipRec(id);
  const int32_t x = rec >= 0 ? NpcShipTable[static_cast<std::size_t>(rec)].HomeX : 0;
  const int32_t y = rec >= 0 ? NpcShipTable[static_cast<std::size_t>(rec)].HomeY : 0;
  return PlaceNpcShip(*this, id, x, y, static_cast<int16_t>(500 * kind), 0);
}

// The little-endian message holds the id at byte 0, the speeds at 4 and 6, the place at 10 and 12,
// the destination at 14 and 16 and the facing at 18. Bytes 8 and 9 are not read. Both the length
// and the speeds are checked before any ship changes.
void TRav_BoatManager::MoveShip(const std::string &p) {
  if (p.size() < 19)
    throw ERangeError("ship move too short");
  const auto *r = reinterpret_cast<const uint8_t *>(p.data());
  const int32_t id = static_cast<int32_t>(GetU32LE(r));
  const uint16_t sx = GetU16LE(r + 4), sy = GetU16LE(r + 6);
  // Speeds travel with 30000 added: 30000 is a speed of 0 and 30120 is 120. Anything smaller would
  // turn negative below and is refused.
  if (sx < 30000 || sy < 30000)
    throw ERangeError("ship speed below its offset");
  const int32_t x = GetU16LE(r + 10), y = GetU16LE(r + 12), dx = GetU16LE(r + 14), dy = GetU16LE(r + 16);
  const uint8_t facing = r[18];
  // One generic lambda serves both ship classes through their shared fields. A sinking ship
  // refuses the move and gives false, so the extra steps for players' ships are skipped too.
  const auto apply = [&](auto &s) {
    if (s.State == 3)
      return false;
    s.SpeedX = sx - 30000;
    s.SpeedY = sy - 30000;
    s.X = x;
    s.Y = y;
    s.DestX = dx;
    s.DestY = dy;
    s.SetState(1);
    s.StepTime = zu_NowTime;
    s.Facing = static_cast<uint8_t>(facing & 7);
    return true;
  };
  if (id <= 100000000) {
    TRav_Boat *s = ShipAt(IndexOfShip(id));
    if (!s || !apply(*s))
      return;
    // The origin is set together with the place for players' ships only. A ship of the game takes
    // just the fields in the lambda.
    s->OriginX = x;
    s->OriginY = y;
    if (id == CurrentShipId && Rav_CtrlBoat)
      Rav_CtrlBoat->CompassCode = FacingCompassTable.at(s->Facing & 7);
    // A destination with either coordinate 0 gives no new heading, and the ship keeps the one it
    // had.
    if (dx != 0 && dy != 0)
      s->Heading = static_cast<uint16_t>(TRav_Boat::HeadingDegrees(s->Facing, x, y, dx, dy));
  } else if (TRav_NpcBoat *s = NpcShipAt(IndexOfNpcShip(id))) {
    apply(*s);
  }
}

// Kinds outside 3..6 get no offset and fire from the ship's own point. The masks bring any facing
// into 0..7, so the tables cannot be overrun. Kind 5 with ship facing 6 and shot facing 3 reads
// row 2 and gives (0, 20).
void TRav_BoatManager::ShotMuzzleOffset(uint8_t kind, int32_t shipFacing, int32_t shotFacing, int32_t &dx,
                                        int32_t &dy) {
  dx = dy = 0;
  const int32_t f = shipFacing & 7, s = shotFacing & 7;
  if (kind == 3 || kind == 4) {
    dx = kMuzzle34[f][s][0];
    dy = kMuzzle34[f][s][1];
  } else if (kind == 5 || kind == 6) {
    dx = kMuzzle56[f % 4][s][0];
    dy = kMuzzle56[f % 4][s][1];
  }
}

// Does nothing when the firing ship is not on this map. The kind argument is that of the shot; the
// ship's own kind only selects the muzzle offset.
void TRav_BoatManager::FireShot(int32_t shipId, int32_t targetX, int32_t targetY, int32_t number, uint8_t kind,
                                uint8_t elevation, uint8_t ownFlag, uint8_t shooterClass) {
  int32_t sx = 0, sy = 0, facing = 0;
  uint8_t shipKind = 0, npc = 0;
  if (shipId <= 100000000) {
    const TRav_Boat *s = ShipAt(IndexOfShip(shipId));
    if (!s)
      return;
    sx = s->X;
    sy = s->Y;
    facing = s->Facing;
    shipKind = s->Kind;
  } else {
    const TRav_NpcBoat *s = NpcShipAt(IndexOfNpcShip(shipId));
    if (!s)
      return;
    sx = s->X;
    sy = s->Y;
    facing = s->Facing;
    shipKind = s->Kind;
    npc = 1;
    // A ship of the game that this client controls fires as the client's own, whatever flag the
    // caller passed.
    if (s->Controller != 0 && s->Controller == OwnRoleId())
      ownFlag = 1;
  }
  // The direction is measured from the ship's point, before the muzzle offset is added, because
  // the offset itself depends on this direction.
  const int32_t shotFacing = SeaFacingOfStep(sx, sy, targetX, targetY);
  int32_t dx = 0, dy = 0;
  ShotMuzzleOffset(shipKind, facing, shotFacing, dx, dy);
  sx += dx;
  sy += dy;
  AddShot(number, kind, elevation, sx, sy, targetX, targetY, ownFlag, npc, shooterClass);
  // The muzzle effect gets ship id 0, so it is not attached and stays where the shot was fired. It
  // shares the shot's number.
  AddEffect(number, 1, sx - 32, sy - 40, 0);
}

// Shows an impact chosen by hit style and kind and, for kinds 3 to 6, a second effect on top
// whatever the style. Kind 4 hit at (1000, 1000) with style 0 gets effect 3 at (895, 815) and
// effect 7 at (830, 865). Kinds 7 and 8 show nothing and make no sound.
void TRav_BoatManager::ShowShipHit(int32_t number, uint8_t struckKind, int32_t x, int32_t y, int32_t struckId,
                                   uint8_t hitStyle) {
  if (struckKind < 1 || struckKind > 6)
    return;
  if (hitStyle == 1)
    AddEffect(number, 10, x - 65, y - 45, struckId);
  else if (struckKind <= 2)
    AddEffect(number, 2, x - 105, y - 185, struckId);
  else if (struckKind <= 4)
    AddEffect(number, 3, x - 105, y - 185, struckId);
  else
    AddEffect(number, 9, x - 140, y - 55, struckId);
  if (struckKind == 3 || struckKind == 4)
    AddEffect(number, 7, x - 170, y - 135, struckId);
  else if (struckKind == 5 || struckKind == 6)
    AddEffect(number, 8, x - 170, y - 155, struckId);
  // Hits anywhere on the map are shown, but only those near the view are heard.
  if (IsNearView(x, y))
    PlaySoundEffect(hitStyle == 1 ? "Ammu08" : "Ammu01", true);
}

// Besides the ship itself, the control panel is brought up to date when the ship is the player's
// own. An unknown id is ignored.
void TRav_BoatManager::SetDurability(int32_t id, int16_t value) {
  if (id <= 100000000) {
    if (TRav_Boat *s = ShipAt(IndexOfShip(id))) {
      s->Durability = value;
      UpdateShipPicture(*s, value, s->MaxDurability);
      if (id == CurrentShipId && Rav_CtrlBoat)
        Rav_CtrlBoat->Durability = Rav_CtrlBoat->ShownDurability = value;
    }
  } else if (TRav_NpcBoat *s = NpcShipAt(IndexOfNpcShip(id))) {
    s->Durability = value;
    UpdateNpcPicture(*s, value, s->MaxDurability);
  }
}

namespace {

// The figure of a ship by its durability; false when nothing changes.
template <typename Ship> bool PictureFor(Ship &s, int32_t current, int32_t maximum, bool &damaged) {
  // The two wreck figures are final: once a ship shows one, no later durability brings the old
  // figure back. A maximum of 0 leaves the figure alone and also avoids the division by zero
  // below.
  if (s.Figure == 41094 || s.Figure == 41095 || maximum == 0)
    return false;
  // Both forms of the wreck value are accepted, the signed -1 and the same 16 bits read as
  // unsigned. Kind 7 keeps its figure even as a wreck.
  if (current == -1 || current == 65535) {
    s.Facing = 0;
    s.Frame = 0;
    s.FrameCount = 0;
    if (s.Kind != 7)
      s.Figure = s.Kind == 5 || s.Kind == 6 ? 41094 : 41095;
    return false;
  }
  const float ratio = static_cast<float>(current) / static_cast<float>(maximum);
  // The ratio is a float compared as a double, which decides the limit case: 150 of 500 is
  // slightly above 0.3 as a float and counts as sound, while 149 of 500 counts as damaged.
  // Comparing in float alone would change that.
  damaged = !(static_cast<double>(ratio) > 0.3);
  // Sound kinds 2 to 6 show 20602 to 20606, and kinds 1 and 8 share 20601. Damaged ships share one
  // figure per size. Kind 7 keeps its figure, but its damage is still reported to the caller.
  if (s.Kind != 7) {
    if (!damaged)
      s.Figure = s.Kind == 1 || s.Kind == 8 ? 20601 : 20600 + s.Kind;
    else
      s.Figure = s.Kind <= 2 || s.Kind == 8 ? 20609 : (s.Kind <= 4 ? 20608 : 20607);
  }
  return true;
}

} // namespace

// Only the own ship's damage touches the fire state. When PictureFor returns false, as for a
// wreck, Burning stays as it was.
void TRav_BoatManager::UpdateShipPicture(TRav_Boat &ship, int32_t current, int32_t maximum) {
  bool damaged = false;
  if (!PictureFor(ship, current, maximum, damaged) || ship.Id != CurrentShipId)
    return;
  if (damaged) {
    Burning = 1;
  } else {
    // Once the ship is repaired above the limit its fires are freed. FiresLit is cleared as well,
    // or EnterDeck would not light them again after the next damage.
    if (Burning)
      FreeDeckFires();
    Burning = 0;
    FiresLit = 0;
  }
}

void TRav_BoatManager::UpdateNpcPicture(TRav_NpcBoat &ship, int32_t current, int32_t maximum) {
  bool damaged = false;
  PictureFor(ship, current, maximum, damaged);
}

void TRav_BoatManager::SinkShip(int32_t id, int32_t x, int32_t y) {
  // State 3 is what makes later moves and changes of controller pass this ship by. The place is
  // set 70 pixels below the given point.
  const auto sink = [&](auto &s) {
    s.X = x;
    s.Y = y + 70;
    s.Frame = 0;
    s.FrameCount = 1;
    s.State = 3;
    s.StepTime = zu_NowTime;
  };
  if (id <= 100000000) {
    TRav_Boat *s = ShipAt(IndexOfShip(id));
    if (!s)
      return;
    sink(*s);
    s->OriginX = s->X;
    s->OriginY = s->Y;
    // A maximum of 0 is replaced by 1, because PictureFor would otherwise return before it sets
    // the wreck figure.
    UpdateShipPicture(*s, -1, s->MaxDurability == 0 ? 1 : s->MaxDurability);
    ReleaseNpcShipsOf(id);
  } else if (TRav_NpcBoat *s = NpcShipAt(IndexOfNpcShip(id))) {
    sink(*s);
    UpdateNpcPicture(*s, -1, s->MaxDurability == 0 ? 1 : s->MaxDurability);
    s->SinkTime = zu_NowTime;
  }
}

// Destroys the ship, so pointers taken from ShipAt or NpcShipAt end here. The mark is found anew
// from the whole array, as the ship removed may have been the highest. An unknown id changes
// nothing.
void TRav_BoatManager::RemoveShip(int32_t id) {
  if (id <= 100000000) {
    const int32_t slot = IndexOfShip(id);
    if (slot < 0)
      return;
    Ships[static_cast<std::size_t>(slot)].reset();
    ShipMark = HighestUsed(Ships, 0);
  } else {
    const int32_t slot = IndexOfNpcShip(id);
    if (slot < 0)
      return;
    NpcShips[static_cast<std::size_t>(slot)].reset();
    NpcMark = HighestUsed(NpcShips, 0);
  }
}

// Only flag 1 sets sail; any other value makes the ship idle. Its place, course and speed are left
// alone.
void TRav_BoatManager::SetShipSailing(int32_t id, uint8_t flag) {
  if (id <= 100000000) {
    if (TRav_Boat *s = ShipAt(IndexOfShip(id)))
      s->State = flag == 1 ? 1 : 0;
  } else if (TRav_NpcBoat *s = NpcShipAt(IndexOfNpcShip(id))) {
    s->State = flag == 1 ? 1 : 0;
  }
}

// The new controller also sets the ship sailing. A sinking ship keeps both its controller and its
// state.
void TRav_BoatManager::SetNpcController(int32_t npcId, int32_t playerId) {
  TRav_NpcBoat *s = NpcShipAt(IndexOfNpcShip(npcId));
  if (!s || s->State == 3)
    return;
  s->Controller = playerId;
  s->State = 1;
}

void TRav_BoatManager::ClearShips() {
  // The ship the own character is aboard is spared, so a change of map does not take it from under
  // the player. With nobody aboard all ships go.
  const int32_t aboard = OwnAboard();
  for (auto &s : Ships)
    if (s && !(aboard != 0 && s->Id == aboard))
      s.reset();
  // A spared ship keeps its slot number: left alone in slot 4 it makes the mark 5.
  ShipMark = HighestUsed(Ships, 0);
  if (aboard != 0) {
    OwnShip = ShipAt(IndexOfShip(aboard));
    EncounterDistance = 0;
    if (OnDeck)
      LeaveDeckView();
  }
  for (auto &s : NpcShips)
    s.reset();
  NpcMark = 0;
}

// The order matters. The crew marks are released through the control panel, so that comes before
// the panel is freed, and RemoveShip needs CurrentShipId before it is cleared.
void TRav_BoatManager::LeaveShip() {
  if (OnDeck)
    LeaveDeckView();
  Sailing = 0;
  if (Rav_CtrlBoat) {
    ReleaseCrewMarks();
    TRav_CtrlBoat::CloseAndFree();
  }
  RemoveShip(CurrentShipId);
  CurrentShipId = 0;
  if (zu_Role)
    zu_Role->OnBoat = 0;
  if (Tzu_Man *own = OwnManOnMap())
    own->Aboard = 0;
}

void TRav_BoatManager::ReleaseCrewMarks() {
  if (Rav_CtrlBoat)
    Rav_CtrlBoat->ClearCrewAboard();
}

void TRav_BoatManager::EnterDeck() {
  // The panel's kind is preferred, and OwnShip serves when there is no panel. With neither the
  // kind is 0, which has no deck.
  const uint8_t kind = Rav_CtrlBoat ? Rav_CtrlBoat->ShipKind : (OwnShip ? OwnShip->Kind : 0);
  int32_t deck = 0;
  if (kind == 1 || kind == 2 || kind == 7)
    deck = 9903;
  else if (kind >= 3 && kind <= 6)
    deck = 9902;
  if (deck != 0) {
    if (zu_Cursor)
      zu_Cursor->SetShape(11);
    OnDeck = 1;
    if (Rav_CtrlBoat)
      Rav_CtrlBoat->PlaceCrewOnDeck();
    // The deck is loaded and the view centred on the own character.
    if (zu_SceneCtrl)
      zu_SceneCtrl->LoadSeaScene(static_cast<uint16_t>(deck));
    // The inside/outside button takes the character back off the deck.
    if (zu_MenuHandler && Rav_CartSwitchButton)
      zu_MenuHandler->QueueShow(Rav_CartSwitchButton);
  }
  // FiresLit keeps a second visit to the deck from adding the same fires again.
  if (Burning && !FiresLit)
    LightDeckFires();
}

// The table holds the flame points, while a fire is placed by its corner, so each kind's offset is
// subtracted. The first large entry (223, 390) becomes (98, 195). Kinds 7 and 8 get no fires.
void TRav_BoatManager::LightDeckFires() {
  const uint8_t kind = Rav_CtrlBoat ? Rav_CtrlBoat->ShipKind : (OwnShip ? OwnShip->Kind : 0);
  if (kind >= 3 && kind <= 6) {
    for (int i = 0; i < 28; ++i) {
      const bool first = i < 18;
      AddDeckFire(918, first ? 1 : 2, kDeckFiresLarge[i][0] - (first ? 125 : 115),
                  kDeckFiresLarge[i][1] - (first ? 195 : 205));
    }
  } else if (kind == 1 || kind == 2) {
    for (const auto &p : kDeckFiresSmall)
      AddDeckFire(918, 1, p[0] - 125, p[1] - 195);
  }
  FiresLit = 1;
}

// Empties the slots only. Burning and FiresLit are left for the caller to reset.
void TRav_BoatManager::FreeDeckFires() {
  for (auto &f : DeckFires)
    f.reset();
}

// Moves the ship to the character and not the other way round. Nothing happens unless both are on
// the map.
void TRav_BoatManager::PlaceOwnShipAtCharacter() {
  const int32_t aboard = OwnAboard();
  TRav_Boat *s = ShipAt(IndexOfShip(aboard));
  Tzu_Man *own = OwnManOnMap();
  if (s && own) {
    s->SetState(1);
    s->X = s->OriginX = own->X;
    s->Y = s->OriginY = own->Y;
    own->Aboard = static_cast<uint32_t>(CurrentShipId);
    ZoneCaption = SeaZoneCaption();
  }
}

void TRav_BoatManager::SteerOwnShip(int32_t x, int32_t y) {
  // A ship's id is its captain's role id, so this equality lets the captain steer and turns
  // passengers away.
  if (!OwnShip || CurrentShipId != OwnRoleId())
    return;
  OwnShip->SteerTo(x, y);
  // The captain's own course ends the one a map event set.
  if (Rav_CtrlBoat)
    Rav_CtrlBoat->AutoSteer = 0;
  // Adds up the distance between successive clicks, not the distance sailed, and stops at 800.
  // From 700, a click 300 across and 400 down adds 500 and is cut to 800. The squares are taken in
  // 64 bits so that they cannot overflow.
  if (EncounterDistance < 800) {
    const int64_t dx = static_cast<int64_t>(x) - PrevSteerX, dy = static_cast<int64_t>(y) - PrevSteerY;
    EncounterDistance += static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    PrevSteerX = x;
    PrevSteerY = y;
    EncounterDistance = std::min(EncounterDistance, 800.0f);
  }
}

// Goes by speed and not by State, so a ship under sail with both speeds 0 does not count as
// moving.
bool TRav_BoatManager::IsOwnShipMoving() const { return OwnShip && (OwnShip->SpeedX != 0 || OwnShip->SpeedY != 0); }

void TRav_BoatManager::SetMousePos(int32_t x, int32_t y) {
  MouseX = x;
  MouseY = y;
}

bool TRav_BoatManager::MouseOnFishingSpot() const {
  if (!OwnShip)
    return false;
  // The mouse is kept in screen coordinates and the spots in deck coordinates, so the view's
  // corner is added first.
  const int32_t x = MouseX + ManagerViewX(), y = MouseY + ManagerViewY();
  const uint8_t k = OwnShip->Kind;
  const auto in = [&](const int32_t(&r)[4]) { return r[0] <= x && x < r[2] && r[1] <= y && y < r[3]; };
  if (k == 1 || k == 2 || k == 7) {
    for (const auto &r : kSpotsSmall)
      if (in(r))
        return true;
  } else if (k >= 3 && k <= 6) {
    for (const auto &r : kSpotsLarge)
      if (in(r))
        return true;
  }
  return false;
}

// Each coordinate is cut to 16 bits, low byte first, so the command carries four bytes.
void TRav_BoatManager::SendDeckWalk(int32_t x, int32_t y) {
  if (!zu_MsgSender)
    return;
  std::string d;
  PutU16LE(d, static_cast<uint16_t>(x));
  PutU16LE(d, static_cast<uint16_t>(y));
  zu_MsgSender->SendShipCommand(46, d);
}

void TRav_BoatManager::AnswerSetSail(bool yes) {
  if (!zu_MsgSender)
    return;
  if (yes) {
    // The crew's default jobs, if there are any, go out before the answer itself. The answer is
    // one byte, 1 for yes and 2 for no.
    const std::string jobs = Rav_CtrlBoat ? Rav_CtrlBoat->BuildDefaultJobs() : std::string();
    if (!jobs.empty())
      zu_MsgSender->SendShipCommand(15, jobs);
    zu_MsgSender->SendShipCommand(18, std::string(1, '\x01'));
  } else {
    zu_MsgSender->SendShipCommand(18, std::string(1, '\x02'));
  }
}

namespace {
// The command is the ship's id in four bytes followed by one byte: the callers send 1 to take
// control of a ship and 2 to give it up.
void SendEngage(int32_t npcId, uint8_t what) {
  if (!zu_MsgSender)
    return;
  std::string d;
  PutI32LE(d, npcId);
  PutU8(d, what);
  zu_MsgSender->SendShipCommand(63, d);
}
} // namespace

// Claims free ships whose attack area holds the own ship and gives up controlled ones once it has
// left. The controller is changed here at once, without waiting for an answer, so the next pass
// does not send the same request again.
void TRav_BoatManager::CheckNpcEngagement() {
  if (!OwnShip)
    return;
  const int32_t own = OwnRoleId();
  for (int32_t i = 0; i < NpcMark; ++i) {
    TRav_NpcBoat *s = NpcShips[static_cast<std::size_t>(i)].get();
    if (!s)
      continue;
    const bool inside = s->Attack.Holds(OwnShip->X, OwnShip->Y);
    if (s->Controller == 0 && inside) {
      SendEngage(s->Id, 1);
      s->Controller = OwnShip->Id;
    } else if (s->Controller == own && own != 0 && !inside) {
      SendEngage(s->Id, 2);
      s->Controller = 0;
    }
  }
}

void TRav_BoatManager::MarkNpcChase() {
  for (int32_t i = 0; i < NpcMark; ++i) {
    TRav_NpcBoat *s = NpcShips[static_cast<std::size_t>(i)].get();
    if (!s)
      continue;
    // The controller's id is also the id of that player's ship, so it can be looked up directly.
    // An uncontrolled ship finds no target and is passed over.
    const TRav_Boat *target = ShipAt(IndexOfShip(s->Controller));
    if (target && s->Attack.Holds(target->X, target->Y))
      s->Chase = 1;
  }
}

void TRav_BoatManager::ReleaseNpcShipsOf(int32_t playerId) {
  for (int32_t i = 0; i < NpcMark; ++i) {
    TRav_NpcBoat *s = NpcShips[static_cast<std::size_t>(i)].get();
    if (s && s->Controller == playerId) {
      SendEngage(s->Id, 2);
      s->Controller = 0;
      return;
    }
  }
}

// A ship id of 0, or one not on the map, gives an effect that stays in place. Returns the slot, or
// -1 when the effect is dropped because all are taken.
int32_t TRav_BoatManager::AddEffect(int32_t number, int32_t kind, int32_t x, int32_t y, int32_t shipId) {
  const int32_t slot = FreeEffectSlot();
  if (slot < 0)
    return -1;
  auto e = std::make_unique<TRav_AmmuFire>(kind);
  e->Number = number;
  e->X = x;
  e->Y = y;
  if (shipId != 0) {
    int32_t sx = 0, sy = 0;
    if (PositionOfShip(shipId, sx, sy)) {
      const bool npc = shipId > 100000000;
      // The effect keeps the ship's slot and its distance from the effect's corner, not a pointer.
      // An effect placed at x - 105 for a ship at x gets OffsetX 105. NpcFlag tells which array
      // the slot belongs to.
      e->Attached = npc ? IndexOfNpcShip(shipId) : IndexOfShip(shipId);
      e->NpcFlag = npc ? 1 : 0;
      e->OffsetX = sx - x;
      e->OffsetY = sy - y;
    }
  }
  Effects[static_cast<std::size_t>(slot)] = std::move(e);
  if (slot >= EffectMark)
    EffectMark = slot + 1;
  // Switches on the stepping and drawing of effects, which DrawEffects switches off when it finds
  // no more of them.
  EffectsActive = 1;
  return slot;
}

// Returns the slot, or -1 when all are in use; the shot is then lost without an error.
int32_t TRav_BoatManager::AddShot(int32_t number, int32_t kind, int32_t elevation, int32_t startX, int32_t startY,
                                  int32_t targetX, int32_t targetY, uint8_t ownFlag, uint8_t npcFlag,
                                  int32_t shooterClass) {
  const int32_t slot = FreeShotSlot();
  if (slot < 0)
    return -1;
  auto shot = std::make_unique<TRav_Ammunition>(kind, elevation, startX, startY, targetX, targetY, shooterClass);
  shot->Number = number;
  shot->State = 1;
  shot->OwnFlag = ownFlag;
  shot->NpcFlag = npcFlag;
  Shots[static_cast<std::size_t>(slot)] = std::move(shot);
  if (slot >= ShotMark)
    ShotMark = slot + 1;
  return slot;
}

// There is no mark for fires, as drawing and freeing always go through the whole array.
void TRav_BoatManager::AddDeckFire(int32_t number, int32_t kind, int32_t x, int32_t y) {
  const int32_t slot = FreeFireSlot();
  if (slot < 0)
    return;
  auto f = std::make_unique<TRav_BoatFire>(kind);
  f->Number = number;
  f->X = x;
  f->Y = y;
  DeckFires[static_cast<std::size_t>(slot)] = std::move(f);
}

// Several shots may share a number, and all of them go.
void TRav_BoatManager::RemoveShots(int32_t number) {
  for (int32_t i = 0; i < ShotMark; ++i)
    if (Shots[static_cast<std::size_t>(i)] && Shots[static_cast<std::size_t>(i)]->Number == number)
      Shots[static_cast<std::size_t>(i)].reset();
  // No shot lies at or above the mark: a battle lands a few shots a frame,
  // each of which would otherwise look at the thousand slots from the top.
  ShotMark = HighestUsedBelow(Shots, ShotMark, ShotMark);
}

// Lowers the mark past empty slots at the top. When no effect is left the mark stays where it was.
void TRav_BoatManager::TrimEffects() { EffectMark = HighestUsed(Effects, EffectMark); }

void TRav_BoatManager::StartRain() {
  // The rain area reaches 1000 pixels each way from the own ship, so without that ship no rain can
  // start.
  if (!OwnShip)
    return;
  RainLeft = OwnShip->X - 1000;
  RainRight = OwnShip->X + 1000;
  RainTop = OwnShip->Y - 1000;
  RainBottom = OwnShip->Y + 1000;
  RainActive = 1;
  CreateRain();
}

void TRav_BoatManager::CreateRain() {
  // Fifteen sheets form three columns 300 apart and five rows 100 apart. Column 2 and row 3 give
  // slot 13 at (600, 300). Calling this again replaces the sheets already there.
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 5; ++k) {
      auto sheet = std::make_unique<TRav_SeaRain>();
      sheet->X = 300 * j;
      sheet->Y = 100 * k;
      Rain[static_cast<std::size_t>(j * 5 + k)] = std::move(sheet);
    }
}

void TRav_BoatManager::StopRain() {
  for (auto &r : Rain)
    r.reset();
  RainActive = 0;
}

// A second call during a shake starts the count again and so lengthens it.
void TRav_BoatManager::StartShake() {
  Shaking = 1;
  ShakeCount = 0;
  ShakeTime = zu_NowTime;
}

// The bounds are wider than the screen, so hits a little outside it are still heard. With the view
// at x 1000, x from 200 to 2199 counts as near.
bool TRav_BoatManager::IsNearView(int32_t x, int32_t y) const {
  const int32_t vx = ManagerViewX(), vy = ManagerViewY();
  return x >= vx - 800 && x < vx + 1200 && y >= vy - 600 && y < vy + 600;
}

void TRav_BoatManager::AddToDrawList(int32_t viewX, int32_t viewY) {
  if (WorldSceneKind() != 0 || !zu_MapCtrl)
    return;
  // Ships are tested by their single map point, so the margins at the sides let one whose point is
  // just off screen still be drawn.
  const auto near = [&](int32_t x, int32_t y) {
    return x >= viewX - 150 && x < viewX + 950 && y >= viewY && y < viewY + 740;
  };
  for (int32_t i = 0; i < ShipMark; ++i)
    if (TRav_Boat *s = Ships[static_cast<std::size_t>(i)].get(); s && near(s->X, s->Y))
      zu_MapCtrl->AddToDrawList(s, 0, s->X, s->Y);
  for (int32_t i = 0; i < NpcMark; ++i)
    if (TRav_NpcBoat *s = NpcShips[static_cast<std::size_t>(i)].get(); s && near(s->X, s->Y))
      zu_MapCtrl->AddToDrawList(s, 0, s->X, s->Y);
  // The facilities are used without a null test, here and in the loops below, so that list must
  // not hold empty entries. The draw list receives plain pointers, and ownership stays with the
  // manager.
  for (auto &f : Facilities)
    if (near(f->RecX, f->RecY))
      zu_MapCtrl->AddToDrawList(f.get(), 0, f->RecX, f->RecY);
}

// Advances one frame, in the order ships, shots, ships of the game, facilities, effects, shake,
// rain, deck cursor and engagement. An exception from one ship or facility costs only that one its
// frame.
void TRav_BoatManager::Run() {
  const uint32_t now = zu_NowTime;
  for (int32_t i = 0; i < ShipMark; ++i)
    if (TRav_Boat *s = Ships[static_cast<std::size_t>(i)].get()) {
      try {
        s->Advance();
      } catch (const Exception &) {
        // This ship skips the frame.
      }
    }
  // Goes through all slots and not just those below ShotMark, so the walk does not depend on a
  // mark that RemoveShots may lower.
  for (int32_t i = 0; i < kShotSlots; ++i)
    if (TRav_Ammunition *s = Shots[static_cast<std::size_t>(i)].get())
      s->Advance();
  for (int32_t i = 0; i < NpcMark; ++i)
    if (TRav_NpcBoat *s = NpcShips[static_cast<std::size_t>(i)].get()) {
      try {
        // A ship only flags itself for removal and is freed here, so it is not destroyed inside
        // one of its own methods. After RemoveShip the pointer is dead and must not be used.
        if (s->RemoveFlag)
          RemoveShip(s->Id);
        else
          s->Advance();
      } catch (const Exception &) {
        // This ship skips the frame.
      }
    }
  for (auto &f : Facilities) {
    try {
      f->StepFrame();
      if (f->Projectiles)
        f->Projectiles->Advance();
    } catch (const Exception &) {
      // This facility skips the frame.
    }
    // Stands outside the try block, so finished effects are freed even when the facility itself
    // failed this frame.
    for (auto &e : f->EffectSlots)
      if (e && e->Finished)
        e.reset();
  }
  // Finished effects are freed here and not while drawing, so the pointers that DrawEffects
  // collects stay good until it is done. The mark is not lowered.
  if (EffectsActive)
    for (int32_t i = 0; i < EffectMark; ++i)
      if (Effects[static_cast<std::size_t>(i)] && Effects[static_cast<std::size_t>(i)]->Finished)
        Effects[static_cast<std::size_t>(i)].reset();
  // More than 100 ms apart, the view jumps by -50 to 49 pixels on each axis. The eleventh jump
  // ends the shake.
  if (Shaking && now - ShakeTime > 100) {
    if (zu_MapCtrl) {
      zu_MapCtrl->ViewX += Random(100) - 50;
      zu_MapCtrl->ViewY += Random(100) - 50;
    }
    ShakeTime = now;
    if (++ShakeCount > 10) {
      ShakeCount = 0;
      Shaking = 0;
    }
  }
  if (RainActive)
    for (auto &r : Rain)
      if (r)
        r->Step();
  if (OnDeck && zu_Cursor) {
    // Shape 20 turns into 21 over a fishing spot and back again off it. Testing the present shape
    // means that the cursor and HitKind change only on crossing the edge, and other shapes are
    // left alone.
    if (zu_Cursor->Shape == 20 && MouseOnFishingSpot()) {
      zu_Cursor->SetShape(21);
      if (Dul_Draw)
        Dul_Draw->HitKind = 2;
    } else if (zu_Cursor->Shape == 21 && !MouseOnFishingSpot()) {
      zu_Cursor->SetShape(20);
      if (Dul_Draw)
        Dul_Draw->HitKind = -1;
    }
  }
  // Only the captain of a ship handles engagements, at most once in four seconds, and not on a
  // ship of kind 7. The claim comes before the chase mark, so a ship claimed in this pass can
  // start its chase in the same pass.
  if (OwnAboard() != 0 && CurrentShipId == OwnRoleId() && CurrentShipId != 0 && OwnShip && OwnShip->Kind != 7 &&
      now - EngageTime > 4000) {
    CheckNpcEngagement();
    MarkNpcChase();
    EngageTime = now;
  }
}

void TRav_BoatManager::DrawShots() {
  for (int32_t i = 0; i < ShotMark; ++i)
    if (TRav_Ammunition *s = Shots[static_cast<std::size_t>(i)].get())
      s->Draw();
  for (auto &f : Facilities)
    if (f->Projectiles)
      f->Projectiles->DrawShots();
}

void TRav_BoatManager::DrawEffects(int32_t viewX, int32_t viewY) {
  int32_t empty = 0;
  // Every effect steps in its slot's order (a finished wreck adds splashes,
  // which the later slots then step too); then the frames are added, those
  // of one strip and frame one after the other, so that each is read from
  // memory once for all the effects showing it. Additions that stop at
  // white give the same pixels in any order.
  drawOrder_.clear();
  for (int32_t i = 0; i < EffectMark; ++i) {
    if (TRav_AmmuFire *e = Effects[static_cast<std::size_t>(i)].get()) {
      // Animate may finish the effect, so Finished is tested only afterwards and a finished one is
      // not drawn. The loop reads EffectMark afresh each time and so reaches effects added on the
      // way.
      e->Animate();
      if (!e->Finished && e->Strip)
        drawOrder_.push_back(e);
    } else {
      ++empty;
    }
  }
  // The order of the strips' addresses means nothing in itself; it only brings equal strips
  // together.
  std::sort(drawOrder_.begin(), drawOrder_.end(), [](const TRav_AmmuFire *a, const TRav_AmmuFire *b) {
    return a->Strip != b->Strip ? a->Strip.get() < b->Strip.get() : a->Frame < b->Frame;
  });
  for (TRav_AmmuFire *e : drawOrder_)
    e->DrawFrame(viewX, viewY);
  // When every slot below the mark was empty the effects are switched off until AddEffect sets the
  // flag again.
  if (empty >= EffectMark)
    EffectsActive = 0;
}

void TRav_BoatManager::DrawDeckFires(int32_t viewX, int32_t viewY) {
  if (!Burning)
    return;
  for (auto &f : DeckFires)
    if (f)
      f->Draw(viewX, viewY);
}

// What is drawn later covers what came before: effects first, then rain, the facilities' effects
// and last the damage number.
void TRav_BoatManager::DrawOverlays(int32_t viewX, int32_t viewY) {
  if (EffectsActive)
    DrawEffects(viewX, viewY);
  if (RainActive)
    for (auto &r : Rain)
      if (r)
        r->Draw();
  for (auto &f : Facilities)
    for (auto &e : f->EffectSlots)
      if (e)
        e->DrawFacilityEffect(viewX, viewY);
  if (Mark && !Mark->DamageNumber.Finished)
    Mark->DamageNumber.Step(viewX, viewY);
}

void TRav_BoatManager::DrawNames(int32_t viewX, int32_t viewY) {
  if (WorldSceneKind() != 0)
    return;
  const auto near = [&](int32_t x, int32_t y) {
    return x >= viewX - 150 && x < viewX + 950 && y >= viewY && y < viewY + 740;
  };
  for (int32_t i = 0; i < ShipMark; ++i)
    if (TRav_Boat *s = Ships[static_cast<std::size_t>(i)].get(); s && near(s->X, s->Y))
      s->DrawName(viewX, viewY);
  for (int32_t i = 0; i < NpcMark; ++i)
    if (TRav_NpcBoat *s = NpcShips[static_cast<std::size_t>(i)].get(); s && near(s->X, s->Y))
      s->DrawName(viewX, viewY);
}

// Packs the ids of the ships around a point, four bytes each, low byte first: players' ships, then
// ships of the game, without the own ship. The box excludes its right and bottom edges, so a ship
// at exactly x + 500 is left out.
std::string TRav_BoatManager::ShipsNear(int32_t x, int32_t y) const {
  std::string out;
  const TSeaRect box{x - 500, y - 400, x + 500, y + 400};
  for (int32_t i = 0; i < ShipMark; ++i)
    if (const TRav_Boat *s = Ships[static_cast<std::size_t>(i)].get();
        s && s->Id != CurrentShipId && box.Holds(s->X, s->Y))
      PutI32LE(out, s->Id);
  for (int32_t i = 0; i < NpcMark; ++i)
    if (const TRav_NpcBoat *s = NpcShips[static_cast<std::size_t>(i)].get(); s && box.Holds(s->X, s->Y))
      PutI32LE(out, s->Id);
  return out;
}

// Uses the same box and packing as ShipsNear, but includes the own ship and leaves out the ships
// of the game.
std::string TRav_BoatManager::PlayerShipsNear(int32_t x, int32_t y) const {
  std::string out;
  const TSeaRect box{x - 500, y - 400, x + 500, y + 400};
  for (int32_t i = 0; i < ShipMark; ++i)
    if (const TRav_Boat *s = Ships[static_cast<std::size_t>(i)].get(); s && box.Holds(s->X, s->Y))
      PutI32LE(out, s->Id);
  return out;
}

} // namespace zu
