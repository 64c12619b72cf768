#include "features/lottery/trav_fire.h"

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "res/zu_graph.h"

namespace zu {

TCharFireSlots CharFireSlots;

namespace {

constexpr std::array<uint16_t, 5> kColours = {0xF800, 0xFFE0, 0x07FF, 0xF81F, 0x07E0};
// How wide the sparks fly and whether they show at once, by spread 1..5.
constexpr std::array<float, 5> kSpreadSpeed = {2.0f, 3.0f, 1.5f, 4.0f, 2.5f};
constexpr std::array<uint8_t, 5> kSpreadMode = {0, 0, 1, 1, 0};

void Plot(Tzu_PlainPic &pic, int32_t x, int32_t y, uint16_t c) {
  if (x < 0 || y < 0 || x >= pic.Width || y >= pic.Height || !pic.Pixels)
    return;
  pic.Row(y)[x] = c;
}

// Half of the colour added to white: the bright core of a spark.
uint16_t Lighter(uint16_t c) {
  const uint16_t r = static_cast<uint16_t>(((c >> 11) + 31) / 2), g = static_cast<uint16_t>((((c >> 5) & 63) + 63) / 2),
                 b = static_cast<uint16_t>(((c & 31) + 31) / 2);
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

} // namespace

TRav_Fire::TRav_Fire(int32_t kind, int32_t spread, int32_t x, int32_t y)
    : Kind(std::clamp(kind, 1, 5)), Spread(std::clamp(spread, 1, 5)), X(x), Y(y) {
  // How far the spark flies from the burst (pixels), its part of chance, and
  // whether the sparks of this spread show at once.
  LaunchValue = 40 + Random(30);
  OffsetValue = static_cast<int16_t>(Random(10));
  Mode = kSpreadMode[static_cast<size_t>(Spread - 1)];
  const double angle = RandomFloat() * 2.0 * 3.14159265358979;
  dirX_ = static_cast<float>(std::cos(angle));
  dirY_ = static_cast<float>(std::sin(angle));
  speed_ = kSpreadSpeed[static_cast<size_t>(Spread - 1)];
}

void TRav_Fire::Advance(int32_t age) {
  // Every rocket of a group rises together for kRise frames from the launch
  // point; then its spark shows after its start delay, flies out and sinks.
  constexpr int32_t kRise = 16;
  if (age < kRise) {
    phase_ = 1;
    px_ = static_cast<float>(X);
    py_ = static_cast<float>(Y - 8 * age);
    return;
  }
  const int32_t b = age - kRise - std::max<int32_t>(StartDelay, 0);
  burstAge_ = b;
  if (b < 0 || b > 50) {
    phase_ = 0;
    return;
  }
  phase_ = 2;
  // The spark slows as it reaches its distance.
  const float reach = static_cast<float>(LaunchValue) * speed_ / 3.0f;
  const float out = reach * (1.0f - std::exp(-static_cast<float>(b) / 7.0f));
  px_ = static_cast<float>(X) + dirX_ * out;
  py_ = static_cast<float>(Y - 8 * kRise) + dirY_ * out + 0.02f * static_cast<float>(b * b);
}

void TRav_Fire::Draw(int32_t vx, int32_t vy, Tzu_PlainPic &picture) const {
  if (phase_ == 0)
    return;
  const int32_t sx = static_cast<int32_t>(px_) - vx, sy = static_cast<int32_t>(py_) - vy;
  const uint16_t colour = kColours[static_cast<size_t>(Kind - 1)];
  if (phase_ == 1) {
    Plot(picture, sx, sy, 0xFFFF);
    Plot(picture, sx, sy + 2, 0xFFE0);
    Plot(picture, sx, sy + 5, 0xFC00);
    return;
  }
  // A spark with a short trail back toward the burst's centre; it dims and
  // twinkles before it goes.
  const bool fading = burstAge_ > 32;
  if (fading && (burstAge_ + OffsetValue) % 3 == 0)
    return;
  const uint16_t core = fading ? colour : Lighter(colour);
  Plot(picture, sx, sy, core);
  Plot(picture, sx + 1, sy, colour);
  Plot(picture, sx, sy + 1, colour);
  if (!fading) {
    Plot(picture, sx - static_cast<int32_t>(dirX_ * 3.0f), sy - static_cast<int32_t>(dirY_ * 3.0f), colour);
    Plot(picture, sx - static_cast<int32_t>(dirX_ * 6.0f), sy - static_cast<int32_t>(dirY_ * 6.0f), colour);
  }
}

void TRav_LetCharFire::PrepareLayout(int32_t mode, int32_t x, int32_t y, const std::string &text) {
  Mode = mode;
  X = x;
  Y = y;
  Text = text;
}

void TRav_LetCharFire::BuildTextParticles(int32_t colour, int32_t mode) {
  Colour = colour;
  Mode = mode;
  StartedAt = zu_NowTime;
}

int32_t TCharFireSlots::FirstFree() const {
  for (size_t i = 0; i < Fires.size(); ++i)
    if (!Fires[i])
      return static_cast<int32_t>(i);
  return -1;
}

} // namespace zu
