// The map view's firework shows and the wedding overlay.
#include "base/pascal_random.h"
#include "world/map/map_frame_steps.h"
#include "world/map/trav_fire.h"
#include "world_fixture.h"

namespace zu::test {
namespace {

class FireworksTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The rockets' starts and spreads are drawn at random: the same draws in
    // every run, whatever ran before in the same program.
    RandSeed = 0;
    ClearTextFireworks();
    view = zu_MapCtrl.get();
    view->ViewX = 1000;
    view->ViewY = 500;
  }
  void TearDown() override {
    ClearTextFireworks();
    WorldTest::TearDown();
  }
  static void ClearTextFireworks() {
    for (auto &f : CharFireSlots.Fires)
      f.reset();
    CharFireSlots.Active = false;
  }
  // One frame: the camera step ages the slots, the frame's step before the
  // drawing launches, the overlay pass draws.
  void Frame(uint32_t ms) {
    zu_NowTime += ms;
    view->AgeFireworks();
    StepMapOverlaysBeforeDraw(*view);
    view->DrawFireworks();
  }
  // One frame of the overlays with the frame's steps around their drawing.
  void OverlayFrame() {
    StepMapOverlaysBeforeDraw(*view);
    view->DrawOverlays();
    StepMapOverlaysAfterDraw(*view);
  }
  int32_t BusySlots() const {
    int32_t n = 0;
    for (const TFireworkSlot &s : view->Fireworks)
      n += s.Kind != 0 ? 1 : 0;
    return n;
  }
  Tzu_MapCtrl *view = nullptr;
};

TEST_F(FireworksTest, AWeddingShowLaunchesFor75StepsAndEndsWithItsLastRockets) {
  view->ShowRunning = 1;
  view->FirstShotPending = 1;
  view->ShowStep = 0;
  view->LastShowStepAt = zu_NowTime;
  Frame(301);
  // The first shot: kind 5, spread 2, at screen (100, 100).
  EXPECT_EQ(view->Fireworks[0].Kind, 5);
  EXPECT_EQ(view->Fireworks[0].RocketCount, 30);
  EXPECT_NEAR(view->Fireworks[0].Rockets.front()->X, 1100, 1);
  EXPECT_EQ(view->Fireworks[0].Rockets.front()->Y, 600);
  EXPECT_EQ(view->FirstShotPending, 0);
  int32_t frames = 1;
  while (view->ShowStep < 75 && frames < 200) {
    Frame(301);
    ++frames;
  }
  EXPECT_EQ(frames, 75);
  const int32_t launched = BusySlots();
  EXPECT_EQ(launched, 75);
  Frame(301);
  EXPECT_EQ(BusySlots(), launched) << "no launch after the 75th step";
  int32_t more = 0;
  while (view->ShowRunning && more < 300) {
    Frame(20);
    ++more;
  }
  EXPECT_EQ(view->ShowRunning, 0);
  EXPECT_EQ(BusySlots(), 0);
  EXPECT_LE(more, 100);
}

TEST_F(FireworksTest, ACounterOf1000NeverLaunchesButAgesDirectRockets) {
  view->ShowRunning = 1;
  view->ShowStep = 1000;
  ASSERT_TRUE(view->StartFireworks(200, 150, 3, 1));
  EXPECT_EQ(view->Fireworks[0].DelayRange, 10);
  for (int i = 0; i < 50; ++i)
    Frame(301);
  EXPECT_EQ(BusySlots(), 1);
  EXPECT_EQ(view->FireworkAges[0], 51);
  for (int i = 0; i < 50; ++i)
    Frame(20);
  EXPECT_EQ(BusySlots(), 0);
  EXPECT_EQ(view->ShowRunning, 0);
}

TEST_F(FireworksTest, APatternShowKeepsTheFirstShotPending) {
  // The firework item 37014: pattern 2 from step 0; then a wedding notice.
  view->FireworkPattern = 2;
  view->ShowRunning = 1;
  view->ShowStep = 0;
  view->FirstShotPending = 1;
  view->LastShowStepAt = zu_NowTime;
  std::vector<int32_t> kinds;
  for (int i = 0; i < 5; ++i) {
    Frame(301);
    kinds.push_back(view->Fireworks[static_cast<size_t>(i)].Kind);
  }
  EXPECT_EQ(kinds, (std::vector<int32_t>{4, 4, 4, 5, 5}));
  EXPECT_EQ(view->FirstShotPending, 1);
}

TEST_F(FireworksTest, AllSlotsBusyRefusesAFirework) {
  for (int32_t i = 0; i < Tzu_MapCtrl::kFireworkSlots; ++i)
    ASSERT_TRUE(view->StartFireworks(10, 10, 1, 5));
  EXPECT_FALSE(view->StartFireworks(10, 10, 1, 5));
}

TEST_F(FireworksTest, TheBlessingRunsOncePerFinale) {
  view->BannerRequested = 1;
  int32_t frames = 0;
  while (!view->ClosingPhase && frames < 400) {
    OverlayFrame();
    ++frames;
  }
  EXPECT_EQ(view->FinalePhase, 1);
  EXPECT_EQ(view->ClosingPhase, 1);
  ASSERT_NE(CharFireSlots.Fires[0], nullptr);
  EXPECT_EQ(CharFireSlots.Fires[0]->Text, "荣谐伉俪百年好合");
  EXPECT_EQ(CharFireSlots.Fires[0]->X, 1400);
  EXPECT_EQ(CharFireSlots.Fires[1], nullptr) << "one blessing per finale";
  for (int i = 0; i < 200; ++i)
    OverlayFrame();
  EXPECT_EQ(CharFireSlots.Fires[1], nullptr);
  // Without the request the overlay starts over.
  view->BannerRequested = 0;
  OverlayFrame();
  EXPECT_EQ(view->FinalePhase, 0);
  EXPECT_EQ(view->RisingPairs[1].X, 0);
  EXPECT_EQ(view->RisingPairs[1].Y, 600);
  EXPECT_EQ(view->RisingPairs[0].X, 750);
  EXPECT_EQ(view->ClosingPairs[5].X, 382);
}

TEST_F(FireworksTest, TheBlessingIsSkippedWhenAllTenPlacesAreTaken) {
  for (auto &f : CharFireSlots.Fires)
    f = std::make_unique<TRav_LetCharFire>();
  view->ShowWeddingBlessing();
  for (const auto &f : CharFireSlots.Fires)
    EXPECT_TRUE(f->Text.empty());
}

} // namespace
} // namespace zu::test
