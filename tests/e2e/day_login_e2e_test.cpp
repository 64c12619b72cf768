// The daily-login rewards end to end, on the test's clock: a "daylogin"
// account is told that its series stands at the second day, unclaimed, and
// the reward window opens by itself with that day marked; its claim text
// sends the claim, which the gateway grants, and a second claim the same day
// is refused. The window is written out for a look (day_login.png).
#include <gtest/gtest.h>

#include "data/tables/zu_effecttable.h"
#include "features/events/tday_login.h"
#include "hud/chat/tzu_noteform.h"
#include "res/zu_file.h"
#include "support/live_world.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class DayLoginLive : public test::LiveWorld {};

TEST_F(DayLoginLive, TheSecondDaysRewardIsClaimedOnce) {
  LoadWindowPictures();
  // The reward table comes with the game window's start-up, which the
  // in-process client does not run.
  DayLoginItemTBManager = std::make_unique<TDayLoginItemTBManager>();
  ASSERT_TRUE(DayLoginItemTBManager->Load(DataRoot + "dat\\DayLoginItem.dat"));
  ASSERT_TRUE(EnterWorld("daylogin1", [] { return Day_Login && Day_Login->Visible; })) << Transcript();
  // The window marks the second day (of the sample table's seven): the
  // gateway's day is the client's today.
  int32_t day = 0;
  bool claimed = true;
  TDay_Login::DisplayDay(zu_Role->DailyLoginW1, zu_Role->DailyLoginW2, TDay_Login::Today(), 7, day, claimed);
  EXPECT_EQ(day, 2);
  EXPECT_FALSE(claimed);
  // Its rewards are named.
  EXPECT_EQ(TDay_Login::RewardText(2), "金创药X2");
  EXPECT_EQ(TDay_Login::RewardText(7), "金创药X7+大还丹X1");
  Settle();
  DumpWindows("day_login.png");
  TDay_Login &w = *Day_Login;
  w.LeftDown({}, w.Left + 380, w.Top + 410); // 领取奖励
  ASSERT_TRUE(RunUntil([] { return zu_Role->DailyLoginW1 == 0x0102; })) << Transcript();
  EXPECT_NE(Transcript().find("REQ 193 04 02"), std::string::npos);
  EXPECT_TRUE(RunUntil([] { return SystemSaidOrQueued("领取每日奖励成功"); }));
  ASSERT_NE(Day_Login, nullptr);
  Day_Login->LeftDown({}, Day_Login->Left + 380, Day_Login->Top + 410);
  EXPECT_TRUE(SystemSaidOrQueued("今日奖励已经领取!"));
  DayLoginItemTBManager.reset();
}

} // namespace
