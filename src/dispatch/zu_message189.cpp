// Message 189: the dispatcher of its sub-codes: the repair exchange
// (11-17), the offline self-study answer (61), the verification codes of the learning window (64), the quiz
// question (66) and the inner elixir (69); the other sub-codes wait for
// their handlers.
#include <string>

#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_payload.h"
#include "features/services/tmox_highlevelskillrepair.h"
#include "items/windows/thob_logoutstudy.h"
#include "items/windows/thob_normalform.h"
#include "shell/zu_passcodes.h"

namespace zu {

void RegisterMessage189Handlers(TMessageTable &table) {
  table.Register(189, "HandleMessage189", [](Tzu_StageCtrl &, uint8_t, const std::string &p) {
    switch (PayloadU8(p, 0)) {
    case 11:
      return AskRepairByPlayer(p.substr(1));
    case 12:
      return SetRepairItem(p.substr(1));
    case 13:
      return SetRepairMaterial(p.substr(1));
    case 14:
      return RemoveRepairMaterial(p.substr(1));
    case 15:
      return ChangeRepairCrystal(p.substr(1));
    case 16:
      return SetRepairAmount(p.substr(1));
    case 17:
      return ReportRepairSessionState(p.substr(1));
    case 61:
      return ReceiveLogoutStudyResult(p);
    case 64:
      return HandlePassCodeMessage(p.substr(1));
    case 66:
      return ReceiveQuizQuestion(p);
    case 69:
      return ReceiveElixirMessage(p);
    default:
      // TODO(Message 189 dispatch): the other sub-codes' handlers.
      return;
    }
  });
}

} // namespace zu
