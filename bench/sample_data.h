// The sample data folder the screens' benchmarks draw from: the whole
// sample that tools/mkdata writes (its pictures, fonts, tables and people),
// which the build writes once into "bench-sample/client" beside the
// benchmark programs. A benchmark that draws from it points the data root
// at it and reads it as the client would; it writes nothing there.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace bench_sample {

// The folder `name` beside the benchmark program, where the build writes
// what the benchmarks draw from, when `mark` inside it exists; empty
// otherwise.
inline std::filesystem::path BesideProgram(const char *name, const char *mark) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    return {};
  const std::filesystem::path folder = self.parent_path() / name;
  return std::filesystem::exists(folder / mark, ec) ? folder : std::filesystem::path();
}

// The sample's client folder, ending in a separator as the client writes a
// data root; empty when the build did not write it (no tools built).
inline std::string SampleFolder() {
  const std::filesystem::path sample = BesideProgram("bench-sample", "written");
  return sample.empty() ? std::string() : (sample / "client").string() + "/";
}

} // namespace bench_sample
