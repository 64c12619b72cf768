// Ground items and corpses of the sample world: a moment after world entry
// the scene's ground list (61) and corpse list (66) arrive, the passer-by
// drops an item (13) that someone else picks up (17), another item goes
// (53), a corpse is added (131) and the passer-by lets the own character
// loot his corpse (41).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kStranger = 20007;

std::string Role(int32_t id) {
  std::string r;
  zu::PutI32LE(r, id);
  return r;
}

std::string Corpse(int32_t owner, uint16_t kind, uint16_t value, uint16_t x, uint16_t y) {
  std::string r = Role(owner);
  zu::PutU16LE(r, kind);
  zu::PutU16LE(r, value);
  zu::PutU16LE(r, x);
  zu::PutU16LE(r, y);
  return r;
}

// The scene whose ground items and corpses the client was last sent.
struct GroundScene {
  int32_t scene = -1;
};

// The scene's ground items (61) and corpses (66), as the server sends them
// once the character stands in a scene: the town keeps its own; every other
// sample scene has none, and its empty lists clear what the client still
// held of the scene before (else the town's corpse would lie in the field).
void SendSceneGround(Session &s, int32_t scene, uint32_t delayMs) {
  std::string ground, corpses;
  if (scene == kSampleTownScene) {
    const uint16_t x = kSampleTownX, y = kSampleTownY;
    ground = GroundItemRecord(28001, 4, 0, x + 60, y + 20) + GroundItemRecord(28002, 2, 0, x - 80, y + 40);
    // The corpses lie in the square's lower half, south of the arrival
    // point, where no one stands: the north edge holds the plates and names
    // of the square's people.
    corpses = Corpse(kStranger, 40193, 1, x + 90, y + 110);
  }
  s.State<GroundScene>().scene = scene;
  s.Log("ground lists of scene " + std::to_string(scene));
  s.SendAfter(delayMs, 61, ground);
  s.SendAfter(delayMs + 100, 66, corpses);
}

void GroundOfTheTown(Session &s) {
  if (s.account.rfind("battle", 0) == 0)
    return; // the battle accounts fight instead
  const uint16_t x = kSampleTownX, y = kSampleTownY;
  // The lists of the scene the character stands in by then: an account
  // set down elsewhere at once (a house, the village) gets that scene's,
  // not the town's corpse on its floor.
  s.After(1500, [](Session &later) { SendSceneGround(later, later.scene, 0); });
  // After the passer-by came into view (his known-player record first);
  // what happens on the town's ground is not sent to a character that has
  // left the town meanwhile.
  const auto inTown = [&s](uint32_t delayMs, uint8_t id, const std::string &payload) {
    s.After(delayMs, [id, payload](Session &session) {
      if (session.scene == kSampleTownScene)
        session.Send(id, payload);
    });
  };
  inTown(6000, 13, Role(kPasserBy) + GroundItemRecord(28003, 2, 0, x + 30, y + 60));
  inTown(6200, 41, Role(kPasserBy) + std::string(1, '\1'));
  inTown(7000, 17, Role(kStranger) + GroundItemRecord(28003, 2, 0, x + 30, y + 60));
  inTown(7200, 53, GroundItemRecord(28002, 2, 0, x - 80, y + 40));
  inTown(7400, 131, Corpse(kPasserBy, 40194, 1, x - 30, y + 125));
}

// A scene the server moved the character to gets its own lists once it
// stands.
void GroundOfANewScene(Session &s) {
  if (s.State<GroundScene>().scene >= 0 && s.State<GroundScene>().scene != s.scene)
    SendSceneGround(s, s.scene, 0);
}

} // namespace

DEVGATE_FEATURE(Ground) {
  OnWorldEntered(GroundOfTheTown);
  OnSceneReadyAnswered(GroundOfANewScene);
}

} // namespace devgate
