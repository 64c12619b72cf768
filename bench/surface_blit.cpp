// A full-screen keyed draw against a plain memcpy of the same bytes: the
// ratio of the two shows what the colour-key test costs per pixel.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/surface.h"

using namespace zu;

namespace {

constexpr int32_t kW = 800, kH = 600;

// A source with a scattered key (about one pixel in eight), like a sprite.
void MakeSource(TDirectDrawSurface &s) {
  s.SetSize(kW, kH);
  uint32_t x = 12345;
  SurfaceView v = s.View();
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t i = 0; i < kW; ++i) {
      x = x * 1103515245u + 12345u;
      uint16_t p = static_cast<uint16_t>(x >> 16);
      v.row(y)[i] = (p & 7) == 0 ? 0 : (p | 1);
    }
  s.SetTransparentColor(0);
}

void BM_KeyedDraw800x600(benchmark::State &state) {
  TDirectDrawSurface src, dst(kW, kH);
  MakeSource(src);
  for (auto _ : state) {
    dst.Draw(0, 0, src, true);
    benchmark::DoNotOptimize(dst.View().pixels);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_KeyedDraw800x600);

void BM_OpaqueDraw800x600(benchmark::State &state) {
  TDirectDrawSurface src, dst(kW, kH);
  MakeSource(src);
  for (auto _ : state) {
    dst.Draw(0, 0, src, false);
    benchmark::DoNotOptimize(dst.View().pixels);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_OpaqueDraw800x600);

void BM_Memcpy800x600(benchmark::State &state) {
  std::vector<uint16_t> a(kW * kH, 1), b(kW * kH);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 2);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_Memcpy800x600);

} // namespace
