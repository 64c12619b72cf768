// What a character's looks and effects decide: the honour lists, the blink of
// a transform, the special-look items, the timed overlays, the aura's stages,
// the flashing drawers and the stall sign's rotation.
#include <gtest/gtest.h>

#include "world/world_fixture.h"

namespace zu::test {
namespace {

using ManLooks = WorldTest;

TEST_F(ManLooks, TheHonourListsGivePlacesAndMarks) {
  zu_PlayerManager->fourRankHolders = {7, 8, 9, 10};
  zu_PlayerManager->titleHolders = {21, 22, 23};
  zu_PlayerManager->effectHolders = {31, 32, 33};
  zu_PlayerManager->markedRoles = {41, 42};
  EXPECT_EQ(ManRankingPlace(*own, 7), 1);
  EXPECT_EQ(ManRankingPlace(*own, 10), 4);
  EXPECT_EQ(ManRankingPlace(*own, 11), 0);
  EXPECT_TRUE(ManInHonourListA(*own, 22));
  EXPECT_FALSE(ManInHonourListA(*own, 32));
  EXPECT_TRUE(ManInHonourListB(*own, 33));
  EXPECT_TRUE(ManInLongHonourList(*own, 42));
  EXPECT_FALSE(ManInLongHonourList(*own, 43));
  own->RoleId = 31;
  EXPECT_TRUE(OwnInHonourListB(*own));
}

TEST_F(ManLooks, AStandingBlinkTransformFlashesItsNextFigureEvery200Ms) {
  own->SpecialLook = 1;
  own->SpecialLookId = 41107;
  own->BlinkTime = zu_NowTime;
  zu_NowTime += 200;
  ManDrawTransformed(*own, 0, 0, 7);
  EXPECT_EQ(own->BlinkTime, zu_NowTime - 200); // still the figure itself
  zu_NowTime += 1;
  ManDrawTransformed(*own, 0, 0, 7);
  EXPECT_EQ(own->BlinkTime, zu_NowTime); // the blink frame, once
  // Walking, a beast of the 41 thousands shows its own body: no blink.
  zu_NowTime += 500;
  ManDrawTransformed(*own, 0, 0, 1);
  EXPECT_EQ(own->BlinkTime, zu_NowTime - 500);
}

TEST_F(ManLooks, SpecialLookItemsComeFromTheTableAndTheFurtherList) {
  struct Case {
    int32_t id;
    int32_t row;
    bool special;
  } cases[] = {{12020, 0, true},  {11196, 1, true},   {12847, 2, true}, {11068, -1, true},
               {27125, -1, true}, {11078, -1, false}, {0, -1, false}};
  for (const Case &c : cases) {
    EXPECT_EQ(SpecialLookRow(c.id), c.row) << c.id;
    EXPECT_EQ(IsSpecialLookItem(c.id), c.special) << c.id;
  }
  EXPECT_FALSE(ManWearsSpecialLook(*own));
  own->EquipLook[3].itemId = 18137;
  EXPECT_TRUE(ManWearsSpecialLook(*own));
}

TEST_F(ManLooks, AnOverlayMarkedOnceShowsEachFrameAndEnds) {
  auto &def = zu_ManManager->FlashSprites[0];
  def.frameCount = 5;
  def.frameTime = 100;
  ManStartOverlay(*own, 1, true);
  std::vector<int> frames{own->OverlaySlots[1].frame};
  while (own->OverlaySlots[1].active && frames.size() < 20) {
    zu_NowTime += 101;
    ManTickOverlays(*own);
    if (own->OverlaySlots[1].active)
      frames.push_back(own->OverlaySlots[1].frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4}));
  ManStartOverlay(*own, 1, false); // a looping one goes on
  for (int i = 0; i < 7; ++i) {
    zu_NowTime += 101;
    ManTickOverlays(*own);
  }
  EXPECT_EQ(own->OverlaySlots[1].active, 1);
  EXPECT_EQ(own->OverlaySlots[1].frame, 2);
}

TEST_F(ManLooks, TheAuraRunsItsThreePartsOnTheirSteps) {
  own->AuraOn = 1;
  own->AuraTickAt = zu_NowTime;
  // The counters after each 200-ms step: part 0 shows while counter 0 is
  // below 29, part 1 while counter 1 is 1..21, part 2 while counter 2 is
  // 1..24.
  int firstPart1 = -1, lastPart0 = -1, firstPart2 = -1, end = -1;
  for (int step = 1; step <= 60 && end < 0; ++step) {
    zu_NowTime += 201;
    ManDrawSkillAura(*own, 0, 0);
    const auto &c = own->AuraStages;
    if (own->AuraOn == 0) {
      end = step;
      break;
    }
    if (c[0] < 29)
      lastPart0 = step;
    if (c[1] >= 1 && firstPart1 < 0)
      firstPart1 = step;
    if (c[2] >= 1 && firstPart2 < 0)
      firstPart2 = step;
  }
  EXPECT_EQ(lastPart0, 28);
  EXPECT_EQ(firstPart1, 5);
  EXPECT_EQ(firstPart2, 26);
  EXPECT_EQ(end, 50);
  EXPECT_EQ(own->AuraStages, (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(ManLooks, TheStallSignRotatesOntoFilledLines) {
  own->StallFlags = 0x08;
  own->StallSign = 1;
  own->StallX = own->GetX();
  own->StallY = own->GetY();
  zu_MapCtrl->CenterOn(own->GetX(), own->GetY());
  own->StallLines[2] = "two";
  for (int i = 0; i < 3; ++i) {
    zu_NowTime += 3001;
    ManDrawStallSign(*own);
    EXPECT_EQ(own->StallLine, 2);
  }
  own->StallLines[0] = "zero";
  own->StallLines[4] = "four";
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    zu_NowTime += 3001;
    ManDrawStallSign(*own);
    shown.push_back(own->StallLine);
  }
  EXPECT_EQ(shown, (std::vector<int>{4, 0, 2, 4}));
  // Far off the view the sign is neither drawn nor rotated; without the
  // stall bit nothing happens either.
  own->StallX += 2000;
  zu_NowTime += 3001;
  ManDrawStallSign(*own);
  EXPECT_EQ(own->StallLine, 4);
}

TEST_F(ManLooks, TheFlashSlotIsTheDrawerHoldingTheOverlay) {
  EXPECT_EQ(ManFlashSlot(*own, 612), 3); // none holds it
  EXPECT_FALSE(ManStopFlash(*own, 612));
}

} // namespace
} // namespace zu::test
