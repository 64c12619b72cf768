// The table games (Go, Chinese chess, mahjong, five-in-a-row, the chess
// tiles and the cards) on arbitrary messages: their logic runs only once the
// player sits at a started table, so the world is entered and a table of
// the input's kind is joined first, as the amusement hall's start (184/39)
// joins it; then the input's messages go through the real dispatcher.
// Input: the first byte picks the kind of table (1 to 6, its value mod 6
// plus 1); then records of a sub-code byte, a length byte (255: a 16-bit
// length follows) and the payload. The sub-code byte picks one of the table
// games' sub-codes of message 184 (51-65, 70-78, 100-119, 186-206, the
// seated player's leaving 38 and the player's going out 198), and the
// message goes out as 184 with that sub-code before its payload. A record
// of sub-code byte 255 and length 0 runs a frame and composes the scene
// with the table over it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/zu_dispatch.h"
#include "features/lottery/trav_casino.h"
#include "games/table/mox_game.h"
#include "games/table/table_common.h"
#include "games/table/table_games.h"
#include "games/table/thob_chessmj.h"
#include "games/table/thob_poker.h"
#include "games/table/tvex_mj.h"
#include "games/table/w_thegameofgo.h"
#include "games/table/w_thegameofgobang.h"
#include "own_data_folder.h"
#include "platform/surface.h"
#include "scene/zu_scene.h"
#include "shell/startup/install_stage_links.h"
#include "world/registries/tzu_playermanager.h"
#include "world_entry.h"

// Named: the sanitized build compiles the targets in batches.
namespace tables_fuzz {

constexpr int32_t kOwnId = 10001;
constexpr int kFramesPerInput = 6;

// The table games' sub-codes of message 184, which the sub-code byte picks.
const std::vector<uint8_t> &TableSubCodes() {
  static const std::vector<uint8_t> subs = [] {
    std::vector<uint8_t> s{38, 198};
    for (int from : {51, 70, 100, 186})
      for (int sub = from, to = from == 51 ? 65 : from == 70 ? 78 : from == 100 ? 119 : 206; sub <= to; ++sub)
        s.push_back(static_cast<uint8_t>(sub));
    return s;
  }();
  return subs;
}

// The object of a started table of `kind`.
bool TableStands(uint8_t kind) {
  using namespace zu;
  switch (kind) {
  case 1:
    return W_GoGame != nullptr;
  case 2:
    return mox_ChessMan != nullptr;
  case 3:
    return VEX_Mj != nullptr;
  case 4:
    return W_GoBang != nullptr;
  case 5:
    return Hob_ChessMJ != nullptr;
  default:
    return Hob_Poker != nullptr;
  }
}

// The world with a table of one kind joined, kept between inputs: a new
// kind ends the game and starts the other; an input that ended the game or
// left the world gets a fresh world, and so does every 2048th input.
struct Tables {
  std::unique_ptr<zu::StageHarness> harness;
  uint8_t kind = 0;
  int inputs = 0;

  zu::StageHarness &Get(uint8_t wanted) {
    using namespace zu;
    const bool left = harness && (zu_StageCtrl->currentStage != stWorld || !zu_ManManager || !zu_SceneCtrl);
    if (harness && (left || ++inputs % 2048 == 0))
      Free();
    if (!harness) {
      harness = std::make_unique<StageHarness>();
      fuzzworld::EnterWorld(*harness, kOwnId);
      kind = 0;
    }
    if (kind != wanted || !zu_SceneCtrl->MiniGameActive || !TableStands(wanted))
      Join(wanted);
    harness->socket().sent.clear(); // the requests of the last input are never read
    return *harness;
  }

  // Sits at table 1 of the kind with the other seats taken, as the hall's
  // start leaves it, and starts the table's game.
  void Join(uint8_t wanted) {
    using namespace zu;
    Tzu_SceneCtrl &scene = *zu_SceneCtrl;
    if (scene.MiniGameActive)
      scene.EndMiniGame();
    harness->Frames(1);
    InstallTableGameHooks();
    const bool four = wanted == 3 || wanted == 5 || wanted == 6;
    scene.gameTableNumber = 1;
    scene.TableSeats = four ? std::vector<int32_t>{kOwnId, 20002, 20003, 20004} : std::vector<int32_t>{kOwnId, 20002};
    scene.TableTimeValue = 10;
    scene.TableStakeKind = 1;
    scene.StartMiniGame(zu::TRav_Casino::GameOfKind(wanted));
    harness->Frames(1);
    if (!TableStands(wanted))
      std::abort(); // the road changed: the target would fuzz no table
    kind = wanted;
  }

  void Free() {
    using namespace zu;
    if (zu_SceneCtrl && zu_SceneCtrl->MiniGameActive)
      zu_SceneCtrl->EndMiniGame();
    Hob_ChessMJ.reset();
    Hob_Poker.reset();
    DropRetiredTableObjects();
    if (zu_StageCtrl)
      zu_StageCtrl->FreeWorldWindows();
    zu_MapCtrl.reset();
    zu_PlayerManager.reset();
    harness.reset();
  }
};

} // namespace tables_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace zu;
  using namespace tables_fuzz;
  if (size < 1)
    return 0;
  // Never destroyed with the statics (as in the world target).
  static Tables *tables = [] {
    // The dispatcher and the floors beneath the stage reach it through the
    // links the client installs.
    InstallStageLinks();
    auto *t = new Tables;
    std::atexit([] { tables->Free(); });
    return t;
  }();
  static TDirectDrawSurface frame(800, 600);
  StageHarness &h = tables->Get(static_cast<uint8_t>(data[0] % 6 + 1));
  const std::vector<uint8_t> &subs = TableSubCodes();
  size_t pos = 1;
  int previous = -1, frames = 0;
  fuzzworld::FuzzChunk chunk;
  while (fuzzworld::NextChunk(data, size, pos, chunk)) {
    if (chunk.tag == 255 && chunk.size == 0) {
      if (++frames > kFramesPerInput)
        continue;
      h.Frames(1);
      if (zu_SceneCtrl) {
        const SurfaceView v = frame.View();
        zu_SceneCtrl->ComposeFrame(v.pixels, v.pitch);
        zu_SceneCtrl->DrawMiniGameOverlay(v.pixels, v.pitch);
      }
      continue;
    }
    std::string payload(1, static_cast<char>(subs[chunk.tag % subs.size()]));
    payload.append(reinterpret_cast<const char *>(chunk.bytes), chunk.size);
    GuardedDispatch(MessageTable(), *zu_StageCtrl, 184, payload, previous);
    previous = 184;
    if (!zu_SceneCtrl)
      break;
  }
  return 0;
}
