// The battle requests the headquarters guard, the summit guard and the
// contest popup start: joining a headquarters siege as attacker, defender
// or watcher on the battle map the player picked, the summit battle on map
// 6111, and what the roadside fight keeps for its request.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zu {

// The headquarters battle map (9601..9613) the player last picked at a
// headquarters guard; the siege requests go there.
extern int32_t HqBattleMapNumber;
// 1 while the summit battle is on (NPC command 47 reads it).
extern uint8_t SummitBattleFlag;

// The roadside fight's two mode bytes and its two NPC fighter records.
struct TRoadsideFight {
  uint8_t ModeByte1 = 0, ModeByte2 = 0;
  std::string DataRoot;
  std::array<std::array<uint8_t, 26>, 2> NpcFighterRecords{};
};
extern TRoadsideFight RoadsideFight;

// Keeps the data root and reads the two 26-byte fighter records of the
// entry named by the path's file name (between its last "\" and its last
// ".") from rol\Lim.mrg; a missing package or entry changes nothing.
void LoadLimRecords(const std::string &path);

// Headquarters battle maps lie in 9601..9613; nothing is sent for another
// map.
void RequestHqBattleAttack();
void RequestHqBattleDefence();
void RequestHqBattleWatch();
// The summit battle 611100 on map 6111.
void RequestTrialBattle();
void RequestTrialBattleWatch();

} // namespace zu
