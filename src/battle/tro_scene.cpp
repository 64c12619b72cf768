// The battle map and the scene loader: the map's ground grid and join cells
// go into the battle state, the ground is drawn once, and the set-up runs.
#include <algorithm>
#include <memory>

#include "base/error_log.h"
#include "base/errors.h"
#include "base/le.h"
#include "battle/tro.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "res/package_check.h"
#include "res/zu_file.h"

namespace zu {

const char *const kBattleMapPackage = "FightDat\\BattleMap.mrg";

bool TBattleMap::Parse(const std::string &bytes) {
  ByteReader r(bytes);
  Width = static_cast<int32_t>(r.u32());
  Height = static_cast<int32_t>(r.u32());
  Side = r.u16();
  if (!r.ok() || Width <= 0 || Height <= 0 || Width > 16384 || Height > 16384 || Side > 251)
    return false;
  Cells.assign(static_cast<size_t>(Side) * Side, GroundCell{});
  for (GroundCell &c : Cells) {
    c.Walkable = r.u8();
    c.StartArea = r.u8();
    c.Escape = r.u8();
    c.StepCost = r.u8();
  }
  const uint16_t joins = r.u16();
  Joins.clear();
  for (uint16_t k = 0; k < joins && r.ok(); ++k) {
    Join j;
    j.Row = r.u8();
    j.Col = r.u8();
    j.Type = r.u16();
    j.Camp = r.u8();
    Joins.push_back(j);
  }
  return r.ok();
}

std::string TBattleMap::Build() const {
  std::string out;
  PutI32LE(out, Width);
  PutI32LE(out, Height);
  PutU16LE(out, static_cast<uint16_t>(Side));
  for (const GroundCell &c : Cells) {
    PutU8(out, c.Walkable);
    PutU8(out, c.StartArea);
    PutU8(out, c.Escape);
    PutU8(out, c.StepCost);
  }
  PutU16LE(out, static_cast<uint16_t>(Joins.size()));
  for (const Join &j : Joins) {
    PutU8(out, j.Row);
    PutU8(out, j.Col);
    PutU16LE(out, j.Type);
    PutU8(out, j.Camp);
  }
  return out;
}

// The battle map of a number; empty (zero size) when the package has none.
TBattleMap ReadBattleMap(int32_t number) {
  TBattleMap map;
  if (!FileExists(DataRoot + kBattleMapPackage))
    return map;
  Tzu_MrgFile package(DataRoot + kBattleMapPackage);
  const int32_t entry = package.IndexOf(std::to_string(number));
  if (entry < 0)
    return map;
  const std::vector<uint8_t> bytes = package.ReadEntry(entry);
  if (!map.Parse(std::string(bytes.begin(), bytes.end())))
    return TBattleMap{};
  return map;
}

namespace {

// The behaviour records of a war-kind-3 battle map: 32 bytes each, at most
// 250, in order.
void LoadAiProfiles(TRO_Fight &f, int32_t battleMap) {
  if (!FileExists(DataRoot + "rol\\Beh.mrg"))
    return;
  const std::unique_ptr<Tzu_MrgFile> package = OpenPackageOrLog(DataRoot + "rol\\Beh.mrg", "battle behaviour");
  const int32_t entry = package->IndexOf(std::to_string(battleMap));
  if (entry < 0)
    return;
  std::vector<uint8_t> bytes;
  try {
    bytes = package->ReadEntry(entry);
  } catch (const Exception &e) {
    LogError("battle behaviour: rol\\Beh.mrg entry " + std::to_string(battleMap) + " is unreadable: " + e.what());
    return;
  }
  // Whole records only: a cut one is no behaviour of this map.
  if (bytes.size() % 32 != 0)
    LogError("battle behaviour: rol\\Beh.mrg entry " + std::to_string(battleMap) + " is damaged: its " +
             std::to_string(bytes.size()) + " bytes end in a cut record, which is left out");
  const size_t count = std::min<size_t>(bytes.size() / 32, 250);
  for (size_t k = 0; k < count; ++k)
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(32 * k), 32, f.AiProfiles[static_cast<long>(k)].begin());
}

// Ground colours of a cell: the field's grass in two shades, blocked ground,
// the two start areas and the escape cells. The grass is dark: the chat
// window's coloured lines lie on it with nothing behind them, its green
// channel lines among them.
uint16_t GroundColour(const GroundCell &g, int32_t row, int32_t col) {
  if (!g.Walkable)
    return RGB565(70, 62, 52);
  if (g.Escape)
    return RGB565(150, 140, 70);
  const bool dark = (row + col) % 2 != 0;
  switch (g.StartArea) {
  case 1:
    return dark ? RGB565(70, 100, 120) : RGB565(78, 110, 130);
  case 2:
    return dark ? RGB565(120, 82, 70) : RGB565(130, 90, 76);
  default:
    return dark ? RGB565(46, 76, 38) : RGB565(54, 88, 44);
  }
}

} // namespace

// A diamond of 96 x 32 pixels whose box starts at (x, y), with a darker rim.
void FillCellDiamond(TDirectDrawSurface &target, int32_t x, int32_t y, uint16_t colour, uint16_t rim) {
  const TRect clip = target.ClipRect();
  for (int32_t dy = 0; dy < 32; ++dy) {
    const int32_t py = y + dy;
    if (py < clip.Top || py >= clip.Bottom)
      continue;
    const int32_t half = dy < 16 ? 3 * dy + 3 : 3 * (31 - dy) + 3;
    const int32_t x0 = std::max(x + 48 - half, clip.Left), x1 = std::min(x + 48 + half, clip.Right);
    for (int32_t px = x0; px < x1; ++px)
      target.SetPixel(px, py, (px - x0 < 2 || x1 - px <= 2) ? rim : colour);
  }
}

void TRO::LoadBattleScene() {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  const TBattleMap map = ReadBattleMap(BattleMap);
  // A battle map that is missing leaves a small empty field (one screen),
  // so that the battle can still be seen and left.
  f.MapWidth = map.Side > 0 ? map.Width : 800;
  f.MapHeight = map.Side > 0 ? map.Height : 600;
  for (int32_t r = 0; r < map.Side; ++r)
    for (int32_t c = 0; c < map.Side; ++c)
      f.Ground(r, c) = map.Cells[static_cast<size_t>(r) * map.Side + static_cast<size_t>(c)];
  if (f.WarKind == 4 || f.WarKind == 9) {
    f.DisplaceMode = static_cast<uint8_t>((f.BattleMap / 1000) % 10);
    f.MapRule = (f.BattleMap / 100) % 10;
  }
  if (f.WarKind == 3) {
    LoadAiProfiles(f, f.BattleMap);
    for (const TBattleMap::Join &j : map.Joins)
      if (TRO_Fight::IsGridCell(j.Row, j.Col)) {
        f.Cell(j.Row, j.Col).JoinType = j.Type;
        f.Cell(j.Row, j.Col).JoinCamp = j.Camp;
      }
  }
  if (f.WarKind == 4) {
    // The pieces are placed on the grid the map's height gives.
    f.ComputeCellPositions();
    f.ScatterTerrainPieces();
  }
  if (f.OnStructureField())
    f.LoadSiegeStructures();
  if (f.WarKind == 8)
    f.LoadFortObjects();
  // How a loader would swap or clear the start-area bytes on the usable
  // cells is not defined, so the map's bytes stand.
  f.SetUpOnSceneLoad();
  if (f.WarKind == 13 || f.WarKind == 14 || f.WarKind == 20)
    f.BlockFixedCells();
  SceneLoaded = 1;
  // Fighters that arrived before the grid had its positions stand on their
  // cells again.
  f.SnapCounter = 1;
  DrawGroundPicture();
  CollectSpotCells();
}

void TRO::CollectSpotCells() {
  spotCells_.clear();
  if (!RO_Fight)
    return;
  const TRO_Fight &f = *RO_Fight;
  // Once per battle: every cell is asked for its mark.
  for (int32_t r = 0; r <= f.GridMax; ++r)
    for (int32_t c = 0; c <= f.GridMax; ++c)
      if (const TRO_Fight::SpotMark mark = f.SpotMarkAt(r, c); mark != TRO_Fight::kNoSpot)
        spotCells_.push_back({r, c, mark});
}

void TRO::DrawGroundPicture() {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  GroundPicture = std::make_unique<TDirectDrawSurface>();
  if (!GroundPicture->SetSize(f.MapWidth, f.MapHeight)) {
    GroundPicture.reset();
    return;
  }
  GroundPicture->Fill(RGB565(28, 30, 26));
  for (int32_t r = 0; r <= f.GridMax; ++r)
    for (int32_t c = 0; c <= f.GridMax; ++c) {
      const BattleCell &cell = f.Cell(r, c);
      if (cell.BaseX < -96 || cell.BaseY < -32 || cell.BaseX > f.MapWidth || cell.BaseY > f.MapHeight)
        continue;
      const uint16_t colour = GroundColour(f.Ground(r, c), r, c);
      const uint16_t rim = static_cast<uint16_t>((colour >> 1) & 0x7BEF);
      FillCellDiamond(*GroundPicture, cell.BaseX, cell.BaseY, colour, rim);
    }
}

} // namespace zu
