// The ground renderer of the maps of 16-pixel cells (scene kind 0): the
// 48 x 48 ground tiles with their blended edges and water phases, the coast
// and relief overlays, the map parts of the four placement lists, the two
// passability grids (16-pixel cells, 48-pixel ship tiles) and the battle
// background of a field battle. One instance, the global Dul_Draw, created
// and freed with the world. Its implementation is split by concern:
//   tdul_draw.cpp         creation, map loading, the frame's ground drawing
//   tdul_draw_tiles.cpp   textures, tile rendering, edges, coast and relief
//   tdul_draw_grids.cpp   the blocked-cell and ship grids, arrival correction
//   tdul_draw_parts.cpp   the part catalogue, part pictures and their drawing
//   tdul_draw_battle.cpp  the battle background choice
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/zero_pages.h"
#include "platform/rect.h"
#include "res/tzu_cachearray.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"

namespace zu {

class Tzu_MrgFile;

// One catalogue part: a picture placed on maps, with its anchor and its
// frame animation.
class TDul_Com {
public:
  int32_t PartId = -1;
  std::string PictureName; // at most 20 characters
  int32_t Width = 0;
  int32_t FrameHeight = 0;
  int32_t AnchorX = 0;
  int32_t AnchorY = 0;
  uint8_t CatalogueByte1 = 255;
  uint8_t FrameCount = 255; // 255 a still picture
  int8_t FrameDelay = 0;
  uint8_t CatalogueByte2 = 0;
  int32_t CatalogueValue = 0;
  TRect SourceRect{};
  uint8_t HiddenThisFrame = 0;
  // Set once the part's picture (missing, or not of the size its record
  // gives) has been named in the error log.
  bool PictureMissingLogged = false;
};

// One cached tile: a picture per water phase.
class TDul_CahPic : public Tzu_CahPic {
public:
  TDul_CahPic();
  std::array<Tzu_PlainPic, 3> Pictures;
};

// A placement of a part on the map.
struct TDul_Placement {
  uint32_t PartId = 0;
  int32_t Column = 0;
  int32_t Row = 0;
};

// A safe arrival point of one region of a large map.
struct TDul_ArrivalRegion {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Column = 0, Row = 0;
};

// The entries of the depth list near the view (0-based entry numbers).
using TDul_ComArray = std::vector<int32_t>;

class TDul_Draw {
public:
  static constexpr int32_t kTile = 48;
  static constexpr int32_t kMaxWidth = 640;
  static constexpr int32_t kMaxHeight = 480;
  static constexpr int32_t kMaxPlacements = 3600;
  static constexpr int32_t kParts = 3600;
  static constexpr int32_t kShipGridBytes = 38400;
  static constexpr int32_t kBlockGridBytes = 347281;
  static constexpr int32_t kBlockGroupBytes = 1441;
  static constexpr int32_t kTextures = 35;
  static constexpr int32_t kCacheSlots = 50;
  static constexpr int32_t kCacheCols = 20;
  static constexpr int32_t kCacheRows = 15;

  TDul_Draw();
  ~TDul_Draw();
  TDul_Draw(const TDul_Draw &) = delete;
  TDul_Draw &operator=(const TDul_Draw &) = delete;

  void SetCacheBudget(int32_t bytes) { CacheBudget = bytes; }
  // Loads a map by its number as decimal text; false (and an empty map, with
  // a log line) when the map body is missing or malformed.
  bool LoadMapGround(const std::string &mapNumber);
  void ResetView();
  // Reads an unpacked map body (the loader's last step, also the way the map
  // fuzz target feeds bodies); false (and an empty map, with a log line) when
  // the body does not hold what it announces.
  bool ReadMapBody(const std::vector<uint8_t> &body, const std::string &mapNumber);
  // Names in the error log the placements of the map just read whose parts
  // the catalogue does not list.
  void LogPlacementsOutsideCatalogue(const std::string &mapNumber) const;
  // Draws the ground and the floor parts into the scene picture and returns
  // the depth-list entries near the view.
  void DrawGround(int32_t viewX, int32_t viewY, TDul_ComArray &depthParts);

  // ---- tiles, water and overlays ----
  static int32_t KindOfCode(int32_t code);
  int32_t TextureOfCode(int32_t code) const;
  void TextureOrigin(int32_t x, int32_t y, int32_t code);
  void LoadTextures();
  void FreeTextures();
  void RenderTiles();
  void BlendTileEdges(int32_t x, int32_t y);
  void BlendEdge(int32_t x, int32_t y, int32_t style, int32_t direction, int32_t neighbourCode);
  void DrawCoast();
  void DrawRelief();

  // ---- passability ----
  bool IsCellBlocked(int32_t column, int32_t row) const;
  void SetCellBlocked(int32_t x, int32_t y, bool blocked);
  bool IsShipBlocked(int32_t x, int32_t y) const;
  void OpenSeaPackages();
  void LoadSeaGrid9857();
  void BuildArrivalRegions();
  void CorrectArrival(int32_t map, int32_t &x, int32_t &y) const;

  // ---- parts ----
  static int32_t PartSlotOfId(int64_t id);
  void LoadPartCatalogue();
  void LoadFarmPictures();
  void DrawFloorParts();
  void DrawOverParts();
  void DrawTopParts();
  void CollectDepthParts(TDul_ComArray &entries) const;
  void DrawDepthPart(int32_t viewX, int32_t viewY, int32_t entry, int32_t drawIndex);
  void ClassifyHit();
  void TrimPartCache();
  // Draws one catalogue part into the scene picture at (x, y); true on a
  // pick hit.
  bool DrawPart(TDul_Com &part, int32_t x, int32_t y, int32_t drawIndex);
  void AdvanceFrame(TDul_Com &part, int32_t drawIndex);
  static size_t PhaseSlot(int32_t drawIndex);
  int32_t StepWait(const TDul_Com &part, size_t slot) const;
  // Whether the next drawing of the ground would show it otherwise than its
  // last one, with the depth parts (placement entry, draw index) of the map's
  // last draw list: true when the whole ground may show otherwise (the
  // water, the flowing grounds, the picking modes); else the placements of
  // the parts whose frame steps in the next drawing are added to `stepping`.
  bool WholeGroundStepsNow(const std::vector<std::pair<int32_t, int32_t>> &depthParts,
                           std::vector<const TDul_Placement *> &stepping) const;
  bool PartStepsNow(int32_t partId, int32_t drawIndex) const;
  // The screen rectangle every frame of an animated part placed at `p`
  // covers at the view of the last drawing; false for a part that may draw
  // beyond it (a worked ground's state) or is not animated.
  bool PartFrameRect(const TDul_Placement &p, TRect &rect) const;
  // A frame in which the ground is not drawn steps the phases of its
  // animated parts as the drawing would have (a part may step unseen, under
  // a window), with the depth parts of the map's last draw list.
  void StepPhasesInPlace(const std::vector<std::pair<int32_t, int32_t>> &depthParts);
  void DrawWorkState(TDul_Com &part, int32_t x, int32_t y);

  // ---- battle background ----
  void ChooseBattleGround(uint16_t x, uint16_t y, uint8_t battleKind);
  bool NearBattlePart(int32_t column, int32_t row);

  // The 5 bytes of tile (column, row) (0 ground code, 1 edge style, 2
  // no-ground flag, 3 relief code, 4 coast code); nil outside 640 x 480.
  uint8_t *CellAt(int32_t column, int32_t row);
  const uint8_t *CellAt(int32_t column, int32_t row) const;
  // The byte of a tile, 0 outside the 640 x 480 cells.
  uint8_t CellByte(int32_t column, int32_t row, int32_t byte) const;

  // ---- fields ----
  int32_t CacheBudget = 0;
  uint8_t UseCoast2 = 0;
  uint8_t MazeMode = 0;
  std::vector<uint8_t> ShipGrid;
  std::array<std::vector<TDul_Placement>, 4> Placements; // floor, depth, over, top
  int32_t WaterPhase = 0;
  int32_t MapWidth = 0;
  int32_t MapHeight = 0;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  int32_t TileX = 0;
  int32_t TileY = 0;
  uint16_t BattleGround = 10000;
  int32_t HitKind = -1;
  int32_t HitPartId = -1;
  int32_t HitEntry = 0;
  uint8_t WorkPickMode = 0;
  uint8_t ChildPickMode = 0;
  int32_t ChildWorkKind = -1;
  uint8_t ChildTargetValid = 0;
  uint32_t PhaseTime = 0;
  // 640 x 480 x 5, column-major; made zeroed by the system, so the columns
  // beyond the map's width are never written and take no memory.
  std::vector<uint8_t, ZeroPagesAllocator<uint8_t>> Cells;
  // Columns below this may hold bytes other than zero (every writer goes
  // through CellAt): clearing stops there instead of at all 1.5 MB.
  int32_t CellsUsedColumns = 0;
  std::vector<TDul_Com> Parts;
  std::vector<uint8_t> BlockGrid;
  std::array<std::array<TDul_ArrivalRegion, 30>, 6> ArrivalRegions{};
  int32_t LastTileX = -1;
  int32_t LastTileY = -1;
  int32_t PartWindowCols = 0;
  int32_t PartWindowRows = 0;
  int32_t ViewWidth = 800;
  int32_t ViewHeight = 512;
  int32_t TexOriginX = 0;
  int32_t TexOriginY = 0;
  int32_t TexGridCols = 10;
  int32_t TexGridRows = 8;
  int32_t FrameCounter = 0;
  int32_t CurrentEntry = 0;
  std::array<uint8_t, 8> MapReserved{};
  std::array<int32_t, kTextures> TexturePicture{};
  int32_t TextureCount = 0;
  int32_t NextCacheSlot = 0;
  struct TCacheSlot {
    int32_t PartId = -1;
    std::unique_ptr<Tzu_Mem8bit> Picture;
  };
  std::array<TCacheSlot, kCacheSlots> CacheSlots;
  std::array<Tzu_Mem8bit, 18> FarmPictures;
  std::array<Tzu_Mem8bit, 29> CropPictures;
  Tzu_Mem8bit ReliefSheet;
  Tzu_Mem8bit CoastSheet;
  int32_t FlowX = 0;
  int32_t FlowY = 0;
  int32_t FlowStepX = 1;
  int32_t FlowStepY = 1;
  std::array<uint8_t, 1024> PhaseTable{};
  // The phases as this frame's drawing steps them: taken from PhaseTable
  // when the drawing begins (BeginDrawing) and kept by the frame's step
  // after it (KeepDrawnPhases), so that drawing twice shows the same frame.
  std::array<uint8_t, 1024> DrawnPhases{};
  bool DrawnPhasesTaken = false;
  void BeginDrawing() {
    DrawnPhases = PhaseTable;
    DrawnPhasesTaken = true;
  }
  // `shown`: the ground is what the map shows; a frame that rests steps its
  // parts' phases (only a part no one sees may step in such a frame, or it
  // would not have rested) and its counter all the same.
  void KeepDrawnPhases(bool shown, const std::vector<std::pair<int32_t, int32_t>> &depthParts) {
    if (DrawnPhasesTaken)
      PhaseTable = DrawnPhases;
    else if (shown)
      StepPhasesInPlace(depthParts);
    if (CounterDue || (shown && !DrawnPhasesTaken))
      StepFrameCounter();
    DrawnPhasesTaken = false;
    CounterDue = false;
  }
  // The ground was drawn within the map's drawing: its frame counter steps
  // once when the phases are kept.
  bool CounterDue = false;
  void StepFrameCounter();
  // Each placement of list 0, 2 or 3 near the view whose id names a part,
  // with the part's slot, numbered in drawing order.
  template <typename Each> void EachPlacedPart(int32_t list, Each each) const;
  std::array<uint8_t, 1024> DelayTable{};
  std::vector<std::unique_ptr<TDul_CahPic>> TileCells; // 20 x 15, row by row
  std::vector<std::unique_ptr<Tzu_PlainPic>> Textures;
  std::vector<std::unique_ptr<Tzu_MrgFile>> ComPackages;     // Dul_Com12 .. Dul_Com
  std::unique_ptr<Tzu_MrgFile> CropPackage;                  // workpic2
  std::vector<std::unique_ptr<Tzu_MrgFile>> TexturePackages; // Dul_J5 .. Dul_J
  Tzu_PlainPic WorkPicture;
  Tzu_Mem8bit EdgeMasks;
  Tzu_CacheArray TileCache;
  std::vector<std::unique_ptr<Tzu_MrgFile>> MapPackages; // MapMrg15 .. MapMrg5
  std::unique_ptr<Tzu_MrgFile> SeaPackage;
  std::unique_ptr<Tzu_MrgFile> SeaPackage1;

  // The scene picture the renderer draws into (the frame's scene picture
  // unless a test gives another).
  Tzu_PlainPic *Target = nullptr;

private:
  Tzu_PlainPic &Scene() { return Target ? *Target : *ScenePicture; }
  TDul_CahPic &CacheCellAt(int32_t i, int32_t j);
  // Loads the sheet `name` of the package; one that is there but does not
  // decode, or whose rows do not hold together, is named once in the error
  // log, as is a `required` sheet missing from a package that holds entries.
  bool LoadSheet(Tzu_Mem8bit &sheet, Tzu_MrgFile *package, const char *name, uint16_t key, bool required = false);
  void ReportSheet(const Tzu_MrgFile &package, const char *name, const char *why);
  std::set<std::string> reportedSheets_, checkedSheets_;
  bool DecodeTexture(Tzu_PlainPic &picture, const std::string &name, bool defaultTexture);
  void ClearMap();
  void ClearCells();
  void DrawList(int32_t list, bool floor);
  int32_t viewX_ = 0, viewY_ = 0; // the view origin of the frame being drawn
};

extern std::unique_ptr<TDul_Draw> Dul_Draw;

} // namespace zu
