// The hospital game: the pot and the needle on patients and angels, a ward
// kept alive for 60 s, and a ward lost just before the mark that stays lost.
#include "games/arcade/tdul_hos.h"

#include "games/arcade/arcade_fixture.h"

namespace zu::test {
namespace {

class HosTest : public ArcadeTest {
protected:
  TDul_Hos &game() { return *Dul_Hos; }
  // A press on bed i's patient (screen coordinates).
  void OnPatient(size_t i, int32_t button = mbLeft) {
    const auto &b = game().Beds.at(i);
    Press(b.X + 74, b.GhostY + 40, button);
  }
  // Needles every angel low enough to harm and keeps every patient healed.
  void Nurse() {
    for (const auto &a : game().Angels)
      if (a.State == TDul_Hos::kDescending && a.Y > 100) {
        if (game().Tool != 0)
          Press(400, 300, mbRight);
        Press(a.X + 100, a.Y + 40);
      }
    if (game().Tool != 1)
      Press(400, 300, mbRight);
    for (size_t i = 0; i < 4; ++i)
      if (game().Patients[i].Health > 0 && game().Patients[i].Health < 150)
        OnPatient(i);
  }
};

TEST_F(HosTest, TheNeedleKillsThePotHealsOnlyTheLivingBelow180AndAngelsNeedTheNeedle) {
  Start(16);
  auto &p = game().Patients;
  p[1].Health = 100;
  OnPatient(1);
  EXPECT_EQ(p[1].Health, 130);
  p[1].Health = 180;
  OnPatient(1);
  EXPECT_EQ(p[1].Health, 180);
  p[1].Health = 175;
  OnPatient(1);
  EXPECT_EQ(p[1].Health, 200);

  auto &a = game().Angels[0];
  a.State = TDul_Hos::kDescending;
  a.Y = 50;
  game().ActiveAngels = 1;
  Press(a.X + 100, a.Y + 40); // the pot
  EXPECT_EQ(a.State, TDul_Hos::kDescending);
  Press(400, 300, mbRight);
  EXPECT_EQ(game().Tool, 0);
  Press(a.X + 100, a.Y + 40);
  EXPECT_EQ(a.State, TDul_Hos::kIdle);
  EXPECT_EQ(game().ActiveAngels, 0);

  OnPatient(2);
  EXPECT_EQ(p[2].Health, 0);
  Press(400, 300, mbRight);
  OnPatient(2); // the pot on the dead
  EXPECT_EQ(p[2].Health, 0);
}

TEST_F(HosTest, AWardKeptAliveWinsAndAnEmptyWardLoses) {
  Start(16);
  ASSERT_TRUE(RunUntilEnd(70000, [&] {
    if (Dul_Hos && !game().Ended)
      Nurse();
  }));
  EXPECT_EQ(MiniGameResult, 1);

  zu_NowTime += 20000;
  Start(16);
  ASSERT_TRUE(RunUntilEnd(70000));
  EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(HosTest, AWardLostJustBeforeTheMarkStaysLostAfterIt) {
  Start(16);
  RunUntilEnd(58500, [&] {
    if (Dul_Hos && !game().Ended)
      Nurse();
  });
  ASSERT_TRUE(Running());
  ASSERT_FALSE(game().Ended);
  for (auto &p : game().Patients)
    p.Health = 0;
  Frame();
  ASSERT_TRUE(game().Ended);
  EXPECT_TRUE(game().Lost);
  // Past the 60 s mark the outcome still reads as lost.
  Frames(100);
  EXPECT_EQ(MiniGameResult, 0);
  ASSERT_TRUE(RunUntilEnd(5000));
  EXPECT_EQ(MiniGameResult, 0);
}

} // namespace
} // namespace zu::test
