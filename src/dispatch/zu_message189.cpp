// Message 189: its first byte is a sub-code. Sub-code 64 carries the
// verification codes of the learning window.
#include <string>

#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_payload.h"
#include "shell/zu_passcodes.h"

namespace zu {

namespace {

constexpr uint8_t kPassCode = 64;

} // namespace

void RegisterMessage189Handlers(TMessageTable &table) {
  table.Register(189, "OnMessage189", [](Tzu_StageCtrl &, uint8_t, const std::string &p) {
    const uint8_t sub = PayloadU8(p, 0);
    if (sub == kPassCode) {
      HandlePassCodeMessage(p.substr(1));
      return;
    }
    // TODO(Tzu_StageCtrl.HandleMessage189): the other sub-codes (offline
    // study, quiz, inner elixir and the rest) are not built yet.
  });
}

} // namespace zu
