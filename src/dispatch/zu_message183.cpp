// Message 183: the dispatcher of its sub-codes. The pet sub-codes (10, 12,
// 14, 15, 17-22, 27-31) are handed on with the sub-code removed; the other
// sub-codes are dropped for now.
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_payload.h"
#include "dispatch/zu_pet_messages.h"

namespace zu {

void DispatchMessage183(Tzu_StageCtrl &ctrl, const std::string &payload) {
  (void)ctrl;
  const uint8_t sub = PayloadU8(payload, 0);
  const std::string p = payload.substr(1);
  switch (sub) {
  case 10:
    return OnPetPurchaseResult(p);
  case 12:
  case 22:
    return OnOwnPetRecords(sub, p);
  case 14:
    return OnSelectedPetFollows(p);
  case 15:
    return OnPetAbandonResult(p);
  case 17:
  case 18:
  case 19:
  case 20:
  case 21:
    return OnPetCareResult(sub, p);
  case 27:
    return OnPetTradeOpened(p);
  case 28:
    return OnPetTradeOffers(p);
  case 29:
    return OnPetTradeMoney(p);
  case 30:
    return OnPetTradeCompleted(p);
  case 31:
    return OnPetTradeStatus(p);
  default:
    // TODO(Message 183 dispatch): the other sub-codes' handlers.
    break;
  }
}

void RegisterMessage183Handlers(TMessageTable &table) {
  table.Register(183, "DispatchMessage183",
                 [](Tzu_StageCtrl &ctrl, uint8_t, const std::string &p) { DispatchMessage183(ctrl, p); });
}

} // namespace zu
