// Seeds of the hero-battle files target: a padded hero file with one named
// hero and skill, a padded skill text, a shop table with three items, and a
// short hero file.
#include <string>

#include "base/le.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/tvex_dotastore.h"
#include "seed_writer.h"

using namespace zu;

int main(int argc, char **argv) {
  if (argc != 2)
    return 2;
  int failed = 0;
  std::string heroes(1 + 1473 + 1460, '\0');
  heroes[0] = static_cast<char>(0x80);
  heroes[1 + 1] = 2;    // hero 1's class
  heroes[1 + 1442] = 4; // its name's length
  heroes.replace(1 + 1443, 4, "ABCD");
  heroes[1 + 2 + 4] = 30; // skill 1's name length runs past its 18 bytes
  failed |= seeds::Write(argv[1], "heroes", heroes);
  std::string notes(1 + 101, '\0');
  notes[0] = static_cast<char>(0x81);
  notes[1] = static_cast<char>(200); // a length past the 100 bytes
  failed |= seeds::Write(argv[1], "notes", notes);
  std::string shop(kDotaThingFileSize, '\0');
  for (int k = 0; k < 3; ++k) {
    SetU16LE(shop.data() + kDotaThingRecord * static_cast<std::size_t>(k), static_cast<uint16_t>(20001 + k));
    shop[kDotaThingRecord * static_cast<std::size_t>(k) + 3] = 1;
    SetU32LE(shop.data() + kDotaThingRecord * static_cast<std::size_t>(k) + 4, static_cast<uint32_t>(50 * (k + 1)));
  }
  failed |= seeds::Write(argv[1], "shop", std::string(1, '\2') + shop);
  failed |= seeds::Write(argv[1], "short", std::string(1, '\0') + std::string(100, 'x'));
  return failed;
}
