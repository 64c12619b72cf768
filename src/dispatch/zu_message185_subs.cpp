#include "dispatch/zu_message185_subs.h"

#include "shell/zu_stage.h"

namespace zu {

void HandleMessage185Sub(uint8_t subCode, const std::string &payload) {
  // TODO(HandleMessage185Sub): the master-and-apprentice and safe-box
  // routines.
  (void)subCode;
  (void)payload;
}

void Tzu_StageCtrl::HandleMemoryPointMessage(uint8_t subCode, const std::string &payload) {
  // TODO(Tzu_StageCtrl.HandleMemoryPointMessage): the teleport memory points
  // ("已成功记忆这个地点", the teleport question and others).
  (void)subCode;
  (void)payload;
}

} // namespace zu
