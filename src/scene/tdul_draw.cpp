// The ground renderer's creation, the loading of a map and the frame's
// ground drawing.
#include "scene/tdul_draw.h"
#include "world/map/scene_package.h"

#include <algorithm>
#include <cstring>

#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/tfilelog.h"
#include "platform/msgbox.h"
#include "res/lzss.h"
#include "res/package_check.h"
#include "res/scene_clip.h"
#include "res/zu_file.h"

namespace zu {

std::unique_ptr<TDul_Draw> Dul_Draw;

namespace {

// The largest map body: sizes, flow steps, cells, four full lists, the
// reserved bytes and the blocked-cell grid.
constexpr int64_t kMaxBody = 6 + 5LL * TDul_Draw::kMaxWidth * TDul_Draw::kMaxHeight +
                             4 * (4 + 12LL * TDul_Draw::kMaxPlacements) + 8 + TDul_Draw::kBlockGridBytes;

std::unique_ptr<Tzu_MrgFile> OpenPackage(const std::string &path) { return OpenScenePackage(path, "TDul_Draw"); }

// A package's name as the data folder knows it ("pic\\MapMrg5.mrg").
std::string DrawPackageName(const Tzu_MrgFile &package) {
  const std::string &path = package.FileName();
  return path.rfind(DataRoot, 0) == 0 ? path.substr(DataRoot.size()) : path;
}

// A bounded reader over the unpacked map body.
struct BodyReader {
  const std::vector<uint8_t> &bytes;
  size_t pos = 0;
  bool Has(size_t n) const { return n <= bytes.size() - std::min(pos, bytes.size()); }
  uint8_t U8() { return bytes.at(pos++); }
  uint16_t U16() {
    if (!Has(2))
      throw ERangeError("map body");
    const uint16_t v = GetU16LE(bytes.data() + pos);
    pos += 2;
    return v;
  }
  int32_t I32() {
    if (!Has(4))
      throw ERangeError("map body");
    const auto v = static_cast<int32_t>(GetU32LE(bytes.data() + pos));
    pos += 4;
    return v;
  }
};

} // namespace

TDul_CahPic::TDul_CahPic() {
  // The two further water phases are sized when a water tile first needs
  // them (RenderTiles): most cells never show water.
  Pictures[0].SetSize(TDul_Draw::kTile, TDul_Draw::kTile);
  FrameIndex = 0;
}

TDul_Draw::TDul_Draw() {
  // 1.-2.
  PhaseTime = zu_NowTime;
  UseCoast2 = 0;
  FlowX = FlowY = 0;
  ShipGrid.assign(kShipGridBytes, 0);
  BlockGrid.assign(kBlockGridBytes, 0);
  Cells = std::vector<uint8_t, ZeroPagesAllocator<uint8_t>>(static_cast<size_t>(kMaxWidth) * kMaxHeight * 5);
  TileCache.SetSize(kCacheRows, kCacheCols);
  WorkPicture.SetSize(kTile, kTile);
  // 3. The packages.
  for (const char *name : {"pic\\Dul_Com12.mrg", "pic\\Dul_Com11.mrg", "pic\\Dul_Com10.mrg", "pic\\Dul_Com8.mrg",
                           "pic\\Dul_Com7.mrg", "pic\\Dul_Com6.mrg", "pic\\Dul_Com5.mrg", "pic\\Dul_Com4.mrg",
                           "pic\\Dul_Com3.mrg", "pic\\Dul_Com2.mrg", "pic\\Dul_Com.mrg"})
    ComPackages.push_back(OpenPackage(name));
  for (int n = 15; n >= 5; --n)
    MapPackages.push_back(OpenPackage("pic\\MapMrg" + IntToStr(n) + ".mrg"));
  for (const char *name :
       {"pic\\Dul_J5.mrg", "pic\\Dul_J4.mrg", "pic\\Dul_J3.mrg", "pic\\Dul_J2.mrg", "pic\\Dul_J.mrg"})
    TexturePackages.push_back(OpenPackage(name));
  CropPackage = OpenPackage("pic\\workpic2.mrg");
  // 4.-5. The edge masks, the relief sheet, the farm and crop pictures.
  LoadSheet(EdgeMasks, ComPackages[6].get(), "Mask3", 0xFFFF, true);
  LoadSheet(ReliefSheet, ComPackages[10].get(), "Mt1", 0, true);
  LoadFarmPictures();
  // 6. The default texture alone.
  TexturePicture.fill(-1);
  TexturePicture[0] = 0;
  TextureCount = 0;
  Textures.push_back(std::make_unique<Tzu_PlainPic>());
  DecodeTexture(*Textures.back(), "Dirt1", true);
  // 7. The tile cache cells.
  WaterPhase = 0;
  for (int32_t j = 0; j < kCacheRows; ++j)
    for (int32_t i = 0; i < kCacheCols; ++i) {
      TileCells.push_back(std::make_unique<TDul_CahPic>());
      TileCache.SetCellObject(j, i, static_cast<Tzu_CahPic *>(TileCells.back().get()));
    }
  // 8.-9. The part catalogue's objects and the empty part cache.
  Parts.resize(kParts);
  for (TCacheSlot &slot : CacheSlots) {
    slot.PartId = -1;
    slot.Picture = std::make_unique<Tzu_Mem8bit>();
    slot.Picture->SetTransparent(true);
    slot.Picture->SetColorKey(0);
  }
  EdgeMasks.SetTransparent(true);
  EdgeMasks.SetColorKey(0xFFFF);
  WorkPicture.SetTransparent(true);
  WorkPicture.SetColorKey(0);
  // 10.-12.
  ResetView();
  LoadPartCatalogue();
  BattleGround = 10000;
  WorkPickMode = 0;
  HitEntry = 0;
  BuildArrivalRegions();
  OpenSeaPackages();
}

TDul_Draw::~TDul_Draw() = default;

bool TDul_Draw::LoadSheet(Tzu_Mem8bit &sheet, Tzu_MrgFile *package, const char *name, uint16_t key, bool required) {
  if (!package)
    return false;
  const int32_t entry = package->IndexOf(name);
  bool loaded = false;
  if (entry >= 0) {
    package->Seek(entry, 0);
    loaded = sheet.LoadFromMrg(*package, entry);
    if (!loaded) {
      ReportSheet(*package, name, "it does not decode and is left out");
    } else if (checkedSheets_.insert(DrawPackageName(*package) + "|" + name).second) {
      // Drawn as decoded, but rows that do not hold together are damage;
      // a sheet loaded again with the next map is not walked again.
      const std::string why = Picture8Damage(package->ReadEntry(entry));
      if (!why.empty())
        ReportSheet(*package, name, why.c_str());
    }
  } else if (required && package->Count > 0) {
    ReportSheet(*package, name, "it is missing");
  }
  sheet.SetTransparent(true);
  sheet.SetColorKey(key);
  return loaded;
}

void TDul_Draw::ReportSheet(const Tzu_MrgFile &package, const char *name, const char *why) {
  // Sheets are loaded again with every map: one line per sheet is enough.
  const std::string shown = DrawPackageName(package);
  if (reportedSheets_.insert(shown + "|" + name).second)
    WriteErrorLog("TDul_Draw: " + shown + " is damaged: picture " + name + ": " + why);
}

uint8_t *TDul_Draw::CellAt(int32_t column, int32_t row) {
  if (column < 0 || row < 0 || column >= kMaxWidth || row >= kMaxHeight)
    return nullptr;
  CellsUsedColumns = std::max(CellsUsedColumns, column + 1);
  return &Cells[(static_cast<size_t>(column) * kMaxHeight + static_cast<size_t>(row)) * 5];
}

const uint8_t *TDul_Draw::CellAt(int32_t column, int32_t row) const {
  if (column < 0 || row < 0 || column >= kMaxWidth || row >= kMaxHeight)
    return nullptr;
  return &Cells[(static_cast<size_t>(column) * kMaxHeight + static_cast<size_t>(row)) * 5];
}

void TDul_Draw::ClearCells() {
  std::memset(Cells.data(), 0, static_cast<size_t>(CellsUsedColumns) * kMaxHeight * 5);
  CellsUsedColumns = 0;
}

uint8_t TDul_Draw::CellByte(int32_t column, int32_t row, int32_t byte) const {
  const uint8_t *c = CellAt(column, row);
  return c ? c[byte] : 0;
}

TDul_CahPic &TDul_Draw::CacheCellAt(int32_t i, int32_t j) {
  return *static_cast<TDul_CahPic *>(static_cast<Tzu_CahPic *>(TileCache.GetCell(j, i).object));
}

void TDul_Draw::ResetView() {
  ViewWidth = 800;
  ViewHeight = 512;
  PartWindowCols = (800 - OffsetX) / kTile + 2;
  PartWindowRows = (512 - OffsetY) / kTile + 2;
  LastTileX = LastTileY = -1;
  FrameCounter = 0;
  OffsetX = OffsetY = -16;
  FlowStepX = FlowStepY = 1;
  TexGridCols = 10;
  TexGridRows = 8;
  for (int32_t x = 0; x < MapWidth; ++x)
    std::memset(CellAt(x, 0), 0, static_cast<size_t>(MapHeight) * 5);
  for (uint8_t &b : PhaseTable)
    b = static_cast<uint8_t>(Random(8));
  for (uint8_t &b : DelayTable)
    b = static_cast<uint8_t>(Random(8));
}

void TDul_Draw::ClearMap() {
  MapWidth = MapHeight = 0;
  for (auto &list : Placements)
    list.clear();
  // memset: the grids are megabytes, and instrumented builds (sanitizers,
  // fuzzing) do not turn the element loop of std::fill into one.
  ClearCells();
  std::memset(BlockGrid.data(), 0, BlockGrid.size());
  MapReserved.fill(0);
}

bool TDul_Draw::LoadMapGround(const std::string &mapNumber) {
  std::string n = mapNumber == "9115" ? "9114" : mapNumber;
  // 2. The ship grid, under the number as given.
  std::fill(ShipGrid.begin(), ShipGrid.end(), 0);
  for (Tzu_MrgFile *sea : {SeaPackage1.get(), SeaPackage.get()}) {
    const int32_t entry = sea ? sea->IndexOf(n) : -1;
    if (entry < 0)
      continue;
    // At most the grid's size is taken from a longer entry.
    sea->ReadAt(entry, ShipGrid.data(), kShipGridBytes, 0);
    break;
  }
  if (n == "9857")
    LoadSeaGrid9857();
  // 3. Aliases.
  if (n == "9853" || n == "9854" || n == "9855" || n == "9856")
    n = "9120";
  else if (n == "9140" || n == "9141")
    n = "9122";
  else if (n == "6457")
    n = "1000";
  if (n == "8201")
    n = "9501";
  if (n == "9302")
    n = "9103";
  if (n == "9301")
    n = "9104";
  if (n.rfind("95", 0) == 0)
    n = "9501";
  // 4. The coast sheet.
  const int32_t number = StrToIntDef(n, -1);
  const auto in = [number](int32_t a, int32_t b) { return number >= a && number <= b; };
  if (n.rfind("98", 0) == 0 || in(9119, 9120) || in(9220, 9223) || in(9136, 9137) || in(9314, 9316)) {
    UseCoast2 = 1;
    LoadSheet(CoastSheet, ComPackages[7].get(), "Coast2", 0);
  } else {
    UseCoast2 = 0;
    LoadSheet(CoastSheet, ComPackages[10].get(), "Coast", 0);
  }
  // 5. The relief sheet.
  const int32_t first4 = StrToIntDef(n.substr(0, 4), -1);
  MazeMode = ((first4 >= 9130 && first4 <= 9134) || first4 == 9306 || (first4 >= 9311 && first4 <= 9313)) ? 1 : 0;
  if (MazeMode)
    LoadSheet(ReliefSheet, ComPackages[6].get(), "MazRoad", 0);
  else
    LoadSheet(ReliefSheet, ComPackages[10].get(), "Mt1", 0);
  // 6.-7. The map body.
  std::vector<uint8_t> body;
  const Tzu_MrgFile *source = nullptr;
  for (auto &package : MapPackages) {
    const int32_t entry = package->IndexOf(n);
    if (entry < 0)
      continue;
    source = package.get();
    const std::vector<uint8_t> block = package->ReadEntry(entry);
    const int32_t size = LzssUnpackedSize(block.data(), static_cast<int32_t>(block.size()));
    if (size <= 0 || size > kMaxBody) {
      WriteTraceLog("TDul_Draw.LoadMapGround(size)! map=" + n + ", size=" + IntToStr(size));
      break;
    }
    body.assign(static_cast<size_t>(size), 0);
    const int32_t unpacked = LzssDecode(static_cast<int32_t>(block.size()), block.data(), body.data(), size);
    if (unpacked != size) {
      ShowMessage("express error");
      WriteTraceLog("TDul_Draw.LoadMapGround(express)! map=" + n);
    }
    break;
  }
  bool loaded = false;
  if (!source) {
    WriteTraceLog("TDul_Draw.LoadMapGround(missing)! map=" + n);
    ClearMap();
    ResetView();
  } else {
    loaded = ReadMapBody(body, n);
    // A package holding the map's body that cannot be read is damaged data,
    // not a map that has no ground: the error log names the package.
    if (!loaded)
      WriteErrorLog("TDul_Draw: " + DrawPackageName(*source) + " is damaged: the body of map " + n +
                    " is refused, and the map is left empty");
    else
      LogPlacementsOutsideCatalogue(n);
  }
  // 8.-9.
  LoadTextures();
  TileCache.ResetObjects(TileY - 1, TileX - 1);
  // 10. Two cells of each of the two large towns stay open.
  if (loaded && n == "2000") {
    SetCellBlocked(8501, 5572, false);
    SetCellBlocked(8836, 5751, false);
  } else if (loaded && n == "1000") {
    SetCellBlocked(9624, 2011, false);
    SetCellBlocked(9305, 2200, false);
  }
  return loaded;
}

void TDul_Draw::LogPlacementsOutsideCatalogue(const std::string &mapNumber) const {
  // Without any catalogue every part is left out anyway, and that is logged
  // where the catalogue is read.
  if (std::none_of(Parts.begin(), Parts.end(), [](const TDul_Com &c) { return c.PartId >= 0; }))
    return;
  int32_t unknown = 0;
  for (const auto &list : Placements)
    for (const TDul_Placement &p : list) {
      const int32_t slot = PartSlotOfId(p.PartId);
      if (slot >= 0 && Parts[static_cast<size_t>(slot)].PartId < 0)
        ++unknown;
    }
  // A map placing parts the index does not list points at a cut or damaged
  // index: houses would go missing without a word.
  if (unknown > 0)
    WriteErrorLog("TDul_Draw: map " + mapNumber + " places " + std::to_string(unknown) +
                  " parts that pic\\Comt2.Pos does not list; they are left out");
}

bool TDul_Draw::ReadMapBody(const std::vector<uint8_t> &body, const std::string &mapNumber) {
  ClearCells();
  BodyReader r{body};
  try {
    const int32_t w = r.U16();
    const int32_t h = r.U16();
    if (w > kMaxWidth || h > kMaxHeight)
      throw ERangeError("map size " + IntToStr(w) + " x " + IntToStr(h));
    MapWidth = w;
    MapHeight = h;
    ResetView();
    FlowStepX = r.U8() - 128;
    FlowStepY = r.U8() - 128;
    const size_t cellBytes = static_cast<size_t>(w) * h * 5;
    if (!r.Has(cellBytes))
      throw ERangeError("map cells");
    for (int32_t x = 0; x < w; ++x) {
      std::memcpy(CellAt(x, 0), body.data() + r.pos, static_cast<size_t>(h) * 5);
      r.pos += static_cast<size_t>(h) * 5;
    }
    for (auto &list : Placements) {
      const int32_t count = r.I32();
      if (count < 0 || count > kMaxPlacements || !r.Has(static_cast<size_t>(count) * 12))
        throw ERangeError("part count " + IntToStr(count));
      list.resize(static_cast<size_t>(count));
      for (TDul_Placement &p : list) {
        p.PartId = static_cast<uint32_t>(r.I32());
        p.Column = r.I32();
        p.Row = r.I32();
      }
    }
    if (!r.Has(MapReserved.size() + BlockGrid.size()))
      throw ERangeError("blocked-cell grid");
    std::memcpy(MapReserved.data(), body.data() + r.pos, MapReserved.size());
    r.pos += MapReserved.size();
    std::memcpy(BlockGrid.data(), body.data() + r.pos, BlockGrid.size());
    return true;
  } catch (const ERangeError &e) {
    // A body that does not hold what it announces is refused whole: the map
    // stays empty (and every cell blocked) rather than half read.
    WriteTraceLog("TDul_Draw.LoadMapGround(body)! map=" + mapNumber + ", " + e.what());
    ClearMap();
    ResetView();
    return false;
  }
}

void TDul_Draw::DrawGround(int32_t viewX, int32_t viewY, TDul_ComArray &depthParts) {
  viewX_ = viewX;
  viewY_ = viewY;
  // 1. Truncated toward zero: a negative origin gives a negative offset.
  TileX = viewX / kTile;
  OffsetX = viewX % kTile;
  TileY = viewY / kTile;
  OffsetY = viewY % kTile;
  HitKind = -1;
  // 2. The tile cache follows the view.
  if (LastTileX == -1)
    TileCache.ResetObjects(TileY - 1, TileX - 1);
  else if (TileX != LastTileX || TileY != LastTileY)
    TileCache.ScrollObjects(TileY - 1, TileX - 1);
  // 3. The water phase.
  if (UseCoast2) {
    if (TicksBetween(PhaseTime, zu_NowTime) > 1200) {
      WaterPhase = (WaterPhase + 1) % 3;
      PhaseTime = zu_NowTime;
    }
  } else {
    WaterPhase = (FrameCounter % 20) / 7;
  }
  // 4.-5. The tiles.
  RenderTiles();
  Tzu_PlainPic &scene = Scene();
  const TRect whole{0, 0, kTile, kTile};
  // A frame composed in part draws only the tiles under its rectangle.
  const TRect *part = &scene == ScenePicture.get() ? ScenePictureClip : nullptr;
  for (int32_t i = 1; i <= 13; ++i)
    for (int32_t j = 1; j <= 18; ++j) {
      const int32_t x = (TileX + j - 1) * kTile - viewX, y = (TileY + i - 1) * kTile - viewY;
      if (part && (x >= part->Right || x + kTile <= part->Left || y >= part->Bottom || y + kTile <= part->Top))
        continue;
      TDul_CahPic &cell = CacheCellAt(j, i);
      const Tzu_PlainPic &picture = cell.Pictures[static_cast<size_t>(std::clamp(cell.FrameIndex, 0, 2))];
      scene.DrawRect(x, y, picture, whole, false);
    }
  // 6.-8. Overlays, floor parts, the depth parts near the view.
  DrawCoast();
  DrawRelief();
  DrawFloorParts();
  depthParts.clear();
  CollectDepthParts(depthParts);
  // 9.-10. Within the map's drawing the frame counter steps after it
  // (KeepDrawnPhases), so that drawing twice shows the same frame.
  if (DrawnPhasesTaken)
    CounterDue = true;
  else
    StepFrameCounter();
  LastTileX = TileX;
  LastTileY = TileY;
}

void TDul_Draw::StepFrameCounter() {
  // The frame counter and the flowing grounds of maze maps.
  FrameCounter = (FrameCounter + 1) % 100;
  if (MazeMode) {
    if (FrameCounter % 6 == 0) {
      FlowX -= FlowStepX;
      FlowY -= FlowStepY;
    }
    if (FlowX < 0)
      FlowX += 432;
    if (FlowY < 0)
      FlowY += 336;
  }
}

} // namespace zu
