// Message 140: the server sets or lifts the two chat bans, and reports the
// player's counts of real fights.
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_payload.h"
#include "hud/tzu_noteform.h"
#include "hud/zu_chatchannels.h"
#include "shell/zu_stage.h"

namespace zu {

namespace {

constexpr auto SystemLine = &SystemNote;

} // namespace

void Tzu_StageCtrl::OnChatBanAndFights(const std::string &payload) {
  switch (PayloadU8(payload, 0)) {
  case 1:
    SystemLine("您已经被禁言了");
    ChatBan = true;
    break;
  case 2:
    SystemLine("您已经被解言了");
    ChatBan = false;
    PublicChatBan = false;
    break;
  case 3:
    SystemLine("您已经被禁言了");
    PublicChatBan = true;
    break;
  case 5:
    // TODO(TQI_ShowAtrForm): the six counts of real fights in the player
    // attribute list window.
    break;
  default:
    break;
  }
}

void RegisterChatBanHandlers(TMessageTable &table) {
  table.Register(140, "OnChatBanAndFights", &Tzu_StageCtrl::OnChatBanAndFights);
}

} // namespace zu
