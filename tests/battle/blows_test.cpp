// A strike (action phase 2) holds until it has played; then its blow lands:
// the hit report this client owes goes out and the action moves on to its
// closing phase.
#include <gtest/gtest.h>

#include "npc_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class LandingBlow : public NpcSideTest {
protected:
  void SetUp() override {
    NpcSideTest::SetUp();
    Connect();
    Type({.type = 101});
    BattleActionSender = BattleActionSenderState{};
    // The own blow plays for 300 ms: four animation steps of 75 ms.
    f().LastActionDurationMs = 300;
  }
  void TearDown() override {
    BattleActionSender = BattleActionSenderState{};
    NpcSideTest::TearDown();
  }
};

TEST_F(LandingBlow, AStrikeLandsOnceItHasPlayedAndReportsWhatThisClientOwes) {
  struct Case {
    const char *what;
    bool npc;
    int32_t slot;
    uint8_t action, phase;
    uint8_t clientAi, warKind;
    bool fallen;
    int reportId; // the hit report sent when it lands, 0 for none
    uint8_t phaseAfter;
  };
  const Case cases[] = {
      {"own plain attack", false, 0, 2, 2, 1, 1, false, 216, 3},
      {"own art: reported with 223 as it reached its strike", false, 0, 3, 2, 1, 1, false, 0, 3},
      {"own blow in a structure battle: reported with 223", false, 0, 2, 2, 1, 11, false, 0, 3},
      {"another player's blow: its own client reports it", false, 1, 2, 2, 1, 1, false, 0, 3},
      {"a blow of the NPC side this client runs", true, 0, 2, 2, 1, 1, false, 216, 3},
      {"a blow of the NPC side the server runs", true, 0, 2, 2, 0, 1, false, 0, 3},
      {"an art still in its wind-up", false, 0, 3, 1, 1, 1, false, 0, 1},
      {"a fallen striker", true, 0, 2, 2, 1, 1, true, 0, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Human &npc = Npc(0, 101, 2, 20, 21); // next to the own fighter
    npc.AiProfile[NpcAi::ActionReach] = 3;
    Stand(f().Players[1], 20002, 1, 20, 19);
    Roster();
    Human &h = c.npc ? f().Npcs[static_cast<size_t>(c.slot)] : f().Players[static_cast<size_t>(c.slot)];
    h.Action = c.action;
    h.ActionPhase = c.phase;
    h.Fallen = c.fallen;
    f().ClientAi = c.clientAi;
    f().WarKind = c.warKind;
    RO->StrikeStarted.fill(-1);
    RO->OwnBlowReported = -1;
    Sent();
    f().AnimTicks = 100;
    RO->LandBlows();
    f().AnimTicks = 103; // three steps: still striking
    RO->LandBlows();
    EXPECT_EQ(h.ActionPhase, c.phase);
    EXPECT_TRUE(Sent().empty());
    f().AnimTicks = 104;
    RO->LandBlows();
    EXPECT_EQ(h.ActionPhase, c.phaseAfter);
    const std::vector<std::string> sent = Sent();
    if (c.reportId == 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), c.reportId);
    }
    // Landed once: a later step sends nothing more.
    f().AnimTicks = 200;
    RO->LandBlows();
    EXPECT_TRUE(Sent().empty());
    h = Human{};
    f().Players[1] = Human{};
    Stand(own(), kOwnId, 1, 20, 20);
  }
}

TEST_F(LandingBlow, TheServersLateEchoStrikesAgainButReportsTheBlowOnce) {
  const auto strike = [this](int32_t from) {
    own().Action = 2;
    own().ActionPhase = 2;
    f().AnimTicks = from;
    RO->LandBlows();
    f().AnimTicks = from + 4;
    RO->LandBlows();
    EXPECT_EQ(own().ActionPhase, 3);
    return Sent().size();
  };
  BattleActionSender.LastAttempt = clock.now - 2e-5; // 1.7 s ago
  EXPECT_EQ(strike(0), 1u);
  // The echo of the same action arrives after the blow has landed.
  EXPECT_EQ(strike(10), 0u);
  // The next action is reported again.
  BattleActionSender.LastAttempt = clock.now - 1e-5;
  EXPECT_EQ(strike(20), 1u);
}

TEST_F(LandingBlow, TheAnimationStepClosesALandedPlainAttack) {
  // The plain attack starts at phase 2; without the landing it would hold
  // the own fighter in its action for good.
  own().Action = 2;
  own().ActionPhase = 2;
  own().ActionFrames = 0;
  f().AnimTicks = 0;
  RO->LandBlows();
  f().AnimTicks = 4;
  RO->LandBlows();
  ASSERT_EQ(own().ActionPhase, 3);
  // The animation step closes phase 3 at the next wrap of the frames.
  own().ActionFrames = 8;
  f().StepAnimation(true);
  EXPECT_EQ(own().Action, 0);
  EXPECT_EQ(own().ActionPhase, 0);
}

} // namespace
