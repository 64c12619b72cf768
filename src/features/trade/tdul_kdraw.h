// The headquarters building layer (scene kinds 6 and 7): the current object
// kind and its catalogue entry, the three kind lists of what may be placed
// where, the scene's rectangles, the three draw lists of the current floor,
// the wall grid that joins wall pieces, the occupancy grid the walking code
// asks, the camera, and the layout editing of the floor's working table.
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

class Tzu_Mem8bit;

// One entry of a kind list: the kinds Kind .. Kind + Variants - 1 and how
// many of them the organisation owns unplaced.
struct TDulKindEntry {
  uint16_t Kind = 0;
  uint16_t Variants = 0;
  int16_t Owned = 0;
};

class TDul_KDraw : public TKDrawLayer {
public:
  static constexpr int32_t kHits = 101;
  static constexpr int32_t kCourtyardEntries = 11, kHallEntries = 42, kHallNamed = 34, kAltarEntries = 9;
  static constexpr int32_t kEffectPictures = 33; // "7" .. "39" of pic\Tenth.mrg

  // Reads the headquarters' building-object files when the picture table
  // exists, the marker strip and the effect pictures, and creates the
  // object records and the picture cache.
  TDul_KDraw();
  ~TDul_KDraw();
  TDul_KDraw(const TDul_KDraw &) = delete;
  TDul_KDraw &operator=(const TDul_KDraw &) = delete;

  // 1 after a locked cabinet (kind 72 or 80) was clicked, 0 after one
  // without a lock: the storage menu's take-out tells the server which.
  uint8_t objectInUse = 0;

  // ---- the building-object files ----
  // "Pic\Dul_Kbjs.pkb" and "pic\dul_Kcbs.pkb"; a file that breaks its
  // limits is refused with a log line and the layer has no catalogue.
  void LoadPkbFiles();
  // The kind's entry with the headquarters' flags: kinds 98..104 and
  // 109..159 get flag 1, 105..108 flag 7. False (fields cleared) for a kind
  // the catalogue lacks.
  bool ReadKindEntry(uint16_t kind);
  // The siege effects are read when first drawn (most maps never show
  // them): EffectPicture(i) reads "7" + i once and keeps it, null when the
  // package lacks it.
  std::array<std::shared_ptr<Tzu_Mem8bit>, kEffectPictures> EffectPictures;
  std::array<bool, kEffectPictures> EffectPictureRead{};
  const Tzu_Mem8bit *EffectPicture(int32_t index);

  // ---- the current kind ----
  uint16_t CurrentKind = 0;
  uint16_t EntryKind = 0; // the list entry's base kind
  uint8_t Variant = 0;
  uint8_t PlacementFlag = 0;
  uint8_t FootX = 0, FootY = 0;
  std::vector<TPkbKindPart> Parts;
  // The draw layer of the current kind: 1 for flags 0..3 (only it blocks
  // walking), 2 for 4..5, 0 above.
  uint8_t LayerOfFlag() const { return PlacementFlag <= 3 ? 1 : PlacementFlag <= 5 ? 2 : 0; }
  // Makes a kind current: its list entry, then its catalogue entry; 0 (or
  // a kind the catalogue lacks) leaves no parts.
  void SelectObjectKind(int32_t kind);
  void RotateCurrentKind();

  // ---- the kind lists ----
  std::array<TDulKindEntry, kCourtyardEntries> Courtyard{};
  std::array<TDulKindEntry, kHallEntries> Hall{};
  std::array<TDulKindEntry, kAltarEntries> Altar{};
  // The list of a scene: 0 courtyard (9601..9605 and every siege battle),
  // 1 hall (97xx), 2 altar (9606..9613); -1 for other scenes.
  static int32_t ListOfScene(int32_t scene);
  // The list of the current scene (nullptr outside the headquarters) and
  // its used length.
  TDulKindEntry *CurrentList(int32_t &length);
  static const char *EntryName(int32_t list, int32_t index);
  // The entry kind covering a kind in the current scene's list; 0 when none.
  int32_t BaseKindOf(int32_t kind);
  int32_t VariantCountOfKind(int32_t kind);
  // The current list's entry of a kind (its base kind), nullptr when none.
  TDulKindEntry *FindListEntryOfKind(int32_t kind);

  // ---- the floor ----
  TCellRect HallRectA, HallRectB, PlaceRect, WalkRect;
  int32_t MapCellsX = 0, MapCellsY = 0;
  // The scene the layer works in: the own character's.
  static int32_t CurrentScene();
  static bool IsAltarScene(int32_t scene) { return scene >= 9606 && scene <= 9613; }
  static bool InSiegeBattle();
  // The altar scenes' bound on cell x for placing (9610 and 9611 inclusive).
  static bool AltarXAllowed(int32_t scene, int32_t x);
  void SetupHeadquartersFloor(int32_t scene);

  // ---- the draw lists and the wall grid ----
  struct TWallCell {
    uint16_t Picture = 0;
    int32_t Slot = -1;
  };
  // 300 x 300 cells by 3 layers: wall pictures by cell, for the joining.
  // Made when the first wall is placed (most scenes have none); until then
  // every cell reads as empty.
  std::vector<TWallCell> WallGrid;
  TWallCell &WallAt(int32_t layer, int32_t x, int32_t y) {
    if (WallGrid.empty())
      WallGrid.resize(300 * 300 * 3);
    return WallGrid[static_cast<std::size_t>((layer * 300 + x) * 300 + y)];
  }
  const TWallCell &WallSeenAt(int32_t layer, int32_t x, int32_t y) const {
    static const TWallCell kNoWall{};
    return WallGrid.empty() ? kNoWall : WallGrid[static_cast<std::size_t>((layer * 300 + x) * 300 + y)];
  }
  void ClearWallGrid();
  // Walls also remember their pictures by cell, for the joining.
  void AddDrawEntry(uint16_t picture, int32_t x, int32_t y, int32_t list, int16_t slot);
  // The draw entries of the current kind at a cell for an existing record.
  void AddKindParts(int32_t x, int32_t y, int32_t slot);
  void AddFloorPiece(int32_t x, int32_t y);
  void AddWorkingPiece(int32_t x, int32_t y);

  // ---- the walk grid ----
  uint8_t GridOverlay = 0;
  void RebuildWalkGrid();
  void RebuildEditGrid();
  void MarkAltarWalkArea(int32_t scene);
  void MarkAltarExtraCells(int32_t scene);

  // ---- drawing ----
  // The screen point of the last guardian beast drawn, for its caption.
  int32_t BeastScreenX = 0, BeastScreenY = 0;
  // The two effect counters and when each last advanced.
  int32_t EffectStep54 = 0, EffectStep17 = 0;
  uint32_t EffectTime54 = 0, EffectTime17 = 0;
  // The drawing frame of each object's action in a siege battle (a trap
  // going off starts it at 0).
  std::array<uint8_t, 1500> ActionFrames{};
  // The map view's call in scene kind 6: the ground and the lying objects
  // at once; the indices of the standing entries near the camera for its
  // depth sort.
  const std::vector<int32_t> &Draw(int32_t viewX, int32_t viewY);
  void DrawObject(int32_t viewX, int32_t viewY, int32_t tint, int32_t entry);
  void DrawUpperEntry(int32_t viewX, int32_t viewY, int32_t tint, int32_t entry);
  void DrawUpperPictureOfSlot(int32_t slot, int32_t x, int32_t y, int32_t tint);
  // One picture of an object with the wall joining.
  void DrawPicture(int32_t viewX, int32_t viewY, uint8_t state, int32_t slot, int32_t tint, int32_t picture,
                   int32_t layer, int32_t x, int32_t y);
  // The animated fire and poison over a defence just drawn at (left, top).
  void DrawSiegeEffects(int32_t picture, uint8_t state, int32_t left, int32_t top);
  void DrawAllLists();
  void DrawCursorPiece();
  void DrawBlockedOverlay(int32_t viewX, int32_t viewY);
  void DrawEditMode(int32_t viewX, int32_t viewY);
  // Whether a cell's pictures can show on the screen (band 1 or 2, the
  // record's height class lifting its pictures).
  bool IsDiamondCellOnScreen(int32_t band, int32_t heightClass, int32_t x, int32_t y) const;

  // ---- layout editing ----
  uint8_t CursorActive = 0, ClickPending = 0, ButtonReleased = 0, CursorPlaceable = 0;
  int32_t HitCount = 0;
  std::array<int32_t, kHits> HitList{};
  void ClearHits();
  void AddHit(int32_t slot);
  void CollectPiecesAt(int32_t x, int32_t y);
  void CollectEditablePiecesAt(int32_t x, int32_t y);
  bool CanPlaceAt(int32_t x, int32_t y);
  bool OverlapsPlaced(int32_t x, int32_t y, uint8_t flag) const;
  bool PlaceCurrentKindAt(int32_t x, int32_t y);
  void DeletePieceAt(int32_t x, int32_t y);
  void PickUpPieceAt(int32_t x, int32_t y);
  void UndoToSnapshot();
  // Fixed objects (the beasts, the banner at x 90, in the altar scenes the
  // banners and the altar buildings) never leave the client in a layout.
  bool IsSavablePiece(int32_t slot) const;
  void SendLayout();
  void ScrollAtEdges();
  void ScrollByKey(int32_t direction);
  // The edit mode of the layout window (0 placing when there is none).
  static uint8_t EditMode();
  // The scene controller's per-frame work in layout mode.
  void EditStep();
  void EditPress(int32_t button);
  void EditRelease(int32_t button);

private:
  // Every cell blocked, then the scene's own: the walkable rectangle outside
  // the altar halls, the halls' rows and blocks, and the extra cells opened
  // outside a battle.
  void MarkSceneCells(int32_t scene);
  void MarkRecordFootprints(const TFurnitureRec *records, int32_t count);
  void OpenRect(const TCellRect &r);
  void SetCells(int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint8_t on);
  std::vector<int32_t> standing_;
};

extern std::unique_ptr<TDul_KDraw> Dul_KDraw;

} // namespace zu
