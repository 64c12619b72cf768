// Message 183: the dispatcher of its sub-codes. The mercenary answers (1, 4,
// 5, 6), the mercenary lists (3, 7),
// the pet sub-codes (10, 12, 14, 15, 17-22, 27-31), the pet backpack (35),
// the pet errands' outcome (38), the pet errands (33, 34, 40-44) and the
// little ghost (50, 51) are handed on with the sub-code removed; every
// sub-code without a handler is logged and dropped.
#include "dispatch/pets/zu_mercenary_messages.h"
#include "dispatch/pets/zu_pet_errands.h"
#include "dispatch/pets/zu_pet_messages.h"
#include "dispatch/subcodes/zu_subcode_dispatch.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "net/zu_payload_reader.h"

namespace zu {

void DispatchMessage183(TStageHandlers &ctrl, const std::string &payload) {
  (void)ctrl;
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  const std::string p = payload.substr(1);
  switch (sub) {
  case 1:
    return OnMercenaryHireResult(p);
  case 4:
    return OnMercenarySelected(p);
  case 5:
    return OnMercenaryDismissal(p);
  case 6:
    return OnMercenaryModeChange(p);
  case 3:
  case 7:
    return OnOwnMercenaryList(sub, p);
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
  case 35:
    return OnPetBackpack(p);
  case 38:
    return OnPetErrandOutcome(p);
  default:
    if (HandlePetErrandMessage183(sub, p))
      return;
    // The selected mercenary's values (8) are described only by what they
    // change, with no layout of their fields; like every other sub-code
    // without a known layout they are logged and dropped.
    LogUnhandledSubCode(183, sub);
    break;
  }
}

void RegisterMessage183Handlers(TMessageTable &table) {
  table.Register(183, "DispatchMessage183",
                 [](TStageHandlers &ctrl, uint8_t, const std::string &p) { DispatchMessage183(ctrl, p); });
}

} // namespace zu
