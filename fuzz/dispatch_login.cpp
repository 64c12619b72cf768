// The login, account and game-end results and the dispatcher's own handlers
// on arbitrary payloads, several messages in a row through the guarded
// dispatch, the way the frame drains them. The login stage is kept between
// inputs (entering it builds the request sender and the login windows, which
// costs far more than the messages); an input that leaves it gets a fresh
// one afterwards, and so does every 4096th input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dispatch/zu_dispatch.h"
#include "gui/manager/tzu_menuhandler.h"
#include "own_data_folder.h"
#include "shell/login/zu_darkcodeform.h"
#include "shell/login/zu_loginform.h"
#include "shell/login/zu_newroleform.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/gui_singletons.h"
#include "shell/startup/install_stage_links.h"
#include "shell/startup/install_world_tables.h"

namespace {
const uint8_t kIds[] = {1, 5, 22, 30, 37, 54, 148, 151, 255, 0};

void FreeLoginStage() {
  using namespace zu;
  zu_StageCtrl.reset();
  zu_LoginForm.reset();
  zu_DarkCodeForm.reset();
  zu_NewRoleForm.reset();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace zu;
  // The stage goes before the platform's statics at exit.
  // The world, the scene and the dispatcher reach the stage through the
  // links the client installs.
  static bool gui =
      (InstallStageLinks(), InstallWorldTables(), CreateGuiSingletons(), std::atexit(FreeLoginStage), true);
  (void)gui;
  static int inputs = 0;
  if (!zu_StageCtrl || zu_StageCtrl->currentStage != stLogin || !zu_LoginForm || ++inputs % 4096 == 0) {
    FreeLoginStage();
    zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
    zu_StageCtrl->LeaveStage(); // the login stage, with its windows
  }
  size_t pos = 0;
  int previous = -1;
  while (pos + 2 <= size) {
    // A byte picks the message, a byte gives the payload's size.
    const uint8_t id = kIds[data[pos] % sizeof kIds];
    size_t n = data[pos + 1];
    pos += 2;
    if (n > size - pos)
      n = size - pos;
    GuardedDispatch(MessageTable(), *zu_StageCtrl, id, std::string(reinterpret_cast<const char *>(data + pos), n),
                    previous);
    previous = id;
    pos += n;
  }
  return 0;
}
