/*
 * Stores an activity payload's three values on the control bar, then starts the mini-game they
 * select.
 */
#include "dispatch/events/zu_contest_games.h"

#include <array>
#include <cstdint>

#include "hud/controlbar/zu_controlform.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"

namespace zu {

void OnActivityMessage(const std::string &payload) {
  const std::array<uint16_t, 3> values{PayloadU16(payload, 0), PayloadU16(payload, 2), PayloadU16(payload, 4)};
  if (zu_ControlForm)
    zu_ControlForm->ContestValues = values;
  // Values 5 and 6 sum to 11, remainder 3, so game 64 starts.
  if (zu_SceneCtrl)
    zu_SceneCtrl->StartMiniGame(61 + (values[1] + values[2]) % 4);
}

} // namespace zu
