#include "battle/tro_receive.h"

namespace zu {

void HandleBattleMessage(uint8_t id, const std::string &payload) {
  // TODO(HandleBattleMessage): the battle messages of the battle protocol.
  (void)id;
  (void)payload;
}

} // namespace zu
