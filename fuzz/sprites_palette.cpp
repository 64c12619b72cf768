// Arbitrary role palette files: the bank reads at most its table's records
// from them and never more than the file holds.
#include <cstddef>
#include <cstdint>

#include "res/tmainrole.h"
#include "support/sprite_builders.h"

using namespace zu;
using namespace zu::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > (4u << 20))
    return 0;
  MemoryRoleData d;
  AddMandatoryPalettes(d);
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  d.files["role\\girl04.pal"] = bytes;
  d.files["role\\boy03.pal"] = bytes + bytes;
  Tmainrole bank(MemoryRoleSource(d));
  if (bank.PaletteCount < 3 || bank.PaletteCount > Tmainrole::kPaletteRecords)
    __builtin_trap();
  for (int32_t i = 0; i < bank.PaletteCount; ++i)
    if (bank.RolePaletteTable[i].name.size() > 6)
      __builtin_trap();
  return 0;
}
