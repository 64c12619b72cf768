// The client's message table for the hostile mode: linked into
// devgate_hostile only, since the table reaches every handler of the client.
#include "devgate/gateway.h"
#include "dispatch/zu_dispatch.h"
#include "shell/startup/install_stage_links.h"

namespace devgate {

bool ClientHandledIds(std::vector<uint8_t> &ids) {
  ids.clear();
  // The login results register through the stage's links.
  zu::InstallStageLinks();
  for (int id = 0; id < 256; ++id) {
    const zu::TMessageEntry &e = zu::MessageTable().Entry(static_cast<uint8_t>(id));
    // 151's handlers live in the table's own sub-table (by its first byte),
    // so its entry names none.
    if ((e.handler && !e.ignored) || id == 151)
      ids.push_back(static_cast<uint8_t>(id));
  }
  return true;
}

} // namespace devgate
