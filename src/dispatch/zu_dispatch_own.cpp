// The dispatcher's entry point on the stage controller and the handlers that
// belong to the dispatcher itself.
#include "base/pstring.h"
#include "battle/tro_receive.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "hud/dialogs/tzu_dialogs.h"

namespace zu {

void TStageHandlers::ForwardBattleMessage(uint8_t id, const std::string &payload) { HandleBattleMessage(id, payload); }

void TStageHandlers::ShowPayloadLength(const std::string &payload) {
  StageMessageBox(IntToStr(static_cast<int64_t>(payload.size())));
}

void RegisterDispatcherOwnHandlers(TMessageTable &table) {
  table.Register(255, "ShowPayloadLength", &TStageHandlers::ShowPayloadLength);
  auto forward = [](TStageHandlers &c, uint8_t id, const std::string &p) { c.ForwardBattleMessage(id, p); };
  table.Register(198, "ForwardBattleMessage", forward);
  for (int id = 210; id <= 251; ++id)
    table.Register(static_cast<uint8_t>(id), "ForwardBattleMessage", forward);
  table.Register(253, "ForwardBattleMessage", forward);
}

} // namespace zu
