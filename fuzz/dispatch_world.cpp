// Every server message on arbitrary payloads, in arbitrary order, through the
// real dispatcher with the world stage entered: the stage controller over
// fake sockets, the world windows, the scene, the own character and the
// people registries. Each handler is fuzzed from the day it is registered.
// Input: records of an id byte, a length byte (255: a 16-bit length follows)
// and the payload; a record with the id 0 and the length 0 runs a frame, and
// one with the id 0 and one byte opens (odd byte) or closes (even) the world
// map, whose labels and the marks the server reports draw in its frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/clock.h"
#include "base/le.h"
#include "battle/tro.h"
#include "dispatch/zu_dispatch.h"
#include "gui/manager/tzu_menuhandler.h"
#include "own_data_folder.h"
#include "scene/tdul_mapform.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/install_stage_links.h"
#include "shell/startup/install_world_tables.h"
#include "support/role_builders.h"
#include "support/stage_harness.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world_entry.h"

namespace {

constexpr int32_t kOwnId = 10001;
// The frames one input runs at most (the world goes on between inputs).
constexpr int kFramesPerInput = 8;

// The world is built once and kept between inputs: building it costs far
// more than the messages of one input. An input that leaves the world map
// (a farewell, a new world entry, a battle) gets a fresh world afterwards,
// and so does every 4096th input, so a slow drift of state stays bounded.
struct World {
  std::unique_ptr<zu::StageHarness> harness;
  int inputs = 0;

  zu::StageHarness &Get() {
    using namespace zu;
    if (harness && (zu_StageCtrl->currentStage != stWorld || !zu_ManManager || ++inputs % 4096 == 0))
      Free();
    if (!harness) {
      harness = std::make_unique<StageHarness>();
      fuzzworld::EnterWorld(*harness, kOwnId);
    }
    harness->socket().sent.clear(); // the requests of the last input are never read
    return *harness;
  }

  void Free() {
    using namespace zu;
    if (zu_StageCtrl)
      zu_StageCtrl->FreeWorldWindows();
    zu_MapCtrl.reset();
    zu_PlayerManager.reset();
    harness.reset();
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace zu;
  // Never destroyed with the statics: the platform's own may be gone by
  // then, and the world's globals would free each other in no set order.
  // The world is taken down in the shell's order before any static goes.
  static World *world = [] {
    // The world, the scene and the dispatcher reach the stage and the scene
    // through the links the client installs.
    InstallStageLinks();
    InstallWorldTables();
    auto *w = new World;
    std::atexit([] { world->Free(); });
    return w;
  }();
  StageHarness &h = world->Get();
  size_t pos = 0;
  int previous = -1, frames = 0;
  fuzzworld::FuzzChunk chunk;
  while (fuzzworld::NextChunk(data, size, pos, chunk)) {
    const uint8_t id = chunk.tag;
    if (id == 0 && chunk.size == 0) {
      // A run of zero bytes is a run of frames: past a few frames an input
      // spends its time on the frame step, not on its messages.
      if (++frames > kFramesPerInput)
        continue;
      h.Frames(1);
      // The frame step draws no window; the open world map draws itself.
      if (Dul_MapForm && Dul_MapForm->Visible && zu_MenuHandler)
        Dul_MapForm->Render(*zu_MenuHandler);
      continue;
    }
    if (id == 0 && chunk.size == 1) {
      if (Dul_MapForm) {
        if (chunk.bytes[0] & 1)
          Dul_MapForm->Open();
        else
          Dul_MapForm->SetVisible(false);
      }
      continue;
    }
    GuardedDispatch(MessageTable(), *zu_StageCtrl, id,
                    std::string(reinterpret_cast<const char *>(chunk.bytes), chunk.size), previous);
    previous = id;
  }
  return 0;
}
