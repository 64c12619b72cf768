// The two passability grids of a 16-pixel map and the arrival correction of
// the six large maps. The blocked-cell grid has a bit per 16-pixel cell,
// most significant bit first, in column groups of 1441 bytes; the ship grid a
// bit per 48-pixel tile, least significant bit first, in column groups of
// 480 bytes. Both are file formats.
#include <algorithm>

#include "data/tfilelog.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "scene/tdul_draw.h"
#include "world/map/scene_package.h"

namespace zu {

namespace {

// The safe tiles (column, row) of the 6 x 5 regions of the maps 1000..6000,
// by region column, rows 0..4 within it.
constexpr int32_t kSafeTiles[6][6][5][2] = {
    {{{25, 21}, {16, 58}, {19, 89}, {25, 153}, {25, 171}},
     {{55, 15}, {73, 57}, {61, 94}, {68, 143}, {74, 173}},
     {{93, 15}, {108, 54}, {105, 95}, {102, 142}, {106, 179}},
     {{146, 19}, {145, 51}, {139, 104}, {129, 135}, {134, 185}},
     {{180, 22}, {167, 49}, {177, 103}, {182, 134}, {168, 185}},
     {{235, 22}, {227, 51}, {233, 100}, {235, 123}, {230, 178}}},
    {{{27, 21}, {20, 55}, {16, 81}, {4, 145}, {16, 185}},
     {{71, 18}, {66, 57}, {69, 84}, {43, 142}, {55, 179}},
     {{101, 32}, {95, 64}, {97, 99}, {99, 151}, {98, 183}},
     {{127, 33}, {138, 62}, {145, 97}, {142, 143}, {139, 173}},
     {{188, 28}, {189, 63}, {174, 99}, {176, 153}, {173, 176}},
     {{243, 15}, {239, 64}, {233, 100}, {233, 137}, {226, 176}}},
    {{{11, 20}, {20, 51}, {22, 108}, {22, 136}, {8, 177}},
     {{68, 22}, {63, 66}, {58, 103}, {54, 136}, {70, 172}},
     {{99, 21}, {103, 65}, {102, 108}, {99, 151}, {109, 192}},
     {{127, 20}, {126, 65}, {143, 109}, {91, 140}, {140, 183}},
     {{185, 23}, {185, 62}, {182, 110}, {145, 141}, {194, 193}},
     {{224, 23}, {236, 70}, {226, 111}, {219, 142}, {228, 180}}},
    {{{20, 20}, {19, 61}, {11, 100}, {20, 113}, {30, 183}},
     {{53, 30}, {61, 76}, {48, 99}, {64, 134}, {64, 184}},
     {{98, 24}, {107, 58}, {92, 101}, {109, 132}, {100, 176}},
     {{150, 21}, {131, 52}, {143, 103}, {136, 133}, {136, 173}},
     {{181, 15}, {175, 62}, {171, 110}, {200, 128}, {175, 172}},
     {{227, 16}, {241, 55}, {220, 103}, {217, 139}, {235, 183}}},
    {{{28, 18}, {21, 64}, {16, 102}, {29, 140}, {24, 176}},
     {{63, 21}, {74, 65}, {65, 92}, {59, 149}, {70, 178}},
     {{108, 23}, {114, 59}, {116, 104}, {106, 144}, {120, 178}},
     {{156, 23}, {153, 57}, {160, 105}, {156, 146}, {136, 173}},
     {{198, 26}, {198, 58}, {200, 105}, {190, 144}, {195, 181}},
     {{242, 20}, {243, 58}, {237, 102}, {239, 132}, {233, 175}}},
    {{{28, 18}, {21, 64}, {16, 102}, {29, 140}, {20, 173}},
     {{63, 21}, {74, 65}, {59, 103}, {59, 140}, {74, 175}},
     {{110, 23}, {114, 59}, {116, 105}, {106, 144}, {120, 178}},
     {{152, 25}, {157, 58}, {160, 105}, {156, 146}, {136, 173}},
     {{198, 26}, {198, 58}, {200, 99}, {185, 144}, {197, 173}},
     {{242, 20}, {243, 61}, {237, 102}, {239, 132}, {233, 175}}},
};

} // namespace

bool TDul_Draw::IsCellBlocked(int32_t c, int32_t r) const {
  if (c < 0 || r < 0 || c >= 3 * MapWidth || r >= 3 * MapHeight)
    return true;
  const size_t at = static_cast<size_t>(c / 8) * kBlockGroupBytes + static_cast<size_t>(r);
  return at >= BlockGrid.size() || (BlockGrid[at] & (0x80 >> (c % 8))) != 0;
}

void TDul_Draw::SetCellBlocked(int32_t x, int32_t y, bool blocked) {
  const int32_t c = x / 16, r = y / 16;
  if (c < 0 || r < 0 || c >= 3 * MapWidth || r >= 3 * MapHeight)
    return;
  const size_t at = static_cast<size_t>(c / 8) * kBlockGroupBytes + static_cast<size_t>(r);
  if (at >= BlockGrid.size())
    return;
  const auto bit = static_cast<uint8_t>(0x80 >> (c % 8));
  if (blocked)
    BlockGrid[at] |= bit;
  else
    BlockGrid[at] &= static_cast<uint8_t>(~bit);
}

bool TDul_Draw::IsShipBlocked(int32_t x, int32_t y) const {
  // Truncated toward zero: -47..-1 still reads tile 0.
  const int32_t t = x / kTile, u = y / kTile;
  if (t < 0 || u < 0)
    return true;
  // Beyond the 640 x 480 tiles of the grid there is no water.
  if (t >= kMaxWidth || u >= kMaxHeight)
    return true;
  const size_t at = static_cast<size_t>(t / 8) * 480 + static_cast<size_t>(u);
  return (ShipGrid[at] & (1 << (t % 8))) != 0;
}

void TDul_Draw::OpenSeaPackages() {
  SeaPackage = OpenScenePackage("dat\\SeaBK.mrg", "TDul_Draw");
  SeaPackage1 = OpenScenePackage("dat\\SeaBK1.mrg", "TDul_Draw");
}

void TDul_Draw::LoadSeaGrid9857() {
  std::fill(ShipGrid.begin(), ShipGrid.end(), 0);
  std::string bytes;
  // A missing file leaves every tile open; a longer one gives its first
  // 38,400 bytes.
  if (!ReadWholeFile(DataRoot + "dat\\9857.sbk", bytes))
    return;
  std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), ShipGrid.size()), ShipGrid.begin());
  ShipGrid[8736] = 0;
  for (size_t i = 9216; i <= 9219; ++i)
    ShipGrid[i] = 0;
}

void TDul_Draw::BuildArrivalRegions() {
  for (int m = 0; m < 6; ++m)
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 6; ++i) {
        TDul_ArrivalRegion &r = ArrivalRegions[static_cast<size_t>(m)][static_cast<size_t>(j * 6 + i)];
        r.Left = i * 2112;
        r.Right = i == 5 ? 12815 : r.Left + 2111;
        r.Top = j * 1920;
        r.Bottom = r.Top + 1919;
        r.Column = kSafeTiles[m][i][j][0];
        r.Row = kSafeTiles[m][i][j][1];
      }
}

void TDul_Draw::CorrectArrival(int32_t map, int32_t &x, int32_t &y) const {
  if (map % 1000 != 0 || map < 1000 || map > 6000)
    return;
  const auto &regions = ArrivalRegions[static_cast<size_t>(map / 1000 - 1)];
  for (const TDul_ArrivalRegion &r : regions)
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) {
      x = r.Column * kTile;
      y = r.Row * kTile;
      return;
    }
}

} // namespace zu
