/*
 * Serialises a map body for tests: ground tiles from a callback, then the placed parts, then the
 * blocked cells. The caller marks cells in a BlockGrid first, because the body copies its bytes as
 * they stand.
 */
#include "support/map_builders.h"

#include "base/le.h"

namespace zu::test {

namespace {

// Eight columns to a byte; the bytes of a group of eight columns hold its
// rows one after the other.
constexpr int32_t kColumns = 1928, kRows = TDul_Draw::kBlockGroupBytes;
static_assert(kColumns / 8 * kRows == TDul_Draw::kBlockGridBytes);

} // namespace

BlockGrid::BlockGrid() : bytes_(static_cast<size_t>(TDul_Draw::kBlockGridBytes), '\0') {}

void BlockGrid::Block(int32_t c, int32_t r) {
  if (c < 0 || r < 0 || c >= kColumns || r >= kRows)
    return;
  // The highest bit is the leftmost column of its group: column 10, row 2 sets 0x20 in byte 1 *
  // kRows + 2.
  bytes_[static_cast<size_t>(c / 8) * kRows + static_cast<size_t>(r)] |= static_cast<char>(0x80 >> (c % 8));
}

void BlockGrid::BlockTile(int32_t tx, int32_t ty) {
  for (int32_t j = 0; j < 3; ++j)
    for (int32_t i = 0; i < 3; ++i)
      Block(tx * 3 + i, ty * 3 + j);
}

std::string BuildMapBody(int32_t w, int32_t h, const std::function<MapTile(int32_t x, int32_t y)> &tile,
                         const std::vector<std::vector<TDul_Placement>> &lists, const BlockGrid &blocked) {
  std::string b;
  PutU16LE(b, static_cast<uint16_t>(w));
  PutU16LE(b, static_cast<uint16_t>(h));
  b.push_back(static_cast<char>(128 + 1)); // the two flow bytes, 128 + flow
  b.push_back(static_cast<char>(128 + 1));
  // Records run down one column of tiles before the next: a 2 x 3 map asks for (0,0), (0,1),
  // (0,2), then (1,0).
  for (int32_t x = 0; x < w; ++x)
    for (int32_t y = 0; y < h; ++y) {
      const MapTile t = tile(x, y);
      b.push_back(static_cast<char>(t.ground));
      b.push_back(static_cast<char>(t.style));
      b.push_back(0); // ground shown
      b.push_back(static_cast<char>(t.relief));
      b.push_back(static_cast<char>(t.coast));
    }
  for (const auto &list : lists) {
    PutI32LE(b, static_cast<int32_t>(list.size()));
    for (const TDul_Placement &p : list) {
      PutU32LE(b, p.PartId);
      PutI32LE(b, p.Column);
      PutI32LE(b, p.Row);
    }
  }
  b += std::string(8, '\0');
  return b + blocked.Bytes();
}

} // namespace zu::test
