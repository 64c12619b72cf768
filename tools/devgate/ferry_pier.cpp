// The ferry at its pier for accounts whose name starts with "pier": once in
// the world the own character is taken to the quay of the ferry village,
// where a ferry of line 5 (run 1) stands at its first station, in the river
// beside the quay (185/1, standing at ordinal 1 with no one aboard).
#include <string>

#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "mkdata/town_events.h"

namespace devgate {

namespace {

constexpr uint16_t kPierFerry = 501;
constexpr uint16_t kPierQuayX = 840, kPierQuayY = 552;

struct PierState {
  bool atQuay = false, ferryShown = false;
};

void ToThePier(Session &s) {
  if (!Starts(s, "pier"))
    return;
  s.State<PierState>().atQuay = true;
  SendSceneChange(s, zu::mkdata::kTownDoorScene, kPierQuayX, kPierQuayY, 6);
  s.Log("pier: to the quay");
}

void ShowTheFerry(Session &s) {
  if (!Starts(s, "pier"))
    return;
  PierState &st = s.State<PierState>();
  if (!st.atQuay || st.ferryShown)
    return;
  st.ferryShown = true;
  s.Send(185, U8(1) + U16(kPierFerry) + U8(1) + U8(0));
  s.Log("pier: the ferry stands at the pier");
}

} // namespace

DEVGATE_FEATURE(FerryPier) {
  // The quay's own scene-ready answer shows the ferry: the town's first one
  // sends the player there once the town's people and clock have come.
  OnSceneReadyAnswered(ShowTheFerry);
  OnFirstSceneReady([](Session &s) { s.AfterSent(2, [](Session &t) { t.AfterSent(51, ToThePier); }); });
}

} // namespace devgate
