// A headquarters battle: for accounts starting with "siege" the gateway
// starts a battle of war kind 12 on the first headquarters' map, lays out two
// structures in its floor of the building layer (message 180, sub-code 8: a
// stone arrow tower and an arrow pit) and sends the roster; once the scene
// has loaded, the siege base (241) and the structures' camp and life (240).
// Once the client stands on the field the battle's own feature lets it run
// the NPC side, so the tower may shoot.
#include <string>

#include "base/le.h"
#include "base/pstring.h"
#include "devgate/feature.h"
#include "devgate/messages.h"

namespace devgate {

namespace {

// War kind 12 on the first headquarters' map is fought around its
// structures.
constexpr int32_t kBattleMap = 9601;
constexpr uint8_t kWarKind = 12;
// The layout's objects: kind (13 the stone arrow tower, item 45007; 79 the
// arrow pit, item 46001), cell column, cell row.
constexpr uint8_t kTower[3] = {13, 38, 39};
constexpr uint8_t kPit[3] = {79, 37, 43};

int32_t StructureId(int32_t slot, int32_t number) { return 200000000 + slot * 100000 + number; }

std::string Fighter(int32_t id, uint8_t camp, uint8_t row, uint8_t col, int32_t life) {
  std::string r;
  zu::PutI32LE(r, id);
  zu::PutU8(r, camp);
  zu::PutU8(r, row);
  zu::PutU8(r, col);
  zu::PutU8(r, 7);
  zu::PutI32LE(r, life);
  zu::PutU16LE(r, 0);
  zu::PutU16LE(r, 0);
  zu::PutU8(r, 0);
  zu::PutI32LE(r, 0);
  zu::PutU8(r, 0);
  zu::PutI32LE(r, 0);
  return r;
}

void SendStructures(Session &s) {
  std::string base;
  zu::PutU16LE(base, 0);
  s.Send(241, base);
  // Both structures belong to camp 2; the tower has lost a third.
  std::string structures(1, '\x02');
  zu::PutI32LE(structures, StructureId(0, kTower[0]));
  zu::PutU8(structures, 24);
  zu::PutI32LE(structures, StructureId(1, kPit[0]));
  zu::PutU8(structures, 35);
  s.Send(240, structures);
}

void StartSiege(Session &s) {
  const std::string start = BattleStart(1, kWarKind, kBattleMap);
  s.Log("siege battle on map " + std::to_string(kBattleMap));
  s.Send(209, start);
  // The layout comes with the start, so that it fills the siege floor.
  std::string layout(1, '\x08');
  layout.append(reinterpret_cast<const char *>(kTower), 3);
  layout.append(reinterpret_cast<const char *>(kPit), 3);
  s.Send(180, layout);
  std::string roster;
  zu::PutU16LE(roster, 1);
  roster += Fighter(s.roleId, 1, 42, 40, 1000);
  s.Send(220, roster);
  // Once the client has loaded the battle scene, the siege base and the
  // structures' camp and life follow.
  s.After(3000, SendStructures);
}

} // namespace

struct SiegeState {
  bool planned = false;
};

DEVGATE_FEATURE(SiegeBattle) {
  // Once the town stands, as the field battles start.
  OnSceneReadyAnswered([](Session &s) {
    SiegeState &state = s.State<SiegeState>();
    if (zu::Pos("siege", s.account) != 1 || state.planned)
      return;
    state.planned = true;
    s.After(1500, StartSiege);
  });
}

} // namespace devgate
