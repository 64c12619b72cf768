// One frame of the world screen's HUD: the chat window holding 100 lines of
// mixed kinds (some wrapped, some with announcement styles) with a notice on
// its system line, and the control bar with its panels, rows and command
// buttons, painted through the picture database and the text renderer onto
// an 800 x 600 back surface in the sample data's own pictures and fonts.
// Measured against the plain copy of a whole frame (BM_FrameCopy), the
// least any frame costs. Before it is timed the frame is checked to hold
// the windows and the chat's lines; with LANYU_BENCH_DUMP naming a file, it
// is written there as a PNG.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "data/settings/zu_gameset.h"
#include "frame_check.h"
#include "frame_copy.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud_windows.h"
#include "paint_bench.h"

using namespace zu;

namespace {

using bench_paint::Picture;

class HudBench : public bench_paint::PaintBench {
public:
  HudBench() : PaintBench("hudbench") {
    sample = OpenSamplePictures();
    StartDrawing();
    bench_paint::OpenChatAndControlBar();
    zu_MenuHandler->SetMousePos(400, 300);
  }
  ~HudBench() {
    zu_MenuHandler->UnregisterForm(zu_ControlForm.get());
    zu_ControlForm.reset();
    zu_MenuHandler->UnregisterForm(zu_NoteForm);
    delete zu_NoteForm;
    zu_CommandForm.reset();
    zu_GameSet.reset();
  }

  void Frame() {
    zu_NowTime += 20;
    Back().Fill(0);
    zu_MenuHandler->HoverStep();
    zu_MenuHandler->PaintAll();
  }
  std::vector<uint16_t> Drawn() {
    Frame();
    return bench_check::Pixels(Back());
  }
  bool sample = false;
};

void BM_PaintChatWindowAndControlBar(benchmark::State &state) {
  HudBench bench;
  if (!bench.sample) {
    state.SkipWithError("the sample data is not written (build mkdata)");
    return;
  }
  bench.Frame(); // pictures and glyphs enter their caches
  // The frame against the same frame without the two windows, and without
  // the chat's lines: the windows change some 128,000 pixels, the lines in
  // the sample's fonts some 26,000; without the pictures, or in a font of a
  // dot a glyph, far fewer. The lines come back as they were.
  const std::vector<uint16_t> drawn = bench.Drawn();
  zu_MenuHandler->SetFormVisible(zu_NoteForm, false);
  zu_MenuHandler->SetFormVisible(zu_ControlForm.get(), false);
  const std::vector<uint16_t> bare = bench.Drawn();
  zu_MenuHandler->SetFormVisible(zu_NoteForm, true);
  zu_MenuHandler->SetFormVisible(zu_ControlForm.get(), true);
  zu_NoteForm->ClearHistory();
  const std::vector<uint16_t> mute = bench.Drawn();
  bench_paint::AddChatLines();
  if (bench.Drawn() != drawn) {
    state.SkipWithError("the chat's lines did not come back as they were");
    return;
  }
  if (!bench_check::Holds(state, "window", drawn, bare, 50000) ||
      !bench_check::Holds(state, "chat_text", drawn, mute, 8000))
    return;
  for (auto _ : state) {
    bench.Frame();
    benchmark::DoNotOptimize(bench.Back().View().pixels);
    benchmark::ClobberMemory();
  }
  bench_check::DumpIfAsked(bench.Back());
}
BENCHMARK(BM_PaintChatWindowAndControlBar)->Unit(benchmark::kMicrosecond);

} // namespace
