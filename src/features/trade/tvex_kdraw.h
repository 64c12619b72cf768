// The home furniture layer of house scenes (scene kinds 8 and 9): the current
// furniture kind and its catalogue entry, the 22 furniture groups, the three
// draw lists of the current house floor, its occupancy grid, the view origin,
// the floor's rectangles and the layout editing state.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/homes/building_objects.h"
#include "features/trade/tkdraw_layer.h"
#include "world/map/tfurniturerec.h"

namespace zu {

class TKVEX_CachePic;
class Tzu_Mem8bit;

// One furniture group: its kinds run from FirstKind over Kinds variants (the
// facings of the piece); InStore counts the pieces owned and not placed.
struct TFurnitureKindGroup {
  uint16_t FirstKind = 0;
  uint8_t Kinds = 0;
  int32_t InStore = 0;
};

class TVEX_KDraw : public TKDrawLayer {
public:
  static constexpr int32_t kGroups = 22;
  static constexpr int32_t kSlots = 120;

  TVEX_KDraw();
  ~TVEX_KDraw();
  TVEX_KDraw(const TVEX_KDraw &) = delete;
  TVEX_KDraw &operator=(const TVEX_KDraw &) = delete;

  // ---- files and pictures ----
  // Reads the picture table and the catalogue (only when the picture table
  // exists); a file that breaks its limits is refused with a log line and
  // the layer then has no furniture.
  void LoadPkbFiles();
  // The current kind's catalogue entry; false (current kind fields cleared)
  // when the catalogue lacks the kind.
  bool ReadKindEntry(uint16_t kind);
  std::unique_ptr<TKVEX_CachePic> CachePic;
  std::array<std::shared_ptr<Tzu_Mem8bit>, 4> Decorations; // 210902, 210903, 210906, 210904

  // ---- the current kind ----
  uint16_t CurrentKind = 0;
  uint16_t GroupFirstKind = 0;
  uint8_t Variant = 0;
  uint8_t FootX = 0, FootY = 0;
  uint8_t PlacementFlag = 0;
  std::vector<TPkbKindPart> Parts;
  void SelectFurnitureKind(uint16_t kind);
  void RotateCurrentKind();
  // The group (0..21) holding a kind, -1 for none.
  static int32_t GroupOfKind(int32_t kind);
  static const char *GroupName(int32_t group);
  static bool KindBlocksWalking(int32_t kind) { return (kind >= 0 && kind <= 68) || (kind >= 75 && kind <= 77); }
  std::array<TFurnitureKindGroup, kGroups> Groups{};

  // ---- the house floor ----
  TCellRect PlaceRect, WalkRect;
  uint8_t Style = 0;
  uint8_t UpperDoor = 0;
  // The record table of a house scene: 2 x (n mod 100) for 23xxx, one more
  // for 24xxx, 0 (the display table) for other scenes; -1 for a house scene
  // whose last two digits leave the 120 tables.
  static int32_t TableOfScene(int32_t scene);
  // The floor style of a house type; `current` for a type outside the table.
  static uint8_t StyleOfType(int32_t type, uint8_t current);
  void SetupHouseFloor(int32_t scene);
  // The scene the layer works in: the own character's.
  static int32_t CurrentScene();

  // ---- the draw lists ----
  void AddDrawEntry(uint16_t picture, int32_t x, int32_t y, int32_t list, int16_t slot);
  void AddKindParts(int32_t x, int32_t y, int32_t slot);
  void AddFloorPiece(int32_t x, int32_t y);

  // ---- drawing ----
  // The map view's call in scene kind 8: the ground, the rugs and the
  // indices of the standing pictures (draw list 1) for its depth sort.
  const std::vector<int32_t> &Draw(int32_t viewX, int32_t viewY);
  void DrawObject(int32_t viewX, int32_t viewY, int32_t entry, int32_t effect, int32_t effectRow);
  int32_t DrawPicture(int32_t viewX, int32_t viewY, int32_t x, int32_t y, int32_t seeThrough, int32_t picture,
                      int32_t effect, int32_t effectRow, int32_t slot);
  void DrawGround(int32_t viewX, int32_t viewY);
  void DrawDecoration(int32_t viewX, int32_t viewY);

  // ---- the walk grid ----
  void RebuildWalkGrid();
  void RebuildEditGrid();
  void MarkFixedBlocksFloor();
  void MarkFixedBlocksEdit();
  void DrawBlockedOverlay(int32_t viewX, int32_t viewY);

  // ---- layout editing ----
  uint8_t ClickPending = 0, ButtonReleased = 0, PlacementActive = 0, CursorPlaceable = 0;
  uint8_t GridOverlay = 0;
  int32_t HitCount = 0;
  std::array<int32_t, kSlots> HitList{};
  int32_t BuyingStalls = 0, SellingStalls = 0;
  void RequestLayoutEdit(uint8_t index);
  bool CanPlaceAt(int32_t x, int32_t y);
  bool OverlapsPlaced(int32_t x, int32_t y) const;
  bool PlaceCurrentKindAt(int32_t x, int32_t y);
  void CollectPiecesAt(int32_t x, int32_t y);
  void DeletePieceAt(int32_t x, int32_t y);
  void PickUpPieceAt(int32_t x, int32_t y);
  void UndoToSnapshot();
  void SendLayout();
  void DrawEditMode(int32_t viewX, int32_t viewY);
  void ScrollAtEdges();
  void ScrollByKey(int32_t direction);
  void DrawCursorPiece();
  void DrawAllLists();
  // The scene controller's per-frame work in layout mode: the pending click
  // on the cell under the mouse.
  void EditStep();
  // The window manager's input in layout mode.
  void EditPress(int32_t button);
  void EditRelease(int32_t button);

private:
  void MarkRecordFootprints(const std::array<TFurnitureRec, kSlots> &table);
  std::vector<int32_t> standing_;
};

extern std::unique_ptr<TVEX_KDraw> VEX_KDraw;

} // namespace zu
