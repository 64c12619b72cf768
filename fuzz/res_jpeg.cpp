// Arbitrary bytes as a JPEG entry: opening refuses it or gives a size, and a
// region decode fills exactly the buffer it is given. The row cache is kept
// small, so that small pictures are decoded whole and larger ones through
// the window around the rows asked for (with the usual budget every picture
// the target takes would fit whole, and each would clear megabytes of rows).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "own_data_folder.h"
#include "res/tijl_jpgtobmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zu::TIJL_JpgToBmp d;
  d.SetRowCacheBytes(64 << 10);
  if (!d.OpenBytes(std::vector<uint8_t>(data, data + size)))
    return 0;
  // The decoder fills a damaged stream's missing rows and goes on to the
  // picture's end, so a decode costs what the header claims: the opening
  // checks every size, the decodes take pictures up to 512 x 512 (beyond
  // the row cache: the window path is reached).
  if (static_cast<int64_t>(d.Width()) * d.Height() > (1 << 18))
    return 0;
  const zu::TRect regions[] = {{0, 0, 64, 64}, {d.Width() - 10, d.Height() - 10, d.Width() + 30, d.Height() + 5}};
  for (const zu::TRect &r : regions) {
    if (r.Right <= r.Left || r.Bottom <= r.Top)
      continue;
    const size_t bytes = static_cast<size_t>(zu::TIJL_JpgToBmp::RowBytes(r.Width())) * static_cast<size_t>(r.Height());
    std::vector<uint8_t> buf(bytes + 8, 0xEE);
    d.DecodeRegion(buf.data(), r);
    for (size_t i = bytes; i < buf.size(); ++i)
      if (buf[i] != 0xEE)
        __builtin_trap();
  }
  return 0;
}
