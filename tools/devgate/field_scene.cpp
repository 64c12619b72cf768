// The field of 20-pixel cells for accounts whose name begins with "fielder":
// some seconds after world entry the server places the own character on the
// sample field (scene change, 8) and completes the scene (49).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "mkdata/field_scene.h"

namespace devgate {

namespace {

constexpr uint32_t kFieldAtMs = 6000;

void ToTheField(Session &s) {
  if (s.account.rfind("fielder", 0) != 0)
    return;
  const std::string change =
      SceneChange(zu::mkdata::kFieldScene, zu::mkdata::kFieldArrivalX, zu::mkdata::kFieldArrivalY);
  s.After(kFieldAtMs, [](Session &session) { session.Log("to the field"); });
  s.SendAfter(kFieldAtMs, 8, change);
  s.SendAfter(kFieldAtMs + 300, 49, "");
}

} // namespace

DEVGATE_FEATURE(FieldScene) { OnWorldEntered(ToTheField); }

} // namespace devgate
