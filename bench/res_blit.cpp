// The memory-picture blits over a full 800 x 600 frame against memcpy of the
// same bytes: keyed copy, tint, alpha and additive blends, and the light-map
// composition of the frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "frame_copy.h"
#include "res/pixels.h"
#include "res/zu_graph.h"

namespace {

// Frames here are tightly packed 16-bit pixels, so a row is 800 * 2 = 1600 bytes, the kW * 2
// passed as the stride below, and a whole frame is 960,000 bytes.
constexpr int kW = 800, kH = 600;

// Fills the frame and four spare pixels with a repeatable scrambled pattern. The cast keeps bits
// 16 to 31 of the product: index 1 gives 0x9E3779B1 and so the pixel 0x9E37, while indices 0, 7,
// 14 and so on stay 0.
std::vector<uint16_t> Source() {
  std::vector<uint16_t> s(kW * kH + 4);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = (i % 7 == 0) ? 0 : static_cast<uint16_t>(i * 2654435761u >> 16); // one pixel in seven keyed
  return s;
}

const zu::TRect kFrame{0, 0, kW, kH};

// Counts the frame's bytes once per iteration, not the source or light map read besides, so the
// rates compare directly with a plain copy's. The cast comes first to keep the whole product in 64
// bits.
void Bytes(benchmark::State &state) { state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kW * kH * 2); }

// CALL is pasted into the timed loop and must use the local names s and d; its commas are shielded
// by the call's own parentheses. Both buffers are built before timing starts, and d is not
// refilled between iterations, so a blend that reads it works on the previous iteration's result.
#define PIXEL_BENCH(NAME, CALL)                                                                                        \
  void BM_##NAME(benchmark::State &state) {                                                                            \
    auto s = Source();                                                                                                 \
    std::vector<uint16_t> d(s.size(), 0x1234);                                                                         \
    for (auto _ : state) {                                                                                             \
      CALL;                                                                                                            \
      benchmark::DoNotOptimize(d.data());                                                                              \
    }                                                                                                                  \
    Bytes(state);                                                                                                      \
  }                                                                                                                    \
  BENCHMARK(BM_##NAME);

PIXEL_BENCH(CopyKeyed565, zu::CopyKeyed565(s.data(), d.data(), kFrame, 0, 0, 0, kW * 2, kW * 2))
PIXEL_BENCH(CopyKeyed565To555, zu::CopyKeyed565To555(s.data(), d.data(), kFrame, 0, 0, 0, kW * 2, kW * 2))
PIXEL_BENCH(BlendTint565, zu::BlendTint565(s.data(), d.data(), kFrame, 0, 0, 0, 0x0841, kW * 2, kW * 2))
PIXEL_BENCH(BlendAlpha565, zu::BlendAlpha565(s.data(), d.data(), kFrame, 0, 0, 128, 0, kW * 2, kW * 2))
PIXEL_BENCH(BlendAdditive565, zu::BlendAdditive565(s.data(), d.data(), kFrame, 0, 0, 0, kW * 2, kW * 2))
PIXEL_BENCH(BlendMax, zu::BlendMax(s.data(), d.data(), kFrame, 0, 0, kW * 2, kW * 2))
PIXEL_BENCH(CopyKeyedStipple565, zu::CopyKeyedStipple565(s.data(), d.data(), kFrame, 0, 0, 0, kW * 2, kW * 2, 0))

void BM_ApplyLightMap565(benchmark::State &state) {
  auto s = Source();
  std::vector<uint16_t> light(kW * kH, 64), d(kW * kH);
  // Light runs from 32 to 127, on both sides of the neutral 64. As 800 is no multiple of 96, the
  // ramp shifts by 32 from row to row: the second row starts at 64.
  for (size_t i = 0; i < light.size(); ++i)
    light[i] = static_cast<uint16_t>(32 + i % 96);
  for (auto _ : state) {
    zu::ApplyLightMap565(s.data(), d.data(), light.data(), 0x0841, kH, kW * 2);
    benchmark::DoNotOptimize(d.data());
  }
  Bytes(state);
}
BENCHMARK(BM_ApplyLightMap565);

// A flat neutral light, as every unlit place has it: a copy.
void BM_ApplyLightMap565Neutral(benchmark::State &state) {
  auto s = Source();
  // Every light value stays 64.
  std::vector<uint16_t> light(kW * kH, 64), d(kW * kH);
  for (auto _ : state) {
    zu::ApplyLightMap565(s.data(), d.data(), light.data(), 0, kH, kW * 2);
    benchmark::DoNotOptimize(d.data());
  }
  Bytes(state);
}
BENCHMARK(BM_ApplyLightMap565Neutral);

void BM_PlainPicDrawKeyed(benchmark::State &state) {
  zu::Tzu_PlainPic src, dst;
  src.SetSize(kW, kH);
  auto s = Source();
  // Copies exactly the picture's 800 x 600 pixels, leaving out the four spare ones of Source.
  // SetSize has to come first, since it gives Pixels its room.
  std::memcpy(src.Pixels, s.data(), kW * kH * 2);
  src.SetTransparent(true);
  dst.SetSize(kW, kH);
  for (auto _ : state) {
    // Times the blit through the picture class rather than a direct kernel call, so whatever Draw
    // does around the copy is included.
    dst.Draw(0, 0, src, true);
    benchmark::DoNotOptimize(dst.Pixels);
  }
  Bytes(state);
}
BENCHMARK(BM_PlainPicDrawKeyed);

} // namespace
