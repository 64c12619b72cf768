/*
 * Keeps the furniture records of the headquarters' floors and puts them as pieces on the Dul_KDraw
 * layer. Floors has a table of slots per floor, Display the records shown, and Working the layout
 * being edited, with Snapshot as its undo copy; a slot with kind 0 is free. A received layout
 * clears the current floor, places its objects, adds the scene's fixed ones and then rebuilds the
 * walk grid. The layer may be null, and the drawing steps are then skipped. CurrentFloor is worked
 * out anew at each call from the battle or the own character's scene.
 */
#include "features/trade/tdul_kbuildingnpc.h"

#include "features/trade/tdul_kdraw.h"

#include <algorithm>
#include <span>

#include "base/errors.h"
#include "battle/tro.h"
#include "features/trade/tdul_zoneworkform.h"
#include "hud/chat/tzu_noteform.h"
#include "net/requests/zu_msgsender.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"

namespace zu {

std::unique_ptr<TDul_KBuildingNPC> Dul_KBuildingNPC;

// Created on the first call and kept; later calls return the same object with its tables.
TDul_KBuildingNPC &GetKBuildingNPC() {
  if (!Dul_KBuildingNPC)
    Dul_KBuildingNPC = std::make_unique<TDul_KBuildingNPC>();
  return *Dul_KBuildingNPC;
}

namespace {

// The fixed objects of a scene: kind at cell.
struct HqFixed {
  uint8_t kind, x, y;
};

// The record of a piece of `kind` standing on cell (x, y), on a floor or in
// the working table.
TFurnitureRec HqRecord(int32_t kind, int32_t x, int32_t y, uint8_t layer, int32_t footX, int32_t footY) {
  TFurnitureRec r;
  r.ItemCode = TDul_KBuildingNPC::ItemCodeOfKind(kind);
  r.Kind = static_cast<uint16_t>(kind);
  r.X = static_cast<uint16_t>(x);
  r.Y = static_cast<uint16_t>(y);
  r.Layer = layer;
  r.FootX = footX;
  r.FootY = footY;
  r.HeightClass = TDul_KBuildingNPC::HeightOfKind(kind);
  return r;
}

void HqPlaceFixed(TDul_KDraw &layer, int32_t kind, int32_t x, int32_t y) {
  // AddFloorPiece is given only a cell, so the kind has to be selected on the layer first. The
  // same order holds wherever a piece is added.
  layer.SelectObjectKind(kind);
  layer.AddFloorPiece(x, y);
}

} // namespace

// Setting the kind to 0 is enough to free a slot; its other fields stay until a new record
// overwrites them.
void TDul_KBuildingNPC::ClearCurrentFloor() {
  FloorCounts.fill(0);
  Table &floor = CurrentTable();
  for (TFurnitureRec &r : floor)
    r.Kind = 0;
  for (TFurnitureRec &r : Display)
    r.Kind = 0;
  DisplayCount = 0;
  if (Dul_KDraw) {
    Dul_KDraw->ClearDrawLists();
    Dul_KDraw->ClearWallGrid();
  }
}

void TDul_KBuildingNPC::PlaceObject(uint8_t kind, uint8_t x, uint8_t y) {
  if (!Dul_KDraw)
    return;
  Dul_KDraw->SelectObjectKind(kind);
  Dul_KDraw->AddFloorPiece(x, y);
}

// Takes the lowest free slot and returns its number, or -1 when the table is full. The floor table
// keeps the given footprint, while Display gets the same slot with the beasts widened, so one slot
// number serves both.
int32_t TDul_KBuildingNPC::AddFloorRecord(int32_t kind, int32_t x, int32_t y, uint8_t layer, int32_t footX,
                                          int32_t footY) {
  const int32_t floor = CurrentFloor();
  Table &records = Floors[static_cast<std::size_t>(floor)];
  for (int32_t slot = 0; slot < kRecords; ++slot) {
    TFurnitureRec &r = records[static_cast<std::size_t>(slot)];
    if (r.Kind != 0)
      continue;
    r = HqRecord(kind, x, y, layer, footX, footY);
    // The beasts stand wider on the map than their catalogue footprint.
    TFurnitureRec shown = r;
    if (kind == 93 || kind == 95 || kind == 97 || kind == 161 || kind == 162) {
      shown.FootX = 3;
      shown.FootY = 2;
    } else if (kind == 96 || kind == 160) {
      shown.FootX = shown.FootY = 2;
    } else if (kind == 94) {
      shown.FootX = shown.FootY = 1;
    }
    Display[static_cast<std::size_t>(slot)] = shown;
    // This is the highest used slot plus one, not a number of pieces. With slots 0, 1 and 3 in use
    // the count is 4, and a piece that fills slot 2 leaves it at 4.
    FloorCounts[static_cast<std::size_t>(floor)] = std::max(FloorCounts[static_cast<std::size_t>(floor)], slot + 1);
    DisplayCount = std::max(DisplayCount, slot + 1);
    return slot;
  }
  return -1;
}

// Unlike the floor counts, WorkingCount is the number of pieces, so each success adds one even
// when a gap is filled. When no slot below kWorkingLimit is free the user gets a note and the
// result is -1.
int32_t TDul_KBuildingNPC::AddWorkingRecord(int32_t kind, int32_t x, int32_t y, uint8_t layer, int32_t footX,
                                            int32_t footY) {
  for (int32_t slot = 0; slot < kWorkingLimit; ++slot) {
    TFurnitureRec &r = Working[static_cast<std::size_t>(slot)];
    if (r.Kind != 0)
      continue;
    r = HqRecord(kind, x, y, layer, footX, footY);
    ++WorkingCount;
    return slot;
  }
  SystemNote("布置物不能超过1400个物品");
  return -1;
}

void TDul_KBuildingNPC::RemoveWorkingRecord(int32_t slot) {
  if (slot < 0 || slot >= kRecords)
    return;
  TFurnitureRec &r = Working[static_cast<std::size_t>(slot)];
  if (r.Kind == 0)
    return;
  // The store is told before the kind is cleared, since the kind names what goes back. An already
  // empty slot has returned above, so nothing is given back twice.
  if (Dul_ZoneWorkForm)
    Dul_ZoneWorkForm->ReturnToStore(r.Kind);
  r.Kind = 0;
  --WorkingCount;
}

const THolyBeast *TDul_KBuildingNPC::GuardianBeastRecord(int32_t kind) {
  // The position in this list is the index into StageHolyBeasts. 97 stands before 96, the same
  // order in which AddFixedStructures gives the beasts to scenes 9604 and 9605; sorting the list
  // would pair kinds with the wrong records.
  static constexpr std::array<int32_t, 8> kOrder = {93, 94, 95, 97, 96, 160, 161, 162};
  for (std::size_t i = 0; i < kOrder.size(); ++i)
    if (kOrder[i] == kind)
      return &StageHolyBeasts[i];
  return nullptr;
}

// A slot out of range reads as empty here, whereas ShownRecord throws for it.
int32_t TDul_KBuildingNPC::KindAtSlot(int32_t slot) const {
  if (slot < 0 || slot >= kRecords)
    return 0;
  return Floors[static_cast<std::size_t>(CurrentFloor())][static_cast<std::size_t>(slot)].Kind;
}

// Reads the floor's table and not Display, so a beast placed by AddFloorRecord has the footprint
// it was given, not the widened one. A negative slot becomes a huge index in the cast and makes
// `at` throw as well.
const TFurnitureRec &TDul_KBuildingNPC::ShownRecord(int32_t slot) const {
  return Floors[static_cast<std::size_t>(CurrentFloor())].at(static_cast<std::size_t>(slot));
}

void TDul_KBuildingNPC::LoadFloorIntoLayer() {
  if (!Dul_KDraw)
    return;
  TDul_KDraw &layer = *Dul_KDraw;
  layer.ClearWallGrid();
  layer.ClearDrawLists();
  layer.Fill(0xFF);
  const int32_t floor = CurrentFloor();
  // The records are placed again in their own slots.
  const Table records = Floors[static_cast<std::size_t>(floor)];
  int32_t count = FloorCounts[static_cast<std::size_t>(floor)];
  FloorCounts.fill(0);
  for (TFurnitureRec &r : Display)
    r.Kind = 0;
  DisplayCount = 0;
  int32_t placed = 0;
  for (int32_t slot = 0; slot < kRecords; ++slot) {
    const TFurnitureRec &r = records[static_cast<std::size_t>(slot)];
    if (r.Kind == 0)
      continue;
    layer.SelectObjectKind(r.Kind);
    Display[static_cast<std::size_t>(slot)] = r;
    if (IsGuardianBeast(r.Kind)) {
      TFurnitureRec &shown = Display[static_cast<std::size_t>(slot)];
      // The same sizes as in AddFloorRecord: 1 by 1 for kind 94, 2 by 2 for 96 and 160, 3 by 2 for
      // the other beasts. A change to one place has to be made in the other.
      shown.FootX = r.Kind == 94 ? 1 : r.Kind == 96 || r.Kind == 160 ? 2 : 3;
      shown.FootY = r.Kind == 94 ? 1 : 2;
    }
    // The slot goes along with the cell, which ties the drawn parts to their record.
    layer.AddKindParts(r.X, r.Y, slot);
    DisplayCount = std::max(DisplayCount, slot + 1);
    ++placed;
  }
  // The count from before the reset is used if it is larger. With an old count of 5 and the last
  // piece in slot 2, the test below looks at slot 4, finds it empty and sees no beast.
  count = std::max(count, DisplayCount);
  FloorCounts[static_cast<std::size_t>(floor)] = DisplayCount;
  // In scenes 9601 to 9605 the beast is the last thing AddFixedStructures places. A floor that
  // ends in a beast is therefore taken to have its fixed objects already, and they are not added a
  // second time.
  const bool beastLast = count > 0 && IsGuardianBeast(records[static_cast<std::size_t>(count - 1)].Kind);
  if (placed == 0 || !beastLast)
    AddFixedStructures();
  // Comes last so that the grid covers the fixed objects too.
  layer.RebuildWalkGrid();
}

// Draws the working table again with each piece in its own slot and recounts the pieces on the
// way. The records are not changed, and the grid rebuilt at the end is the editing one, not the
// walking one.
void TDul_KBuildingNPC::LoadWorkingIntoLayer() {
  if (!Dul_KDraw)
    return;
  TDul_KDraw &layer = *Dul_KDraw;
  layer.ClearWallGrid();
  layer.ClearDrawLists();
  WorkingCount = 0;
  for (int32_t slot = 0; slot < kRecords; ++slot) {
    const TFurnitureRec &r = Working[static_cast<std::size_t>(slot)];
    if (r.Kind == 0)
      continue;
    layer.SelectObjectKind(r.Kind);
    layer.AddKindParts(r.X, r.Y, slot);
    ++WorkingCount;
  }
  layer.RebuildEditGrid();
}

// Starts an edit from the current floor: the working table is emptied completely and the floor's
// pieces are then placed one by one in slot order. Without a layer it stays empty.
void TDul_KBuildingNPC::StageCurrentFloor() {
  for (TFurnitureRec &r : Working)
    r = TFurnitureRec{};
  WorkingCount = 0;
  if (!Dul_KDraw)
    return;
  Dul_KDraw->ClearWallGrid();
  Dul_KDraw->ClearDrawLists();
  const Table floor = CurrentTable();
  for (int32_t slot = 0; slot < kRecords; ++slot) {
    const TFurnitureRec &r = floor[static_cast<std::size_t>(slot)];
    // The slot is not passed on, so a piece need not have the same number in Working as on the
    // floor.
    if (r.Kind != 0)
      PlaceStagedPiece(r.Kind, r.X, r.Y);
  }
  Dul_KDraw->RebuildEditGrid();
}

void TDul_KBuildingNPC::PlaceStagedPiece(int32_t kind, int32_t x, int32_t y) {
  if (!Dul_KDraw)
    return;
  Dul_KDraw->SelectObjectKind(kind);
  Dul_KDraw->AddWorkingPiece(x, y);
}

void TDul_KBuildingNPC::TakeSnapshot() {
  Snapshot = Working;
  SnapshotCount = WorkingCount;
  SnapshotOwned.clear();
  if (!Dul_KDraw)
    return;
  // The owned counts of the three lists are stored one after another. RestoreSnapshot walks the
  // lists in this same order, so the two must be changed together.
  for (const TDulKindEntry &e : Dul_KDraw->Courtyard)
    SnapshotOwned.push_back(e.Owned);
  for (const TDulKindEntry &e : Dul_KDraw->Hall)
    SnapshotOwned.push_back(e.Owned);
  for (const TDulKindEntry &e : Dul_KDraw->Altar)
    SnapshotOwned.push_back(e.Owned);
}

// Swaps instead of copying, so a second call brings back what the first one undid. If an owned
// count was 3 at the snapshot and is 2 now, the first call makes it 3 and the next one 2 again.
void TDul_KBuildingNPC::RestoreSnapshot() {
  std::swap(Working, Snapshot);
  std::swap(WorkingCount, SnapshotCount);
  if (!Dul_KDraw || SnapshotOwned.empty())
    return;
  // The owned counts go with the tables, so that an undone placement gives
  // its object back to the list.
  std::size_t i = 0;
  for (auto *list : {Dul_KDraw->Courtyard.data(), Dul_KDraw->Hall.data(), Dul_KDraw->Altar.data()}) {
    const std::size_t n = list == Dul_KDraw->Courtyard.data() ? Dul_KDraw->Courtyard.size()
                          : list == Dul_KDraw->Hall.data()    ? Dul_KDraw->Hall.size()
                                                              : Dul_KDraw->Altar.size();
    // `i` runs on through all three lists while `k` starts anew in each. The second bound stops
    // the walk if the lists have grown since the snapshot.
    for (std::size_t k = 0; k < n && i < SnapshotOwned.size(); ++k, ++i)
      std::swap(list[k].Owned, SnapshotOwned[i]);
  }
}

void TDul_KBuildingNPC::SetObjectState(int32_t slot, uint8_t state) {
  if (slot < 0 || slot >= kRecords)
    throw ERangeError("building object " + std::to_string(slot));
  // Written to both tables: Display is what is shown now, and LoadFloorIntoLayer fills Display
  // again from the floor's table, which would otherwise lose the state.
  Display[static_cast<std::size_t>(slot)].State = state;
  Floors[static_cast<std::size_t>(CurrentFloor())][static_cast<std::size_t>(slot)].State = state;
}

// Only Display and its count change here; the layer is not redrawn and CurrentFloor is not
// affected.
void TDul_KBuildingNPC::LoadFloor(int32_t floor) {
  if (floor < 0 || floor >= kFloors)
    throw ERangeError("headquarters floor " + std::to_string(floor));
  Display = Floors[static_cast<std::size_t>(floor)];
  DisplayCount = FloorCounts[static_cast<std::size_t>(floor)];
}

// Scenes 96xx take the even floors and 97xx the odd ones: 9603 is floor 6, 9703 floor 7. While a
// battle exists it alone decides, so the own character's scene is not looked at, and a battle of
// another kind gives floor 0.
int32_t TDul_KBuildingNPC::CurrentFloor() {
  int32_t floor = 0;
  if (RO_Fight) {
    const TRO_Fight &f = *RO_Fight;
    const int32_t map = f.BattleMap;
    if (f.WarKind == 11 || f.WarKind == 13 || f.WarKind == 15 || (f.WarKind == 12 && map >= 9601 && map <= 9603))
      floor = 2 * (map % 100);
  } else if (const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr) {
    if (own->Scene / 100 == 96)
      floor = 2 * (own->Scene % 100);
    else if (own->Scene / 100 == 97)
      floor = 2 * (own->Scene % 100) + 1;
  }
  // Floor numbers stay below 28; a scene beyond that shows floor 0.
  return floor >= 0 && floor < kFloors ? floor : 0;
}

// Kinds 93 to 97 and 160 to 162 have codes of their own: kind 95 gives 44003 + 2 = 44005.
// Elsewhere many kinds share a code, so a kind cannot be found back from it. Kinds in the gaps,
// such as 9 to 11, give 0.
uint16_t TDul_KBuildingNPC::ItemCodeOfKind(int32_t kind) {
  struct Span {
    int32_t first, last;
    uint16_t code;
    bool counting; // the code rises with the kind
  };
  static constexpr Span kSpans[] = {
      {1, 1, 45001, false},     {2, 2, 45002, false},     {3, 3, 45004, false},     {4, 5, 45005, false},
      {6, 8, 45012, false},     {12, 12, 45006, false},   {13, 13, 45007, false},   {14, 25, 45008, false},
      {26, 28, 45009, false},   {29, 30, 45005, false},   {31, 32, 45006, false},   {33, 34, 45003, false},
      {35, 35, 45004, false},   {36, 37, 45015, false},   {38, 39, 45012, false},   {40, 41, 45016, false},
      {42, 43, 45010, false},   {44, 45, 45011, false},   {46, 49, 45005, false},   {50, 58, 45012, false},
      {59, 62, 45013, false},   {63, 64, 45014, false},   {65, 65, 45015, false},   {66, 66, 45016, false},
      {67, 67, 45015, false},   {68, 71, 45016, false},   {72, 72, 45017, false},   {73, 74, 45018, false},
      {75, 76, 45019, false},   {77, 78, 45020, false},   {79, 79, 46001, false},   {80, 80, 45017, false},
      {85, 85, 46002, false},   {87, 87, 46003, false},   {91, 91, 45012, false},   {92, 92, 45015, false},
      {93, 97, 44003, true},    {98, 98, 45028, false},   {99, 99, 45029, false},   {100, 100, 45025, false},
      {101, 101, 45026, false}, {102, 102, 45027, false}, {103, 103, 45023, false}, {104, 104, 45024, false},
      {155, 155, 45028, false}, {156, 156, 45029, false}, {160, 162, 41391, true},
  };
  for (const Span &s : kSpans)
    if (kind >= s.first && kind <= s.last)
      return static_cast<uint16_t>(s.counting ? s.code + (kind - s.first) : s.code);
  return 0;
}

int32_t TDul_KBuildingNPC::HeightOfKind(int32_t kind) {
  switch (kind) {
  case 1:
  case 2:
    return 6;
  case 12:
    return 9;
  case 13:
    return 12;
  case 36:
  case 37:
  case 42:
  case 43:
    return 5;
  case 75:
  case 76:
    return 11;
  case 77:
  case 78:
    return 15;
  case 93:
  case 95:
  case 97:
  case 161:
  case 162:
    return 7;
  case 94:
  case 96:
  case 160:
    return 8;
  default:
    return kind >= 79 && kind <= 86 ? 1 : 0;
  }
}

// Adds what belongs to a scene whatever its layout is: first the banners, then the beast, then the
// buildings. LoadFloorIntoLayer relies on the beast coming last in scenes 9601 to 9605.
void TDul_KBuildingNPC::AddFixedStructures() {
  if (!Dul_KDraw)
    return;
  TDul_KDraw &layer = *Dul_KDraw;
  const bool siege = TDul_KDraw::InSiegeBattle();
  const int32_t floor = CurrentFloor();
  // In a siege the scene comes from the battle's map and no banners are placed.
  const int32_t scene = siege && RO_Fight ? RO_Fight->BattleMap : TDul_KDraw::CurrentScene();
  if (!siege && floor % 2 == 0) {
    // A column of banners, every five cells.
    int32_t x = 0, y0 = 0, y1 = -1;
    if (floor <= 11)
      x = 90, y0 = 45, y1 = 80;
    else if (floor == 12)
      x = 148, y0 = 87, y1 = 122;
    else if (floor == 14)
      x = 152, y0 = 96, y1 = 116;
    else if (floor == 16 || floor == 24)
      x = 150, y0 = 92, y1 = 122;
    else if (floor == 18 || floor == 26)
      x = 151, y0 = 93, y1 = 113;
    else if (floor == 20 || floor == 22)
      x = 146, y0 = 96, y1 = 116;
    for (int32_t y = y0; y <= y1; y += 5)
      HqPlaceFixed(layer, 42, x, y);
  }
  static constexpr HqFixed k9606[] = {{126, 81, 100}, {93, 83, 102},  {122, 110, 123},
                                      {123, 89, 120}, {124, 78, 106}, {125, 77, 98}};
  static constexpr HqFixed k9607[] = {{127, 82, 101},  {153, 83, 104},  {94, 83, 101}, {128, 146, 121},
                                      {129, 128, 122}, {130, 107, 121}, {131, 86, 121}};
  static constexpr HqFixed k9608[] = {{133, 117, 125}, {134, 104, 128}, {135, 95, 128}, {136, 84, 123}};
  static constexpr HqFixed k9609[] = {{137, 143, 118}, {138, 130, 117}, {139, 111, 117},
                                      {140, 92, 117},  {141, 86, 107},  {142, 86, 97}};
  static constexpr HqFixed k9610[] = {{144, 150, 118}, {145, 140, 118}, {147, 129, 117}, {148, 99, 118}, {149, 92, 117},
                                      {150, 76, 118},  {151, 88, 100},  {152, 114, 119}, {154, 84, 108}};
  // Each courtyard stands its beast; each altar hall its beast (kind 0:
  // none) and then its buildings, which the twin halls of a level share.
  static constexpr struct {
    int32_t scene;
    HqFixed beast;
    std::span<const HqFixed> buildings;
  } kScenes[] = {{9601, {93, 32, 64}, {}},
                 {9602, {94, 32, 64}, {}},
                 {9603, {95, 32, 64}, {}},
                 {9604, {97, 32, 64}, {}},
                 {9605, {96, 32, 64}, {}},
                 {9606, {}, k9606},
                 {9607, {}, k9607},
                 {9608, {95, 88, 106}, k9608},
                 {9612, {161, 88, 106}, k9608},
                 {9609, {97, 83, 101}, k9609},
                 {9613, {162, 83, 101}, k9609},
                 {9610, {96, 83, 101}, k9610},
                 {9611, {160, 83, 101}, k9610}};
  // Each scene appears once in the table, so at most one entry matches. A scene without an entry,
  // such as 9614, gets no beast and no buildings.
  for (const auto &fixed : kScenes) {
    if (fixed.scene != scene)
      continue;
    if (fixed.beast.kind != 0)
      HqPlaceFixed(layer, fixed.beast.kind, fixed.beast.x, fixed.beast.y);
    for (const HqFixed &f : fixed.buildings)
      HqPlaceFixed(layer, f.kind, f.x, f.y);
  }
  FloorCounts[static_cast<std::size_t>(floor)] = DisplayCount;
}

// Changes nothing locally; it only sends the request. Without an own character the scene counts as
// 0, which ends in the note.
void RequestHeadquartersLayoutEdit() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  const int32_t scene = own ? own->Scene : 0;
  if (scene / 100 != 96 && scene / 100 != 97) {
    SystemNote("在总坛内才能布置");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendCategory147Command(4, scene, std::string());
}

void EnterHeadquartersScene(int32_t scene) {
  if (!Dul_KDraw)
    return;
  // The floor is set up first because the test below asks for the blocked cells of the new scene.
  // A character standing on one is moved, and PlaceAt is called only if a different cell was
  // found.
  Dul_KDraw->SetupHeadquartersFloor(scene);
  if (!zu_MapCtrl)
    return;
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (own && Dul_KDraw->IsCellBlocked(own->X, own->Y)) {
    int32_t x = own->X, y = own->Y;
    zu_MapCtrl->MoveOffBlockedDiamondCell(x, y);
    if (x != own->X || y != own->Y)
      own->PlaceAt(x, y, own->Facing);
  }
  zu_MapCtrl->SetMapSize(Dul_KDraw->gx, Dul_KDraw->gy);
}

// Each entry is kind, x, y. The floor is cleared before placing so that no old piece stays, and
// the walk grid is rebuilt once at the end, when the fixed objects stand as well.
void ApplyHeadquartersLayout(const std::vector<std::array<uint8_t, 3>> &objects) {
  TDul_KBuildingNPC &b = GetKBuildingNPC();
  b.ClearCurrentFloor();
  for (const auto &o : objects)
    b.PlaceObject(o[0], o[1], o[2]);
  b.AddFixedStructures();
  if (Dul_KDraw)
    Dul_KDraw->RebuildWalkGrid();
}

} // namespace zu
