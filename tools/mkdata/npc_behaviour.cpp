#include "mkdata/npc_behaviour.h"

#include <array>
#include <cstdint>
#include <vector>

#include "battle/engine/tro_fight.h"
#include "mkdata/battle_data.h"
#include "mkdata/sample.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

// One 32-byte record: search, wander, reach, stationary, passive, may
// target, gate, pursuit; the rest as the builder would leave it.
std::string Record(uint8_t search, uint8_t wander, uint8_t reach, uint8_t stationary, uint8_t passive,
                   uint8_t mayTarget, uint8_t gate, uint8_t pursuit) {
  NpcAiProfile p{};
  p[NpcAi::SearchRange] = search;
  p[NpcAi::MayWander] = wander;
  p[NpcAi::ActionReach] = reach;
  p[NpcAi::Stationary] = stationary;
  p[NpcAi::Passive] = passive;
  p[NpcAi::MayTarget] = mayTarget;
  p[NpcAi::ActionGate] = gate;
  p[NpcAi::PursuitRange] = pursuit;
  p[12] = 100;
  return std::string(p.begin(), p.end());
}

} // namespace

bool WriteNpcBehaviour(const std::string &clientFolder, std::string &error) {
  const std::string records = Record(6, 0, 2, 1, 0, 1, 0, 6) +   // the guard
                              Record(40, 1, 1, 0, 0, 1, 0, 30) + // the hunter
                              Record(20, 1, 1, 0, 0, 1, 1, 20);  // strikes back only
  std::vector<test::MrgEntry> entries;
  entries.push_back({std::to_string(kSampleBattleMap), records});
  const std::string path = clientFolder + "/rol/Beh.mrg";
  if (!WritePackage(path, std::move(entries))) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

} // namespace zu::mkdata
