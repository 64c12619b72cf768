// The bandit of the sample town for an account he does not hunt ("hero"):
// caught with the attack cursor (指令, 动作, PK战斗, then a click on him) he
// stops and waits for the server's word, asking again every four seconds
// (131). The gateway answers the give-up for every account, and he goes
// back to his rest at home: unanswered, he stood frozen where he was caught
// for good.
#include <gtest/gtest.h>

#include "gui/manager/tzu_cursor.h"
#include "support/live_world.h"
#include "world/npcs/zu_hunter.h"

using namespace zu;

namespace {

class TownBandit : public test::LiveWorld {
protected:
  static Tzu_Hunter *Bandit() {
    return zu_HunterManager ? zu_HunterManager->GetHunter(zu_HunterManager->IndexOfId(0)) : nullptr;
  }
};

TEST_F(TownBandit, CaughtWithTheAttackCursorHeGoesHomeOnTheServersWord) {
  ASSERT_TRUE(LiveClient::EnterWorld("hero", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady && Bandit() && zu_Cursor;
  }));
  Tzu_Hunter &bandit = *Bandit();
  // He wanders off his home first, so that going home shows.
  ASSERT_TRUE(RunUntil([&] { return bandit.State == 2 && (bandit.X != bandit.HomeX || bandit.Y != bandit.HomeY); }));
  zu_Cursor->SetShape(10);
  bandit.OnCursorClick();
  ASSERT_EQ(bandit.State, 5) << "caught";
  const int32_t caughtX = bandit.X, caughtY = bandit.Y;
  ASSERT_TRUE(Logged("hunter 0 gave up")) << Transcript();
  ASSERT_TRUE(RunUntil([&] { return bandit.State != 5; })) << "he waits for the server's word for good";
  EXPECT_EQ(bandit.X, bandit.HomeX);
  EXPECT_EQ(bandit.Y, bandit.HomeY);
  EXPECT_TRUE(caughtX != bandit.X || caughtY != bandit.Y);
  // Back at rest he wanders again.
  EXPECT_TRUE(RunUntil([&] { return bandit.State == 2; }));
}

} // namespace
