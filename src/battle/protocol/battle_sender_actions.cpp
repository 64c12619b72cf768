// The action requests of the battle sender.
#include "battle/protocol/battle_sender.h"
#include "battle/tro.h"

namespace zu {

void SendBattleAction(TRO_Fight &f, uint8_t id, uint8_t selector, int32_t value) {
  // TODO(SendBattleAction): requests 215, 222, 232, 233, 234, 236 and 249.
  (void)f;
  (void)id;
  (void)selector;
  (void)value;
}

void SendBattleHitReport(TRO_Fight &f, uint8_t id, uint8_t selector, int32_t value) {
  // TODO(SendBattleHitReport): requests 216, 223, 241, 242, 243 and 246.
  (void)f;
  (void)id;
  (void)selector;
  (void)value;
}

} // namespace zu
