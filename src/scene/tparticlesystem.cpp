/*
 * Runs fireworks as one list in which rockets and sparks share a record type and are told apart by
 * ParticleState. BurstAt queues waiting rockets through Spawn; Step then takes them through rising
 * and bursting, and InsertRing puts new sparks right behind the rocket that threw them. Positions
 * are worked out from the time since StartTime, not added up frame by frame, so a slow frame does
 * not bend a path. Negative z is up. ParticleCount has to follow every insert and erase, because
 * the cap is tested against it and not against the list.
 */
#include "scene/tparticlesystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pmath.h"
#include "data/swallowed.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "world/map/trav_fire.h"

namespace zu {

std::unique_ptr<TParticleSystem> ParticleSystem;

namespace {

constexpr float kGravity = 0.008f;
// Ten units up per 10 ms: a rocket from z = 0 stands at -250 after 25 time units and bursts on the
// first step past that, a little over a quarter of a second into its rise.
constexpr float kRocketSpeed = -10.0f;
constexpr float kRocketBurstHeight = -250.0f;
constexpr double kRingInterval = 20;   // units between rings of a burst
constexpr double kBurstLife = 400;     // units a burst keeps throwing rings
constexpr double kSparkFrames = 20;    // a spark goes after 20 frames (2 s)
constexpr double kRocketSpacing = 200; // units between the rockets of a burst
constexpr int32_t kSparksPerRing = 50;

struct TBox {
  int32_t w, h;
};
constexpr std::array<TBox, 2> kBoxes = {{{400, 150}, {800, 400}}};

// Gives both the outward and the first upward speed of a spark. 0 marks a style outside 1..4, for
// which InsertRing makes no sparks.
float SpeedOfStyle(uint16_t style) {
  switch (style) {
  case 1:
    return 0.5f;
  case 2:
    return 0.6f;
  case 3:
    return 0.7f;
  case 4:
    return 0.8f;
  default:
    return 0.0f;
  }
}

} // namespace

TParticleSystem::TParticleSystem() {
  for (size_t d = 0; d < CosSin.size(); ++d) {
    const double a = static_cast<double>(d) * std::numbers::pi / 180.0;
    CosSin[d] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
  }
  LookUpPictures();
}

double TParticleSystem::Now() { return static_cast<double>(zu_NowTime) / 10.0; }

void TParticleSystem::ProjectToScreen(const TParticleVector &v, float &mx, float &my) {
  // Rows (1, 0, 0), (0, 0.5, 0.866), (0, -0.866, 0.5): the map sees the
  // ground plane under a tilt of 60 degrees.
  mx = v.x;
  my = 0.5f * v.y + 0.866f * v.z;
}

TParticleVector TParticleSystem::UnprojectGround(int32_t mx, int32_t my) {
  // The inverse of the upper-left 2 x 2 block (determinant 0.5) for z = 0.
  constexpr float det = 0.5f;
  TParticleVector g;
  // With these numbers x stays mx and y becomes twice my: map y 100 gives ground y 200, which
  // ProjectToScreen halves back to 100.
  g.x = (static_cast<float>(mx) * 0.5f - static_cast<float>(my) * 0.0f) / det;
  g.y = (static_cast<float>(my) * 1.0f - static_cast<float>(mx) * 0.0f) / det;
  return g;
}

// Called by the constructor and again by Draw, since the picture cache may not exist at the first
// call. The flag is set only once the lookup was made, so later calls return at once.
void TParticleSystem::LookUpPictures() {
  if (picturesLooked_ || !zu_CachePicDB)
    return;
  static constexpr std::array<const char *, 5> kSparks = {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006"};
  for (size_t i = 0; i < kSparks.size(); ++i) {
    SparkPictures[i] = zu_CachePicDB->IndexOfName(kSparks[i]);
    BurstPictures[i] = zu_CachePicDB->IndexOfName("cfb002");
  }
  picturesLooked_ = true;
}

void TParticleSystem::Clear() {
  Particles.clear();
  ParticleCount = 0;
}

void TParticleSystem::BurstAt(int32_t mx, int32_t my, int32_t boxKind, int32_t count) {
  const TParticleVector g = UnprojectGround(mx, my);
  // Only the two boxes exist; any other kind takes the small one.
  const TBox box = kBoxes[boxKind == 1 ? 1 : 0];
  const float w = static_cast<float>(box.w), h = static_cast<float>(box.h);
  const float left = g.x - w / 2, top = g.y - h / 2;
  const double t0 = Now();
  for (int32_t i = 1; i <= count; ++i) {
    // Cells are drawn independently, so two rockets may share one. Cell 8 is column 2, row 1: in
    // the small box 133.3 to 143.3 from left and 50 to 60 from top, in ground units.
    const int32_t cell = Random(18);
    const float r1 = static_cast<float>(RandomFloat());
    const float r2 = static_cast<float>(RandomFloat());
    TParticleVector origin;
    origin.x = r1 * 10 + w * static_cast<float>(cell % 6) / 6 + left;
    origin.y = r2 * 10 + h * static_cast<float>(cell / 6) / 3 + top;
    origin.z = 0;
    // Colours run 2, 3, 4, 5, 1 and styles 2, 3, 4, 1, so the same pair comes back after 20
    // rockets.
    Spawn(static_cast<uint16_t>(i % 5 + 1), static_cast<uint16_t>(i % 4 + 1), origin,
          t0 + static_cast<double>(i - 1) * kRocketSpacing, kRocketBurstHeight);
  }
}

void TParticleSystem::Spawn(uint16_t colour, uint16_t style, const TParticleVector &origin, double startTime,
                            float burstHeight) {
  if (ParticleCount >= MaxCount)
    return;
  TParticle p;
  p.Colour = colour;
  p.ParticleState = psWaiting;
  p.SparkStyle = style;
  p.Origin = origin;
  p.Position = origin;
  p.Velocity = {0, 0, kRocketSpeed};
  p.StartTime = startTime;
  p.BurstHeight = burstHeight;
  Particles.push_back(p);
  ++ParticleCount;
}

void TParticleSystem::InsertRing(const TParticle &p, std::list<TParticle>::iterator before, double now) {
  const float f = SpeedOfStyle(p.SparkStyle);
  if (f == 0.0f)
    return;
  for (int32_t k = 1; k <= kSparksPerRing && ParticleCount < MaxCount; ++k) {
    TParticle s;
    // The style number doubles as the spark's state, which is how StepOnce and Draw recognise a
    // spark.
    s.ParticleState = p.SparkStyle;
    s.StartTime = now;
    s.Origin = {p.Origin.x, p.Origin.y, p.BurstHeight};
    // A new spark stands at its origin until its first step (it is drawn
    // before that step when it is born late in the walk).
    s.Position = s.Origin;
    // k runs from 1 to 50, so the integer division gives rows 0..12.
    s.Colour = static_cast<uint16_t>(k / 4);
    s.Picture = p.Colour;
    const auto &cs = CosSin[static_cast<size_t>(Random(360))];
    // The outward and upward speeds are equal, so a spark leaves at 45 degrees in a random
    // direction.
    s.Velocity = {cs[0] * f, cs[1] * f, -f};
    Particles.insert(before, s);
    ++ParticleCount;
  }
}

// Inserted sparks land between the rocket and its saved successor, and the walk goes on at that
// successor, so they get their first step on the next call. This relies on std::list keeping
// iterators and references valid across inserts.
void TParticleSystem::StepOnce() {
  const double now = Now();
  for (auto it = Particles.begin(); it != Particles.end();) {
    TParticle &p = *it;
    double dt = now - p.StartTime;
    switch (p.ParticleState) {
    case psWaiting:
      if (p.StartTime >= now) {
        ++it;
        continue;
      }
      p.ParticleState = psRising;
      // The rise is timed from this step, not from the planned start, so a late step does not put
      // the rocket part of the way up at once.
      p.StartTime = now;
      dt = 0;
      [[fallthrough]];
    case psRising: {
      p.Position.z = static_cast<float>(p.Velocity.z * dt + p.Origin.z);
      if (p.Position.z >= p.BurstHeight) {
        ++it;
        continue;
      }
      p.ParticleState = psBurst;
      p.StartTime = now;
      // FrameTime keeps the moment of the burst while StartTime moves on with each ring; the life
      // test below and the burst animation in Draw need the former.
      p.FrameTime = now;
      p.Position = {p.Origin.x, p.Origin.y, p.BurstHeight};
      const auto next = std::next(it);
      InsertRing(p, next, now);
      it = next;
      continue;
    }
    case psBurst: {
      if (dt <= kRingInterval) {
        ++it;
        continue;
      }
      p.StartTime = now;
      const auto next = std::next(it);
      InsertRing(p, next, now);
      // Tested after the ring is thrown, so a rocket leaves the list right after its last ring.
      if (now - p.FrameTime > kBurstLife) {
        Particles.erase(it);
        --ParticleCount;
      }
      it = next;
      continue;
    }
    default:
      if (p.ParticleState >= psSpark1 && p.ParticleState <= psSpark4) {
        p.FrameTime = 0.1 * dt;
        const float t = static_cast<float>(dt);
        p.Position.x = p.Origin.x + p.Velocity.x * t;
        p.Position.y = p.Origin.y + p.Velocity.y * t;
        p.Position.z = p.Origin.z + p.Velocity.z * t;
        p.Position.z += 0.5f * kGravity * t * t;
        p.CurrentVelocity.z = kGravity * t + p.Velocity.z;
        // With the default heights the frame limit comes first: a style 1 spark born at -250 is at
        // -250 - 100 + 160 = -190 after 200 units, still above the ground level of -100.
        if (p.Position.z > GroundLevel || p.FrameTime > kSparkFrames) {
          it = Particles.erase(it);
          --ParticleCount;
          continue;
        }
      }
      ++it;
      continue;
    }
  }
}

void TParticleSystem::Step() {
  try {
    StepOnce();
  } catch (const std::exception &e) {
    NoteSwallowed("TParticleSystem.Step", e);
    Clear();
  }
}

void TParticleSystem::Draw(int32_t viewX, int32_t viewY) {
  LookUpPictures();
  try {
    if (zu_CachePicDB && ScenePicture && ScenePicture->Pixels) {
      const double now = Now();
      for (const TParticle &p : Particles) {
        float sx = 0, sy = 0;
        if (p.ParticleState >= psSpark1 && p.ParticleState <= psSpark4) {
          if (p.Picture < 1 || p.Picture > 5)
            continue;
          // StepOnce keeps a spark whose FrameTime is exactly 20, so the frame is held to 19, the
          // last of the twenty.
          const int32_t frame = static_cast<int32_t>(std::min<int64_t>(Trunc(p.FrameTime), 19));
          ProjectToScreen(p.Position, sx, sy);
          const int32_t cellH = (p.Picture == 3 || p.Picture == 5) ? 14 : 12;
          // Frame 7 and row 5 on a sheet with 14-pixel rows give the rectangle (84, 70) to (96,
          // 84).
          const TRect rect{frame * 12, p.Colour * cellH, frame * 12 + 12, p.Colour * cellH + cellH};
          zu_CachePicDB->DrawRectToPicture(SparkPictures[static_cast<size_t>(p.Picture - 1)], *ScenePicture,
                                           static_cast<int32_t>(Round(sx)) - viewX - 6,
                                           static_cast<int32_t>(Round(sy)) - viewY - 6, rect, true);
        } else if (p.ParticleState == psBurst) {
          if (p.Colour < 1 || p.Colour > 5)
            continue;
          // Eight frames of 150 ms, repeated while the rocket bursts: 600 ms after the burst is 60
          // / 15, frame 4.
          const int32_t frame = static_cast<int32_t>(Round((now - p.FrameTime) / 15) % 8);
          ProjectToScreen(p.Position, sx, sy);
          const TRect rect{frame * 36, 0, frame * 36 + 36, 36};
          zu_CachePicDB->DrawRectToPicture(BurstPictures[static_cast<size_t>(p.Colour - 1)], *ScenePicture,
                                           static_cast<int32_t>(Round(sx)) - viewX - 18,
                                           static_cast<int32_t>(Round(sy)) - viewY - 18, rect, true);
        }
      }
    }
  } catch (const std::exception &e) {
    NoteSwallowed("TParticleSystem.Draw", e);
    Clear();
  }
  // Stands outside the try block, so the text fireworks run even when the particles could not be
  // drawn.
  if (CharFireSlots.Active)
    StepTextFireworks();
}

void TParticleSystem::StepTextFireworks() { RunTextFireworks(); }

} // namespace zu
