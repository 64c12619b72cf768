// The game master's list windows and the dice tables against the local
// gateway: an "inspector" account receives an inspected player's record and
// the locked players; a "dicer" account a locked-player list, the group dice
// game from its stake to its close and a lottery ticket with its draw, after
// which the town is back and the own character walks in it. The inspector's
// windows and the dicer's town are also dumped as frames
// (build/test-tmp/gm_lists/gm_lists.png, build/test-tmp/dice_table_closed/
// *.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "games/tqi_dicehandle.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/system/tqi_gmform.h"
#include "scene/zu_scene.h"
#include "support/live_client.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/role/zu_role.h"

using namespace zu;
namespace fs = std::filesystem;

namespace {

class GmAndDice : public ::testing::Test, protected test::LiveClient {
protected:
  void SetUp() override {
    dir = test::FreshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    gate = test::StartGateway(dir, 30000);
    ASSERT_NE(gate.port, 0) << "the gateway did not start";
    StartClient(gate.port, gate.clockPort);
  }
  void TearDown() override { StopClient(); }
  std::string dir;
  test::Gateway gate;
};

TEST_F(GmAndDice, TheInspectorSeesTheRecordAndTheLockedPlayers) {
  ASSERT_TRUE(EnterWorld("inspector1", [] { return zu_NoteForm != nullptr; }));
  ASSERT_TRUE(RunUntil([] { return QI_ShowAtrForm && QI_LockForm && !QI_LockForm->Lines.empty(); }));
  EXPECT_EQ(QI_ShowAtrForm->Lines.at(0), "\t玩家姓名:阿青");
  EXPECT_EQ(QI_ShowAtrForm->Lines.at(1), "玩家ID:20077");
  EXPECT_EQ(QI_LockForm->Lines,
            (std::vector<std::string>{"20011    加速器   30", "20012    加速器   5", "20013    gm锁人   60"}));
}

TEST_F(GmAndDice, TheDicerPlaysThroughTheTablesAndTheLottery) {
  ASSERT_TRUE(EnterWorld("dicer1", [] { return zu_NoteForm != nullptr && zu_Role != nullptr; }));
  ASSERT_TRUE(RunUntil([] { return QI_MultiDiceHandle && QI_MultiDiceHandle->state == 8; }));
  // The game is over with its money known, so the first result shown is the
  // win of the pool (two stakes of 50, the own back), not a loss.
  EXPECT_EQ(QI_MultiDiceHandle->resultMoney, 12395);
  // The finished table stays until the player leaves it.
  for (int frame = 0; frame < 100; ++frame)
    Frame();
  ASSERT_NE(QI_MultiDiceHandle, nullptr);
  QI_MultiDiceHandle->MouseDown(609, 421);
  ASSERT_TRUE(RunUntil([] { return SystemLineQueued("本期字花开奖您共赢得1000元"); }));
  // Nobody cancelled the game the player won.
  EXPECT_FALSE(SystemLineQueued("赌局取消"));
  EXPECT_TRUE(SystemLineQueued("您已经成功购得字花"));
  // The group game closed and gave the screen back to the town.
  EXPECT_EQ(QI_MultiDiceHandle, nullptr);
  EXPECT_EQ(QI_DiceHandle, nullptr);
  ASSERT_NE(zu_SceneCtrl, nullptr);
  EXPECT_EQ(zu_SceneCtrl->Kind, skMap16);
  EXPECT_EQ(zu_Role->Money, 13295u);
  ASSERT_NE(QI_LockForm, nullptr);
  EXPECT_EQ(QI_LockForm->Lines, (std::vector<std::string>{"20021 刷屏 30", "20022 外挂 5"}));
}

// The player's own stake and throw: the stake typed at the prompt is the
// game's, and a throw on the own turn is answered at once.
TEST_F(GmAndDice, TheDicersOwnStakeAndThrowAreTaken) {
  ASSERT_TRUE(EnterWorld("dicer2", [] { return QI_MultiDiceHandle != nullptr; }));
  ASSERT_EQ(QI_MultiDiceHandle->state, 0);
  QI_MultiDiceHandle->StakeEntered(true, 80);
  ASSERT_TRUE(RunUntil([] { return QI_MultiDiceHandle && QI_MultiDiceHandle->state == 5; }));
  EXPECT_EQ(QI_MultiDiceHandle->stake, 80);
  QI_MultiDiceHandle->MouseDown(409, 421);
  for (int frame = 0; frame < 10; ++frame)
    Frame();
  EXPECT_EQ(QI_MultiDiceHandle->seats[0].total, 7) << "the throw was not answered";
  ASSERT_TRUE(RunUntil([] { return QI_MultiDiceHandle && QI_MultiDiceHandle->state == 8; }));
  EXPECT_EQ(QI_MultiDiceHandle->resultMoney, 12345 + 80);
}

} // namespace

TEST(GmLists, TheAttributeAndLockWindowsInAFrame) {
  auto [root, client, gate, steppedClock] = test::MakeSampleWorld("gm_lists");
  ASSERT_NE(gate.port, 0);
  const std::string shot = (root / "gm_lists.png").string();
  // The frame is taken once the inspection record (172) and the locked
  // players (156) have come.
  const std::string script = std::string(test::kIntoTheWorld) +
                             "5000 wait map\n5050 wait msg 172\n5100 wait msg 156\n5400 dump " + shot + "\n5500 quit\n";
  const int rc = test::PlayClient(client.string(), gate.port, "inspector1", script, (root / "input").string(), 60000,
                                  test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 0u);
}

// The dicer's town after the dice table closed: the ground and the people
// are drawn again and, once the locked players' list is closed, a click on
// the ground walks there (a spot of the square clear of its people, whose
// names the own plate would run into).
TEST(GmLists, TheTownComesBackAfterTheDiceTable) {
  const test::SampleWorld world = test::MakeSampleWorld("dice_table_closed");
  ASSERT_NE(world.gate.port, 0);
  const std::string town = world.File("town_after_dice.png"), walk = world.File("walk_after_dice.png");
  const std::string script = std::string(test::kIntoTheWorld) +
                             "5000 wait dice\n5100 wait 7 msg 171\n5200 click 609 421\n5300 wait map\n5400 dump " +
                             town +
                             "\n5400 wait window TQI_LockForm\n5500 move 568 85\n5600 click 568 85\n5700 wait not "
                             "window TQI_LockForm\n6000 move 452 "
                             "336\n6200 click 452 336\n6300 wait req 6\n"
                             "6400 wait arrived\n6500 dump " +
                             walk + "\n6600 quit\n";
  EXPECT_EQ(test::PlayInWorld(world, "dicer1", script), 0);
  ASSERT_TRUE(fs::exists(town)) << "the map did not come back after the dice table";
  test::RgbPicture frame;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(town), frame));
  // The square between the chat and the side bar: ground, not black.
  int lit = 0, all = 0;
  for (int y = 100; y < 420; y += 4)
    for (int x = 260; x < 740; x += 4, ++all) {
      const auto c = frame.At(x, y);
      lit += c.r + c.g + c.b > 40;
    }
  EXPECT_GT(lit, all * 3 / 4);
  EXPECT_NE(world.Transcript().find("REQ 6 "), std::string::npos) << "the click did not walk";
}

// The group dice table from its stake on: the gateway's other window (the
// locked players, which holds the screen until it is closed) does not stand
// over it, so its green felt shows whole (dice_table_open/table.png).
TEST(GmLists, TheDiceTableShowsUncoveredFromItsStake) {
  const test::SampleWorld world = test::MakeSampleWorld("dice_table_open");
  ASSERT_NE(world.gate.port, 0);
  const std::string table = world.File("table.png");
  const std::string script =
      std::string(test::kIntoTheWorld) + "5000 wait dice\n5100 wait msg 171\n5300 dump " + table + "\n5400 quit\n";
  EXPECT_EQ(test::PlayInWorld(world, "dicer1", script), 0);
  test::RgbPicture frame;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(table), frame));
  // The felt lies at (250, 150)-(510, 350).
  int felt = 0, all = 0;
  for (int y = 160; y < 340; y += 4)
    for (int x = 260; x < 500; x += 4, ++all) {
      const auto c = frame.At(x, y);
      felt += c.g > c.r + 20 && c.g > c.b + 20;
    }
  EXPECT_GT(felt, all * 9 / 10) << "the dice table's felt is covered";
  // The stake, pool and cash boxes (x 640 to 760, under their labels) show
  // their amounts in yellow.
  for (const int top : {80, 180, 280}) {
    int yellow = 0;
    for (int y = top; y < top + 26; ++y)
      for (int x = 640; x < 760; ++x) {
        const auto c = frame.At(x, y);
        yellow += c.r > 200 && c.g > 200 && c.b < 80;
      }
    EXPECT_GT(yellow, 10) << "the box under y " << top << " is empty";
  }
}
