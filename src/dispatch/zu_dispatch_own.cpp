// The dispatcher's entry point on the stage controller and the handlers that
// belong to the dispatcher itself.
#include "base/pstring.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "hud/tzu_dialogs.h"
#include "shell/zu_stage.h"

namespace zu {

void Tzu_StageCtrl::DispatchMessage(uint8_t id, const std::string &payload) {
  MessageTable().Dispatch(*this, id, payload);
}

void Tzu_StageCtrl::ShowPayloadLength(const std::string &payload) {
  StageMessageBox(IntToStr(static_cast<int64_t>(payload.size())));
}

void RegisterDispatcherOwnHandlers(TMessageTable &table) {
  table.Register(255, "ShowPayloadLength",
                 [](Tzu_StageCtrl &c, uint8_t, const std::string &p) { c.ShowPayloadLength(p); });
  // TODO(HandleBattleMessage): the battle ids 198, 210-251 and 253 are
  // forwarded to the battle receiver once the battle protocol registers it.
}

} // namespace zu
