// The own character's work fields that the advanced life-skill messages
// write, kept beside the character record: the resource area the character
// is authorised to work in, the alchemy stove's mode, level and experience,
// the flag telling that the hired owl changed (read when the session is
// resumed after a reconnect), and the training points.
#pragma once

#include <cstdint>

namespace zu {

struct TRoleWork {
  uint16_t AuthorisedArea = 0;
  uint8_t StoveMode = 0; // 1 forging tools, 2 refining pills
  uint8_t StoveLevel = 0;
  int32_t StoveExp = 0;
  uint8_t OwlChanged = 0;
  // The training points the special-form attribute window shows; no server
  // message is known to set them, so they stay 0.
  uint16_t TrainingPoints = 0;
  // Set while the server lets the furnace make its pieces without the
  // material check (message 50, sub-code 82).
  uint8_t AutoCraftActive = 0;
};

extern TRoleWork zu_RoleWork;

} // namespace zu
