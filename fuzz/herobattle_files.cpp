// The hero battle's data files on arbitrary bytes. The first byte picks the
// file (low two bits: 0 the hero file, 1 the skill texts, else a shop table)
// and, with its top bit, pads the rest with zeros to the file's size, so
// that short inputs reach the readers too; the rest is the file. What is
// read is then looked up the way the hero screen and the shop look it up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/tvex_dotastore.h"
#include "own_data_folder.h"

using namespace zu;

namespace {

void LookUpEveryHero() {
  for (int32_t h = 1; h <= 51; ++h) {
    (void)DotaHeroClass(h);
    (void)DotaAttackRange(h);
    if (DotaHeroName(h).size() > 16)
      __builtin_trap();
    for (int32_t s = 1; s <= 4; ++s)
      for (int32_t j = 1; j <= 5; ++j) {
        if (DotaSkill(h, s, j).name.size() > 18 || DotaNoteText(h, s, j).size() > 100)
          __builtin_trap();
      }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1 || size > (1u << 18))
    return 0;
  std::string file(reinterpret_cast<const char *>(data + 1), size - 1);
  const int kind = data[0] & 3;
  const std::size_t full = kind == 0 ? kDotaDataSize : kind == 1 ? kDotaNoteSize : kDotaThingFileSize;
  if ((data[0] & 0x80) && file.size() < full)
    file.resize(full, '\0');
  try {
    if (kind == 0)
      SetDotaHeroes(file);
    else if (kind == 1)
      SetDotaNotes(file);
    else if (ReadDotaThings(file) > 255)
      __builtin_trap();
  } catch (const EInOutError &) {
    // A short file: the tables keep what they had.
  } catch (const EIntOverflow &) {
    // More shop records than the shop can list.
  }
  LookUpEveryHero();
  return 0;
}
