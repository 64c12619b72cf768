// The own character's timed effects: a flashing overlay and the timed pills.
// Accounts whose name begins with "fielder" get an overlay of three seconds
// when they arrive on the field; "halo" accounts wear the same overlay
// (金光护体) for half an hour from the moment the town stands, and carry two
// 杀气不减丹, whose twenty minutes the client counts itself. The client
// reports an overlay that ran out or that the player deleted in the overlay
// list alike (request 159, sub-code 58, 3, the overlay id); the gateway
// answers with the overlay's end (message 50, sub-code 121), which takes it
// off the character (one that ran out is already off).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"
#include "world/map/tflashpicmanager.h"

namespace devgate {

namespace {

constexpr uint16_t kHaloOverlay = 1;
constexpr int32_t kFielderSeconds = 3, kHaloSeconds = 30 * 60;
constexpr uint16_t kKillingPill = 28202;
constexpr uint8_t kOverlayStart = 1, kOverlayEnd = 2;
constexpr uint8_t kOverlayReport = 58;

std::string OverlayMessage(const Session &s, uint8_t action, uint16_t overlay, int32_t seconds) {
  std::string p;
  p += static_cast<char>(zu::kOverlaySubCode);
  p += static_cast<char>(action);
  zu::PutI32LE(p, s.roleId);
  zu::PutU16LE(p, overlay);
  zu::PutI32LE(p, seconds);
  return p;
}

void FielderArrives(Session &s) {
  if (Starts(s, "fielder"))
    s.SendAfter(7000, 50, OverlayMessage(s, kOverlayStart, kHaloOverlay, kFielderSeconds));
}

void HaloTownStands(Session &s) {
  if (!Starts(s, "halo"))
    return;
  s.Send(50, OverlayMessage(s, kOverlayStart, kHaloOverlay, kHaloSeconds));
  // The first nine bytes are not read; then one record per piece.
  std::string items(9, '\0');
  for (int piece = 0; piece < 2; ++piece)
    items += Item(kKillingPill, 0, 0);
  s.Send(36, items);
}

bool OverlayEnded(Session &s, Request &r) {
  if (r.bytes.size() < 5 || Byte(r, 1) != kOverlayReport)
    return false;
  const uint16_t overlay = Word(r, 3);
  s.Log("overlay " + std::to_string(overlay) + " ended");
  s.Send(50, OverlayMessage(s, kOverlayEnd, overlay, 0));
  return true;
}

} // namespace

DEVGATE_FEATURE(TimedEffects) {
  OnRequest(159, OverlayEnded);
  OnWorldEntered(FielderArrives);
  OnFirstSceneReady(HaloTownStands);
}

} // namespace devgate
