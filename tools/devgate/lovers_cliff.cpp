// The lovers' cliff (scene 4345): an account whose name starts with
// "devoted" or "redthread" is taken there once the town stands (8, 49);
// once the cliff stands, 青衫客 comes into view beside it (2), and the
// server asks a "devoted" account at once whether it would die for him
// (174/17). The red thread the old man of the cliff ties (NPC command 36)
// names a player picked on the map (138/14), for any account: the server
// asks the same question of the player it was picked for. The yes runs the
// cliff's own event, which leads back to the town (a door: request 8,
// answered by the scene travel).
#include <string>

#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/registries.h"
#include "devgate/wire.h"
#include "devgate/world.h"
#include "mkdata/lovers_cliff.h"

namespace devgate {

namespace {

constexpr int32_t kQing = 20002;
// 青衫客 turned towards the arrival, west of him.
constexpr uint8_t kFacingArrival = 6;

bool CliffGoer(const Session &s) { return Starts(s, "devoted") || Starts(s, "redthread"); }

void ToTheCliff(Session &s) {
  s.Log("to the lovers' cliff");
  SendSceneChange(s, zu::mkdata::kLoversCliffScene, zu::mkdata::kLoversCliffArrivalX, zu::mkdata::kLoversCliffArrivalY);
}

// 青衫客 as the town shows him, standing on the cliff facing the arrival.
void ShowThePartner(Session &s) {
  s.Send(2, TownPersonAt(s, kQing, static_cast<uint16_t>(zu::mkdata::kLoversCliffScene),
                         zu::mkdata::kLoversCliffPartnerX, zu::mkdata::kLoversCliffPartnerY, kFacingArrival));
}

void OnTheCliff(Session &s) {
  if (!CliffGoer(s) || s.scene != zu::mkdata::kLoversCliffScene)
    return;
  ShowThePartner(s);
  if (!Starts(s, "devoted"))
    return;
  s.Log("sacrifice asked");
  s.Send(174, U8(17) + I32(kQing));
}

// 138/14: the role id of the player the red thread was tied to.
bool RedThread(Session &s, Request &r) {
  if (r.sub != 14 || r.bytes.size() != 6)
    return false;
  const int32_t picked = Long(r, 2);
  s.Log("red thread tied to " + std::to_string(picked));
  s.Send(174, U8(17) + I32(picked));
  return true;
}

} // namespace

DEVGATE_FEATURE(LoversCliff) {
  // After the town's people and the own role's first updates, as the shark
  // pool's keepers are taken there.
  OnFirstSceneReady([](Session &s) {
    if (CliffGoer(s))
      s.AfterSent(2, [](Session &t) { t.AfterSent(51, ToTheCliff); });
  });
  OnSceneReadyAnswered(OnTheCliff);
  OnRequest(138, RedThread);
}

} // namespace devgate
