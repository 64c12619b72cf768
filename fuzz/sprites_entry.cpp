// Arbitrary sprite entries: every direction of the entry is loaded as a
// figure set and drawn at both sizes; a damaged entry must load nothing and
// nothing may be read or written outside the slot's buffers.
#include <cstddef>
#include <cstdint>

#include "own_data_folder.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "support/sprite_builders.h"

using namespace zu;
using namespace zu::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > (1u << 20))
    return 0;
  static MemoryRoleData roleData = [] {
    MemoryRoleData d;
    AddMandatoryPalettes(d);
    return d;
  }();
  static Tmainrole bank(MemoryRoleSource(roleData));
  static Tzu_PlainPic picture;
  if (!picture.Loaded)
    picture.SetSize(320, 240);
  bank.SetBudgets(1 << 20, 1 << 20, 1 << 20);
  for (int32_t s = 0; s < 300; ++s)
    bank.FreeFigureSlot(s);
  // NPC.mrg is searched late: put the entry in the first package searched.
  const std::string entry(reinterpret_cast<const char *>(data), size);
  auto &package = bank.Packages[39]; // role\npc11.mrg
  package = Tzu_MrgFile::FromBytes(BuildMrgPackage({{"role\\0042w.cp", entry}}));
  for (int32_t d = 0; d < 8; ++d) {
    int32_t slot = -1;
    bank.LoadFigureSet(42, 1, d, slot);
    if (slot >= 0 && bank.FigureSetCache.Slots[slot].figureId != 42)
      __builtin_trap();
    if (slot < 0) {
      // Refused: each draw would only read the same entry again and refuse
      // it the same way (most inputs are refused). One draw covers drawing
      // without a set.
      bank.DrawFigure(160, 200, nullptr, 42, 1, d, d, picture, 0, 0, 1, 0, 0, 0);
      continue;
    }
    // Two frames at full size (the frame counter wraps over the set's
    // frames) and one reduced: the drawing code is the same for every frame.
    bank.DrawFigure(160, 200, nullptr, 42, 1, d, d, picture, d * 7, 0, 1, 0, 0, 0);
    bank.DrawFigure(160, 200, nullptr, 42, 1, d, d + 1, picture, 0, 0, 1, 0, 0, 0);
    bank.DrawFigureReduced(160, 200, nullptr, 42, 1, d, d + 2, picture, 10, 0, 1, 0, 0, 0);
  }
  return 0;
}
