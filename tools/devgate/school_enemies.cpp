// The school's public enemies, for the accounts whose name starts with
// "bounty": once the town's people are known the own character is a
// disciple of 武当派 (message 150), which holds 青衫客 for its public enemy.
// The arrest command's pick (139/3) is answered with the verdict (175/3):
// 青衫客 is an enemy, and the client then asks for the fight (48), which the
// battle feature starts against him alone (he falls to two blows and the
// battle ends with a line on his arrest); anyone else is not, and the client
// says so.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint16_t kBountySchool = 11; // 武当派
constexpr int32_t kBountyEnemy = 20002;

bool BountyAccount(const Session &s) { return Starts(s, "bounty"); }

void JoinSchool(Session &s) {
  if (!BountyAccount(s))
    return;
  // Once the town's known players are named, the enemy among them.
  s.AfterSent(64, [](Session &named) { named.Send(150, I32(named.roleId) + U16(kBountySchool)); });
}

// Sub-code 3: the picked role id, then the verdict byte (1: an enemy).
bool EnemyCheck(Session &s, Request &r) {
  if (!BountyAccount(s) || r.sub != 3 || r.bytes.size() < 6)
    return false;
  const auto picked = static_cast<int32_t>(zu::GetU32LE(r.bytes.data() + 2));
  const bool enemy = picked == kBountyEnemy;
  s.Log(std::string("bounty: ") + (enemy ? "an enemy" : "no enemy"));
  if (enemy)
    s.State<ArrestVerdict>() = {picked, "武当派公敌青衫客被你拿下"};
  s.Send(175, U8(3) + I32(picked) + U8(enemy ? 1 : 0));
  return true;
}

} // namespace

DEVGATE_FEATURE(SchoolEnemies) {
  OnFirstSceneReady(JoinSchool);
  OnRequest(139, EnemyCheck);
}

} // namespace devgate
