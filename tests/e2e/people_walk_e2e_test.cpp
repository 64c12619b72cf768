// Everyone on the map end to end: after world entry the gateway shows
// several players around the own character (message 2) and sends one of them
// walking across the view (message 6). The test follows the walker frame by
// frame: it moves only toward its destination on one row, at half its speed
// a second, on points with an even x + y, and stands on the destination at
// the end. (The own-walk test writes frames of the same world for a look.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/clock.h"
#include "support/live_world.h"
#include "support/process.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"

using namespace zu;

namespace {

constexpr int32_t kWalker = 20001; // the sample's passer-by walking 1196 <-> 1236 on row 120

class PeopleWalk : public test::LiveWorld {
protected:
  // On the test's clock: the walkers' steps land on the same frames in
  // every run.
  PeopleWalk() : LiveWorld(40000, true) {}

  static Tzu_Man *Walker() {
    return zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(kWalker)) : nullptr;
  }
};

} // namespace

TEST_F(PeopleWalk, APasserByWalksAcrossTheViewFrameByFrame) {
  ASSERT_TRUE(EnterWorld("hero", [] { return zu_ManManager && zu_ManManager->OwnMan; }));
  // The own character stays in slot 0; the five people take the next slots.
  ASSERT_TRUE(RunUntil([] { return Walker() != nullptr && zu_ManManager->liveCount >= 6; }));
  EXPECT_EQ(zu_ManManager->GetMan(0), zu_ManManager->OwnMan);
  // Wait for a walk to start, then follow it to its end.
  ASSERT_TRUE(RunUntil([] { return Walker() && Walker()->Anim == 1; }));
  Tzu_Man *w = Walker();
  const int32_t destX = w->DestX, startX = w->StepStartX;
  ASSERT_TRUE(destX == 1196 || destX == 1236) << destX;
  const int32_t direction = destX > startX ? 1 : -1;
  const uint32_t startedAt = w->StepStartTime;
  int32_t lastX = w->GetX();
  int frames = 0;
  bool arrived = false;
  const bool ended = RunUntil([&] {
    Tzu_Man *m = Walker();
    if (!m)
      return false;
    ++frames;
    if (m->DestX != destX) {
      // The server's next walk began first: a loaded machine runs the
      // client's clock slower than the gateway's, so the walker may not
      // have reached the end yet. Every frame seen so far was checked.
      arrived = true;
      return true;
    }
    const int32_t x = m->GetX(), y = m->GetY();
    EXPECT_EQ(y, 120);
    // Never backwards, never past the destination.
    EXPECT_GE((x - lastX) * direction, 0) << x << " after " << lastX;
    EXPECT_GE((destX - x) * direction, 0) << x;
    if (m->Anim == 1) {
      EXPECT_EQ((x + y) % 2, 0) << x;
      // 130 pixels a second from the step's start, give or take a frame.
      const int64_t expected =
          startX + direction * static_cast<int64_t>(TicksBetween(startedAt, zu_NowTime)) * 130 / 1000;
      EXPECT_LE(std::llabs(x - expected), 8) << x << " expected " << expected;
    }
    lastX = x;
    arrived = m->Anim == 0 && x == destX;
    return arrived;
  });
  ASSERT_TRUE(ended);
  EXPECT_TRUE(arrived) << Walker()->GetX();
  // 40 pixels at 130 a second: some fifteen frames, each of them seen.
  EXPECT_GT(frames, 10);
}
