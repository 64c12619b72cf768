// The assassin ambush runner played through the host: the half-second in
// which a sword assassin can be cut down, ten kills to a win, a strike that
// fails the game, and game 61's contest report in place of the table leave.
#include "games/arcade/tmox_killassassin.h"

#include "games/arcade/clocked_arcade_fixture.h"

namespace zu::test {
namespace {

class KillAssassinTest : public ClockedArcadeTest {
protected:
  Tmox_KillAssassin &game() { return *mox_KillAssassin; }
  void Begin(int32_t number) {
    Start(number);
    Frame();
    Press(700, 20); // closes the help
    Frame();
  }
  // The next assassin of a sword kind, waited for until its last frame.
  bool SwordAtFrameFive(uint8_t kind) {
    return RunUntil([&] {
      if (game().Frame < 5 && !game().Leaving)
        game().Kind = kind;
      return game().FrameHeld && !game().Leaving && !game().Finished;
    });
  }
  void Strike() {
    const TRect hit = game().Kinds[game().Kind].Hit;
    Press(hit.Left + 10, hit.Top + 10);
  }
};

TEST_F(KillAssassinTest, ASwordAssassinFallsDuringItsWindUpOnly) {
  const struct {
    int32_t waitMs;
    uint16_t kills;
  } cases[] = {{400, 1}, {600, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.waitMs);
    Begin(30);
    ASSERT_TRUE(SwordAtFrameFive(0));
    Frames(c.waitMs / 20 - 1);
    Strike();
    EXPECT_EQ(game().Kills, c.kills);
    scene().LeaveMiniGameScene();
    MiniGameHooks(TMiniGameClass::KillAssassin).Free();
  }
}

TEST_F(KillAssassinTest, TenKillsWinAndAStrikeLosesBothLeavingTheTable) {
  for (const bool fight : {true, false}) {
    SCOPED_TRACE(fight ? "fighting" : "idle");
    Begin(30);
    if (fight)
      for (int32_t n = 0; n < 10; ++n) {
        ASSERT_TRUE(SwordAtFrameFive(static_cast<uint8_t>(n % 2)));
        Frames(5);
        Strike();
        ASSERT_EQ(game().Kills, n + 1);
      }
    else
      ASSERT_TRUE(SwordAtFrameFive(1));
    ASSERT_TRUE(RunUntilEnd(20000));
    EXPECT_EQ(MiniGameResult, fight ? 1 : 0);
    const auto sent = TakeQueued();
    EXPECT_TRUE(Has(sent, TableLeave()));
    EXPECT_TRUE(Has(sent, LeaveNotice()));
  }
}

TEST_F(KillAssassinTest, AJumpClearsTheDartAndAStandingHeroFails) {
  Begin(30);
  ASSERT_TRUE(RunUntil([&] {
    if (game().Frame < 5 && !game().Leaving)
      game().Kind = 2;
    return game().FrameHeld != 0;
  }));
  // A click on the hero makes him jump over the dart.
  Frames(10);
  Press(200, 300);
  EXPECT_EQ(game().Jumping, 1);
  ASSERT_TRUE(RunUntil([&] { return game().Jumping == 0; }, 3000));
  Frames(30);
  EXPECT_EQ(game().Finished, 0);
  EXPECT_EQ(game().HeroHit, 0);
}

TEST_F(KillAssassinTest, TheContestGameReportsItselfWhileTheContestRuns) {
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_ControlForm->ContestValues = {0x0102, 3, 4};
  for (const uint8_t hunt : {3, 0}) {
    SCOPED_TRACE(hunt);
    zu_ControlForm->HuntKind = hunt;
    Begin(61);
    ASSERT_TRUE(SwordAtFrameFive(0));
    ASSERT_TRUE(RunUntilEnd(20000));
    const auto sent = TakeQueued();
    EXPECT_EQ(Has(sent, std::string("\x31\x7C\x02\x01\x03\x00\x04\x00\x01", 9)), hunt == 3);
    EXPECT_EQ(Has(sent, TableLeave()), hunt != 3);
  }
  zu_ControlForm.reset();
}

} // namespace
} // namespace zu::test
