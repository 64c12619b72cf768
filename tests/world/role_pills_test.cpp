// The timed pills while the own character is drawn: effects that run out or
// whose caves are left end with their line, and the automatic practice-pill
// use eats the next pill from the shortcut bar.
#include <gtest/gtest.h>

#include "base/datetime.h"
#include "battle/engine/tro_timers.h"
#include "data/settings/zu_gameset.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

constexpr uint16_t kKillingPill = 28202;
constexpr uint16_t kPracticePill = 28203;
constexpr uint16_t kInnerPill = 28204;
constexpr uint16_t kCave = 13050;
constexpr uint16_t kTown = 1000;
constexpr double kNow = 46000.5; // a date-time

class RolePills : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    zu_GameSet = std::make_unique<Tzu_GameSet>();
  }
  void TearDown() override {
    zu_GameSet.reset();
    RoleFixture::TearDown();
  }
  // Starts a pill's timer `ago` seconds before kNow.
  void Started(uint16_t pill, double ago, int32_t seconds) {
    Role().StartPillTimer(pill, kNow - ago / SecsPerDay, seconds);
  }
};

TEST_F(RolePills, TimersEndWithTheirLines) {
  struct Case {
    const char *what;
    uint16_t pill;
    double ago;
    uint16_t scene;
    bool running;     // after the check
    const char *line; // the last system line, "" none
  };
  const Case cases[] = {
      {"killing pill still working", kKillingPill, 1199, kTown, true, ""},
      {"killing pill over", kKillingPill, 1201, kTown, false, "「杀气不减丹」药效已过"},
      {"practice pill working in the caves", kPracticePill, 100, kCave, true, ""},
      {"practice pill over in the caves", kPracticePill, 7201, kCave, false, "「练功丹」药效已过"},
      {"practice pill left in the caves", kPracticePill, 100, kTown, false, "离开练功山洞，「练功丹」药效结束"},
      {"inner pill over", kInnerPill, 7201, 13185, false, "「内力练功丹」药效已过"},
      {"inner pill left in the caves", kInnerPill, 5, 13186, false, "离开练功山洞，「内力练功丹」药效结束"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    note.systemLines.clear();
    Started(c.pill, c.ago, c.pill == kKillingPill ? 1200 : 7200);
    Role().CheckTimedPills(c.scene, kNow);
    EXPECT_EQ(Role().PillTimerRunning(c.pill), c.running);
    EXPECT_EQ(LastLine(), c.line);
    Role().PillTimer(c.pill)->EffectRunning = 0;
  }
}

TEST_F(RolePills, AutomaticUseStopsOutsideTheCaves) {
  Role().PillTimer2On = 1;
  Role().CheckTimedPills(kTown, kNow);
  EXPECT_EQ(Role().PillTimer2On, 0);
  EXPECT_EQ(LastLine(), "停止,自动使用「内力练功丹」");
}

TEST_F(RolePills, AutomaticUseEatsTheNextPillOnlyOnceItsTimerStopped) {
  StartSender();
  Role().PillTimer1On = 1;
  Role().Shortcut[3] = {kPracticePill, 1, 0, 0, 0, 0, 1};
  Started(kPracticePill, 60, 7200);
  Role().CheckTimedPills(kCave, kNow);
  EXPECT_TRUE(Sent().empty()); // the pill eaten before still works
  EXPECT_EQ(Role().Shortcut[3].ItemId, kPracticePill);

  Role().PillTimer(kPracticePill)->EffectRunning = 0;
  Role().CheckTimedPills(kCave, kNow);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_TRUE(Role().PillTimerRunning(kPracticePill));
  EXPECT_EQ(Role().Shortcut[3].ItemId, 0);
  EXPECT_EQ(Role().PillTimer1On, 1);
}

} // namespace
} // namespace zu::test
