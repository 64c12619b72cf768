// Arbitrary entries of the battle map package: an entry is taken whole or
// refused, and what is taken writes back to the same bytes and reads again
// to the same map.
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/tro.h"
#include "own_data_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > (1u << 20))
    return 0;
  zu::TBattleMap map;
  if (!map.Parse(std::string(reinterpret_cast<const char *>(data), size)))
    return 0;
  if (map.Side < 0 || map.Cells.size() != static_cast<size_t>(map.Side) * static_cast<size_t>(map.Side))
    __builtin_trap();
  const std::string written = map.Build();
  zu::TBattleMap again;
  if (!again.Parse(written) || again.Build() != written)
    __builtin_trap();
  return 0;
}
