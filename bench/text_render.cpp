// Text drawing and measuring: a 40-character chat line with cold and warm
// glyph caches, and measuring and wrapping a 2,000-byte chat text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_fonts.h"
#include "frame_copy.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"

namespace {

using namespace zu;

using bench_fonts::LoadBenchFonts;

// 40 characters: 30 distinct GB2312 characters and 10 ASCII letters.
std::string ChatLine() {
  std::string s;
  for (int i = 0; i < 30; ++i) {
    s.push_back(static_cast<char>(0xB0 + i % 20));
    s.push_back(static_cast<char>(0xA1 + i));
  }
  s += "abcdefghij";
  return s;
}

std::string ChatText() {
  std::string line = ChatLine() + " ";
  std::string s;
  while (s.size() + line.size() <= 2000)
    s += line;
  while (s.size() < 2000)
    s.push_back('x');
  return s;
}

struct Setup {
  Setup() {
    LoadBenchFonts();
    CreateGlyphCacheSurfaces(2);
    target.SetSize(800, 600);
  }
  TDirectDrawSurface target;
};

void BM_DrawLineCold(benchmark::State &state) {
  Setup setup;
  std::string line = ChatLine();
  for (auto _ : state) {
    state.PauseTiming();
    Tzu_Chinese text; // empty caches
    state.ResumeTiming();
    benchmark::DoNotOptimize(text.DrawText(10, 10, 0, 0xFFFF, 0, 780, 15, line, setup.target, true));
  }
}
BENCHMARK(BM_DrawLineCold);

void BM_DrawLineWarm(benchmark::State &state) {
  Setup setup;
  Tzu_Chinese text;
  std::string line = ChatLine();
  text.DrawText(10, 10, 0, 0xFFFF, 0, 780, 15, line, setup.target, true);
  for (auto _ : state)
    benchmark::DoNotOptimize(text.DrawText(10, 10, 0, 0xFFFF, 0, 780, 15, line, setup.target, true));
}
BENCHMARK(BM_DrawLineWarm);

void BM_MeasureChat(benchmark::State &state) {
  Setup setup;
  Tzu_Chinese text;
  std::string chat = ChatText();
  for (auto _ : state)
    benchmark::DoNotOptimize(text.TextWidth(chat, 0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(chat.size()));
}
BENCHMARK(BM_MeasureChat);

// Wrapping and drawing the whole chat text into a 300-pixel chat column
// (warm caches, as in the chat window).
void BM_WrapChat(benchmark::State &state) {
  Setup setup;
  Tzu_Chinese text;
  std::string chat = ChatText();
  text.DrawText(0, 0, 0, 0xFFFF, 0, 300, 15, chat, setup.target, true);
  for (auto _ : state)
    benchmark::DoNotOptimize(text.DrawText(0, 0, 0, 0xFFFF, 0, 300, 15, chat, setup.target, true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(chat.size()));
}
BENCHMARK(BM_WrapChat);

} // namespace
