// Arbitrary bytes as 16-bit plain pictures and 8-bit paletted pictures:
// loading either refuses the entry or gives a picture whose every pixel can
// be drawn; the check of an 8-bit picture's rows reads within the entry.
#include <cstddef>
#include <cstdint>

#include <vector>

#include "own_data_folder.h"
#include "res/package_check.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zu::Tzu_PlainPic target;
  target.SetSize(64, 64);
  zu::Tzu_PlainPic plain;
  if (plain.LoadFromBytes(data, size)) {
    target.Draw(-3, -3, plain, true);
    target.DrawAlpha(5, 5, plain, 100, false);
  }
  zu::Tzu_Mem8bit eight;
  eight.SetTransparent(true);
  if (eight.LoadFromBytes(data, size)) {
    uint32_t sum = 0;
    for (int32_t y = 0; y < eight.Height; ++y)
      for (int32_t x = 0; x < eight.Width; ++x)
        sum += eight.At(x, y);
    target.Draw(1, 1, eight, true);
    target.DrawStipple(-1, 2, eight);
    if (sum == 0xFFFFFFFFu)
      __builtin_trap();
  }
  (void)zu::Picture8Damage(std::vector<uint8_t>(data, data + size));
  return 0;
}
