// Character effects and the lift-off of a couple: starting, joining and
// ending, and the effects' restarts.
#include "base/errors.h"
#include "world_fixture.h"

namespace zu::test {
namespace {

// Runs the effect and lift calls of zu_ManManager on two characters, the own one in slot 0 and
// another in slot 1, and reads the results from their fields. JoinLift, EndLift and
// StartMarkEffect take role ids while the other start and stop calls here take slots, so the two
// must not be mixed up. Joining gives the couple a shared circle of points and one duration, which
// comes from the own character's Jing; ending either lands both or stops them at once.
class LiftTest : public WorldTest {
protected:
  static constexpr int32_t kOtherId = 200002;
  void SetUp() override {
    WorldTest::SetUp();
    other = &Other(kOtherId, 600, 400);
  }
  Tzu_Man *other = nullptr;
};

TEST_F(LiftTest, StartingTheItemHitEffectTwiceRestartsIt) {
  zu_ManManager->EffectVariant = 1;
  zu_ManManager->StartItemHitEffect(1);
  // A changed counter and a later clock make the restart visible: without it the counter would
  // stay 7 and the start time would lie 500 ms back.
  other->EffectCounter = 7;
  zu_NowTime += 500;
  zu_ManManager->StartItemHitEffect(1);
  EXPECT_EQ(other->EffectBits, 1);
  EXPECT_EQ(other->EffectCounter, 0);
  EXPECT_EQ(other->EffectStartedAt, zu_NowTime);
  EXPECT_EQ(other->EffectRise, 125);
  EXPECT_EQ(other->EffectFrameTime, 250);
  EXPECT_EQ(other->EffectDuration, 15000u);
}

TEST_F(LiftTest, ASkillHitOfVariantZeroKeepsThePreviousRiseAndFrameTime) {
  zu_ManManager->EffectVariant = 2;
  zu_ManManager->StartItemHitEffect(1);
  zu_ManManager->EffectVariant = 0;
  zu_ManManager->StartSkillHitEffect(1);
  // The bits add up, 1 from the item hit and 16 from the skill hit, while rise 100 and frame time
  // 180 remain from item variant 2.
  EXPECT_EQ(other->EffectBits, 1 | 16);
  EXPECT_EQ(other->EffectRise, 100);
  EXPECT_EQ(other->EffectFrameTime, 180);
  EXPECT_EQ(other->EffectDuration, 10000u);
  EXPECT_EQ(other->EffectKind, 0);
  zu_ManManager->EffectVariant = 3;
  zu_ManManager->StartSkillHitEffect(1);
  EXPECT_EQ(other->EffectRise, 0);
  EXPECT_EQ(other->EffectFrameTime, 80);
}

TEST_F(LiftTest, SlotsOutsideTheTableAreRangeErrors) {
  EXPECT_THROW(zu_ManManager->StartItemHitEffect(2800), ERangeError);
  EXPECT_THROW(zu_ManManager->StartSkillHitEffect(-1), ERangeError);
  EXPECT_THROW(zu_ManManager->StopLift(2800), ERangeError);
  // An empty slot inside the table does nothing.
  EXPECT_NO_THROW(zu_ManManager->StartItemHitEffect(2000));
}

TEST_F(LiftTest, TheMarkEffectFollowsTheRoleId) {
  zu_ManManager->StartMarkEffect(999999);
  EXPECT_EQ(other->EffectBits, 0);
  zu_ManManager->StartMarkEffect(kOtherId);
  EXPECT_EQ(other->EffectBits, 4);
  EXPECT_EQ(other->EffectFrameTime, 180);
  zu_ManManager->StopMarkEffect(1);
  EXPECT_EQ(other->EffectBits, 0);
}

TEST_F(LiftTest, LiftPointsCircleTheCentreCounterClockwiseFromTheTop) {
  zu_ManManager->ComputeLiftPoints(1, 370, 300);
  // The radius is 30, so a diagonal point lies 21 off on both axes (30 * 0.707 = 21.2): point 1 is
  // (370 - 21, 300 - 21) = (349, 279).
  const std::array<std::array<int32_t, 2>, 8> expected = {
      {{370, 270}, {349, 279}, {340, 300}, {349, 321}, {370, 330}, {391, 321}, {400, 300}, {391, 279}}};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(other->LiftPoints[i].x, expected[i][0]) << i;
    EXPECT_EQ(other->LiftPoints[i].y, expected[i][1]) << i;
  }
  // Around (10, 10) the top point would lie at y = 10 - 30 = -20, and the call throws.
  EXPECT_THROW(zu_ManManager->ComputeLiftPoints(1, 10, 10), ERangeError);
}

TEST_F(LiftTest, JoiningTwoCharactersOutsideThePosePutsTheFirstIntoIt) {
  zu_ManManager->JoinLift(kOtherId, kOwnId);
  // The leader (other) circles its own centre and shows the hearts.
  EXPECT_EQ(other->LiftPictures, 1);
  EXPECT_EQ(other->LiftAnchorX, 600);
  EXPECT_EQ(other->LiftActive, 1);
  EXPECT_EQ(other->Anim, 6);
  // The partner takes the leader's points, from point 2 toward point 3.
  EXPECT_EQ(own->LiftPictures, 0);
  EXPECT_EQ(own->LiftPoints[2].x, other->LiftPoints[2].x);
  EXPECT_EQ(own->GetX(), other->LiftPoints[2].x);
  EXPECT_EQ(own->GetY(), other->LiftPoints[2].y);
  EXPECT_EQ(own->DestX, other->LiftPoints[3].x);
  EXPECT_EQ(own->LiftPoint, 3);
  EXPECT_EQ(own->Facing, 7);
  EXPECT_EQ(own->LiftActive, 1);
  EXPECT_EQ(own->EffectBits & 2, 2);
}

TEST_F(LiftTest, TheOwnVitalSetsTheDurationOfBoth) {
  zu_Role->Jing = 3000;
  zu_ManManager->JoinLift(kOtherId, kOwnId);
  // 3000 / 50 = 60, and the other character takes the same value.
  EXPECT_EQ(own->LiftDuration, 60);
  EXPECT_EQ(other->LiftDuration, 60);
  // A shorter own vital in the pose leads both.
  zu_ManManager->StopLift(0);
  zu_ManManager->StopLift(1);
  zu_Role->Jing = 500;
  // Now the own character alone is in the pose, so it leads the next join although it is named
  // second, and its 500 / 50 = 10 goes to both.
  zu_ManManager->StartLift(0);
  EXPECT_EQ(own->LiftDuration, 10);
  zu_ManManager->JoinLift(kOtherId, kOwnId);
  EXPECT_EQ(other->LiftDuration, 10);
  EXPECT_EQ(own->LiftPictures, 1) << "the own character was in the pose and leads";
}

TEST_F(LiftTest, EndingWhileBothLiftBeginsTheLanding) {
  zu_ManManager->JoinLift(kOtherId, kOwnId);
  other->LiftHeight = 40;
  zu_ManManager->EndLift(kOtherId, kOwnId);
  EXPECT_EQ(other->LiftLanding, 1);
  EXPECT_EQ(other->LiftSpeed, 101);
  // The landing aims 40 pixels further down, which is the height reached.
  EXPECT_EQ(other->DestY, other->GetY() + 40);
  EXPECT_EQ(own->LiftLanding, 1);
  EXPECT_EQ(own->EffectBits & 2, 2) << "the landing ends the lift-off";
}

TEST_F(LiftTest, EndingWhenOnlyOneLiftsStopsBothAndTheOwnVital) {
  zu_Role->Jing = 3000;
  zu_ManManager->JoinLift(kOtherId, kOwnId);
  zu_ManManager->StopLift(1); // the other one is no longer lifting
  // With one of the two already stopped there is no landing: the own lift is cleared at once and
  // Jing drops from 3000 to 0.
  zu_ManManager->EndLift(kOwnId, kOtherId);
  EXPECT_EQ(own->EffectBits & 2, 0);
  EXPECT_EQ(own->LiftActive, 0);
  EXPECT_EQ(own->LiftDuration, 0);
  EXPECT_EQ(zu_Role->Jing, 0);
}

TEST_F(LiftTest, RolesNotHeldChangeNothing) {
  zu_ManManager->JoinLift(kOtherId, 999999);
  zu_ManManager->EndLift(999999, 999998);
  EXPECT_EQ(other->EffectBits, 0);
  EXPECT_EQ(own->EffectBits, 0);
}

TEST_F(LiftTest, ACharacterDoesNotJoinItself) {
  // Joining moves the partner onto a circle point, so an unchanged position shows that the call
  // did nothing.
  const int32_t x = own->X, y = own->Y;
  zu_ManManager->JoinLift(kOwnId, kOwnId);
  EXPECT_EQ(own->EffectBits, 0);
  EXPECT_EQ(own->LiftActive, 0);
  EXPECT_EQ(own->X, x);
  EXPECT_EQ(own->Y, y);
}

} // namespace
} // namespace zu::test
