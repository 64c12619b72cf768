// Arbitrary map bodies (the unpacked entries of the map packages): the size,
// the flow, the tile records and the four lists of placed parts are read,
// and a map that is taken is drawn at a view the input picks and asked for
// its blocked cells. The blocked-cell grid at the body's end is plain bytes
// copied whole; the target puts a zero grid after each input so that the
// inputs stay small.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "own_data_folder.h"
#include "res/zu_graph.h"
#include "scene/tdul_draw.h"

using namespace zu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The view is drawn into a scene picture smaller than the screen: every
  // tile and part of the view is still read and rendered, and the copies to
  // the picture are clipped at its edges, but a run no longer copies a whole
  // screen of tiles.
  static Tzu_PlainPic *scene = [] {
    auto *p = new Tzu_PlainPic;
    p->SetSize(200, 150);
    return p;
  }();
  static TDul_Draw *draw = [] {
    zu_NowTime = 100000;
    auto *d = new TDul_Draw;
    d->Target = scene;
    d->SetCacheBudget(1 << 20);
    return d;
  }();
  static const size_t tail = 8 + TDul_Draw::kBlockGridBytes;
  if (size > (1u << 20))
    return 0;
  // The body buffer is kept: only the bytes an earlier, longer input left
  // behind the input are cleared, not the whole zero grid each time.
  static std::vector<uint8_t> body;
  static size_t previous = 0;
  body.resize(size + tail, 0);
  if (size > 0)
    std::memcpy(body.data(), data, size);
  if (previous > size)
    std::memset(body.data() + size, 0, previous - size);
  previous = size;
  if (!draw->ReadMapBody(body, "100"))
    return 0;
  // The view: two bytes of the input's end, anywhere on the map and a tile
  // beyond it.
  const int32_t vx = size >= 2 ? (data[size - 1] - 16) * TDul_Draw::kTile : 0;
  const int32_t vy = size >= 2 ? (data[size - 2] - 16) * TDul_Draw::kTile : 0;
  draw->ResetView();
  TDul_ComArray depth;
  draw->DrawGround(vx, vy, depth);
  for (int32_t c : {-1, 0, 1, draw->MapWidth * 3 - 1, draw->MapWidth * 3})
    (void)draw->IsCellBlocked(c, c / 2);
  return 0;
}
