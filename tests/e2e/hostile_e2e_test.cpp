// The whole client against a hostile gateway: after the world is entered the
// gateway sends, for a minute, mutated messages of every id the client
// handles. The client must live through it, still answer a scripted key
// press, and write down each message it dropped. At the table games the
// gateway waits until the player sits at a started table, then sends the
// table games' messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "features/lottery/trav_casino.h"
#include "games/table/table_common.h"
#include "games/table/table_games.h"
#include "gui/manager/tzu_menuhandler.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/process.h"
#include "table_hall_road.h"
#include "world/role/zu_role.h"

namespace fs = std::filesystem;

TEST(HostileGateway, TheClientSurvivesAMinuteOfMalformedMessagesAndStillAnswers) {
  const fs::path root = zu::test::FreshTestFolder("hostile_gateway"), client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  constexpr int kHostileMs = 60000;
  zu::test::Gateway gate = zu::test::StartGateway(zu::test::BuiltProgram("devgate_hostile"), root.string(), 180000,
                                                  {"--hostile", std::to_string(kHostileMs), "--seed", "54"});
  ASSERT_NE(gate.port, 0) << "the gateway did not start";
  // Through the news picture and the login window into the world; once the
  // gateway has ended its hostile minute and a battle its messages began
  // has run out (the world map is not opened in a battle), Ctrl+M asks the
  // server for the world map, the frame is dumped and the client quits.
  const std::string shot = (root / "after.png").string();
  zu::WriteWholeFile((root / "input").string(),
                     std::string(zu::test::kIntoTheWorld) +
                         "5000 wait gate HOSTILE END\n5050 wait not battle\n5100 key 77 ctrl\n5200 wait req 122\n"
                         "5500 dump " +
                         shot + "\n5600 quit\n");
  const int code = zu::test::RunClient(client.string(),
                                       {"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", std::to_string(gate.port),
                                        "-account", "hero", "-password", "secret1"},
                                       zu::test::ScriptOnTheTestsClock((root / "input").string(), gate), 240000);
  EXPECT_EQ(code, 0) << "the client did not end by its script";
  const std::string t = zu::test::ReadFileText(gate.transcript);
  const std::size_t start = t.find("HOSTILE START"), end = t.find("HOSTILE END");
  ASSERT_NE(start, std::string::npos) << "the world was not entered";
  ASSERT_NE(end, std::string::npos) << "the hostile minute did not end while the client ran";
  // The key press after the hostile minute reached the gateway.
  EXPECT_NE(t.find("REQ 122", end), std::string::npos);
  EXPECT_TRUE(fs::exists(shot));
  // The dropped messages are in the error log, one line each.
  std::string errors;
  for (const auto &e : fs::directory_iterator(client / "log"))
    if (e.path().filename().string().rfind("ErrorLog", 0) == 0)
      errors += zu::test::ReadFileText(e.path().string());
  EXPECT_NE(errors.find("failed: "), std::string::npos) << errors.substr(0, 2000);
}

// The server's move to another server (50/67) makes the client leave the
// gateway, as a farewell would: the hostile mode keeps it out of its
// bursts, though the sub-code was sent (cut short, here) and so became a
// base of message 50's mutations.
TEST(HostileGateway, NeverMovesTheClientToAnotherServer) {
  const fs::path root = zu::test::FreshTestFolder("hostile_no_move"), client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  zu::WriteWholeFile((root / "script").string(), "at 100 send 50 43\n");
  zu::test::Gateway gate =
      zu::test::StartGateway(zu::test::BuiltProgram("devgate_hostile"), root.string(), 120000,
                             {"--hostile", "8000", "--seed", "54", "--script", (root / "script").string()});
  ASSERT_NE(gate.port, 0) << "the gateway did not start";
  zu::WriteWholeFile((root / "input").string(),
                     std::string(zu::test::kIntoTheWorld) + "5000 wait gate HOSTILE END\n5100 quit\n");
  const int code = zu::test::RunClient(client.string(),
                                       {"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", std::to_string(gate.port),
                                        "-account", "hero", "-password", "secret1"},
                                       zu::test::ScriptOnTheTestsClock((root / "input").string(), gate), 120000);
  EXPECT_EQ(code, 0) << "the client did not end by its script";
  const std::string t = zu::test::ReadFileText(gate.transcript);
  const std::size_t start = t.find("HOSTILE START");
  ASSERT_NE(start, std::string::npos) << "the world was not entered";
  EXPECT_EQ(t.find("\nMSG 50 43", start), std::string::npos) << "a move to another server was sent";
  EXPECT_NE(t.find("HOSTILE END", start), std::string::npos) << "the client left before the hostile time ended";
}

// Named: the end-to-end tests compile in batches, whose helpers must not meet.
namespace hostile_tables {

using namespace zu;

struct TableCase {
  const char *account;
  uint8_t kind; // the hall's game kind
};

// The hostile gateway's turn at the table games: the player takes the road
// through the amusement hall to a started table of each kind, then the
// gateway sends mutated messages of the table games' sub-codes of message
// 184 for several seconds while the client draws every frame. The client
// lives through it, stays in the world and still draws the table's scene.
class HostileTables : public test::TableHallRoad, public ::testing::WithParamInterface<TableCase> {
protected:
  static constexpr int kHostileMs = 20000;
  HostileTables() : TableHallRoad({"--hostile", std::to_string(kHostileMs), "--seed", "143"}, "devgate_hostile") {}

  // The transcript is read every twentieth frame only: the hostile time
  // writes thousands of lines to it.
  bool Logged(const std::string &line) {
    int frame = 0;
    return RunUntil([&] {
      DrawFrame();
      return ++frame % 20 == 0 && Transcript().find(line) != std::string::npos;
    });
  }
  // The table's scene and the windows over it, as the game window draws
  // them (the tables move on as they are drawn).
  void DrawFrame() {
    const SurfaceView v = drawn_.View();
    if (zu_SceneCtrl) {
      zu_SceneCtrl->ComposeFrame(v.pixels, v.pitch);
      zu_SceneCtrl->DrawMiniGameOverlay(v.pixels, v.pitch);
    }
    SetGuiTarget(&drawn_);
    if (zu_MenuHandler)
      zu_MenuHandler->PaintAll();
    SetGuiTarget(nullptr);
  }

  TDirectDrawSurface drawn_{800, 600};
};

TEST_P(HostileTables, TheTableLivesThroughMalformedTableMessages) {
  const TableCase &c = GetParam();
  InstallTableGameHooks(); // another test may have cleared the hooks
  ASSERT_TRUE(EnterWorld(c.account, [] { return zu_Role != nullptr && zu_CommandForm != nullptr; })) << Transcript();
  SitAtTable(c.kind);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Logged("HOSTILE TABLE START kind " + std::to_string(c.kind))) << Transcript().substr(0, 4000);
  EXPECT_EQ(zu_SceneCtrl->MiniGame, TRav_Casino::GameOfKind(c.kind)) << "the table did not start";
  timeoutSeconds = kHostileMs / 1000 + 20;
  ASSERT_TRUE(Logged("HOSTILE TABLE END")) << "the hostile time did not end while the client ran";
  // The client is still in the world and draws on.
  EXPECT_EQ(zu_StageCtrl->currentStage, stWorld);
  for (int i = 0; i < 10; ++i) {
    Frame();
    DrawFrame();
  }
  ASSERT_TRUE(WriteSurfacePng(drawn_, dir + "/after_hostile_table.png"));
  const std::string t = Transcript();
  EXPECT_GT(std::count(t.begin() + static_cast<std::ptrdiff_t>(t.find("HOSTILE TABLE START")), t.end(), '\n'), 100)
      << "too few hostile messages were sent";
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileTables,
                         ::testing::Values(TableCase{"gotable1", 1}, TableCase{"chesstable1", 2},
                                           TableCase{"mjtable1", 3}, TableCase{"gobang1", 4},
                                           TableCase{"tiletable1", 5}, TableCase{"cardtable1", 6}),
                         [](const ::testing::TestParamInfo<TableCase> &info) {
                           return std::string(info.param.account);
                         });

} // namespace hostile_tables
