// The firework particles: bursts of rockets, the rise, the rings of sparks
// and the bound of 5000 particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "scene/tparticlesystem.h"
#include "scene_fixture.h"

namespace zu::test {
namespace {

class Particles : public ::testing::Test {
protected:
  void SetUp() override { zu_NowTime = 1000000; }

  // Steps frame by frame (10 ms, one time unit) up to `units` units later.
  void Advance(TParticleSystem &ps, int32_t units) {
    for (int32_t i = 0; i < units; ++i) {
      zu_NowTime += 10;
      ps.Step();
      ASSERT_EQ(ps.ParticleCount, ps.Particles.size());
    }
  }
  static int32_t CountState(const TParticleSystem &ps, uint16_t lo, uint16_t hi) {
    return static_cast<int32_t>(std::count_if(ps.Particles.begin(), ps.Particles.end(), [&](const TParticle &p) {
      return p.ParticleState >= lo && p.ParticleState <= hi;
    }));
  }
  // One rocket of style 1 that starts now at the ground point (100, 200);
  // the start time.
  static double OneRocket(TParticleSystem &ps) {
    const double t0 = TParticleSystem::Now();
    ps.Spawn(3, 1, TParticleVector{100, 200, 0}, t0, -250);
    return t0;
  }
};

TEST_F(Particles, ABurstPlacesRocketsTwoSecondsApartOverItsBox) {
  TParticleSystem ps;
  const double t0 = TParticleSystem::Now();
  ps.BurstAt(1000, 500, 0, 8);
  ASSERT_EQ(ps.ParticleCount, 8u);
  int32_t i = 1;
  for (const TParticle &p : ps.Particles) {
    EXPECT_EQ(p.ParticleState, psWaiting);
    EXPECT_EQ(p.Colour, i % 5 + 1);
    EXPECT_EQ(p.SparkStyle, i % 4 + 1);
    EXPECT_DOUBLE_EQ(p.StartTime, t0 + (i - 1) * 200);
    // The box of kind 0 (400 x 150) around the ground point (1000, 1000),
    // plus up to 10 units of jitter.
    EXPECT_GE(p.Origin.x, 800);
    EXPECT_LT(p.Origin.x, 800 + 400.0 * 5 / 6 + 10);
    EXPECT_GE(p.Origin.y, 925);
    EXPECT_LT(p.Origin.y, 925 + 100 + 10);
    EXPECT_EQ(p.Origin.z, 0);
    ++i;
  }
  // The first waits until the next step, the last starts 14 s later.
  ps.Step();
  EXPECT_EQ(ps.Particles.front().ParticleState, psWaiting);
  EXPECT_DOUBLE_EQ(ps.Particles.back().StartTime, t0 + 1400);
  // The large box is 800 x 400.
  TParticleSystem large;
  large.BurstAt(1000, 500, 1, 18);
  for (const TParticle &p : large.Particles) {
    EXPECT_GE(p.Origin.x, 600);
    EXPECT_GE(p.Origin.y, 800);
    EXPECT_LT(p.Origin.y, 800 + 400.0 * 2 / 3 + 10);
  }
}

TEST_F(Particles, ARocketRisesForAQuarterSecondThenBurstsIntoARing) {
  TParticleSystem ps;
  OneRocket(ps);
  Advance(ps, 1);
  const TParticle &rocket = ps.Particles.front();
  EXPECT_EQ(rocket.ParticleState, psRising);
  EXPECT_EQ(rocket.Position.z, 0);
  // At 10 units per unit it reaches -250 after 25 units and bursts below it.
  Advance(ps, 25);
  EXPECT_EQ(ps.Particles.front().ParticleState, psRising);
  EXPECT_FLOAT_EQ(ps.Particles.front().Position.z, -250);
  Advance(ps, 1);
  const TParticle &burst = ps.Particles.front();
  ASSERT_EQ(burst.ParticleState, psBurst);
  EXPECT_EQ(ps.ParticleCount, 51u);
  EXPECT_EQ(CountState(ps, 1, 1), 50);
  // The burst is drawn 0.866 x 250 map pixels above its ground point.
  float mx = 0, my = 0;
  TParticleSystem::ProjectToScreen(burst.Position, mx, my);
  EXPECT_FLOAT_EQ(mx, 100);
  EXPECT_NEAR(my, 100 - 216.5, 0.01);
  // The sparks of style 1 fly at 0.5 from the burst point, rows 0..12 of
  // the sheet, in the rocket's colour.
  for (const TParticle &s : ps.Particles) {
    if (s.ParticleState != 1)
      continue;
    EXPECT_EQ(s.Picture, 3);
    EXPECT_LE(s.Colour, 12);
    EXPECT_FLOAT_EQ(s.Velocity.z, -0.5f);
    EXPECT_NEAR(std::hypot(s.Velocity.x, s.Velocity.y), 0.5, 1e-4);
    EXPECT_FLOAT_EQ(s.Origin.z, -250);
  }
}

TEST_F(Particles, ABurstThrowsRingsForFourSecondsAndLeavesItsLastRingInItsPlace) {
  TParticleSystem ps;
  const double t0 = OneRocket(ps);
  Advance(ps, 27); // bursts at t0 + 27 (it started at the first step)
  ASSERT_EQ(ps.Particles.front().ParticleState, psBurst);
  // One more ring every 20 units: the second after 21.
  Advance(ps, 20);
  EXPECT_EQ(CountState(ps, 1, 4), 50);
  Advance(ps, 1);
  EXPECT_EQ(CountState(ps, 1, 4), 100);
  // Rings follow every 21 units (t0 + 48, 69, ..., 426); the first ring
  // more than 400 units after the burst (t0 + 447) is its last, and it
  // takes the burst's place at the head of the list.
  Advance(ps, 400 - 21);
  EXPECT_EQ(CountState(ps, psBurst, psBurst), 1);
  Advance(ps, 19);
  EXPECT_EQ(CountState(ps, psBurst, psBurst), 1);
  Advance(ps, 1);
  EXPECT_EQ(CountState(ps, psBurst, psBurst), 0);
  EXPECT_GE(ps.Particles.front().ParticleState, 1);
  EXPECT_LE(ps.Particles.front().ParticleState, 4);
  EXPECT_DOUBLE_EQ(ps.Particles.front().StartTime, t0 + 447);
  // Two seconds later every spark has gone.
  Advance(ps, 201);
  EXPECT_TRUE(ps.Particles.empty());
  EXPECT_EQ(ps.ParticleCount, 0u);
}

TEST_F(Particles, ASparkRisesThenFallsAndGoesAfterTwoSeconds) {
  TParticleSystem ps;
  OneRocket(ps);
  Advance(ps, 27);
  // Keep one spark of the first ring; follow it.
  TParticle spark = *std::next(ps.Particles.begin());
  ps.Clear();
  spark.StartTime = TParticleSystem::Now();
  ps.Particles.push_back(spark);
  ps.ParticleCount = 1;
  Advance(ps, 50);
  const TParticle &s = ps.Particles.front();
  // z = -250 - 0.5 dt + 0.004 dt^2: above the burst at first.
  EXPECT_NEAR(s.Position.z, -250 - 25 + 0.004 * 2500, 1e-3);
  EXPECT_NEAR(s.CurrentVelocity.z, -0.5 + 0.008 * 50, 1e-5);
  EXPECT_NEAR(s.FrameTime, 5, 1e-9);
  Advance(ps, 150);
  ASSERT_EQ(ps.Particles.size(), 1u); // FrameTime 20 is not above 20
  Advance(ps, 1);
  EXPECT_TRUE(ps.Particles.empty());
}

TEST_F(Particles, AFullListTakesNoRocketsAndNoSparks) {
  struct Case {
    uint32_t max;
    uint32_t afterBurst; // rocket + sparks once it bursts
  } cases[] = {{1, 1}, {20, 20}, {5000, 51}};
  for (const Case &c : cases) {
    TParticleSystem ps;
    ps.MaxCount = c.max;
    OneRocket(ps);
    ps.BurstAt(0, 0, 0, 8);
    EXPECT_EQ(ps.ParticleCount, std::min<uint32_t>(9, c.max)) << c.max;
    ps.Clear();
    OneRocket(ps);
    Advance(ps, 27);
    EXPECT_EQ(ps.ParticleCount, c.afterBurst) << c.max;
  }
}

} // namespace

// The controller owns the particles and steps them first, even while a
// scene is awaited.
TEST_F(SceneTest, TheParticlesLiveWithTheControllerAndStepWhileASceneIsAwaited) {
  ASSERT_NE(ParticleSystem, nullptr);
  ParticleSystem->Spawn(1, 1, TParticleVector{}, TParticleSystem::Now(), -250);
  scene().WaitingReady = 1;
  scene().ChangeTime = zu_NowTime;
  zu_NowTime += 10;
  scene().Update();
  EXPECT_EQ(ParticleSystem->Particles.front().ParticleState, psRising);
  zu_SceneCtrl.reset();
  EXPECT_EQ(ParticleSystem, nullptr);
}

} // namespace zu::test
