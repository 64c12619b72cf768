/*
 * Maps hunt kinds, NPC ids and scene numbers to battles and regions through fixed tables, and lets
 * event NPCs trade places. A battle request uses the first table row that fits both the bar's hunt
 * kind and the NPC id. The region check compares the current scene's band with the region held by
 * the bar. The shuffle works on the shared NPC manager in two passes, first collecting positions,
 * then handing them out.
 */
#include "features/services/hunt_helpers.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "base/pascal_random.h"
#include "hud/controlbar/zu_controlform.h"
#include "items/inventory/zu_itemrules.h"
#include "net/requests/zu_msgsender.h"
#include "world/npcs/zu_npc.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// One row covers the inclusive NPC id range low..high for one hunt kind. NPC 60039 under kind 1
// falls in 60038..60040, which is paired, so its fight is 18005 or 18006.
struct HuntFight {
  uint8_t kind;
  int32_t low, high;
  int32_t fight;
  bool paired; // the fight number grows by the random 0 or 1
};

constexpr HuntFight kHuntFights[] = {
    {1, 60030, 60030, 18001, false}, {1, 60031, 60031, 18002, false}, {1, 60038, 60040, 18005, true},
    {1, 60041, 60043, 18008, true},  {1, 60054, 60063, 18017, false}, {2, 60028, 60028, 18003, false},
    {2, 60029, 60029, 18004, false}, {2, 60032, 60034, 18011, true},  {2, 60035, 60037, 18014, true},
    {2, 60044, 60053, 18018, false},
};

bool InSet(const Tzu_NPC &npc, int32_t set) {
  return set == 1 ? npc.id == 41231 : (npc.id == 41073 || npc.id == 41074);
}

} // namespace

void StartHuntBattle(Tzu_ControlForm &bar, int32_t npcId, int32_t a, int32_t c, int32_t d) {
  // Drawn before the lookup, so it uses up a random number even when no row matches.
  const int32_t r = Random(2);
  for (const HuntFight &f : kHuntFights) {
    if (f.kind != bar.HuntKind || npcId < f.low || npcId > f.high)
      continue;
    // The NPC id travels as low byte, then high byte: 60039 is 0xEA87 and gives 0x87 and 0xEA.
    if (zu_MsgSender)
      zu_MsgSender->SendStartBattle(0, {1, 1, npcId & 0xFF, 3, (npcId >> 8) & 0xFF}, d & 0xFF,
                                    f.fight + (f.paired ? r : 0), Random(99999), a, c);
    return;
  }
}

int32_t HuntRegionOfScene(int32_t scene) {
  struct Band {
    int32_t low, high, region;
  };
  static constexpr Band kBands[] = {{1300, 1306, 2}, {1309, 1317, 2}, {2800, 2805, 3}, {2822, 2829, 3},
                                    {3300, 3305, 1}, {3307, 3307, 1}, {3309, 3317, 1}, {3320, 3321, 1},
                                    {8100, 8107, 4}, {8115, 8117, 4}, {8120, 8124, 4}};
  for (const Band &b : kBands)
    if (scene >= b.low && scene <= b.high)
      return b.region;
  return 0;
}

bool IsOnHuntRegion(const Tzu_ControlForm &bar) {
  const int32_t region = HuntRegionOfScene(WorldSceneNumber());
  // Region 0 is ruled out first; otherwise a bar holding 0 would match every scene outside the
  // bands.
  return region != 0 && region == bar.HuntRegion;
}

void ShuffleNpcPositions(Tzu_ControlForm &, int32_t set) {
  if ((set != 1 && set != 2) || !zu_NPCManager)
    return;
  Tzu_NPCManager &m = *zu_NPCManager;
  // With fewer NPCs than the set holds, they exchange places among
  // themselves: nobody is sent to a place that no NPC left.
  int32_t n = 0;
  for (int32_t i = 0; i < m.UsedCount; ++i)
    if (const Tzu_NPC *npc = m.Get(i); npc && InSet(*npc, set))
      ++n;
  n = std::min(n, set == 1 ? 4 : 5);
  if (n < 2)
    return;
  std::string perm;
  ShuffleNumbersToText(static_cast<uint8_t>(n), 0, perm);
  // Slot 0 stays unused because the second pass reads slots 1..n, so perm has to hold each digit
  // 1..n once. With "312", the first NPC's place goes to slot 3, the second's to 1 and the third's
  // to 2; the first NPC then receives the second's place.
  std::array<std::pair<int32_t, int32_t>, 6> places{};
  int32_t k = 0;
  for (int32_t i = 0; i < m.UsedCount && k < n; ++i) {
    const Tzu_NPC *npc = m.Get(i);
    if (!npc || !InSet(*npc, set))
      continue;
    places.at(static_cast<size_t>(perm.at(static_cast<size_t>(k)) - '0')) = {npc->X & 0xFFFF, npc->Y & 0xFFFF};
    ++k;
  }
  k = 0;
  // Runs only after all places are stored, since writing positions during the first pass would
  // lose them. Both passes walk the manager in the same order and stop after the same n NPCs.
  for (int32_t i = 0; i < m.UsedCount && k < n; ++i) {
    Tzu_NPC *npc = m.Get(i);
    if (!npc || !InSet(*npc, set))
      continue;
    const auto &p = places.at(static_cast<size_t>(++k));
    // The home position moves too, so the new place also counts as the NPC's home.
    npc->X = npc->HomeX = p.first;
    npc->Y = npc->HomeY = p.second;
    npc->StopWalking();
  }
}

} // namespace zu
