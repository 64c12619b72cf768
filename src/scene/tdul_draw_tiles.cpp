// Ground tiles, water and overlays: the ground kinds and their textures, the
// rendering of a tile into its cache cell with the edges of higher-ranked
// neighbours, the water phases and flowing grounds, and the coast and relief
// layers drawn over the tiles.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "base/pstring.h"
#include "data/tfilelog.h"
#include "platform/msgbox.h"
#include "res/tijl_jpgtobmp.h"
#include "res/zu_file.h"
#include "scene/tdul_draw.h"

namespace zu {

namespace {

// The index here is the texture number stored in kKindTexture, not the map's ground code, so
// moving a name means changing that table too.
constexpr const char *kTextureNames[TDul_Draw::kTextures] = {
    "Dirt1",  "Poison",  "Blood",   "FireSt",  "GWater2",    "Dirt2",       "Dirt3",     "Road1",  "Desert1",
    "Leave",  "Grass1",  "Grass2",  "Grass3",  "Desert2",    "StonePlace1", "MudPlace1", "Ice1",   "Snow1",
    "Water1", "Water2",  "Water3",  "Dirt4",   "SnowGround", "Water4",      "Water5",    "Water6", "Grass4",
    "Grass5", "GWater1", "Desert3", "Desert4", "DRoad",      "water13",     "water14",   "water15"};

// The ground codes by kind (the kind is the rank of edge blending) and the
// texture of each kind.
constexpr int32_t kKindCodes[TDul_Draw::kTextures] = {0,  1,  2,  3,  10, 4,  8,  12, 20, 24, 30, 34,
                                                      35, 36, 37, 38, 40, 44, 48, 52, 54, 56, 60, 62,
                                                      64, 80, 84, 88, 90, 92, 94, 96, 98, 99, 100};
// Read in step with kKindCodes: the position is the kind, the value an index into kTextureNames.
// Code 8 stands at position 6, whose value 21 names "Dirt4". Rank does not follow the codes
// everywhere: code 10 has kind 4 and code 4 has kind 5, so code 4 is painted over code 10 at their
// border.
constexpr int32_t kKindTexture[TDul_Draw::kTextures] = {0,  1,  2,  3,  4,  5,  21, 6,  7,  14, 15, 13,
                                                        29, 30, 31, 8,  9,  10, 11, 12, 26, 27, 22, 16,
                                                        17, 18, 19, 20, 23, 24, 25, 28, 32, 33, 34};

// The code shown by a water code in a water phase.
int32_t PhaseCode(int32_t code, int32_t phase) {
  // Only the first code of each row cycles. A map cell that stores 84 or 99 itself takes the
  // default branch and looks the same in every phase.
  static constexpr int32_t k80[3] = {80, 84, 88}, k90[3] = {90, 92, 94}, k98[3] = {98, 99, 100};
  const int32_t p = std::clamp(phase, 0, 2);
  switch (code) {
  case 80:
    return k80[p];
  case 90:
    return k90[p];
  case 98:
    return k98[p];
  default:
    return code;
  }
}

bool IsWaterCode(int32_t code) { return code == 80 || code == 90 || code == 98; }
bool IsFlowingCode(int32_t code) { return code == 1 || code == 2 || code == 3 || code == 10; }
// Takes in the phase codes 84, 88, 92 and 94 but not 96 or 98 to 100, so BlendEdge still lets
// those higher codes spread over land.
bool InSpillWater(int32_t code) { return code >= 80 && code <= 94; }

// Non-negative remainder: tiles left of or above the map (a view smaller than
// the screen) still cut their square inside the texture.
int32_t Mod(int32_t a, int32_t n) { return ((a % n) + n) % n; }

} // namespace

int32_t TDul_Draw::KindOfCode(int32_t code) {
  for (int32_t k = 0; k < kTextures; ++k)
    if (kKindCodes[k] == code)
      return k;
  return -1;
}

// Goes from code to phase code, kind, texture number and then position in Textures. Code 80 in
// phase 1 becomes 84, kind 26, texture 19 ("Water2"), and TexturePicture tells where LoadTextures
// put that picture.
int32_t TDul_Draw::TextureOfCode(int32_t code) const {
  if (IsWaterCode(code))
    code = PhaseCode(code, WaterPhase);
  // A code missing from the kind table draws as the first kind.
  const int32_t kind = std::max(KindOfCode(code), 0);
  const int32_t picture = TexturePicture[static_cast<size_t>(kKindTexture[kind])];
  // TextureCount is the position of the extra default picture at the end of Textures, so a texture
  // that was not marked at loading still resolves to a slot.
  return picture >= 0 ? picture : TextureCount;
}

// The result is left in TexOriginX and TexOriginY, which each call overwrites; a caller must draw
// with them before another tile or code is looked up.
void TDul_Draw::TextureOrigin(int32_t x, int32_t y, int32_t code) {
  if (IsFlowingCode(code)) {
    // Flowing ground repeats after 9 by 7 tiles, 432 by 336 pixels, which leaves 48 pixels of the
    // 480 by 384 picture free on each axis. The largest origin, 431, plus 48 gives 479, so a
    // shifted square stays inside. In column 8 with FlowX 100, 384 + 100 = 484 wraps to 52.
    TexOriginX = Mod(Mod(x, 9) * kTile + FlowX, 432);
    TexOriginY = Mod(Mod(y, 7) * kTile + FlowY, 336);
  } else {
    TexOriginX = Mod(x, TexGridCols) * kTile;
    TexOriginY = Mod(y, TexGridRows) * kTile;
  }
}

// The first package that holds the name decides: if its picture does not decode, the next package
// is not tried. The picture gets its size before anything can fail, so LoadTextures can ignore the
// result and still have something to draw.
bool TDul_Draw::DecodeTexture(Tzu_PlainPic &picture, const std::string &name, bool defaultTexture) {
  // Black where the texture does not decode: zeroed as it is mapped, not
  // written over before the decoder writes every pixel.
  picture.SetSizeZeroed(480, 384);
  std::vector<Tzu_MrgFile *> packages;
  if (defaultTexture)
    packages = {TexturePackages[4].get()};
  else
    packages = {TexturePackages[0].get(), TexturePackages[1].get()};
  for (Tzu_MrgFile *package : packages) {
    const int32_t entry = package ? package->IndexOf(name) : -1;
    if (entry < 0)
      continue;
    TIJL_JpgToBmp jpeg;
    // The texture's BGR rows, held only while it decodes. The decoder clears
    // the rows it decodes into, so only the spare bytes after them (which the
    // row converter's wide loads may read) are cleared here.
    constexpr size_t kRowBytes = 480 * 384 * 3, kSpare = 10;
    const std::unique_ptr<uint8_t[]> rows(new uint8_t[kRowBytes + kSpare]);
    std::memset(rows.get() + kRowBytes, 0, kSpare);
    const bool decoded = jpeg.Open(entry, *package) && jpeg.DecodeRegion(rows.get(), TRect{0, 0, 480, 384});
    if (decoded)
      picture.LoadFromBGR24(rows.get());
    if (decoded)
      return true;
    // Named with its package, once: the textures are decoded again with
    // every map, and a texture gone black says nothing of where it broke.
    ReportSheet(*package, name.c_str(), ("it does not decode: " + jpeg.LastError()).c_str());
    return false;
  }
  // A texture in neither package stays black.
  if (defaultTexture)
    WriteTraceLog("TDul_Draw: default texture " + name + " missing");
  else
    ShowMessage(name + "缺图");
  return false;
}

// Decodes just the textures the current map uses. The map cells and UseCoast2 must be set before
// the call, since both decide which pictures are read.
void TDul_Draw::LoadTextures() {
  TexturePicture.fill(-1);
  std::array<bool, kTextures> used{};
  auto mark = [&](int32_t code) { used[static_cast<size_t>(kKindTexture[std::max(KindOfCode(code), 0)])] = true; };
  for (int32_t x = 0; x < MapWidth; ++x)
    for (int32_t y = 0; y < MapHeight; ++y) {
      const int32_t code = CellByte(x, y, 0);
      if (IsWaterCode(code)) {
        // All three phases are marked now, because the map stores only the base code and
        // RenderTiles changes phase later without loading anything.
        for (int32_t p = 0; p < 3; ++p)
          mark(PhaseCode(code, p));
      } else {
        mark(code);
      }
    }
  TextureCount = 0;
  // A map with only the codes 0 and 80 marks textures 0, 18, 19 and 20. They get positions 0 to 3,
  // TextureCount ends at 4, and the default picture goes to Textures[4].
  for (int32_t t = 0; t < kTextures; ++t)
    if (used[static_cast<size_t>(t)])
      TexturePicture[static_cast<size_t>(t)] = TextureCount++;
  Textures.clear();
  Textures.resize(static_cast<size_t>(TextureCount) + 1);
  for (int32_t t = 0; t < kTextures; ++t) {
    const int32_t index = TexturePicture[static_cast<size_t>(t)];
    if (index < 0)
      continue;
    std::string name = kTextureNames[t];
    // The maps of the second coast sheet show their own water.
    static constexpr const char *kWaters[6] = {"Water1", "Water2", "Water3", "Water4", "Water5", "Water6"};
    // "Water1" turns into "water7" and "Water6" into "water12". The new name matches no later
    // entry, so the loop need not stop.
    if (UseCoast2)
      for (int i = 0; i < 6; ++i)
        if (name == kWaters[i])
          name = "water" + IntToStr(7 + i);
    auto &picture = Textures[static_cast<size_t>(index)];
    picture = std::make_unique<Tzu_PlainPic>();
    DecodeTexture(*picture, name, false);
  }
  Textures.back() = std::make_unique<Tzu_PlainPic>();
  DecodeTexture(*Textures.back(), "Dirt1", true);
}

// The vector keeps its length and TexturePicture its positions, so lookups now lead to null
// pointers; RenderTiles and BlendEdge test for these and fill with 0 instead.
void TDul_Draw::FreeTextures() {
  for (auto &picture : Textures)
    picture.reset();
}

// Works on the cache cells only, for 18 by 13 tiles from TileX, TileY. A cell keeps one picture
// per water phase, so a phase already rendered is reused unless MazeMode forces a fresh one.
void TDul_Draw::RenderTiles() {
  for (int32_t y = TileY; y <= TileY + 12; ++y)
    for (int32_t x = TileX; x <= TileX + 17; ++x) {
      if (CellByte(x, y, 2) != 0)
        continue;
      const int32_t code = CellByte(x, y, 0);
      TDul_CahPic &cell = CacheCellAt(x - TileX + 1, y - TileY + 1);
      const int32_t phase = IsWaterCode(code) ? WaterPhase : 0;
      // Set even when the cached picture is reused, and before the blending, because BlendEdge
      // paints into the picture this index names.
      cell.FrameIndex = phase;
      if (!MazeMode && cell.Ready[static_cast<size_t>(phase)])
        continue;
      TextureOrigin(x, y, code);
      const size_t texture = static_cast<size_t>(TextureOfCode(code));
      Tzu_PlainPic &target = cell.Pictures[static_cast<size_t>(phase)];
      if (target.Width == 0)
        target.SetSize(kTile, kTile);
      if (texture < Textures.size() && Textures[texture])
        target.DrawRect(0, 0, *Textures[texture], TRect{TexOriginX, TexOriginY, TexOriginX + kTile, TexOriginY + kTile},
                        false);
      else
        target.Fill(0);
      cell.Ready[static_cast<size_t>(phase)] = true;
      // Must follow the drawing of the ground: the edges lie on top of it, and blending overwrites
      // TexOriginX and TexOriginY.
      BlendTileEdges(x, y);
    }
}

// A border is blended on its lower-ranked tile only. Take a tile of code 30 (kind 10) with
// neighbours 34, 20 and 62 (kinds 11, 8 and 23): 34 is painted first, 62 over it, and 20 not at
// all.
void TDul_Draw::BlendTileEdges(int32_t x, int32_t y) {
  struct Entry {
    int32_t kind, code, style, direction;
  };
  const int32_t k = std::max(KindOfCode(CellByte(x, y, 0)), 0);
  // Column step, row step and mask row: the upper left neighbour uses row 7 of EdgeMasks, the
  // lower right one row 0.
  static constexpr int32_t kAround[8][3] = {{-1, -1, 7}, {0, -1, 6}, {1, -1, 5}, {-1, 0, 4},
                                            {1, 0, 3},   {-1, 1, 2}, {0, 1, 1},  {1, 1, 0}};
  std::array<Entry, 8> e{};
  for (int i = 0; i < 8; ++i) {
    const int32_t nx = x + kAround[i][0], ny = y + kAround[i][1];
    if (nx >= 0 && nx < MapWidth && ny >= 0 && ny < MapHeight) {
      const int32_t code = CellByte(nx, ny, 0);
      e[static_cast<size_t>(i)] = {std::max(KindOfCode(code), 0), code, CellByte(nx, ny, 1), kAround[i][2]};
    } else {
      // Kind 0 can never outrank this tile, so the map's border draws no edge.
      e[static_cast<size_t>(i)] = {0, 0, 0, kAround[i][2]};
    }
  }
  // The exchange sort by kind, ascending: the highest kind is painted last.
  for (size_t i = 0; i < 8; ++i)
    for (size_t j = i + 1; j < 8; ++j)
      if (e[j].kind < e[i].kind)
        std::swap(e[i], e[j]);
  for (const Entry &n : e)
    if (n.kind > k)
      BlendEdge(x, y, n.style, n.direction, n.code);
}

void TDul_Draw::BlendEdge(int32_t x, int32_t y, int32_t style, int32_t direction, int32_t neighbourCode) {
  const int32_t own = CellByte(x, y, 0);
  // Water spills only onto water.
  if (InSpillWater(neighbourCode) && !InSpillWater(own))
    return;
  // Cut at this tile's own map position, not the neighbour's, so the neighbour's pattern runs on
  // across the border without a jump.
  TextureOrigin(x, y, neighbourCode);
  const size_t texture = static_cast<size_t>(TextureOfCode(neighbourCode));
  if (texture < Textures.size() && Textures[texture])
    WorkPicture.DrawRect(0, 0, *Textures[texture],
                         TRect{TexOriginX, TexOriginY, TexOriginX + kTile, TexOriginY + kTile}, false);
  else
    WorkPicture.Fill(0);
  WorkPicture.DrawRect(0, 0, EdgeMasks,
                       TRect{style * kTile, direction * kTile, style * kTile + kTile, direction * kTile + kTile}, true);
  TDul_CahPic &cell = CacheCellAt(x - TileX + 1, y - TileY + 1);
  cell.Pictures[static_cast<size_t>(std::clamp(cell.FrameIndex, 0, 2))].DrawRect(0, 0, WorkPicture,
                                                                                 TRect{0, 0, kTile, kTile}, true);
}

void TDul_Draw::DrawCoast() {
  Tzu_PlainPic &scene = Target ? *Target : *ScenePicture;
  for (int32_t y = TileY - 2; y <= TileY + PartWindowRows + 3; ++y)
    for (int32_t x = TileX - 2; x <= TileX + PartWindowCols + 3; ++x) {
      // Only tiles of the map: the column and row one past it hold nothing.
      if (x < 0 || y < 0 || x >= MapWidth || y >= MapHeight)
        continue;
      const int32_t c = CellByte(x, y, 4);
      if (c == 0 || c == 46 || c == 92)
        continue;
      // Three codes share a shape, and col picks the variant. Code 50 gives g 16 and col 1; it
      // becomes shape 1 of the second set, which starts at 1488, so the source runs from (144,
      // 1488) to (288, 1632).
      int32_t g = (c - 1) / 3;
      const int32_t col = (c - 1) % 3;
      int32_t lower = 0;
      if (g >= 16 && g <= 29) {
        g -= 15;
        lower = 1488;
      }
      const int32_t X = (x - TileX) * kTile - OffsetX, Y = (y - TileY) * kTile - OffsetY;
      // A top of -1 marks a shape without a picture, such as 0, 6 or 9, and the tile is skipped.
      int32_t top = -1, bottom = 0, width = 144, dx = 0;
      switch (g) {
      case 1:
        top = 0, bottom = 144;
        break;
      case 2:
        top = 144, bottom = 288, dx = -48;
        break;
      case 3:
        top = 288, bottom = 432;
        break;
      case 4:
        top = 432, bottom = 528;
        break;
      case 5:
        top = 528, bottom = 672;
        break;
      case 7:
        top = 672, bottom = 816;
        break;
      case 8:
        top = 816, bottom = 912, dx = -48;
        break;
      case 10:
        top = 912, bottom = 1056, dx = -48;
        break;
      case 11:
        top = 1056, bottom = 1200, dx = -48;
        break;
      case 12:
        top = 1200, bottom = 1296, width = 96;
        break;
      case 13:
        top = 1296, bottom = 1392, width = 96;
        break;
      case 14:
        top = 1392, bottom = 1488, width = 96;
        break;
      default:
        break;
      }
      if (top < 0)
        continue;
      scene.DrawRect(X + dx, Y, CoastSheet, TRect{col * width, top + lower, col * width + width, bottom + lower}, true);
    }
}

void TDul_Draw::DrawRelief() {
  Tzu_PlainPic &scene = Target ? *Target : *ScenePicture;
  if (MazeMode) {
    for (int32_t y = TileY - 2; y <= TileY + PartWindowRows + 3; ++y)
      for (int32_t x = TileX - 2; x <= TileX + PartWindowCols + 3; ++x) {
        if (x < 0 || y < 0 || x >= MapWidth || y >= MapHeight)
          continue;
        const int32_t c = CellByte(x, y, 3);
        if (c == 0 || c == 46 || c == 92)
          continue;
        const int32_t g = (c - 1) / 3, col = (c - 1) % 3;
        int32_t top = -1, bottom = 0;
        // The pieces are one or two 48-pixel rows tall and follow each other without gaps, so each
        // start depends on the heights before it. Code 22 is shape 7 and takes rows 288 to 384.
        if (g >= 1 && g <= 4)
          top = (g - 1) * 48, bottom = g * 48;
        else if (g == 5 || g == 7 || g == 10)
          top = (g - 1) * 48, bottom = (g + 1) * 48;
        else if (g == 8)
          top = g * 48, bottom = (g + 1) * 48;
        else if (g == 11)
          top = g * 48, bottom = (g + 2) * 48;
        else if (g >= 12 && g <= 15)
          top = (g + 1) * 48, bottom = (g + 2) * 48;
        if (top < 0)
          continue;
        const int32_t X = (x - TileX) * kTile - OffsetX, Y = (y - TileY) * kTile - OffsetY;
        scene.DrawRect(X, Y, ReliefSheet, TRect{col * 48, top, col * 48 + 48, bottom}, true);
      }
    return;
  }
  // Pieces hang down as far as 240 pixels below the top of their tile, which is five tiles, so a
  // tile four rows above the window can still reach into it.
  for (int32_t y = TileY - 4; y <= TileY + PartWindowRows + 1; ++y)
    for (int32_t x = TileX; x <= TileX + PartWindowCols + 1; ++x) {
      if (x < 0 || y < 0 || x >= MapWidth || y >= MapHeight)
        continue;
      const int32_t c = CellByte(x, y, 3);
      if (c == 0 || c >= 46)
        continue;
      const int32_t g = (c - 1) / 3, col = (c - 1) % 3;
      // The relief two rows below, where the map has it.
      const int32_t b = y + 2 < MapHeight ? CellByte(x, y + 2, 3) : 0;
      // For b 0 the division truncates to group 0, which no case asks for; that is why an empty
      // cell is tested separately as b == 0.
      const int32_t gb = (b - 1) / 3;
      const int32_t X = (x - TileX) * kTile - OffsetX, Y = (y - TileY) * kTile - OffsetY;
      int32_t top = -1, bottom = 0, dx = 0, dy = 0;
      bool wide = true;
      switch (g) {
      case 1:
        // The relief two rows below decides how much is shown. Shape 1 is drawn 240 pixels tall
        // over an empty cell or shape 5, and 144 over anything else.
        top = 0, bottom = (gb == 5 || b == 0) ? 240 : 144, dx = -48;
        break;
      case 2:
        top = 240, bottom = (gb == 10 || b == 0) ? 480 : 288, dx = -96;
        break;
      case 3:
        // The piece starts one tile lower, so its full 192 pixels also end 240 below the tile's
        // top; any relief two rows below cuts it to 96.
        top = 480, bottom = b != 0 ? 576 : 672, wide = false, dx = -48, dy = 48;
        break;
      case 4:
        top = 672, bottom = gb == 5 ? 864 : 796, dx = -48;
        break;
      case 5:
        top = 864, bottom = (gb == 5 || b == 0 || gb == 1) ? 1056 : gb == 13 ? 988 : 960;
        break;
      case 6:
        // Uses the same sheet rows as the start of shape 5 but in columns of 96 pixels instead of
        // 144. Shape 9 lies within the rows of shape 8 in the same way.
        top = 864, bottom = 912, wide = false, dx = -48, dy = 48;
        break;
      case 7:
        top = 1056, bottom = gb == 5 ? 1248 : 1152, wide = false, dx = -48, dy = 48;
        break;
      case 8:
        top = 1248, bottom = gb == 10 ? 1440 : 1382, dx = -96;
        break;
      case 9:
        top = 1344, bottom = 1392, wide = false, dx = -48;
        break;
      case 10:
        top = 1440, bottom = (gb == 10 || b == 0 || gb == 2) ? 1632 : gb == 14 ? 1564 : 1536, dx = -144;
        break;
      case 11:
        top = 1632, bottom = gb == 10 ? 1824 : 1738, wide = false, dx = -48, dy = 48;
        break;
      case 12:
        top = 1824, bottom = 1920, wide = false, dx = -48;
        break;
      case 13:
        top = 1920, bottom = 2016, wide = false, dx = -48;
        break;
      case 14:
        top = 2016, bottom = 2108, wide = false, dx = -48;
        break;
      default:
        break;
      }
      if (top < 0)
        continue;
      const int32_t w = wide ? 144 : 96;
      scene.DrawRect(X + dx, Y + dy, ReliefSheet, TRect{col * w, top, col * w + w, bottom}, true);
    }
}

} // namespace zu
