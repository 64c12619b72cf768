// The reference every frame-cost benchmark is measured against: a plain copy
// of one 800 x 600 RGB565 frame (960,000 bytes), registered in each program
// as BM_FrameCopy so that scripts/bench divides by a copy of the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace bench_reference {

inline void BM_FrameCopy(benchmark::State &state) {
  std::vector<uint16_t> a(800 * 600, 0x1234), b(800 * 600);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 2);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 800 * 600 * 2);
}
BENCHMARK(BM_FrameCopy);

} // namespace bench_reference
