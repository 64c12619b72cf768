// Layout editing of the headquarters building layer: placing within the
// scene's rules and the kinds' limits, deleting and moving objects of the
// working table, undo, the finished layout (147/5), the edge and key
// scrolling and the window manager's presses.
#include "features/trade/tdul_kdraw.h"

#include <algorithm>

#include "features/trade/layout_scroll.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_zoneworkform.h"
#include "hud/chat/tzu_noteform.h"
#include "net/requests/zu_msgsender.h"

namespace zu {

namespace {

// The given cell is the far corner of the footprint and all four edges are inclusive: cell 10, 20
// with a foot of 3 by 2 covers x 8 to 10 and y 19 to 20.
TCellRect HqFootprint(int32_t x, int32_t y, int32_t fx, int32_t fy) { return {x - fx + 1, y - fy + 1, x, y}; }

// Edges are inclusive, so two footprints meet when they share at least one cell; pieces lying
// directly side by side do not.
bool HqRectsMeet(const TCellRect &a, const TCellRect &b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

// The limit of an entry kind on one floor and the name its refusal gives;
// 0 for no limit.
int32_t HqLimitOf(int32_t entryKind, const char *&name) {
  switch (entryKind) {
  case 1:
    return name = "石柱", 50;
  case 77:
  case 78:
    return name = "石门", 50;
  case 100:
    return name = "箭塔", 30;
  case 101:
    return name = "火箭塔", 20;
  case 102:
    return name = "冰箭塔", 20;
  case 103:
    return name = "毒气柱", 15;
  case 104:
    return name = "喷火柱", 15;
  case 99:
    return name = "木柱", 80;
  case 98:
    return name = "石墙", 50;
  default:
    return name = "", 0;
  }
}

// Kinds 155 and 156 use up the limits of 98 and 99: 49 pieces of kind 98 and one of 155 reach the
// 50 together.
bool HqCountsFor(int32_t entryKind, int32_t kind) {
  if (kind == entryKind)
    return true;
  return (entryKind == 98 && kind == 155) || (entryKind == 99 && kind == 156);
}

} // namespace

uint8_t TDul_KDraw::EditMode() { return Dul_ZoneWorkForm ? Dul_ZoneWorkForm->State : 0; }

void TDul_KDraw::ClearHits() {
  HitList.fill(-1);
  HitCount = 0;
}

// Hits beyond the list's size are dropped. As slots are tried in rising order, the lowest ones
// stay.
void TDul_KDraw::AddHit(int32_t slot) {
  if (HitCount < kHits)
    HitList[static_cast<std::size_t>(HitCount++)] = slot;
}

// Searches the displayed table, whereas the next method searches the working table that layout
// editing changes.
void TDul_KDraw::CollectPiecesAt(int32_t x, int32_t y) {
  ClearHits();
  const TDul_KBuildingNPC &b = GetKBuildingNPC();
  for (int32_t s = 0; s < TDul_KBuildingNPC::kRecords; ++s) {
    const TFurnitureRec &r = b.Display[static_cast<std::size_t>(s)];
    if (r.Kind != 0 && HqFootprint(r.X, r.Y, r.FootX, r.FootY).Holds(x, y))
      AddHit(s);
  }
}

// Gathers the pieces that may be deleted or picked up at a cell. Kinds 72 to 74 and 80 stay where
// they are, and so does whatever IsSavablePiece leaves out of a sent layout.
void TDul_KDraw::CollectEditablePiecesAt(int32_t x, int32_t y) {
  ClearHits();
  const TDul_KBuildingNPC &b = GetKBuildingNPC();
  for (int32_t s = 0; s < TDul_KBuildingNPC::kRecords; ++s) {
    const TFurnitureRec &r = b.Working[static_cast<std::size_t>(s)];
    const int32_t k = r.Kind;
    if (k == 0 || (k >= 72 && k <= 74) || k == 80 || TDul_KBuildingNPC::IsGuardianBeast(k) || !IsSavablePiece(s))
      continue;
    if (HqFootprint(r.X, r.Y, r.FootX, r.FootY).Holds(x, y))
      AddHit(s);
  }
}

// Needs the building table to exist, which CanPlaceAt checks first. Flag 7 is compared with layer
// 0 pieces only and other flags with the remaining layers, so a layer 0 piece may share cells with
// one standing on it.
bool TDul_KDraw::OverlapsPlaced(int32_t x, int32_t y, uint8_t flag) const {
  const TDul_KBuildingNPC &b = *Dul_KBuildingNPC;
  const TCellRect foot = HqFootprint(x, y, FootX, FootY);
  bool beast = false;
  for (const TFurnitureRec &r : b.Working) {
    if (r.Kind == 0)
      continue;
    if (r.Kind == 95 || r.Kind == 97 || r.Kind == 161 || r.Kind == 162)
      beast = true;
    const bool sameLayer = flag == 7 ? r.Layer == 0 : r.Layer != 0;
    if (sameLayer && HqRectsMeet(foot, HqFootprint(r.X, r.Y, r.FootX, r.FootY)))
      return true;
  }
  // The ground in front of a great beast stays clear.
  return flag != 7 && beast && HqRectsMeet(foot, TCellRect{30, 62, 33, 65});
}

// The single rule for whether the piece in hand fits, used by both the cursor's tint and the
// placing itself, so what is shown and what is accepted agree.
bool TDul_KDraw::CanPlaceAt(int32_t x, int32_t y) {
  if (!Dul_KBuildingNPC)
    return false;
  const int32_t scene = CurrentScene();
  // A foot of 0 counts as one cell, which keeps the rectangle from being empty.
  const TCellRect foot = HqFootprint(x, y, std::max<int32_t>(1, FootX), std::max<int32_t>(1, FootY));
  if (scene < 9606) {
    if (PlacementFlag == 2 || PlacementFlag == 3)
      return false;
    // Two opposite corners are enough, since both the footprint and the allowed area are
    // rectangles.
    if (!PlaceRect.Holds(foot.Left, foot.Top) || !PlaceRect.Holds(foot.Right, foot.Bottom))
      return false;
  }
  if (IsAltarScene(scene) && !AltarXAllowed(scene, x))
    return false;
  // In these scenes every cell of the footprint is checked, because a blocked cell may lie between
  // free corners.
  if (IsAltarScene(scene) || scene / 100 == 97)
    for (int32_t cx = foot.Left; cx <= foot.Right; ++cx)
      for (int32_t cy = foot.Top; cy <= foot.Bottom; ++cy)
        if (IsGridCellBlocked(cx, cy))
          return false;
  return !OverlapsPlaced(x, y, PlacementFlag);
}

// Cheap refusals come first, then one piece is taken from the store, and only then is the record
// added. EntryKind is the catalogue entry that limit and store count by; CurrentKind is what is
// really placed.
bool TDul_KDraw::PlaceCurrentKindAt(int32_t x, int32_t y) {
  if (CurrentKind == 0 || x < 0 || x >= 300 || y < 0 || y >= 300 || !CanPlaceAt(x, y))
    return false;
  TDul_KBuildingNPC &b = GetKBuildingNPC();
  const char *name = "";
  const int32_t limit = HqLimitOf(EntryKind, name);
  if (limit > 0) {
    int32_t placed = 0;
    for (const TFurnitureRec &r : b.Working)
      if (r.Kind != 0 && HqCountsFor(EntryKind, r.Kind))
        ++placed;
    // The limit is the highest number allowed: with 29 towers of kind 100 one more passes, with 30
    // it is refused before the store is touched.
    if (placed >= limit) {
      SystemNote(std::string(name) + "布置数量已达上限");
      return false;
    }
  }
  // With none left in the store the piece is also taken out of hand, so further presses place
  // nothing.
  if (!Dul_ZoneWorkForm || !Dul_ZoneWorkForm->TakeFromStore(EntryKind)) {
    SelectObjectKind(0);
    return false;
  }
  const int32_t slot = b.AddWorkingRecord(CurrentKind, x, y, LayerOfFlag(), FootX, FootY);
  if (slot < 0) {
    // A full table places nothing and keeps the owned count.
    Dul_ZoneWorkForm->ReturnToStore(EntryKind);
    Dul_ZoneWorkForm->Refresh();
    return false;
  }
  AddKindParts(x, y, slot);
  if (GridOverlay)
    RebuildEditGrid();
  return true;
}

// Removes one piece per call. HitList[0] is the lowest slot covering the cell, so overlapping
// pieces go one after the other.
void TDul_KDraw::DeletePieceAt(int32_t x, int32_t y) {
  CollectEditablePiecesAt(x, y);
  if (HitCount == 0)
    return;
  TDul_KBuildingNPC &b = GetKBuildingNPC();
  b.RemoveWorkingRecord(HitList[0]);
  if (Dul_ZoneWorkForm)
    Dul_ZoneWorkForm->Refresh();
  b.LoadWorkingIntoLayer();
}

void TDul_KDraw::PickUpPieceAt(int32_t x, int32_t y) {
  CollectEditablePiecesAt(x, y);
  if (HitCount == 0)
    return;
  TDul_KBuildingNPC &b = GetKBuildingNPC();
  // The kind is read before the record is removed, because it is needed afterwards to put the
  // piece back in hand.
  const uint16_t kind = b.Working[static_cast<std::size_t>(HitList[0])].Kind;
  b.RemoveWorkingRecord(HitList[0]);
  b.LoadWorkingIntoLayer();
  if (Dul_ZoneWorkForm) {
    Dul_ZoneWorkForm->State = 3;
    Dul_ZoneWorkForm->Refresh();
  }
  SelectObjectKind(kind);
}

// Goes back to the last snapshot in one step. StartHeadquartersLayout takes one when editing
// begins, and EditPress hands LayoutEditPress a callback that takes another.
void TDul_KDraw::UndoToSnapshot() {
  TDul_KBuildingNPC &b = GetKBuildingNPC();
  b.RestoreSnapshot();
  b.LoadWorkingIntoLayer();
  if (Dul_ZoneWorkForm)
    Dul_ZoneWorkForm->Refresh();
}

// Decides what belongs to the player's layout; sending, saving a preset and picking pieces all
// rely on it. Guardian beasts and kind 42 at column 90 never do, and altar scenes also leave out
// the rest of kind 42 and kinds 105 to 154.
bool TDul_KDraw::IsSavablePiece(int32_t slot) const {
  if (slot < 0 || slot >= TDul_KBuildingNPC::kRecords || !Dul_KBuildingNPC)
    return false;
  const TFurnitureRec &r = Dul_KBuildingNPC->Working[static_cast<std::size_t>(slot)];
  if (r.Kind == 0 || TDul_KBuildingNPC::IsGuardianBeast(r.Kind) || (r.Kind == 42 && r.X == 90))
    return false;
  if (IsAltarScene(CurrentScene()) && (r.Kind == 42 || (r.Kind >= 105 && r.Kind <= 154)))
    return false;
  return true;
}

// Packs three bytes per piece in slot order: kind, x and y. Kind 98 at 30, 62 becomes 98, 30, 62.
// Without a building table no piece counts as savable and the layout goes out empty.
void TDul_KDraw::SendLayout() {
  std::string objects;
  for (int32_t s = 0; s < TDul_KBuildingNPC::kRecords; ++s) {
    if (!IsSavablePiece(s))
      continue;
    const TFurnitureRec &r = Dul_KBuildingNPC->Working[static_cast<std::size_t>(s)];
    // Kinds and cells of the headquarters maps are all below 256.
    objects += static_cast<char>(r.Kind & 0xFF);
    objects += static_cast<char>(r.X & 0xFF);
    objects += static_cast<char>(r.Y & 0xFF);
  }
  if (zu_MsgSender)
    zu_MsgSender->SendCategory147Command(5, CurrentScene(), objects);
}

void TDul_KDraw::ScrollAtEdges() { LayoutScrollAtEdges(MouseX, MouseY, gx, gy, ViewX, ViewY); }

void TDul_KDraw::ScrollByKey(int32_t direction) { LayoutScrollByKey(direction, ViewX, ViewY); }

void TDul_KDraw::EditStep() {
  LayoutEditStep(*this, EditMode(), [this] { SelectObjectKind(0); });
}

void TDul_KDraw::EditPress(int32_t button) {
  LayoutEditPress(*this, CursorActive != 0, button, [] { GetKBuildingNPC().TakeSnapshot(); });
}

void TDul_KDraw::EditRelease(int32_t button) { LayoutEditRelease(*this, button); }

} // namespace zu
