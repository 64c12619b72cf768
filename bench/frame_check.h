// The check a frame benchmark makes before it is timed, so that it never
// times a frame gone hollow: the frame drawn with what the benchmark claims
// to draw against the same frame drawn without it (no sprite bank, no
// pictures, nothing placed), and the benchmark fails with SkipWithError when
// fewer pixels differ than its limit, which stands well below what the
// content changes when it is drawn.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/png_dump.h"
#include "platform/surface.h"
#include "res/zu_graph.h"

namespace bench_check {

inline std::vector<uint16_t> Pixels(const zu::SurfaceView &v) {
  std::vector<uint16_t> all;
  all.reserve(static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height));
  for (int32_t y = 0; y < v.height; ++y)
    all.insert(all.end(), v.row(y), v.row(y) + v.width);
  return all;
}

inline std::vector<uint16_t> Pixels(zu::TDirectDrawSurface &surface) { return Pixels(surface.View()); }

inline std::vector<uint16_t> Pixels(const zu::Tzu_MemSur &picture) {
  return Pixels(zu::SurfaceView{picture.Pixels, picture.Pitch, picture.Width, picture.Height});
}

inline int64_t PixelsChanged(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b) {
  int64_t changed = 0;
  for (std::size_t k = 0; k < a.size() && k < b.size(); ++k)
    changed += a[k] != b[k];
  // A frame of another size differs in every pixel the other lacks.
  changed += static_cast<int64_t>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
  return changed;
}

// Records the changed pixels as the counter "<what>_pixels" and fails the
// benchmark unless there are at least `least`.
inline bool Holds(benchmark::State &state, const std::string &what, int64_t changed, int64_t least) {
  state.counters[what + "_pixels"] = static_cast<double>(changed);
  if (changed >= least)
    return true;
  state.SkipWithError(("the frame does not hold the " + what + ": " + std::to_string(changed) +
                       " pixels changed, at least " + std::to_string(least) + " expected")
                          .c_str());
  return false;
}

// The same for a frame read with and without its content.
inline bool Holds(benchmark::State &state, const std::string &what, const std::vector<uint16_t> &with,
                  const std::vector<uint16_t> &without, int64_t least) {
  return Holds(state, what, PixelsChanged(with, without), least);
}

// With LANYU_BENCH_DUMP naming a file, writes the picture there as a PNG
// for a look at what the benchmark drew.
inline void DumpIfAsked(const zu::Tzu_MemSur &picture) {
  const char *dump = std::getenv("LANYU_BENCH_DUMP");
  if (!dump || !picture.Pixels)
    return;
  zu::TDirectDrawSurface surface(picture.Width, picture.Height);
  const zu::SurfaceView v = surface.View();
  for (int32_t y = 0; y < picture.Height; ++y) {
    const uint16_t *row = picture.Pixels + static_cast<std::ptrdiff_t>(y) * (picture.Pitch / 2);
    std::copy(row, row + picture.Width, v.row(y));
  }
  zu::WriteSurfacePng(surface, dump);
}

inline void DumpIfAsked(const zu::TDirectDrawSurface &surface) {
  if (const char *dump = std::getenv("LANYU_BENCH_DUMP"))
    zu::WriteSurfacePng(surface, dump);
}

// A frame of a screen game drawn over a world picture of one colour.
template <typename Draw> std::vector<uint16_t> GameFrame(Draw draw) {
  zu::ScenePicture->Fill(0xF81F);
  draw();
  return Pixels(*zu::ScenePicture);
}

// Fails the benchmark unless a frame of a screen game changes the world
// picture by at least `screen` pixels (its backgrounds; none when its
// pictures are missing) and its figures change it by at least `figures`:
// the frame against the same frame with them taken away (`take`), which
// `give` puts back. With LANYU_BENCH_DUMP naming a file, the frame is
// written there as a PNG.
template <typename Draw, typename Take, typename Give>
bool GameDrawn(benchmark::State &state, Draw draw, int64_t screen, Take take, int64_t figures, Give give) {
  zu::ScenePicture->Fill(0xF81F);
  const std::vector<uint16_t> plain = Pixels(*zu::ScenePicture);
  const std::vector<uint16_t> drawn = GameFrame(draw);
  DumpIfAsked(*zu::ScenePicture);
  take();
  const std::vector<uint16_t> bare = GameFrame(draw);
  give();
  return Holds(state, "game", drawn, plain, screen) && Holds(state, "figure", drawn, bare, figures);
}

// Times the frames of a screen game once its frame holds what it draws
// (GameDrawn).
template <typename Draw, typename Take, typename Give>
void TimeGameFrames(benchmark::State &state, Draw draw, int64_t screen, Take take, int64_t figures, Give give) {
  if (!GameDrawn(state, draw, screen, take, figures, give))
    return;
  for (auto _ : state) {
    draw();
    benchmark::DoNotOptimize(zu::ScenePicture->Pixels);
  }
}

} // namespace bench_check
