// The field of 20-pixel cells for accounts whose name begins with "fielder":
// some seconds after world entry the server places the own character on the
// sample field (scene change, 8) and completes the scene (49).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "mkdata/field_scene.h"

namespace devgate {

namespace {

constexpr uint32_t kFieldAtMs = 6000;

void ToTheField(Session &s) {
  if (s.account.rfind("fielder", 0) != 0)
    return;
  std::string change;
  zu::PutU16LE(change, static_cast<uint16_t>(zu::mkdata::kFieldScene));
  zu::PutU16LE(change, static_cast<uint16_t>(zu::mkdata::kFieldArrivalX));
  zu::PutU16LE(change, static_cast<uint16_t>(zu::mkdata::kFieldArrivalY));
  change += '\4';
  s.After(kFieldAtMs, [](Session &session) { session.Log("to the field"); });
  s.SendAfter(kFieldAtMs, 8, change);
  s.SendAfter(kFieldAtMs + 300, 49, "");
}

} // namespace

DEVGATE_FEATURE(FieldScene) { OnWorldEntered(ToTheField); }

} // namespace devgate
