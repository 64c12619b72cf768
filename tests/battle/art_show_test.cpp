// The art show over a player fighter steps in the frame's step: drawing the
// battle screen twice shows the same frame of it and changes nothing, and
// the show ends after its last frame, clearing the status it showed.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/tvex_cooperatelight.h"
#include "net/qitime.h"
#include "platform/surface.h"
#include "scene/battle_art_shows.h"

using namespace zu;
using zu::test::BattleTest;

namespace {

int64_t gArtShowClockMs = 1000;
int64_t ArtShowClock() { return gArtShowClockMs; }

class ArtShow : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    SetTimerClocks(ArtShowClock, nullptr);
    QI_KFManager = std::make_unique<TQI_KFManager>();
    VEX_PureShow = std::make_unique<TVEX_PureShow>();
    f().PlayerCount = 1;
    Human &h = Stand(f().Fighters[0], kOwnId, 1, 20, 20);
    h.PosX = 200;
    h.PosY = 200;
  }
  void TearDown() override {
    VEX_PureShow.reset();
    QI_KFManager.reset();
    SetTimerClocks(nullptr, nullptr);
    BattleTest::TearDown();
  }

  // The show's entry and the fighter's statuses, as the drawing may read
  // and the step may change them.
  struct Look {
    std::pair<int32_t, int32_t> entry;
    uint8_t art1, art2, force;
    bool operator==(const Look &) const = default;
  };
  Look Take() {
    const Human &h = f().Fighters[0];
    return {QI_KFManager->ShowEntries[0], h.ArtStatus1, h.ArtStatus2, h.InnerForceStatus};
  }
  void DrawShow(int32_t mode) {
    Human &h = f().Fighters[0];
    VEX_PureShow->Draw(mode, 300, 300, {h.FighterId, &h.ArtStatus1, &h.ArtStatus2, &h.InnerForceStatus});
  }
};

} // namespace

TEST_F(ArtShow, DrawingTwiceChangesNothingAndTheShowEndsAfterItsLastFrame) {
  struct Case {
    const char *what;
    uint8_t art1, force;
    int32_t mode;
  } cases[] = {{"a special art", 17, 0, 2}, {"an inner force", 0, 43, 3}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QI_KFManager->ShowEntries[0] = {0, 0};
    Human &h = f().Fighters[0];
    h.ArtStatus1 = c.art1;
    h.ArtStatus2 = 5;
    h.InnerForceStatus = c.force;
    int steps = 0;
    while (steps < 40 && (h.ArtStatus1 != 0 || h.InnerForceStatus != 0)) {
      gArtShowClockMs += 20;
      StepBattleArtShows();
      ++steps;
      const Look stepped = Take();
      DrawShow(c.mode);
      EXPECT_EQ(Take(), stepped) << "the first drawing of step " << steps << " changed the show";
      DrawShow(c.mode);
      EXPECT_EQ(Take(), stepped) << "the second drawing of step " << steps << " changed the show";
      if (h.ArtStatus1 != 0 || h.InnerForceStatus != 0) {
        EXPECT_EQ(QI_KFManager->ShowEntries[0].first, kOwnId);
      }
    }
    // The show's counter moves on every other 20 ms step to its last frame
    // (17); the step after it ends the show.
    EXPECT_EQ(steps, 35);
    EXPECT_EQ(QI_KFManager->ShowEntries[0], (std::pair<int32_t, int32_t>{0, 0}));
    EXPECT_EQ(h.ArtStatus2, 0);
  }
}

// At exit the show's global is destroyed before the battle another global
// holds; the compiler may keep the freed pointer in the global, and the
// battle's end released the show a second time (a double free).
TEST_F(ArtShow, ABattleEndedAfterTheShowsGlobalDoesNotFreeItAgain) {
  // What the global's destructor does, short of clearing the pointer.
  delete VEX_PureShow.get();
  EXPECT_FALSE(VEX_PureShow);
  TVEX_PureShow::Release();
}
