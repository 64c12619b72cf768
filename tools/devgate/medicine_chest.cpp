// The medicine chest. Accounts whose name starts with "chest" find two kinds
// of potions in it once the town stands (184 sub-code 151), then
// one potion comes out of the chest into the bag (sub-code 153).
#include <initializer_list>
#include <string>
#include <utility>

#include "devgate/feature.h"

namespace devgate {

namespace {

std::string ChestRecords(uint8_t sub, std::initializer_list<std::pair<uint16_t, uint16_t>> records) {
  std::string p(1, static_cast<char>(sub));
  for (const auto &[id, count] : records) {
    p += static_cast<char>(id & 0xFF);
    p += static_cast<char>(id >> 8);
    p += static_cast<char>(count & 0xFF);
    p += static_cast<char>(count >> 8);
  }
  return p;
}

void FillChest(Session &s) {
  if (s.account.rfind("chest", 0) != 0)
    return;
  s.Log("medicine chest: two potions, one taken out");
  s.Send(184, ChestRecords(151, {{20001, 5}, {20003, 2}}));
  s.Send(184, ChestRecords(153, {{20001, 1}}));
}

} // namespace

DEVGATE_FEATURE(MedicineChest) { OnFirstSceneReady(FillChest); }

} // namespace devgate
