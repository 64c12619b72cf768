// LZSS decoding throughput on a stream shaped like sprite frames: runs of
// repeated bytes and back references mixed with literals.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "frame_copy.h"
#include "res/lzss.h"

namespace {

// A stream of groups: every other item a reference of 3..18 bytes.
std::vector<uint8_t> Stream(size_t groups) {
  std::vector<uint8_t> s;
  uint32_t seed = 12345;
  for (size_t g = 0; g < groups; ++g) {
    s.push_back(0x55); // literal, reference, literal, reference, ...
    for (int i = 0; i < 4; ++i) {
      seed = seed * 134775813 + 1;
      s.push_back(static_cast<uint8_t>(seed >> 24));
      s.push_back(static_cast<uint8_t>(seed >> 8));
      s.push_back(static_cast<uint8_t>(seed >> 16));
    }
  }
  return s;
}

void BM_LzssDecode(benchmark::State &state) {
  const std::vector<uint8_t> in = Stream(static_cast<size_t>(state.range(0)));
  std::vector<uint8_t> out(in.size() * 12);
  int64_t produced = 0;
  for (auto _ : state) {
    const int32_t n =
        zu::LzssDecode(static_cast<int32_t>(in.size()), in.data(), out.data(), static_cast<int32_t>(out.size()));
    benchmark::DoNotOptimize(out.data());
    produced += n;
  }
  state.SetBytesProcessed(produced); // unpacked bytes per second
}
BENCHMARK(BM_LzssDecode)->Arg(1000)->Arg(20000);

void BM_LzssDecodeLiterals(benchmark::State &state) {
  std::vector<uint8_t> in;
  for (int g = 0; g < state.range(0); ++g) {
    in.push_back(0xFF);
    for (int i = 0; i < 8; ++i)
      in.push_back(static_cast<uint8_t>(g + i));
  }
  std::vector<uint8_t> out(in.size());
  int64_t produced = 0;
  for (auto _ : state) {
    produced +=
        zu::LzssDecode(static_cast<int32_t>(in.size()), in.data(), out.data(), static_cast<int32_t>(out.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(produced);
}
BENCHMARK(BM_LzssDecodeLiterals)->Arg(20000);

} // namespace
