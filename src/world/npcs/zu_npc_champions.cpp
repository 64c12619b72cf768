// The champions' statues on the contest map.
#include "world/npcs/zu_npc.h"

namespace zu {

// Gives each contest statue the picture for its state: {2, 0, 1} sets 38 to 41388, 39 to 41378 and
// 36 to 41387. A statue absent from the scene is skipped.
void Tzu_NPCManager::RefreshChampionStatues(const std::array<uint8_t, 3> &looks) {
  static constexpr uint16_t kStatueNumbers[3] = {38, 39, 36};
  static constexpr uint16_t kFirstLooks[3] = {41385, 41386, 41387};
  static constexpr uint16_t kSecondLooks[3] = {41388, 41389, 41390};
  for (std::size_t i = 0; i < 3; ++i) {
    Tzu_NPC *statue = FindByNumber(kStatueNumbers[i]);
    if (!statue)
      continue;
    statue->Look = looks[i] == 2 ? kSecondLooks[i] : looks[i] == 1 ? kFirstLooks[i] : 41378;
  }
}

} // namespace zu
