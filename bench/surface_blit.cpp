// The surface's full-frame operations against the frame copy of the same
// run: the keyed and plain draws, the frame clear, Flip's copy of the back
// surface, and stretched draws.
#include <benchmark/benchmark.h>

#include "frame_copy.h"
#include "platform/display.h"
#include "platform/surface.h"

using namespace zu;

namespace {

constexpr int32_t kW = 800, kH = 600;

// A source with a scattered key (about one pixel in eight), like a sprite.
void MakeSource(TDirectDrawSurface &s, int32_t w = kW, int32_t h = kH) {
  s.SetSize(w, h);
  uint32_t x = 12345;
  SurfaceView v = s.View();
  for (int32_t y = 0; y < h; ++y)
    for (int32_t i = 0; i < w; ++i) {
      x = x * 1103515245u + 12345u;
      uint16_t p = static_cast<uint16_t>(x >> 16);
      v.row(y)[i] = (p & 7) == 0 ? 0 : (p | 1);
    }
  s.SetTransparentColor(0);
}

void Frame(benchmark::State &state, TDirectDrawSurface &dst) {
  benchmark::DoNotOptimize(dst.View().pixels);
  benchmark::ClobberMemory();
  (void)state;
}

void BM_KeyedDraw800x600(benchmark::State &state) {
  TDirectDrawSurface src, dst(kW, kH);
  MakeSource(src);
  for (auto _ : state) {
    dst.Draw(0, 0, src, true);
    Frame(state, dst);
  }
}
BENCHMARK(BM_KeyedDraw800x600);

void BM_OpaqueDraw800x600(benchmark::State &state) {
  TDirectDrawSurface src, dst(kW, kH);
  MakeSource(src);
  for (auto _ : state) {
    dst.Draw(0, 0, src, false);
    Frame(state, dst);
  }
}
BENCHMARK(BM_OpaqueDraw800x600);

// The clear at the start of every frame (black), and with a colour whose two
// bytes differ.
void BM_FrameClear(benchmark::State &state) {
  TDirectDrawSurface dst(kW, kH);
  for (auto _ : state) {
    dst.Fill(0);
    Frame(state, dst);
  }
}
BENCHMARK(BM_FrameClear);

void BM_FrameClearColour(benchmark::State &state) {
  TDirectDrawSurface dst(kW, kH);
  for (auto _ : state) {
    dst.Fill(0x1234);
    Frame(state, dst);
  }
}
BENCHMARK(BM_FrameClearColour);

// Flip of the headless device: the copy of the back surface it keeps.
void BM_FlipCopy(benchmark::State &state) {
  TDXDraw draw;
  if (!draw.Initialize()) {
    state.SkipWithError("no device");
    return;
  }
  MakeSource(*draw.Surface());
  for (auto _ : state) {
    draw.Flip();
    benchmark::DoNotOptimize(draw.LastFrame().Pixel(0, 0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FlipCopy);

// A 400 x 300 picture doubled onto the whole frame, with and without key.
void BM_StretchDraw400x300To800x600(benchmark::State &state) {
  TDirectDrawSurface src, dst(kW, kH);
  MakeSource(src, 400, 300);
  const bool keyed = state.range(0) != 0;
  for (auto _ : state) {
    dst.StretchDraw(TRect{0, 0, kW, kH}, src, keyed);
    Frame(state, dst);
  }
}
BENCHMARK(BM_StretchDraw400x300To800x600)->Arg(0)->Arg(1);

} // namespace
