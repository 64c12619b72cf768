// Message 175: the prison's lists and results.
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "hud/lists/tty_purelistform.h"

namespace zu {

void RegisterPrisonHandlers(TMessageTable &table) {
  table.Register(175, "HandlePrisonMessage",
                 [](TStageHandlers &, uint8_t, const std::string &p) { HandlePrisonMessage(p); });
}

} // namespace zu
