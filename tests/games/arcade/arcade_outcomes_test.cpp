// Each game of the third arcade set played headless through the host, with
// the test's clock and a fixed seed, by a scripted player to a win and to a
// loss: the result the game leaves and the requests that went out (the end
// request, the carving game's result, the catching game's score).
#include <cstdlib>
#include <functional>
#include <queue>
#include <vector>

#include "games/arcade/timed_arcade_fixture.h"
#include "games/arcade/tpe_flapfly.h"
#include "games/arcade/tqi_catchmanhandle.h"
#include "games/arcade/tqi_firetoadhandle.h"
#include "games/arcade/tty_carvebee.h"
#include "games/arcade/tty_magicball.h"
#include "games/arcade/twic_fastblade.h"
#include "net/net_settings.h"
#include "scene/tw_weathermanager.h"

namespace zu::test {
namespace {

class ArcadeOutcomes : public TimedArcadeTest {
protected:
  // The catching game's pictures as the sample data draws them (the test's
  // data folder has none).
  void StartCatching(int32_t game) {
    Start(game);
    TQI_CatchManHandle &g = *QI_CatchManHandle;
    g.CatcherW = 60;
    g.CatcherH = 90;
    g.FigureW = 40;
    g.FigureH = 48;
  }
  // The catching game's score request: [152][163][key][word], the count
  // recovered with the shared constants; -1 when none went out.
  int32_t CatchScore() {
    for (const std::string &q : Requests())
      if (q.size() == 5 && static_cast<uint8_t>(q[0]) == 152 && static_cast<uint8_t>(q[1]) == 163) {
        const int32_t key = static_cast<uint8_t>(q[2]);
        const int32_t word = static_cast<uint8_t>(q[3]) | (static_cast<uint8_t>(q[4]) << 8);
        return (word ^ NetSettings.scoreWordXor) - key;
      }
    return -1;
  }
};

// ---- the scripted players -------------------------------------------------

uint16_t BladeKey(uint8_t arrow) {
  static const uint16_t kKeys[4] = {38, 40, 37, 39};
  return kKeys[arrow & 3];
}

// The catcher walks under the lowest falling figure.
void ChaseLowest(ArcadeOutcomes &t, TQI_CatchManHandle &g) {
  int32_t best = 0;
  for (int32_t n = 1; n <= g.Spawned; ++n)
    if (g.Figure(n).State == 0 && (best == 0 || g.Figure(n).Y > g.Figure(best).Y))
      best = n;
  if (best != 0) {
    const int32_t x = g.Figure(best).X + g.FigureW / 2;
    (void)t;
    g.MouseDown(0, 0, std::clamp(x, 80, 719), 400);
  }
}

// The floor cells' centres from the entrance to the toad, by a breadth
// search over the maze, as the foot point must pass them.
std::vector<std::pair<int32_t, int32_t>> ToadRoute() {
  using Cell = std::pair<int32_t, int32_t>;
  const Cell from{9, 47}, to{59, 38};
  std::vector<Cell> prev(65 * 49, Cell{0, 0});
  std::vector<bool> seen(65 * 49, false);
  std::queue<Cell> q;
  q.push(from);
  seen[static_cast<size_t>(from.first * 49 + from.second)] = true;
  while (!q.empty()) {
    const Cell c = q.front();
    q.pop();
    if (c == to)
      break;
    static const int kD[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto &d : kD) {
      const Cell n{c.first + d[0], c.second + d[1]};
      if (TQI_FireToadHandle::IsWall(n.first, n.second) || seen[static_cast<size_t>(n.first * 49 + n.second)])
        continue;
      seen[static_cast<size_t>(n.first * 49 + n.second)] = true;
      prev[static_cast<size_t>(n.first * 49 + n.second)] = c;
      q.push(n);
    }
  }
  std::vector<Cell> route;
  for (Cell c = to; c != from; c = prev[static_cast<size_t>(c.first * 49 + c.second)])
    route.insert(route.begin(), c);
  return route;
}

// The man follows the route's cells, squatting while a bat is near.
struct ToadWalker {
  std::vector<std::pair<int32_t, int32_t>> route = ToadRoute();
  size_t next = 0;
  bool squatting = false;
  void operator()(ArcadeOutcomes &t, TQI_FireToadHandle &g) {
    bool near = false;
    for (const auto &bat : g.Bats) {
      const TRect wide{g.Body.Left - 24, g.Body.Top - 24, g.Body.Right + 24, g.Body.Bottom + 24};
      near = near || (bat.Hit.Left < wide.Right && wide.Left < bat.Hit.Right && bat.Hit.Top < wide.Bottom &&
                      wide.Top < bat.Hit.Bottom);
    }
    if (near != squatting) {
      squatting = near;
      if (near)
        t.PressKey(32);
      else
        t.ReleaseKey(32);
    }
    const int32_t footX = g.ManX + 19, footY = g.ManY + 35;
    while (next < route.size()) {
      const int32_t tx = 70 + 10 * route[next].first + 4, ty = 10 * route[next].second + 5;
      if (footX == tx && footY == ty) {
        ++next;
        continue;
      }
      const uint16_t key = tx > footX ? 39 : tx < footX ? 37 : ty > footY ? 40 : 38;
      if (g.MoveState == 0 || (key == 39 && g.Direction != 4) || (key == 37 && g.Direction != 2) ||
          (key == 40 && g.Direction != 3) || (key == 38 && g.Direction != 1))
        t.PressKey(key);
      break;
    }
  }
};

// The route of the needle's point: a breadth search over the path's
// pixels (and the checkpoints) from the start through the six checkpoints.
std::vector<TCarvePoint> NeedleRoute() {
  constexpr int32_t kLeft = -40, kTop = 100, kW = 740, kH = 340;
  auto inside = [](int32_t x, int32_t y) {
    auto in = [x, y](const TRect &r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };
    for (const TRect &r : Tty_CarveBee::Path())
      if (in(r))
        return true;
    for (const TRect &r : Tty_CarveBee::CheckpointRects())
      if (in(r))
        return true;
    return false;
  };
  std::vector<TCarvePoint> route;
  TCarvePoint at{0, 250};
  for (const TRect &goal : Tty_CarveBee::CheckpointRects()) {
    std::vector<int32_t> prev(static_cast<size_t>(kW * kH), -1);
    auto index = [](int32_t x, int32_t y) { return static_cast<size_t>((y - kTop) * kW + (x - kLeft)); };
    std::queue<TCarvePoint> q;
    q.push(at);
    prev[index(at.X, at.Y)] = static_cast<int32_t>(index(at.X, at.Y));
    TCarvePoint end = at;
    while (!q.empty()) {
      const TCarvePoint c = q.front();
      q.pop();
      if (c.X >= goal.Left + 1 && c.X < goal.Right - 1 && c.Y >= goal.Top + 1 && c.Y < goal.Bottom - 1) {
        end = c;
        break;
      }
      static const int kD[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto &d : kD) {
        const int32_t x = c.X + d[0], y = c.Y + d[1];
        if (x < kLeft || x >= kLeft + kW || y < kTop || y >= kTop + kH || !inside(x, y) || prev[index(x, y)] >= 0)
          continue;
        prev[index(x, y)] = static_cast<int32_t>(index(c.X, c.Y));
        q.push({x, y});
      }
    }
    std::vector<TCarvePoint> leg;
    for (size_t i = index(end.X, end.Y); i != index(at.X, at.Y); i = static_cast<size_t>(prev[i]))
      leg.insert(leg.begin(), {static_cast<int32_t>(i % kW) + kLeft, static_cast<int32_t>(i / kW) + kTop});
    route.insert(route.end(), leg.begin(), leg.end());
    at = end;
  }
  return route;
}

TEST_F(ArcadeOutcomes, FlyStabbingWonByStabbingEverySpotAndLostByTheClock) {
  Start(27);
  const TRect areas[3] = {pe_FlapFly->LeftArea, pe_FlapFly->UpArea, pe_FlapFly->RightArea};
  Wait(600);
  for (int32_t k = 0; k < 3; ++k) {
    // Five flies come into the spot; the arrow stabs them, then is let go.
    for (int32_t i = 5 * k; i < 5 * k + 5; ++i) {
      Tpe_Fly &f = *FlyTable[static_cast<size_t>(i)];
      f.X = areas[k].Left + 3;
      f.Y = areas[k].Top + 3;
      f.Hover = true;
      f.DecideTime = zu_NowTime;
    }
    const uint16_t key = static_cast<uint16_t>(37 + k);
    PressKey(key);
    Frame();
    ReleaseKey(key);
    Wait(600);
  }
  EXPECT_EQ(pe_FlapFly->Remaining, 0);
  ASSERT_TRUE(RunUntilEnd(7000));
  EXPECT_EQ(MiniGameResult, 1);
  EXPECT_TRUE(Sent(EndRequest()));

  Start(27);
  ASSERT_TRUE(RunUntilEnd(60000));
  EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(ArcadeOutcomes, FlyStabbingLeftWithEscReportsNoSuccess) {
  MiniGameResult = 1; // a previous game's result
  Start(27);
  Frames(40);
  PressKey(27);
  EXPECT_FALSE(Running());
  EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(ArcadeOutcomes, QuickBladeWonWithTheRightArrowsAndLostWithWrongOnes) {
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right);
    Start(28);
    ASSERT_TRUE(RunUntilEnd(120000, [this, right] {
      TWic_FastBlade &g = *Wic_FastBlade;
      if (!g.AcceptKey || g.Typed > 7)
        return;
      const uint8_t arrow = g.Arrows[g.Typed];
      PressKey(BladeKey(right ? arrow : static_cast<uint8_t>(arrow + 1)));
    }));
    EXPECT_EQ(MiniGameResult, right ? 1 : 0);
    EXPECT_TRUE(Sent(EndRequest()));
  }
}

TEST_F(ArcadeOutcomes, FireToadFoundThroughTheMazeAndLostAgainstAWall) {
  Start(15);
  ToadWalker walker;
  ASSERT_FALSE(walker.route.empty());
  ASSERT_TRUE(RunUntilEnd(130000, [&] { walker(*this, *QI_FireToadHandle); }));
  EXPECT_EQ(MiniGameResult, 1);
  EXPECT_TRUE(Sent(EndRequest()));

  Start(15);
  PressKey(37); // straight into the wall on the left
  ASSERT_TRUE(RunUntilEnd(10000));
  EXPECT_EQ(MiniGameResult, 0);
  EXPECT_TRUE(Has(SystemLines(), "被火烧伤...路人救至破庙..."));
}

TEST_F(ArcadeOutcomes, CatchingGameWonByChasingAndLostByStandingStill) {
  StartCatching(14);
  ASSERT_TRUE(RunUntilEnd(200000, [this] { ChaseLowest(*this, *QI_CatchManHandle); }));
  EXPECT_EQ(MiniGameResult, 1);
  EXPECT_EQ(CatchScore(), -1); // variant 0 sends no score

  StartCatching(48);
  ASSERT_TRUE(RunUntilEnd(200000));
  EXPECT_EQ(MiniGameResult, 0);
  EXPECT_TRUE(Sent(EndRequest()));
}

TEST_F(ArcadeOutcomes, CatchingVariantsOneAndFourSendTheirCount) {
  // Variant 1 ends at the first miss, in the rain.
  StartCatching(47);
  EXPECT_NE(W_WeatherManager, nullptr);
  int32_t caught = 0;
  ASSERT_TRUE(RunUntilEnd(200000, [&] {
    TQI_CatchManHandle &g = *QI_CatchManHandle;
    if (g.Spawned < 4)
      ChaseLowest(*this, g);
    caught = g.Caught;
  }));
  EXPECT_EQ(MiniGameResult, 0);
  EXPECT_GE(caught, 1);
  EXPECT_EQ(CatchScore(), caught);
  EXPECT_EQ(W_WeatherManager, nullptr);
}

TEST_F(ArcadeOutcomes, FallingBallDuelLostByRushingAndWonWhenTheComputerTopsOut) {
  // Rushing every ball down fills the player's well first.
  Start(20);
  ASSERT_TRUE(RunUntilEnd(400000, [this] { PressKey(40); }));
  EXPECT_EQ(MiniGameResult, 0);
  EXPECT_TRUE(Sent(EndRequest()));

  Start(20);
  ASSERT_TRUE(RunUntilEnd(600000));
  EXPECT_EQ(MiniGameResult, 1);
}

TEST_F(ArcadeOutcomes, NeedleCarvedAlongThePathAndLostOffIt) {
  Start(9);
  const std::vector<TCarvePoint> route = NeedleRoute();
  ASSERT_FALSE(route.empty());
  // The needle's point p is its picture's corner; the grab keeps the
  // offset between the pointer and the needle.
  const TRect tip = ty_CarveBee->Needle->TipBox;
  const int32_t dx = tip.Left + 2 - ty_CarveBee->Needle->X, dy = tip.Top + 2 - ty_CarveBee->Needle->Y;
  Press(tip.Left + 2, tip.Top + 2);
  size_t i = 0;
  ASSERT_TRUE(RunUntilEnd(300000, [&] {
    i = std::min(i + 3, route.size() - 1);
    Pointer(route[i].X + dx, route[i].Y + dy);
  }));
  EXPECT_EQ(MiniGameResult, 1);
  EXPECT_FALSE(HasResult(Requests(), 8, 0));

  // Dragged off the stroke the needle freezes; each freeze costs a life.
  zu_SceneCtrl->MiniGameTime = zu_NowTime - 20000;
  Start(9);
  Press(ty_CarveBee->Needle->TipBox.Left + 2, ty_CarveBee->Needle->TipBox.Top + 2);
  Pointer(ty_CarveBee->Needle->TipBox.Left + 2, ty_CarveBee->Needle->TipBox.Top + 40);
  ASSERT_TRUE(RunUntilEnd(300000, [this] {
    if (!ty_CarveBee->Dragging)
      Press(ty_CarveBee->Needle->TipBox.Left + 2, ty_CarveBee->Needle->TipBox.Top + 2);
    Pointer(ty_CarveBee->Needle->TipBox.Left + 2, ty_CarveBee->Needle->TipBox.Top + 40);
  }));
  EXPECT_EQ(MiniGameResult, 0);
  EXPECT_TRUE(HasResult(Requests(), 8, 0));
}

} // namespace
} // namespace zu::test
