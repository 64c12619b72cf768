// The dispatcher's entry point on the stage controller and the handlers that
// belong to the dispatcher itself.
#include "base/pstring.h"
#include "battle/tro_receive.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "shell/stage/zu_stage.h"

namespace zu {

void Tzu_StageCtrl::DispatchMessage(uint8_t id, const std::string &payload) {
  MessageTable().Dispatch(*this, id, payload);
}

void Tzu_StageCtrl::ForwardBattleMessage(uint8_t id, const std::string &payload) { HandleBattleMessage(id, payload); }

void Tzu_StageCtrl::ShowPayloadLength(const std::string &payload) {
  StageMessageBox(IntToStr(static_cast<int64_t>(payload.size())));
}

void RegisterDispatcherOwnHandlers(TMessageTable &table) {
  table.Register(255, "ShowPayloadLength", &Tzu_StageCtrl::ShowPayloadLength);
  auto forward = [](Tzu_StageCtrl &c, uint8_t id, const std::string &p) { c.ForwardBattleMessage(id, p); };
  table.Register(198, "ForwardBattleMessage", forward);
  for (int id = 210; id <= 251; ++id)
    table.Register(static_cast<uint8_t>(id), "ForwardBattleMessage", forward);
  table.Register(253, "ForwardBattleMessage", forward);
}

} // namespace zu
