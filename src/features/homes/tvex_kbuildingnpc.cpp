/*
 * Keeps the furniture of a house's floors as fixed tables of slots in which kind 0 means free, and
 * reacts to clicks on the pieces. Table 0 mirrors the floor in use, whose own table is picked by
 * scene. Entering a house copies the floor, clears it and places each piece again through
 * VEX_KDraw, then marks the clickable modules and rebuilds the walking grid. Layout editing works
 * on a separate table with one snapshot for undo, and CommitStagedLayout writes it back to the
 * floor. Much of the code relies on VEX_KDraw's selected kind, draw lists and stall counters,
 * which are shared state.
 */
#include "features/homes/tvex_kbuildingnpc.h"

#include <algorithm>

#include "base/error_log.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tmox_houselists.h"
#include "features/trade/tqi_playertradehandle.h"
#include "features/trade/tvex_homeworkform.h"
#include "features/trade/tvex_kdraw.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "res/zu_graph.h"
#include "scene/tdul_objarray.h"
#include "scene/zu_scene.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TVEX_KBuildingNPC> VEX_KBuildingNPC;

namespace {

// Holds for kinds first to last, both included. The shifts are subtracted from the piece's map
// point, so a positive pair moves the label left and up, and the -10 of kind 10 moves it right.
struct HomeLabelShift {
  uint8_t first, last;
  int16_t dx, dy;
};

// Not sorted by kind, so it is searched from the start; the ranges do not overlap and together
// cover kinds 1 to 77.
constexpr HomeLabelShift kHomeLabelShifts[] = {
    {1, 1, 80, 100},    {3, 3, 80, 100},    {2, 2, 0, 100},    {4, 4, 0, 100},     {5, 5, 60, 80},
    {7, 7, 60, 80},     {6, 6, 10, 80},     {8, 8, 10, 80},    {9, 9, 70, 110},    {11, 11, 70, 110},
    {10, 10, -10, 110}, {12, 12, -10, 110}, {13, 13, 50, 130}, {15, 15, 50, 130},  {14, 14, -30, 130},
    {16, 16, -30, 130}, {17, 17, 20, 90},   {19, 19, 20, 90},  {18, 18, 10, 90},   {20, 20, 10, 90},
    {21, 24, 20, 110},  {25, 25, 60, 70},   {27, 27, 60, 70},  {26, 26, 0, 70},    {28, 28, 0, 70},
    {29, 29, 30, 60},   {31, 31, 30, 60},   {30, 30, 0, 70},   {32, 32, 0, 70},    {33, 33, 70, 150},
    {35, 35, 70, 150},  {34, 34, 0, 150},   {36, 36, 0, 150},  {37, 37, 60, 100},  {39, 39, 60, 100},
    {38, 38, 20, 100},  {40, 40, 20, 100},  {41, 41, 80, 120}, {43, 43, 80, 120},  {42, 42, -30, 120},
    {44, 44, -30, 120}, {45, 45, 70, 120},  {47, 47, 70, 120}, {46, 46, -30, 120}, {48, 48, -30, 120},
    {49, 49, 50, 70},   {51, 51, 50, 70},   {50, 50, 15, 65},  {52, 52, 15, 65},   {53, 53, 50, 65},
    {55, 55, 50, 65},   {54, 54, 15, 65},   {56, 56, 15, 65},  {57, 58, 30, 80},   {59, 64, 30, 70},
    {65, 65, 0, 100},   {68, 68, 0, 100},   {66, 67, 30, 100}, {69, 74, 0, 100},   {75, 75, 32, 100},
    {76, 76, 30, 110},  {77, 77, 24, 58},
};

bool HomeKindRests(int32_t kind) { return kind >= 25 && kind <= 32; }

// The record of a piece of `kind` standing on cell (x, y), on a floor or in
// the working table; `blocks` is 1 for a piece that blocks walking.
TFurnitureRec HomeRecord(int32_t kind, int32_t x, int32_t y, uint8_t blocks, int32_t extentX, int32_t extentY) {
  return {.Kind = static_cast<uint16_t>(kind),
          .X = static_cast<uint16_t>(x),
          .Y = static_cast<uint16_t>(y),
          .Layer = blocks,
          .FootX = extentX,
          .FootY = extentY};
}

} // namespace

// ---- TVEX_NPCModule ----

bool TVEX_NPCModule::LabelOffset(int32_t kind, int32_t &dx, int32_t &dy) {
  for (const HomeLabelShift &s : kHomeLabelShifts)
    if (kind >= s.first && kind <= s.last) {
      dx = s.dx;
      dy = s.dy;
      return true;
    }
  // Both outputs are set even when no range matches, so the caller never reads old values.
  dx = dy = 0;
  return false;
}

// Chooses the action by the kind of the piece in this module's slot. Several kinds act differently
// for the keeper and for a visitor, and kinds 33 to 76 do nothing.
void TVEX_NPCModule::Click() {
  if (!VEX_KBuildingNPC || !zu_Role)
    return;
  const int32_t own = zu_Role->RoleId;
  // Roles 71 to 400 can never use furniture; roles above 1900 cannot while the trade handle
  // exists.
  if ((own >= 71 && own <= 400) || (QI_PlayerTradeHandle && own > 1900))
    return;
  const int32_t kind = VEX_KBuildingNPC->Record(SlotNumber).Kind;
  Tzu_MsgSender *ms = zu_MsgSender.get();
  const bool keeper = mox_homeHandle && mox_homeHandle->IsKeeper();
  if (kind >= 1 && kind <= 16) {
    // Slots count from 0 here but from 1 in the message, so slot 0 is sent as 1.
    if (ms)
      ms->SendFurnitureByte(5, SlotNumber + 1);
  } else if (kind >= 17 && kind <= 20) {
    if (ms)
      ms->SendHomeRest(16);
  } else if (kind >= 21 && kind <= 24) {
    if (ms)
      ms->SendHomeRest(20);
    // The request goes out for keeper and visitor alike; the input mode changes for the keeper
    // alone.
    if (keeper)
      mox_homeHandle->InputMode = 5;
  } else if (HomeKindRests(kind)) {
    // A visitor's request goes out at once, while the keeper is asked first and sends a different
    // code only on yes. The answer comes later, so the callback tests zu_MsgSender again instead
    // of using ms.
    if (!keeper) {
      if (ms)
        ms->SendHomeRest(34);
    } else if (zu_OKCancelForm) {
      zu_OKCancelForm->AskWithTag(0, "是否要休息？", [](bool yes, int32_t) {
        if (yes && zu_MsgSender)
          zu_MsgSender->SendHomeRest(35);
      });
    }
  } else if (kind == 77) {
    if (keeper)
      OpenGameBoard();
    else if (ms)
      ms->SendHomeRest(33);
  }
}

void TVEX_NPCModule::RightClick() {
  if (mox_homeHandle && mox_homeHandle->IsKeeper())
    mox_homeHandle->OpenFurnitureMenu(SlotNumber);
}

void TVEX_NPCModule::DrawLabel() {
  if (!VEX_KBuildingNPC || !VEX_KDraw || !ScenePicture || !TextRenderer)
    return;
  const TFurnitureRec &r = VEX_KBuildingNPC->Record(SlotNumber);
  int32_t X = 0, Y = 0, dx = 0, dy = 0;
  VEX_KDraw->CellToMapPoint(r.X, r.Y, X, Y);
  // A kind without a shift gets an empty text, and nothing is drawn for it.
  const std::string text = LabelOffset(r.Kind, dx, dy) ? TVEX_KDraw::GroupName(TVEX_KDraw::GroupOfKind(r.Kind)) : "";
  const int32_t vx = zu_MapCtrl ? zu_MapCtrl->ViewX : VEX_KDraw->ViewX;
  const int32_t vy = zu_MapCtrl ? zu_MapCtrl->ViewY : VEX_KDraw->ViewY;
  // Map point, minus shift, minus view: kind 1 at map point (500, 400) with the view at (300, 200)
  // is labelled at 500 - 80 - 300 = 120 and 400 - 100 - 200 = 100.
  if (!text.empty())
    TextRenderer->DrawTextToPicture(X - dx - vx, Y - dy - vy, 0, 0xFFE0, 0, 200, 0, text, *ScenePicture, true);
}

// ---- TVEX_KBuildingNPC ----

TVEX_KBuildingNPC::TVEX_KBuildingNPC() {
  // One module for each slot, made once and kept; a module's index is its slot number, which is
  // how it finds its record later.
  for (int32_t s = 0; s < kSlots; ++s)
    Modules[static_cast<std::size_t>(s)] = std::make_unique<TVEX_NPCModule>(static_cast<uint16_t>(s));
}

// A scene without a table selects table 0 and returns false, and the callers that enter or lay out
// a house stop there.
bool TVEX_KBuildingNPC::SelectTableOfScene(int32_t scene) {
  const int32_t t = TVEX_KDraw::TableOfScene(scene);
  if (t < 0) {
    LogError("house scene " + std::to_string(scene) + " has no furniture table");
    CurrentTable = 0;
    return false;
  }
  CurrentTable = t;
  return true;
}

// Uses the lowest free slot: with 0, 1 and 3 taken the piece goes to 2. A full table returns -1
// and changes nothing.
int32_t TVEX_KBuildingNPC::AddFloorRecord(int32_t kind, int32_t x, int32_t y, uint8_t blocks, int32_t extentX,
                                          int32_t extentY) {
  Table &t = Current();
  for (int32_t s = 0; s < kSlots; ++s) {
    TFurnitureRec &r = t[static_cast<std::size_t>(s)];
    if (r.Kind != 0)
      continue;
    r = HomeRecord(kind, x, y, blocks, extentX, extentY);
    // The copy goes to the same slot of table 0, so a slot number means the same piece in both
    // tables.
    Tables[0][static_cast<std::size_t>(s)] = r;
    ++Counts[static_cast<std::size_t>(CurrentTable)];
    // With table 0 itself selected the line above has already counted the piece, and a second step
    // would count it twice.
    if (CurrentTable != 0)
      ++Counts[0];
    return s;
  }
  return -1;
}

void TVEX_KBuildingNPC::PlaceFurniture(uint8_t kind, uint8_t x, uint8_t y) {
  if (!VEX_KDraw)
    return;
  // The draw layer places whatever kind is selected, so the kind is chosen first, and chosen again
  // only when it differs.
  if (VEX_KDraw->CurrentKind != kind)
    VEX_KDraw->SelectFurnitureKind(kind);
  VEX_KDraw->AddFloorPiece(x, y);
}

// Empties both the selected table and its mirror in table 0, along with the drawn picture. Whoever
// wants the pieces back has to call SaveFloorCopy first.
void TVEX_KBuildingNPC::ClearCurrentFloor() {
  if (VEX_KDraw) {
    VEX_KDraw->ClearDrawLists();
    VEX_KDraw->Fill(0);
  }
  Current().fill(TFurnitureRec{});
  Tables[0].fill(TFurnitureRec{});
  Counts[static_cast<std::size_t>(CurrentTable)] = 0;
  Counts[0] = 0;
}

// Keeps kind and cell alone, packed without gaps, so a piece may land in another slot when it is
// placed again.
void TVEX_KBuildingNPC::SaveFloorCopy() {
  FloorCopyCount = 0;
  for (const TFurnitureRec &r : Current())
    if (r.Kind != 0)
      FloorCopy[static_cast<std::size_t>(FloorCopyCount++)] = {r.Kind, r.X, r.Y};
}

void TVEX_KBuildingNPC::MarkActiveModules() {
  for (int32_t s = 0; s < kSlots; ++s) {
    const uint16_t k = Current()[static_cast<std::size_t>(s)].Kind;
    // Kinds 69 to 74 are left inactive though they fill a slot, as are empty slots.
    Modules[static_cast<std::size_t>(s)]->Active = k != 0 && (k < 69 || k > 74) ? 1 : 0;
  }
}

void TVEX_KBuildingNPC::StoreFloorCount() { Counts[static_cast<std::size_t>(CurrentTable)] = Counts[0]; }

// Rebuilds the draw lists from the stored records without changing them, and recounts both tables
// on the way.
void TVEX_KBuildingNPC::LoadFloorIntoLayer() {
  if (!VEX_KDraw)
    return;
  VEX_KDraw->ClearDrawLists();
  int32_t count = 0;
  const Table &t = Current();
  for (int32_t s = 0; s < kSlots; ++s) {
    const TFurnitureRec &r = t[static_cast<std::size_t>(s)];
    if (r.Kind == 0)
      continue;
    if (VEX_KDraw->CurrentKind != r.Kind)
      VEX_KDraw->SelectFurnitureKind(r.Kind);
    // The slot number goes along with the parts, tying what is drawn to its record.
    VEX_KDraw->AddKindParts(r.X, r.Y, s);
    ++count;
  }
  Counts[static_cast<std::size_t>(CurrentTable)] = count;
  Counts[0] = count;
  // Comes last, when all the parts are in the layer.
  VEX_KDraw->RebuildWalkGrid();
}

// ---- layout editing ----

void TVEX_KBuildingNPC::CountPlacedPieces() {
  if (!VEX_KDraw)
    return;
  for (TFurnitureKindGroup &g : VEX_KDraw->Groups)
    g.InStore = 0;
  for (const TFurnitureRec &r : Current()) {
    const int32_t g = TVEX_KDraw::GroupOfKind(r.Kind);
    if (g >= 0)
      ++VEX_KDraw->Groups[static_cast<std::size_t>(g)].InStore;
  }
}

// Starts an edit: empties the working table and places every piece of the floor again through the
// draw layer, then reloads the layer from the result.
void TVEX_KBuildingNPC::StageCurrentFloor() {
  Working.fill(TFurnitureRec{});
  WorkingCount = 0;
  if (VEX_KDraw)
    VEX_KDraw->BuyingStalls = VEX_KDraw->SellingStalls = 0;
  // A copy, so the loop is not disturbed by anything the placing does to the current table.
  const Table scene = Current();
  for (const TFurnitureRec &r : scene)
    if (r.Kind != 0)
      PlaceStagedPiece(r.Kind, r.X, r.Y);
  LoadWorkingIntoLayer();
}

void TVEX_KBuildingNPC::PlaceStagedPiece(int32_t kind, int32_t x, int32_t y) {
  if (!VEX_KDraw)
    return;
  if (VEX_KDraw->CurrentKind != kind)
    VEX_KDraw->SelectFurnitureKind(static_cast<uint16_t>(kind));
  VEX_KDraw->PlaceCurrentKindAt(x, y);
}

// There is one snapshot, and taking it again overwrites the last. It has to be taken before the
// change that is to be undone.
void TVEX_KBuildingNPC::TakeSnapshot() {
  Snapshot = Working;
  SnapshotCount = WorkingCount;
  if (VEX_KDraw) {
    for (std::size_t g = 0; g < SnapshotStore.size(); ++g)
      SnapshotStore[g] = VEX_KDraw->Groups[g].InStore;
    SnapshotBuying = VEX_KDraw->BuyingStalls;
    SnapshotSelling = VEX_KDraw->SellingStalls;
  }
}

// Swaps instead of copying, so a second call redoes what the first undid: counts of 5 working and
// 4 saved become 4 and 5, then 5 and 4 again. The draw lists are not touched here;
// LoadWorkingIntoLayer rebuilds them from the working table.
void TVEX_KBuildingNPC::RestoreSnapshot() {
  // The store counts and stall counters go with the tables, so that an
  // undone placement gives its piece back and a redone one takes it again.
  std::swap(Working, Snapshot);
  std::swap(WorkingCount, SnapshotCount);
  if (VEX_KDraw) {
    for (std::size_t g = 0; g < SnapshotStore.size(); ++g)
      std::swap(SnapshotStore[g], VEX_KDraw->Groups[g].InStore);
    std::swap(SnapshotBuying, VEX_KDraw->BuyingStalls);
    std::swap(SnapshotSelling, VEX_KDraw->SellingStalls);
  }
}

// Writes the working table over the current floor, slot for slot. Kind and cell are carried over,
// while the other fields keep their defaults. Table 0 and its count are not written unless it is
// the selected table.
void TVEX_KBuildingNPC::CommitStagedLayout() {
  Table &t = Current();
  t.fill(TFurnitureRec{});
  int32_t count = 0;
  for (int32_t s = 0; s < kSlots; ++s) {
    const TFurnitureRec &w = Working[static_cast<std::size_t>(s)];
    if (w.Kind == 0)
      continue;
    TFurnitureRec &r = t[static_cast<std::size_t>(s)];
    r.Kind = w.Kind;
    r.X = w.X;
    r.Y = w.Y;
    ++count;
  }
  Counts[static_cast<std::size_t>(CurrentTable)] = count;
}

int32_t TVEX_KBuildingNPC::AddWorkingRecord(int32_t kind, int32_t x, int32_t y, int32_t extentX, int32_t extentY) {
  for (int32_t s = 0; s < kSlots; ++s) {
    TFurnitureRec &r = Working[static_cast<std::size_t>(s)];
    if (r.Kind != 0)
      continue;
    r = HomeRecord(kind, x, y, TVEX_KDraw::KindBlocksWalking(kind) ? 1 : 0, extentX, extentY);
    ++WorkingCount;
    return s;
  }
  return -1;
}

// Frees the slot without moving the others, so slot numbers held elsewhere stay valid. A bad or
// already empty slot is ignored, which keeps WorkingCount from dropping twice.
void TVEX_KBuildingNPC::RemoveWorkingRecord(int32_t slot) {
  if (slot < 0 || slot >= kSlots)
    return;
  TFurnitureRec &r = Working[static_cast<std::size_t>(slot)];
  if (r.Kind == 0)
    return;
  if (VEX_KDraw) {
    // Kinds 17 to 20 count as buying stalls and 21 to 24 as selling stalls; the test above 0 keeps
    // the counters from going negative.
    if (r.Kind >= 17 && r.Kind <= 20 && VEX_KDraw->BuyingStalls > 0)
      --VEX_KDraw->BuyingStalls;
    else if (r.Kind >= 21 && r.Kind <= 24 && VEX_KDraw->SellingStalls > 0)
      --VEX_KDraw->SellingStalls;
  }
  if (VEX_HomeWorkForm) {
    // Needs the kind, so it has to run before the kind is set to 0 below.
    VEX_HomeWorkForm->ReturnToStore(r.Kind);
    VEX_HomeWorkForm->Refresh();
  }
  r.Kind = 0;
  --WorkingCount;
}

// The working table's counterpart of LoadFloorIntoLayer: it also wipes the layer with Fill(0), and
// ends with the editing grid instead of the walking grid.
void TVEX_KBuildingNPC::LoadWorkingIntoLayer() {
  if (!VEX_KDraw)
    return;
  VEX_KDraw->ClearDrawLists();
  VEX_KDraw->Fill(0);
  WorkingCount = 0;
  for (int32_t s = 0; s < kSlots; ++s) {
    const TFurnitureRec &r = Working[static_cast<std::size_t>(s)];
    if (r.Kind == 0)
      continue;
    if (VEX_KDraw->CurrentKind != r.Kind)
      VEX_KDraw->SelectFurnitureKind(r.Kind);
    VEX_KDraw->AddKindParts(r.X, r.Y, s);
    ++WorkingCount;
  }
  VEX_KDraw->RebuildEditGrid();
}

// ---- entering a house and its layout ----

namespace {

// Uses both globals without a test, so the caller must have checked them. The count is copied from
// table 0 after the floor is set up, and the grid is rebuilt last.
void HouseFloorFinish(int32_t scene, uint8_t houseType) {
  TVEX_KDraw &k = *VEX_KDraw;
  k.SetupHouseFloor(scene);
  VEX_KBuildingNPC->StoreFloorCount();
  k.Style = houseType >= 1 && houseType <= 20 ? TVEX_KDraw::StyleOfType(houseType, 0) : 0;
  k.RebuildWalkGrid();
}

} // namespace

// An even scene takes one set for its group of types, and an odd one depends on the style. Type 3
// gives 23002 in an even scene; in an odd one it gives 23004 for style 4, 23001 for style 1 and 0
// for any other. Types outside 1 to 20 give 0, which loads nothing.
int32_t HouseTriggerSet(int32_t scene, uint8_t houseType) {
  const uint8_t style = houseType >= 1 && houseType <= 20 ? TVEX_KDraw::StyleOfType(houseType, 0) : 0;
  const bool odd = scene % 2 != 0;
  const auto pick = [odd](int32_t even, int32_t big, uint8_t bigStyle, int32_t small, uint8_t smallStyle, uint8_t s) {
    return !odd ? even : s == bigStyle ? big : s == smallStyle ? small : 0;
  };
  if (houseType >= 1 && houseType <= 6)
    return pick(23002, 23004, 4, 23001, 1, style);
  if (houseType >= 7 && houseType <= 11)
    return pick(23038, 23006, 4, 23037, 1, style);
  if (houseType >= 12 && houseType <= 16)
    return pick(24002, 24003, 7, 24001, 5, style);
  if (houseType >= 17 && houseType <= 20)
    return pick(24026, 24007, 7, 24025, 5, style);
  return 0;
}

void EnterHouseScene(int32_t scene) {
  // The house's trigger objects come first, by its plot type and floor.
  const int32_t triggers = HouseTriggerSet(scene, mox_homeHandle ? mox_homeHandle->CurrentType : 0);
  if (Dul_objArray && triggers != 0)
    Dul_objArray->LoadMap(triggers);
  if (!VEX_KDraw || !VEX_KBuildingNPC)
    return;
  TVEX_KBuildingNPC &b = *VEX_KBuildingNPC;
  if (!b.SelectTableOfScene(scene))
    return;
  // The order matters: clearing first would leave nothing to copy, and placing without clearing
  // would add each piece a second time.
  b.SaveFloorCopy();
  b.ClearCurrentFloor();
  for (int32_t i = 0; i < b.FloorCopyCount; ++i) {
    const auto &p = b.FloorCopy[static_cast<std::size_t>(i)];
    b.PlaceFurniture(static_cast<uint8_t>(p.Kind), static_cast<uint8_t>(p.X), static_cast<uint8_t>(p.Y));
  }
  b.MarkActiveModules();
  HouseFloorFinish(scene, mox_homeHandle ? mox_homeHandle->CurrentType : 0);
  if (!zu_MapCtrl)
    return;
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  // Needs the walking grid that HouseFloorFinish has just rebuilt. If a piece now stands on the
  // player's cell, the player is moved, and PlaceAt is skipped when the cell comes back unchanged.
  if (own && VEX_KDraw->IsCellBlocked(own->X, own->Y)) {
    int32_t x = own->X, y = own->Y;
    zu_MapCtrl->MoveOffBlockedDiamondCell(x, y);
    if (x != own->X || y != own->Y)
      own->PlaceAt(x, y, own->Facing);
  }
  zu_MapCtrl->SetMapSize(VEX_KDraw->gx, VEX_KDraw->gy);
}

void ApplyHouseLayout(uint8_t houseType, uint8_t instalments, const std::vector<std::array<uint8_t, 3>> &pieces) {
  // Type and instalments are kept even when the furniture objects do not exist and the rest is
  // skipped.
  if (mox_homeHandle) {
    mox_homeHandle->CurrentType = houseType;
    mox_homeHandle->InstalmentsLeft = instalments;
  }
  if (!VEX_KDraw || !VEX_KBuildingNPC)
    return;
  const int32_t scene = TVEX_KDraw::CurrentScene();
  TVEX_KBuildingNPC &b = *VEX_KBuildingNPC;
  if (!b.SelectTableOfScene(scene))
    return;
  b.ClearCurrentFloor();
  // Each piece is kind, x and y. They replace the floor whole, so no copy of the old one is saved,
  // and an empty list leaves no placed pieces from it.
  for (const auto &p : pieces)
    b.PlaceFurniture(p[0], p[1], p[2]);
  b.MarkActiveModules();
  HouseFloorFinish(scene, houseType);
}

} // namespace zu
