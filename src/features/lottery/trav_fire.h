// Festival fireworks drawn over the map: one rocket of a firework group
// (TRav_Fire), and the text fireworks (TRav_LetCharFire) with their ten
// places (CharFireSlots).
// TODO(TRav_Fire, TRav_LetCharFire): the festival subsystem's own look of
// the rockets and the text firework's particles; so far a group's rockets
// rise together and burst into sparks of the kind's colour, and a text
// firework keeps its text, place and colour without drawing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class Tzu_PlainPic;

class TRav_Fire {
public:
  // A rocket of kind 1..5 (its colour) and spread 1..5 (how wide it bursts)
  // launched from the map point (x, y).
  TRav_Fire(int32_t kind, int32_t spread, int32_t x, int32_t y);

  // One frame of the rocket at the age 1..99 of its firework group.
  void Advance(int32_t age);
  // Onto the picture, with the view origin.
  void Draw(int32_t vx, int32_t vy, Tzu_PlainPic &picture) const;
  // Whether the rocket shows something at its current age.
  bool Visible() const { return phase_ != 0; }

  int32_t Kind = 1;
  int32_t Spread = 1;
  int32_t X = 0, Y = 0;
  // How far the spark flies out of the burst, and a small per-rocket part
  // of it that the launcher adds.
  int32_t LaunchValue = 0;
  int16_t OffsetValue = 0;
  // Frames after the burst before the spark shows.
  int16_t StartDelay = 0;
  // Set for the spreads whose rockets leave together early.
  uint8_t Mode = 0;

private:
  float dirX_ = 0, dirY_ = 0; // the spark's direction after the burst
  float speed_ = 0;
  int32_t phase_ = 0; // 0 waiting or gone, 1 rising, 2 burst
  float px_ = 0, py_ = 0;
  int32_t burstAge_ = 0;
};

class TRav_LetCharFire {
public:
  // Lays the text out at the map point (mode 1 at the point, mode 2 above a
  // character).
  void PrepareLayout(int32_t mode, int32_t x, int32_t y, const std::string &text);
  // Builds the text's particles in a colour 1..6.
  void BuildTextParticles(int32_t colour, int32_t mode);

  int32_t Slot = 0;
  int32_t Mode = 0;
  int32_t X = 0, Y = 0;
  int32_t Colour = 0;
  std::string Text;
  uint32_t StartedAt = 0;
};

// The ten places of text fireworks.
struct TCharFireSlots {
  bool Active = false;
  std::array<int32_t, 10> TextLengths{};
  std::array<std::unique_ptr<TRav_LetCharFire>, 10> Fires;
  // The first free place 0..9, -1 when all ten are in use.
  int32_t FirstFree() const;
};
extern TCharFireSlots CharFireSlots;

} // namespace zu
