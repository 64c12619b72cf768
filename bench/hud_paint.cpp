// One frame of the world screen's HUD: the chat window holding 100 lines of
// mixed kinds (some wrapped, some with announcement styles) with a notice on
// its system line, and the control bar with its panels, rows and command
// buttons, painted through the picture database and the text renderer onto
// an 800 x 600 back surface. Measured against the plain copy of a whole
// frame (BM_FrameCopy), the least any frame costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "data/settings/zu_gameset.h"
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
    std::vector<test::MrgEntry> pictures = {
        {"add015", Picture(280, 368)}, {"scr004", Picture(10, 296)}, {"scr005", Picture(10, 10)},
        {"scr007", Picture(36, 12)},   {"scr008", Picture(36, 12)},  {"scr009", Picture(36, 12)},
        {"yu001", Picture(478, 22)},   {"yu002", Picture(386, 31)},  {"yu003", Picture(386, 86)},
        {"yu008", Picture(252, 66)},   {"yu009", Picture(160, 108)}, {"yu010", Picture(160, 66)},
        {"yu022", Picture(142, 19)},   {"yu016", Picture(136, 15)},  {"yu017", Picture(136, 15)},
        {"yu014", Picture(136, 15)},   {"yu015", Picture(136, 15)},  {"btn003", Picture(72, 36)},
        {"btn021", Picture(72, 36)},   {"btn022", Picture(72, 36)},  {"btn017", Picture(72, 36)},
        {"btn028", Picture(72, 36)},   {"btn114", Picture(72, 36)},  {"btn117", Picture(72, 36)},
        {"btn168", Picture(72, 36)}};
    for (int i = 41; i <= 47; ++i)
      pictures.push_back({"yu0" + std::to_string(i), Picture(18, 18)});
    OpenMenuPictures(std::move(pictures));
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
};

void BM_PaintChatWindowAndControlBar(benchmark::State &state) {
  HudBench bench;
  bench.Frame(); // pictures and glyphs enter their caches
  for (auto _ : state) {
    bench.Frame();
    benchmark::DoNotOptimize(bench.Back().View().pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintChatWindowAndControlBar)->Unit(benchmark::kMicrosecond);

} // namespace
