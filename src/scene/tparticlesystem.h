// The scene's firework particles: a burst places rockets on a grid around a
// map point; each rocket waits for its start, rises, bursts into a ring of
// sparks and keeps throwing rings for four seconds, and the sparks fly out
// and fall while their picture frames run. The particles live in a small
// 3-D space whose ground plane is the map, seen under a fixed tilt of 60
// degrees. One instance, created and freed by the scene controller, which
// steps it every frame and draws it after the scene; a scene change empties
// it.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>

namespace zu {

struct TParticleVector {
  float x = 0, y = 0, z = 0;
};

// Particle states.
enum : uint16_t {
  psSpark1 = 1, // 1..4: a spark, of the style that made it
  psSpark4 = 4,
  psRising = 5,
  psBurst = 6,
  psWaiting = 7,
};

struct TParticle {
  uint16_t Picture = 0;       // spark: picture 1..5 (the rocket's colour)
  uint16_t Colour = 0;        // rocket: colour 1..5; spark: row 0..12 of the sheet
  uint16_t ParticleState = 0; // see the states above
  uint16_t SparkStyle = 0;    // rocket: spark style 1..4
  TParticleVector Position;
  TParticleVector CurrentVelocity;
  TParticleVector Origin;
  TParticleVector Velocity; // per time unit
  // Times in units of 10 ms. Kept in double: the clock in these units passes
  // the 24 bits a float holds exactly after two days of running.
  double StartTime = 0; // rocket: start; burst: last ring; spark: birth
  double FrameTime = 0; // spark: animation time; burst: time of the burst
  float BurstHeight = 0;
};

class TParticleSystem {
public:
  static constexpr uint32_t kMaxCount = 5000;
  static constexpr float kGroundLevel = -100.0f;

  TParticleSystem();

  // The global millisecond clock in units of 10 ms.
  static double Now();
  // Map point of a ground-plane point and back.
  static void ProjectToScreen(const TParticleVector &v, float &mx, float &my);
  static TParticleVector UnprojectGround(int32_t mx, int32_t my);

  void Clear();
  // Adds count rockets on a 6 x 3 grid over the box of kind 0 (400 x 150)
  // or 1 (800 x 400) around the map point, 2 s apart.
  void BurstAt(int32_t mx, int32_t my, int32_t boxKind, int32_t count);
  // Appends one waiting rocket (nothing once the list is full).
  void Spawn(uint16_t colour, uint16_t style, const TParticleVector &origin, double startTime, float burstHeight);
  void Step();
  // Onto the scene picture (the back surface during the overlay pass), then
  // the text fireworks.
  void Draw(int32_t viewX, int32_t viewY);
  void StepTextFireworks();

  float GroundLevel = kGroundLevel;
  uint32_t ParticleCount = 0;
  uint32_t MaxCount = kMaxCount;
  std::list<TParticle> Particles; // the list, head first
  std::array<std::array<float, 2>, 360> CosSin{};
  std::array<int32_t, 5> SparkPictures{-1, -1, -1, -1, -1};
  std::array<int32_t, 5> BurstPictures{-1, -1, -1, -1, -1};

private:
  // A ring of 50 sparks of p inserted before `before`.
  void InsertRing(const TParticle &p, std::list<TParticle>::iterator before, double now);
  void StepOnce();
  void LookUpPictures();
  bool picturesLooked_ = false;
};

extern std::unique_ptr<TParticleSystem> ParticleSystem;

} // namespace zu
