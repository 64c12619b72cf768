// Walking the own character on square-cell maps.
#include <gtest/gtest.h>

#include "support/stage_harness.h"
#include "support/step_until.h"
#include "world/map/tzu_findpath.h"
#include "world/world_fixture.h"

namespace zu::test {
namespace {

class OwnWalk : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    zu_MapCtrl->CenterOn(own->GetX(), own->GetY());
  }
  void TearDown() override {
    zu_FindPath16.reset();
    WorldTest::TearDown();
  }
  // Runs frames until the own character stands and no path is left.
  void WalkOut() {
    ASSERT_TRUE(StepUntil([&] { Step(20); }, [&] { return own->Anim == 0 && zu_ManManager->PathWalkState < 1; }, 2000,
                          "the own character standing with no path left"));
  }
  StageHarness harness;
};

TEST_F(OwnWalk, AClickInTheOwnCellWalksStraightAndEndsAPath) {
  zu_ManManager->PathWalkState = 3;
  zu_ManManager->WalkToClick16(405, 306);
  EXPECT_EQ(zu_ManManager->PathWalkState, -1);
  EXPECT_EQ(own->DestX, 405);
  EXPECT_TRUE(zu_StageCtrl->walkPending || zu_StageCtrl->walkLastSent != 0);
}

TEST_F(OwnWalk, ABlockedCellNextToTheCharacterDoesNothing) {
  BlockedCellTest = [](int32_t, int32_t col, int32_t row) { return col == 26 && row == 18; };
  zu_ManManager->WalkToClick16(26 * 16 + 4, 18 * 16 + 4); // own cell (25, 18)
  EXPECT_EQ(own->Anim, 0);
  EXPECT_FALSE(zu_StageCtrl->walkPending || zu_StageCtrl->walkLastSent != 0);
}

TEST_F(OwnWalk, AClickBehindAWallWalksStretchByStretchToTheClickedPixel) {
  // A wall at column 30, rows 10..25 (the own cell is (25, 18)).
  BlockedCellTest = [](int32_t, int32_t col, int32_t row) { return col == 30 && row >= 10 && row <= 25; };
  zu_ManManager->WalkToClick16(35 * 16 + 3, 18 * 16 + 5);
  EXPECT_EQ(zu_ManManager->PathWalkState, 1);
  EXPECT_NE(own->DestX, 35 * 16 + 3); // the first stretch ends at a corner cell's centre
  EXPECT_EQ(own->DestX % 16, 8);
  int32_t stretches = 1;
  int32_t lastDest = own->DestX * 100000 + own->DestY;
  ASSERT_TRUE(StepUntil(
      [&] {
        Step(20);
        EXPECT_FALSE(IsCellBlocked16(own->GetX() / 16, own->GetY() / 16)) << own->GetX() << "," << own->GetY();
        if (own->DestX * 100000 + own->DestY != lastDest) {
          ++stretches;
          lastDest = own->DestX * 100000 + own->DestY;
        }
      },
      [&] { return own->Anim == 0 && zu_ManManager->PathWalkState < 1; }, 3000,
      "the own character standing at the path's end"));
  EXPECT_GE(stretches, 2);
  EXPECT_EQ(own->GetX(), 35 * 16 + 3); // the clicked pixel, not its cell's centre
  EXPECT_EQ(own->GetY(), 18 * 16 + 5);
}

TEST_F(OwnWalk, APointThatCannotBeSentIsRefusedBeforeTheWalk) {
  zu_ManManager->FollowLeader16(400, 300); // own cell: straight
  own->PlaceAt(65530, 300, 4);
  EXPECT_THROW(zu_ManManager->FollowLeader16(65540, 300), ERangeError);
  EXPECT_EQ(own->Anim, 0);
}

} // namespace
} // namespace zu::test
