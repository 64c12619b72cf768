// Arbitrary LZSS blocks: the decoder never writes past the capacity it is
// given, and a larger capacity only extends the same output.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "own_data_folder.h"
#include "res/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > (1u << 20))
    return 0;
  const auto len = static_cast<int32_t>(size);
  const int32_t small = static_cast<int32_t>(size % 97);
  std::vector<uint8_t> a(static_cast<size_t>(small) + 16, 0xA5), b(size * 9 + 16);
  const int32_t na = zu::LzssDecode(len, data, a.data(), small);
  for (size_t i = static_cast<size_t>(small); i < a.size(); ++i)
    if (a[i] != 0xA5)
      __builtin_trap();
  const int32_t nb = zu::LzssDecode(len, data, b.data(), static_cast<int32_t>(b.size()));
  if (na > small || na > nb || std::memcmp(a.data(), b.data(), static_cast<size_t>(na)) != 0)
    __builtin_trap();
  (void)zu::LzssUnpackedSize(data, len);
  return 0;
}
