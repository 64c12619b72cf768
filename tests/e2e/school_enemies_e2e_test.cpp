// The arrest of a school's public enemy end to end: a "bounty" account is a
// disciple of 武当派; its command menu's arrest (指令, 动作, 捉拿公敌) arms the
// cursor, and the pick of a player on the map asks the gateway (139/3). The
// escort head is no enemy of the school, which the client says in a message
// box; 青衫客 is, and the client asks for the fight with him at once (48),
// which the gateway starts. Frames for a reviewer (in the test's folder):
// not_enemy.png the box, enemy_pick.png the pick of 青衫客, fight.png the
// battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/tro.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "support/live_world.h"
#include "world/people/zu_man.h"

using namespace zu;

namespace {

constexpr int32_t kEscortHead = 20004, kPublicEnemy = 20002;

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
  DumpWindows("fight.png");
}

} // namespace
