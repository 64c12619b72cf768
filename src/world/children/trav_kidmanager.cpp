// The register of children on outings: who they are, where their parents
// stood and which route they walk since when; children of absent parents
// are put on the map from here.
#include "world/children/trav_kidmanager.h"

#include <algorithm>

#include "base/clock.h"
#include "base/le.h"
#include "base/shortstring.h"
#include "world/children/tchild_route.h"
#include "world/children/trav_childmanager.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<TRav_KidManager> Rav_KidManager;

namespace {

// Route and child records share their first 30 bytes, which is all this reads; the callers check
// the size first. The name takes a length byte at 12 and up to 16 characters, ending just before
// the state at 29.
void FillCommon(TKidRecord &k, const std::string &r) {
  k.ChildId = static_cast<int32_t>(GetU32LE(r.data()));
  k.Look = static_cast<uint8_t>(r[4]);
  k.Sex = static_cast<uint8_t>(r[5]);
  for (size_t i = 0; i < 3; ++i)
    k.LookItems[i] = GetU16LE(r.data() + 6 + 2 * i);
  k.Name = ShortStringAt(r, 12, 16);
  k.State = static_cast<uint8_t>(r[29]);
}

// OnPersonAppeared ignores a parent whose flag is not set, so this has to run for each route
// record received.
void TravKidmanagerSetPlayerKidFlag(int32_t roleId) {
  if (zu_PlayerManager)
    if (Tzu_Player *p = zu_PlayerManager->FindPlayer(roleId))
      p->hasKid = 1;
}

} // namespace

TRav_KidManager::TRav_KidManager() = default;

int32_t TRav_KidManager::RowOfTown(int32_t town) {
  switch (town) {
  case 107:
    return 0;
  case 13:
    return 1;
  case 28:
    return 2;
  case 33:
    return 3;
  case 81:
    return 4;
  default:
    return -1;
  }
}

// These codes follow the city paths instead of a route of their own. Divided by 100 they give the
// towns of RowOfTown, as 10701 gives 107, so the two lists belong together.
bool TRav_KidManager::IsTownCode(int32_t code) {
  return code == 1300 || code == 2800 || code == 3300 || code == 8100 || code == 10701;
}

// An id of 0 marks a free slot, so it is refused here; otherwise a search for it would hit the
// first hole.
int32_t TRav_KidManager::IndexOfId(int32_t childId) const {
  if (childId == 0)
    return -1;
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Records[static_cast<size_t>(i)].ChildId == childId)
      return i;
  return -1;
}

// Prefers the child's present slot, then a hole left by Remove, and only then extends the used
// range. The caller has to fill in the id at once, since a slot with id 0 still counts as free.
int32_t TRav_KidManager::SlotFor(int32_t childId) {
  int32_t i = IndexOfId(childId);
  if (i >= 0)
    return i;
  for (i = 0; i < UsedCount; ++i)
    if (Records[static_cast<size_t>(i)].ChildId == 0)
      return i;
  if (UsedCount >= kRecords)
    return -1;
  return UsedCount++;
}

int32_t TRav_KidManager::StoreRouteRecord(const std::string &r) {
  if (r.size() < kRouteRecordSize)
    return -1;
  const int32_t i = SlotFor(static_cast<int32_t>(GetU32LE(r.data())));
  if (i < 0)
    return -1;
  // Only the fields of this record kind are written. Parent position and work fields from an
  // earlier StoreChildRecord stay, just as that method leaves the route fields alone.
  TKidRecord &k = Records[static_cast<size_t>(i)];
  FillCommon(k, r);
  k.RouteCode = GetU16LE(r.data() + 30);
  k.RouteSeconds = static_cast<uint8_t>(r[32]);
  k.Costume = GetU16LE(r.data() + 33);
  // RouteSeconds holds for this moment only; Spawn adds the time passed since StoredAt to it.
  k.StoredAt = zu_NowTime;
  return i;
}

int32_t TRav_KidManager::StoreChildRecord(const std::string &r) {
  if (r.size() < TRav_ChildManager::kChildRecordSize)
    return -1;
  const int32_t i = SlotFor(static_cast<int32_t>(GetU32LE(r.data())));
  if (i < 0)
    return -1;
  TKidRecord &k = Records[static_cast<size_t>(i)];
  FillCommon(k, r);
  k.WorkItem = static_cast<int16_t>(GetU16LE(r.data() + 30));
  k.WorkZone = static_cast<uint8_t>(r[32]);
  k.ParentX = GetU16LE(r.data() + 33);
  k.ParentY = GetU16LE(r.data() + 35);
  return i;
}

// The record is blanked in place and the others keep their index. Blanking also means that a slot
// used again starts without old route or work values.
void TRav_KidManager::Remove(int32_t childId) {
  const int32_t i = IndexOfId(childId);
  if (i < 0)
    return;
  Records[static_cast<size_t>(i)] = TKidRecord{};
  // Only holes at the end shorten the range: with five used and index 3 already empty, removing
  // index 4 brings UsedCount down to 3.
  while (UsedCount > 0 && Records[static_cast<size_t>(UsedCount - 1)].ChildId == 0)
    --UsedCount;
}

// Packs the record in the layout StoreChildRecord reads, for handing to AddOrUpdateChild. An
// unknown child gives -1 and leaves the output as it was.
int32_t TRav_KidManager::GetRecord(int32_t childId, std::string &out) const {
  const int32_t i = IndexOfId(childId);
  if (i < 0)
    return -1;
  const TKidRecord &k = Records[static_cast<size_t>(i)];
  out.assign(TRav_ChildManager::kChildRecordSize, '\0');
  SetU32LE(out.data(), static_cast<uint32_t>(k.ChildId));
  out[4] = static_cast<char>(k.Look);
  out[5] = static_cast<char>(k.Sex);
  for (size_t j = 0; j < 3; ++j)
    SetU16LE(out.data() + 6 + 2 * j, k.LookItems[j]);
  // The cut at 16 keeps the name within bytes 13 to 28, clear of the state at 29.
  const size_t n = std::min<size_t>(k.Name.size(), 16);
  out[12] = static_cast<char>(n);
  std::copy_n(k.Name.data(), n, out.data() + 13);
  out[29] = static_cast<char>(k.State);
  SetU16LE(out.data() + 30, static_cast<uint16_t>(k.WorkItem));
  SetU16LE(out.data() + 33, k.ParentX);
  SetU16LE(out.data() + 35, k.ParentY);
  return i;
}

void TRav_KidManager::SetState(int32_t childId, uint8_t state) {
  const int32_t i = IndexOfId(childId);
  if (i >= 0)
    Records[static_cast<size_t>(i)].State = state;
}

bool TRav_KidManager::CityRowHasScene(int32_t row) const {
  if (!Child_Route || row < 0 || row >= TChild_Route::kCityPaths)
    return false;
  const int32_t scene = WorldSceneNumber();
  for (const TCityPathPoint &p : Child_Route->CityPaths[static_cast<size_t>(row)])
    if (p.scene == scene)
      return true;
  return false;
}

void TRav_KidManager::ReceiveRouteRecords(const std::string &payload) {
  const int32_t town = CurrentCityNumber();
  // Records begin after two leading bytes and only whole ones are read: 80 bytes hold two records,
  // and the last 8 are left over.
  for (size_t at = 2; at + kRouteRecordSize <= payload.size(); at += kRouteRecordSize) {
    const std::string r = payload.substr(at, kRouteRecordSize);
    const int32_t id = static_cast<int32_t>(GetU32LE(r.data()));
    TravKidmanagerSetPlayerKidFlag(ParentIdOf(id));
    const int32_t index = StoreRouteRecord(r);
    if (index < 0 || !Rav_ChildManager)
      continue;
    const TKidRecord &k = Records[static_cast<size_t>(index)];
    const int32_t slot = Rav_ChildManager->IndexOfId(id);
    TRav_ChildMan *c = Rav_ChildManager->GetChild(slot);
    // The route code carries its town in front of the last two digits: 1300 belongs to town 13.
    const bool here = k.RouteCode / 100 == town;
    if (!c) {
      if (here)
        Spawn(index, town);
      continue;
    }
    // A child already on the map is given its new route without being placed anew; one whose route
    // lies in another town gets fade 3 instead of 1.
    c->Route = Child_Route ? Child_Route->GetRoute(k.RouteCode) : TChildWalkRoute{};
    c->State = k.State;
    if (k.Costume != 0) {
      c->CostumeFigure = k.Costume;
      c->CostumeOn = 1;
    }
    Rav_ChildManager->StartFade(slot, here ? 1 : 3);
  }
}

// Only a child in state 0 is put beside its parent; those in state 5 or 6 are left to
// SpawnForScene. A negative slot is looked up from the role id.
void TRav_KidManager::OnPersonAppeared(int32_t roleId, int32_t slot) {
  const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
  const int32_t childId = ChildIdOf(roleId);
  const int32_t i = IndexOfId(childId);
  if (!p || !p->hasKid || i < 0 || Records[static_cast<size_t>(i)].State != 0 || !Rav_ChildManager || !zu_ManManager)
    return;
  if (slot < 0)
    slot = zu_ManManager->IndexOfId(roleId);
  Tzu_Man *person = zu_ManManager->GetMan(slot);
  if (!person)
    return;
  // The position must be stored before GetRecord, which packs it into the record that
  // AddOrUpdateChild receives.
  Records[static_cast<size_t>(i)].ParentX = static_cast<uint16_t>(person->X);
  Records[static_cast<size_t>(i)].ParentY = static_cast<uint16_t>(person->Y);
  std::string record;
  GetRecord(childId, record);
  Rav_ChildManager->AddOrUpdateChild(record);
  if (person->VehicleNo != 0) {
    Rav_ChildManager->PlaceBehindVehicle(slot, -1);
  } else if (person->Aboard != 0) {
    Rav_ChildManager->SetAboard(roleId, 1);
    Rav_ChildManager->PlaceOnDeckNear(roleId, person->X, person->Y);
  }
}

void TRav_KidManager::SpawnForScene() {
  const int32_t town = CurrentCityNumber();
  for (int32_t i = 0; i < UsedCount; ++i) {
    const TKidRecord &k = Records[static_cast<size_t>(i)];
    if (k.ChildId != 0 && (k.State == 5 || k.State == 6) && k.RouteCode / 100 == town)
      Spawn(i, town);
  }
}

// Puts a child on the map at the point its walk has reached by now. A child already there is left
// alone, so repeated calls do no harm to a walk under way.
void TRav_KidManager::Spawn(int32_t index, int32_t town) {
  if (index < 0 || index >= UsedCount || !Rav_ChildManager || !Child_Route)
    return;
  const TKidRecord &k = Records[static_cast<size_t>(index)];
  if (Rav_ChildManager->IndexOfId(k.ChildId) >= 0)
    return;
  const int32_t row = RowOfTown(town);
  // A record stored with 40 seconds and 12500 ticks ago stands at 12 + 40 = 52 seconds. The sum is
  // formed in 64 bits and capped at 255.
  const int32_t seconds =
      std::min<int64_t>(TicksBetween(k.StoredAt, zu_NowTime) / 1000 + static_cast<int64_t>(k.RouteSeconds), 255);
  bool found = false;
  int32_t n = 0;
  if (IsTownCode(k.RouteCode)) {
    if (row < 0)
      return;
    Child_Route->CityPathIndexAt(row, seconds, found, n);
  } else {
    Child_Route->RouteIndexAt(k.RouteCode, seconds, found, n);
  }
  if (!found)
    return;
  // In a town with a city row this test holds for ordinary route codes too: the child appears only
  // if the current scene lies on that row.
  if (row >= 0 && !CityRowHasScene(row))
    return;
  std::string record;
  GetRecord(k.ChildId, record);
  Rav_ChildManager->AddOrUpdateChild(record);
  TRav_ChildMan *c = Rav_ChildManager->GetChild(Rav_ChildManager->IndexOfId(k.ChildId));
  if (!c)
    return;
  if (IsTownCode(k.RouteCode)) {
    const auto &points = Child_Route->CityPaths[static_cast<size_t>(row)];
    const int32_t last = static_cast<int32_t>(points.size()) - 1;
    // Before the last point the child walks on from point n. From the last point on the walk
    // counts as over, and the child is set there hidden and without animation.
    if (n < last) {
      c->CityRow = static_cast<uint8_t>(row);
      // WaypointIndex is a signed byte, so larger values would turn negative.
      c->WaypointIndex = static_cast<int8_t>(std::clamp(n, 0, 127));
      c->JumpToCityPoint();
    } else if (last >= 0) {
      const TCityPathPoint &p = points[static_cast<size_t>(last)];
      c->PlaceAt(p.x, p.y, c->Facing);
      c->Scene = static_cast<uint16_t>(p.scene);
      c->Shown = 0;
      c->Anim = 0;
    }
    return;
  }
  c->Route = Child_Route->GetRoute(k.RouteCode);
  // Up to index 17 the route is taken up there; beyond it the child is set at waypoint 19 and no
  // walk is started.
  if (n <= 17) {
    c->StartRouteAt(n);
  } else {
    c->PlaceAt(c->Route.WaypointX(19), c->Route.WaypointY(19), c->Facing);
    c->Anim = 0;
  }
}

// Starts the walk from its beginning, whereas Spawn enters it part way. In a town with a city row
// the code is not used.
void TRav_KidManager::JoinRouteAt(int32_t slot, int32_t town, uint16_t code) {
  TRav_ChildMan *c = Rav_ChildManager ? Rav_ChildManager->GetChild(slot) : nullptr;
  if (!c)
    return;
  const int32_t row = RowOfTown(town);
  if (row >= 0) {
    c->CityRow = static_cast<uint8_t>(row);
    c->WaypointIndex = 0;
    c->JumpToCityPoint();
  } else {
    c->Route = Child_Route ? Child_Route->GetRoute(code) : TChildWalkRoute{};
    c->StartRoute();
  }
}

void TRav_KidManager::OnRouteCode(int32_t childId, uint16_t code) {
  const int32_t town = CurrentCityNumber();
  const int32_t i = IndexOfId(childId);
  // Restarts the clock of the record. The seconds are reset only for a route in the current town,
  // where the walk begins now.
  const auto updateRecord = [&](bool resetSeconds) {
    if (i < 0)
      return;
    TKidRecord &k = Records[static_cast<size_t>(i)];
    k.RouteCode = code;
    if (resetSeconds)
      k.RouteSeconds = 0;
    k.StoredAt = zu_NowTime;
  };
  if (!Rav_ChildManager)
    return;
  int32_t slot = Rav_ChildManager->IndexOfId(childId);
  if (code / 100 == town) {
    if (slot < 0) {
      const int32_t row = RowOfTown(town);
      // Without a record there is nothing to build the child from, and off the city row it would
      // not be seen; a known record still takes the new code, so a later SpawnForScene can use it.
      if ((row >= 0 && !CityRowHasScene(row)) || i < 0) {
        updateRecord(true);
        return;
      }
      std::string record;
      GetRecord(childId, record);
      Rav_ChildManager->AddOrUpdateChild(record);
      updateRecord(true);
      slot = Rav_ChildManager->IndexOfId(childId);
      JoinRouteAt(slot, town, code);
    } else {
      JoinRouteAt(slot, town, code);
      updateRecord(true);
    }
    return;
  }
  if (TRav_ChildMan *c = Rav_ChildManager->GetChild(slot)) {
    c->State = 0;
    Rav_ChildManager->RemoveChild(childId);
  }
  updateRecord(false);
}

// Drops outings stored more than 155 seconds ago. Removing inside the loop skips nobody, because
// Remove shifts no record and the loop reads UsedCount afresh each round.
void TRav_KidManager::ExpireRoutes() {
  for (int32_t i = 0; i < UsedCount; ++i) {
    const TKidRecord &k = Records[static_cast<size_t>(i)];
    if (k.ChildId != 0 && (k.State == 5 || k.State == 6) && TicksBetween(k.StoredAt, zu_NowTime) > 155000)
      Remove(k.ChildId);
  }
}

} // namespace zu
