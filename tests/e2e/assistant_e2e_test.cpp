// The auto-play assistant and the batch recharge window in the whole client
// against the local gateway, driven through the windows' controls by the
// input script: F12 opens the assistant only for an account the server
// allows it, a double click on a saved place sends the move request, and a
// batch of three cards goes out one request at a time with each answer
// logged. The windows' pictures land in build/test-tmp/assistant_*/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/live_world.h"
#include "support/process.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace fs = std::filesystem;

namespace {

struct AssistantRun {
  zu::test::SampleWorld world;
  int rc = -1;

  AssistantRun(const std::string &name, const std::string &account, const std::string &script)
      : world(zu::test::MakeSampleWorld("assistant_" + name)) {
    if (world.gate.port != 0) {
      std::string s = script;
      for (std::size_t at; (at = s.find("DIR/")) != std::string::npos;)
        s.replace(at, 4, world.root.string() + "/");
      rc = zu::test::PlayInWorld(world, account, std::string(zu::test::kIntoTheWorld) + s, 60000);
    }
  }
  bool Shot(const std::string &name) const {
    return fs::exists(world.root / name) && fs::file_size(world.root / name) > 0;
  }
};

std::size_t Occurrences(const std::string &text, const std::string &what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

TEST(AssistantE2E, WithoutTheServersSwitchF12ShowsNoWindow) {
  AssistantRun run("off", "plain1",
                   // The key is taken within the frame it comes in: the
                   // window would show by the dump.
                   "5000 wait map\n5100 key 123\n5200 win Form3 dump DIR/off.png\n5300 win Form3 page TabSheet2\n"
                   "5400 win Form3 dclick TreeView1 1\n5600 quit\n");
  ASSERT_NE(run.world.gate.port, 0);
  EXPECT_EQ(run.rc, 0);
  const std::string t = run.world.Transcript();
  EXPECT_EQ(t.find("assistant move"), std::string::npos) << t;
}

// The accounts the sample gateway allows the assistant, each with its
// help: F12 shows the window, and the crafter reaches its crafting page.
TEST(AssistantE2E, TheAllowedAccountsOpenTheWindow) {
  for (const char *account : {"helper2", "battlehelp2", "crafter2"}) {
    SCOPED_TRACE(account);
    AssistantRun run(std::string("allowed_") + account, account,
                     "5000 wait map\n5100 key 123\n5200 wait form Form3\n5300 win Form3 page TabSheet3\n5350 wait "
                     "page Form3 TabSheet3\n5400 win Form3 dump DIR/craft.png\n5500 quit\n");
    EXPECT_EQ(run.rc, 0) << "F12 showed no assistant";
    EXPECT_TRUE(run.Shot("craft.png"));
  }
}

TEST(AssistantE2E, ADoubleClickOnAPlaceSendsTheMoveRequest) {
  AssistantRun run("places", "helper1",
                   "5000 wait map\n5100 key 123\n5200 wait form Form3\n5300 win Form3 dump DIR/first.png\n"
                   "5400 win Form3 page TabSheet2\n5450 wait page Form3 TabSheet2\n5500 win Form3 dump "
                   "DIR/places.png\n5600 win Form3 dclick TreeView1 0\n"
                   // The second move within the three seconds after the
                   // first is refused: it would leave in the frame of the
                   // double click, and the run goes on past that.
                   "5700 win Form3 dclick TreeView1 2\n5750 wait req 193\n5800 wait gate assistant move\n"
                   "6000 win Form3 dclick TreeView1 3\n6200 win Form3 page TabSheet3\n6250 wait page Form3 "
                   "TabSheet3\n6300 win Form3 dump DIR/craft.png\n"
                   "6500 quit\n");
  ASSERT_NE(run.world.gate.port, 0);
  EXPECT_EQ(run.rc, 0);
  const std::string t = run.world.Transcript();
  // Place 2 (长安城, scene 1301 at 52,60): 193, 3, 2, the tag, the place.
  EXPECT_NE(t.find("REQ 193 03 02 a7 d4 21 6e 02 00 00 00 15 05 34 00 00 00 3c 00 00 00"), std::string::npos) << t;
  EXPECT_NE(t.find("assistant move place 2 scene 1301 at 52,60"), std::string::npos) << t;
  EXPECT_EQ(Occurrences(t, "assistant move"), 1u) << "a group header sends nothing, a second move waits 3 s";
  EXPECT_TRUE(run.Shot("first.png"));
  EXPECT_TRUE(run.Shot("places.png"));
}

TEST(AssistantE2E, ABatchOfThreeCardsGoesOutOneAtATime) {
  AssistantRun run("cards", "helper2",
                   "5000 wait map\n5100 key 123\n5200 wait form Form3\n5300 win Form3 press N3\n5400 wait form Form4\n"
                   "5500 win Form4 set Memo1 1234567890 abcdefghij|CARD000002 PASSWORD02|CARD000003 PASSWORD03\n"
                   "5600 win Form4 press Button1\n5700 wait 3 msg 146\n6000 win Form4 dump DIR/cards.png\n6100 quit\n");
  ASSERT_NE(run.world.gate.port, 0);
  EXPECT_EQ(run.rc, 0);
  const std::string t = run.world.Transcript();
  EXPECT_EQ(Occurrences(t, "point card accepted"), 1u) << t;
  EXPECT_EQ(Occurrences(t, "point card refused"), 2u) << t;
  EXPECT_EQ(t.find("PASSWORD0"), std::string::npos) << "a card password was written down";
  EXPECT_TRUE(run.Shot("cards.png"));
}

// The account "battlehelp" is allowed the assistant, holds three wound
// salves (31011) and is put into a field battle by the gateway: with life
// (1499 of 1500) below both the rest and the life-item values, the assistant
// rests and uses a salve, and the gateway sees both requests.
TEST(AssistantE2E, InAFieldBattleTheAssistantRestsAndUsesALifeItem) {
  AssistantRun run(
      "battle", "battlehelp",
      "4950 wait map\n5000 key 123\n5050 wait form Form3\n5100 win Form3 set Edit1 300\n5200 win Form3 set Edit4 2000\n"
      "5300 win Form3 press CheckBox2\n5400 win Form3 set Edit2 2000\n5500 win Form3 set Edit3 1500\n"
      "5600 win Form3 press CheckBox1\n5700 wait battle\n5800 wait req 222\n5900 wait req 11\n"
      "6000 win Form3 dump DIR/battle.png\n6100 dump DIR/battle_field.png\n6500 quit\n");
  ASSERT_NE(run.world.gate.port, 0);
  EXPECT_EQ(run.rc, 0);
  const std::string t = run.world.Transcript();
  // Request 222 with the rest command; request 11 with the salve's id.
  EXPECT_NE(t.find("REQ 222"), std::string::npos) << t;
  EXPECT_NE(t.find("REQ 11 23 79"), std::string::npos) << t;
  EXPECT_TRUE(run.Shot("battle.png"));
}

// The account enters with its three salves as three pieces of the bag,
// each its own entry, so that the assistant's count shows three and one use
// leaves two: a single entry of value 3 was one salve, gone at the first
// use, and the assistant unticked its life item for the rest of the battle.
class BattleHelperSalves : public zu::test::LiveWorld {};

TEST_F(BattleHelperSalves, TheAccountCarriesThreeSalves) {
  constexpr uint16_t kWoundSalve = 31011;
  ASSERT_TRUE(LiveClient::EnterWorld("battlehelp", [] { return zu::zu_ManManager && zu::zu_ManManager->OwnMan; }));
  ASSERT_TRUE(RunUntil([] { return zu::zu_Role->CountItem(kWoundSalve) > 0; })) << Transcript();
  // The salves come in one message: all are there in the frame the first is.
  EXPECT_EQ(zu::zu_Role->CountItem(kWoundSalve), 3) << Transcript();
}

} // namespace
