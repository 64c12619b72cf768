// Message 252: the hero battle, handled as a whole by its own module.
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/events/herobattle/hero_message.h"

namespace zu {

void RegisterHeroBattleHandlers(TMessageTable &table) {
  table.Register(252, "HandleHeroBattleMessage",
                 [](TStageHandlers &, uint8_t, const std::string &payload) { HandleHeroBattleMessage(payload); });
}

} // namespace zu
