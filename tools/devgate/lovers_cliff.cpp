// The lovers' cliff (scene 4345): an account whose name starts with
// "devoted" is taken there once the town stands (8, 49); once the cliff
// stands, 青衫客 comes into view beside it (2) and the server asks whether
// it would die for him (174/17). The yes runs the cliff's own event, which
// leads back to the town (a door: request 8, answered by the scene travel).
#include <string>

#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/registries.h"
#include "devgate/wire.h"
#include "mkdata/lovers_cliff.h"

namespace devgate {

namespace {

constexpr int32_t kQing = 20002;

bool CliffGoer(const Session &s) { return Starts(s, "devoted"); }

void ToTheCliff(Session &s) {
  s.Log("to the lovers' cliff");
  s.Send(8, SceneChange(zu::mkdata::kLoversCliffScene, zu::mkdata::kLoversCliffArrivalX,
                        zu::mkdata::kLoversCliffArrivalY));
  s.Send(49, "");
}

// 青衫客 as the town shows him (people.cpp), standing on the cliff.
void ShowThePartner(Session &s) {
  s.Send(2, Appearance(kQing, static_cast<uint16_t>(zu::mkdata::kLoversCliffScene), zu::mkdata::kLoversCliffPartnerX,
                       zu::mkdata::kLoversCliffPartnerY, 6, "青衫客", 128, 0, 0, 10002, 2, TownPersonTies(s, kQing)));
}

void OnTheCliff(Session &s) {
  if (!CliffGoer(s) || s.scene != zu::mkdata::kLoversCliffScene)
    return;
  ShowThePartner(s);
  s.Log("sacrifice asked");
  s.Send(174, U8(17) + I32(kQing));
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
}

} // namespace devgate
