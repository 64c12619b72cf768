// Package lookups by name: a picture package of 4,000 entries, asked for
// present names in any letter case and for absent ones.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "frame_copy.h"
#include "res/zu_file.h"
#include "support/res_builders.h"

namespace {

std::unique_ptr<zu::Tzu_MrgFile> Package() {
  std::vector<zu::test::MrgEntry> entries;
  for (int i = 0; i < 4000; ++i)
    entries.push_back({"cls" + std::to_string(i * 7919 % 100000) + "_b", "x"});
  return zu::Tzu_MrgFile::FromBytes(zu::test::BuildMrgPackage(std::move(entries)));
}

void BM_IndexOfPresent(benchmark::State &state) {
  auto pkg = Package();
  std::vector<std::string> names;
  for (int i = 0; i < 256; ++i)
    names.push_back("CLS" + std::to_string(i * 13 * 7919 % 100000) + "_B");
  size_t k = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(pkg->IndexOf(names[k++ & 255]));
}
BENCHMARK(BM_IndexOfPresent);

void BM_IndexOfAbsent(benchmark::State &state) {
  auto pkg = Package();
  for (auto _ : state)
    benchmark::DoNotOptimize(pkg->IndexOf("zzz_not_there"));
}
BENCHMARK(BM_IndexOfAbsent);

} // namespace
