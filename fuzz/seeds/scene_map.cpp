// Seeds of the map target: map bodies without their blocked-cell grid (the
// target adds it): a plain field, a coast with relief, edges and parts in
// every list, and a one-tile map.
#include <cstdint>
#include <string>
#include <vector>

#include "scene/tdul_draw.h"
#include "seed_writer.h"
#include "support/map_builders.h"

using namespace zu;

namespace {

std::string Head(int32_t w, int32_t h, const std::function<test::MapTile(int32_t, int32_t)> &tile,
                 const std::vector<std::vector<TDul_Placement>> &lists, uint8_t viewX, uint8_t viewY) {
  std::string body = test::BuildMapBody(w, h, tile, lists, test::BlockGrid());
  body.resize(body.size() - 8 - TDul_Draw::kBlockGridBytes);
  // The target takes the view from the last two bytes; a short tail of
  // padding gives it one without changing the map.
  body.push_back(static_cast<char>(viewY));
  body.push_back(static_cast<char>(viewX));
  return body;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2)
    return 2;
  int failed = 0;
  failed |= seeds::Write(argv[1], "plain",
                         Head(
                             10, 8, [](int32_t, int32_t) { return test::MapTile{}; }, {{}, {}, {}, {}}, 16, 16));
  failed |= seeds::Write(argv[1], "coast",
                         Head(
                             12, 9,
                             [](int32_t x, int32_t y) {
                               return test::MapTile{static_cast<uint8_t>(x < 4 ? 44 : 1 + (x + y) % 60),
                                                    static_cast<uint8_t>(y % 5), static_cast<uint8_t>(y == 3 ? 1 : 0),
                                                    static_cast<uint8_t>(x == 4 ? 2 : 0)};
                             },
                             {{{1, 2, 3}}, {{2, 5, 6}, {7, 0, 0}}, {{3, 11, 8}}, {{4, 1, 1}}}, 17, 17));
  failed |= seeds::Write(argv[1], "one_tile",
                         Head(
                             1, 1,
                             [](int32_t, int32_t) {
                               return test::MapTile{3, 1, 1, 1};
                             },
                             {{{9, 0, 0}}, {}, {}, {}}, 15, 15));
  return failed;
}
