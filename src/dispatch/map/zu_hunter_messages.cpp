// The roaming hunters' messages: the state of hunters with the character
// they chase (161) and the hunters that now chase the own character (162).
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "net/zu_payload.h"
#include "world/npcs/zu_hunter.h"
#include "world/zu_worldlinks.h"

namespace zu {

void TStageHandlers::OnHunterStates(const std::string &p) {
  // Records of 7 bytes: hunter id, state code and the chased role id, read
  // whole as 32 bits like every role id of the protocol. A trailing partial
  // record is a range error after the whole ones were applied.
  std::size_t at = 0;
  while (at < p.size()) {
    const uint16_t hunterId = PayloadU16(p, at);
    const uint8_t code = PayloadU8(p, at + 2);
    const int32_t roleId = PayloadI32(p, at + 3);
    if (zu_HunterManager)
      zu_HunterManager->SetHunterState(hunterId, code, roleId);
    at += 7;
  }
}

void TStageHandlers::OnHuntersChasing(const std::string &p) {
  std::size_t at = 0;
  while (at < p.size()) {
    const uint16_t hunterId = PayloadU16(p, at);
    if (zu_HunterManager)
      zu_HunterManager->SetHunterState(hunterId, 1, OwnRoleId());
    at += 2;
  }
}

void RegisterHunterHandlers(TMessageTable &table) {
  table.Register(161, "OnHunterStates", &TStageHandlers::OnHunterStates);
  table.Register(162, "OnHuntersChasing", &TStageHandlers::OnHuntersChasing);
}

} // namespace zu
