// The arrest of a school's public enemy end to end: a "bounty" account is a
// disciple of 武当派; its command menu's arrest (指令, 动作, 捉拿公敌) arms the
// cursor, and the pick of a player on the map asks the gateway (139/3). The
// escort head is no enemy of the school, which the client says in a message
// box; 青衫客 is, and the client asks for the fight with him at once (48),
// which the gateway starts. Frames for a reviewer (in the test's folder):
// not_enemy.png the box, enemy_pick.png the pick of 青衫客, fight.png the
// battle.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battle/tro.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "support/live_world.h"
#include "support/process.h"
#include "world/people/zu_man.h"

using namespace zu;

namespace {

using zu::test::kEscortHead;
constexpr int32_t kPublicEnemy = 20002;

class SchoolEnemies : public test::LiveWorld {
protected:
  // The arrest icon of the actions tab, as the player presses it.
  static void ArmArrest() {
    Tzu_CommandForm &menu = *zu_CommandForm;
    zu_MenuHandler->SetFormVisible(&menu, true);
    menu.SelectTab(2);
    menu.IconPressed(14, 0);
  }
};

TEST_F(SchoolEnemies, AnEnemyOfTheSchoolIsFoughtAndAnyoneElseIsNamedNoEnemy) {
  ASSERT_TRUE(EnterWorld("bounty", [] {
    return zu_CommandForm && zu_MessageForm && zu_ManManager && zu_ManManager->FindMan(kEscortHead) &&
           zu_ManManager->FindMan(kPublicEnemy);
  })) << Transcript();
  // The game window's start-up creates the battle controller; this test
  // builds its windows without that start-up.
  if (!RO)
    RO = std::make_unique<TRO>();
  ASSERT_TRUE(RunUntil([] { return OwnSchoolId() == 11; })) << "the own character joins 武当派";
  // The player walks east until 青衫客 is in view, the escort head still in
  // it, before arming the pick: a click on the ground would end it.
  WalkInSightOf(kPublicEnemy);

  ArmArrest();
  ASSERT_TRUE(RunUntil([] {
    zu_MenuHandler->PaintAll();
    return zu_Cursor->PickArmed != 0;
  })) << "the arrest arms the cursor";
  PickOnMap(kEscortHead, "escort_pick.png");
  ASSERT_TRUE(Logged("REQ 139 03 24 4e 00 00")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_MessageForm->Visible; })) << Transcript();
  EXPECT_EQ(zu_MessageForm->Caption, "该玩家非武当派公敌");
  EXPECT_EQ(Transcript().find("REQ 48 "), std::string::npos) << "no fight with one who is no enemy";
  DumpWindows("not_enemy.png");
  zu_MessageForm->CloseClick();
  ASSERT_TRUE(RunUntil([] { return !zu_MessageForm->Visible; }));

  ArmArrest();
  ASSERT_TRUE(RunUntil([] {
    zu_MenuHandler->PaintAll();
    return zu_Cursor->PickArmed != 0;
  }));
  PickOnMap(kPublicEnemy, "enemy_pick.png");
  ASSERT_TRUE(Logged("REQ 139 03 22 4e 00 00")) << Transcript();
  ASSERT_TRUE(Logged("MSG 175 03 22 4e 00 00 01")) << Transcript();
  // The fight with him follows the verdict.
  ASSERT_TRUE(RunUntil([this] {
    const std::string t = Transcript();
    return t.find("REQ 48 ", t.find("MSG 175 03 22 4e")) != std::string::npos;
  })) << Transcript();
  EXPECT_FALSE(zu_MessageForm->Visible);
  ASSERT_TRUE(Logged("MSG 220")) << "the battle's roster comes";
  ASSERT_TRUE(RunUntil([] { return RO_Fight && RO_Fight->SceneReady; })) << Transcript();
  // The fight is against him alone: the sample's wild pack, which the
  // arrest once called up, stays away.
  EXPECT_TRUE(Logged("battle 1 on map 100 against 20002")) << Transcript();
  std::vector<int32_t> others;
  for (int32_t i = 0; i <= 499; ++i) {
    const auto &f = RO_Fight->Fighters[i];
    if (f.Present && f.FighterId != OwnCharacterId())
      others.push_back(f.FighterId);
  }
  EXPECT_EQ(others, std::vector<int32_t>{kPublicEnemy});
  DumpWindows("fight.png");
}

// The arrest played to its end in the whole client, as a player plays it:
// walk east until 青衫客 is in view, 指令, 动作, 捉拿公敌 and a click on him;
// in the fight two plain attacks (一般攻击 and a click on the cell above the
// own fighter, where he stands) fell him, he leaves the field, the
// countdown runs and the town comes back with the line of his arrest.
// Frames beside the test's data: fight.png, fallen.png, town.png.
TEST(SchoolEnemyArrest, TwoBlowsFellTheEnemyAndTheTownComesBack) {
  test::SampleWorld w = test::MakeSampleWorld("school_enemy_arrest_e2e");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  std::string blows;
  for (int blow = 0; blow < 2; ++blow) {
    const int at = 9000 + 1000 * blow;
    blows += std::to_string(at) + " wait bar\n" + std::to_string(at + 100) + " move 623 88\n" +
             std::to_string(at + 200) + " click 623 88\n" + std::to_string(at + 300) + " move 496 300\n" +
             std::to_string(at + 400) + " click 496 300\n" + std::to_string(at + 500) + " move 400 250\n";
  }
  const std::string script = std::string(test::kIntoTheWorld) +
                             "5200 click 740 300\n5300 wait req 6\n5400 wait arrived\n"
                             "5500 wait still\n5600 move 775 205\n5700 click 775 205\n"
                             "5800 wait window Tzu_CommandForm\n5900 move 310 192\n6000 click 310 192\n"
                             "6100 move 490 262\n6200 click 490 262\n6300 move 657 262\n6400 wait still\n"
                             "6500 click 657 262\n6600 wait req 48\n6700 wait bar\n6800 dump " +
                             w.File("fight.png") + "\n" + blows + "11000 wait countdown\n11100 dump " +
                             w.File("fallen.png") + "\n11200 wait map\n11300 wait still\n11400 dump " +
                             w.File("town.png") + "\n11500 quit\n";
  ASSERT_EQ(test::PlayInWorld(w, "bounty", script), 0) << w.Transcript();
  const std::string t = w.Transcript();
  EXPECT_NE(t.find("battle 1 on map 100 against 20002"), std::string::npos) << t;
  EXPECT_NE(t.find("the public enemy 20002 fell"), std::string::npos) << t;
  EXPECT_NE(t.find("MSG 230 22 4e 00 00"), std::string::npos) << "he leaves the field";
  std::string line = "MSG 20 03";
  for (unsigned char c : std::string("武当派公敌青衫客被你拿下")) {
    char two[4];
    std::snprintf(two, sizeof two, " %02x", c);
    line += two;
  }
  EXPECT_NE(t.find(line), std::string::npos) << "the line of his arrest";
}

} // namespace
