// Arbitrary role palette files: the bank reads at most its table's records
// from them and never more than the file holds. The bank is built once (its
// work surface, tint tables and packages cost far more than the palettes)
// and reads the palettes of each input again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "own_data_folder.h"
#include "res/tmainrole.h"
#include "support/sprite_builders.h"

using namespace zu;
using namespace zu::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > (4u << 20))
    return 0;
  static MemoryRoleData *files = [] {
    auto *d = new MemoryRoleData;
    AddMandatoryPalettes(*d);
    return d;
  }();
  // The bank asks for the palette files by the names it lists, so a plain
  // look-up serves them (the test source folds the letter case of every
  // name it holds, which costs more than reading the palettes).
  static const TRoleBankSource source = [] {
    TRoleBankSource s = MemoryRoleSource(*files);
    s.readFile = [](const std::string &path) -> std::optional<std::string> {
      const auto it = files->files.find(path);
      if (it == files->files.end())
        return std::nullopt;
      return it->second;
    };
    return s;
  }();
  static Tmainrole *bank = new Tmainrole(source);
  // The two files take the input in place: their strings keep their room
  // from one input to the next, so a run allocates no file of its own.
  static std::string &one = files->files["role\\girl04.pal"];
  static std::string &twice = files->files["role\\boy03.pal"];
  const char *bytes = reinterpret_cast<const char *>(data);
  one.assign(bytes, size);
  twice.assign(bytes, size).append(bytes, size);
  bank->LoadPalettes(source);
  if (bank->PaletteCount < 3 || bank->PaletteCount > Tmainrole::kPaletteRecords)
    __builtin_trap();
  for (int32_t i = 0; i < bank->PaletteCount; ++i)
    if (bank->RolePaletteTable[i].name.size() > 6)
      __builtin_trap();
  return 0;
}
