// Message 183: the dispatcher of its sub-codes. The pet errands (33, 34,
// 40-44) and the little ghost (50, 51) are handed on with the sub-code
// removed; none of their handlers is built yet, so every sub-code is logged
// and dropped for now.
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_payload_reader.h"
#include "dispatch/zu_subcode_dispatch.h"

namespace zu {

void DispatchMessage183(Tzu_StageCtrl &ctrl, const std::string &payload) {
  (void)ctrl;
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  switch (sub) {
  default:
    // TODO(Message 183 pet handlers): sub-codes 33, 34 and 40-44.
    // TODO(HandleLittleGhost): sub-codes 50 and 51, with the sub-code.
    // TODO(Message 183 first-share handlers): the other sub-codes.
    LogUnhandledSubCode(183, sub);
    break;
  }
}

void RegisterMessage183Handlers(TMessageTable &table) {
  table.Register(183, "DispatchMessage183",
                 [](Tzu_StageCtrl &ctrl, uint8_t, const std::string &p) { DispatchMessage183(ctrl, p); });
}

} // namespace zu
