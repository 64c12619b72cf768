// Skill effects: one frame that steps 20 effects at once (additive drawing
// of pictures from the warm effect picture cache, sound muted), and the
// first load of one effect (its script and, at its first step, its
// pictures into a cold cache), against a plain copy of the screen's pixels
// (BM_FrameCopy, which scripts/bench divides by).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/le.h"
#include "data/settings/config.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/tzu_cachepictures.h"
#include "frame_copy.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "support/res_builders.h"
#include "support/text_room.h"

using namespace zu;

namespace {

// Ten frames (two lead-in), each drawing two 96 x 96 pictures.
std::string Script() {
  std::string out("\0\0\0", 3);
  PutU8(out, 2);
  PutU8(out, 1);
  PutU8(out, 9);
  for (int f = 0; f <= 9; ++f) {
    PutU8(out, 2);
    PutU8(out, 0);
    for (int k = 0; k < 2; ++k) {
      PutU16LE(out, static_cast<uint16_t>(20 * k));
      PutU16LE(out, static_cast<uint16_t>(-4 * f));
      PutU8(out, 1);
      out += test::TextInRoom(std::to_string(1 + (f + k) % 3), 50);
      PutU16LE(out, 0);
      PutU8(out, 0);
      for (int32_t v : {0, 0, 96, 96})
        PutI32LE(out, v);
    }
  }
  PutU16LE(out, 60);
  out += test::TextInRoom("CLICK", 60) + test::TextInRoom("", 60);
  PutU16LE(out, 3);
  PutU16LE(out, static_cast<uint16_t>(-1));
  PutU16LE(out, 0);
  return out;
}

std::string Glow(int32_t w) {
  std::vector<uint16_t> palette;
  for (int32_t i = 0; i < 64; ++i)
    palette.push_back(static_cast<uint16_t>((31 * i / 63) << 11 | (40 * i / 63) << 5 | (10 * i / 63)));
  std::vector<uint8_t> indexes(static_cast<std::size_t>(w * w), 0);
  for (int32_t y = 0; y < w; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const double d = std::hypot(x - w / 2.0, y - w / 2.0) / (w / 2.0);
      if (d < 1.0)
        indexes[static_cast<std::size_t>(y * w + x)] = static_cast<uint8_t>(63 * (1.0 - d));
    }
  return test::BuildPicture8(w, w, w, w, palette, indexes);
}

struct Effects {
  Effects() {
    Test_KongFuFSPLV = 0;
    canvas.SetSize(800, 600);
    canvas.Fill(0x2104);
    arts.Canvas = &canvas;
    arts.SoundHook = [](const std::string &) {};
    arts.SetScriptPackage(1, Tzu_MrgFile::FromBytes(test::BuildMrgPackage({{"100101", Script()}})));
    arts.SetPicturePackage(
        2, Tzu_MrgFile::FromBytes(test::BuildMrgPackage({{"1", Glow(96)}, {"2", Glow(96)}, {"3", Glow(96)}})));
    zu_CachePictures = std::make_unique<Tzu_CachePictures>();
  }
  ~Effects() { zu_CachePictures.reset(); }
  TQI_KFManager arts;
  Tzu_PlainPic canvas;
};

void BM_SkillEffects20(benchmark::State &state) {
  Effects e;
  std::vector<int32_t> handles;
  for (int32_t i = 0; i < 20; ++i) {
    int32_t kind = 0;
    handles.push_back(e.arts.LoadSkillEffect(100101, kind, i));
  }
  for (auto _ : state) {
    for (int32_t i = 0; i < 20; ++i) {
      const int32_t x = 100 + (i % 5) * 150, y = 120 + (i / 5) * 130;
      e.arts.DrawEffectStep(x, y, x + 40, y + 20, handles[static_cast<std::size_t>(i)]);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SkillEffects20);

void BM_EffectFirstLoad(benchmark::State &state) {
  Effects e;
  for (auto _ : state) {
    state.PauseTiming();
    e.arts.ResetEffects();
    state.ResumeTiming();
    int32_t kind = 0;
    const int32_t h = e.arts.LoadSkillEffect(100101, kind, 0);
    e.arts.DrawEffectStep(400, 300, 400, 300, h);
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_EffectFirstLoad);

} // namespace
