// One frame of the window manager's painting: 20 framed windows with 15
// widgets each (buttons, labels, fixed labels, a scroll thumb)
// and their texts, drawn through the picture database and the text renderer
// onto an 800 x 600 back surface, in the sample data's own pictures (the
// question box's panel, the OK button, the scroll knob) and fonts. Before
// it is timed the frame is checked to hold the windows and their texts;
// with LANYU_BENCH_DUMP naming a file, it is written there as a PNG.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "frame_check.h"
#include "frame_copy.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"
#include "paint_bench.h"
#include "platform/surface.h"

using namespace zu;

namespace {

// A window drawing its background picture, then its children.
class BenchWindow : public Tzu_Form {
public:
  void Paint() override { GuiCanvas().DrawPicture(Picture, true, Left, Top); }
  void Render(Tzu_MenuHandler &handler) override { RenderWindow(handler); }
};

class WindowsBench : public bench_paint::PaintBench {
public:
  WindowsBench() : PaintBench("guibench") {
    sample = OpenSamplePictures();
    StartDrawing();
    BuildWindows();
  }
  ~WindowsBench() {
    for (auto *w : windows_)
      delete w;
  }

  void Frame() {
    zu_NowTime += 20;
    zu_MenuHandler->HoverStep();
    zu_MenuHandler->PaintAll();
  }
  // Shows or hides every window.
  void ShowWindows(bool shown) {
    for (auto *w : windows_)
      zu_MenuHandler->SetFormVisible(w, shown);
  }
  // Gives every widget its caption, or none.
  void ShowCaptions(bool shown) {
    for (const auto &caption : captions_)
      caption(shown);
  }
  bool sample = false;

private:
  void BuildWindows() {
    const int32_t bg = GuiCanvas().PictureIndex("add009");
    const int32_t btn = GuiCanvas().PictureIndex("yes001");
    const int32_t thumb = GuiCanvas().PictureIndex("scr005");
    for (int i = 0; i < 20; ++i) {
      auto *w = new BenchWindow();
      w->SetBounds(20 + (i % 5) * 150, 20 + (i / 5) * 140, 194, 133);
      w->SetBorderWidth(8);
      w->Picture = bg;
      for (int k = 0; k < 5; ++k) {
        auto *b = new Tzu_Button(w);
        b->SetBounds(4 + (k % 3) * 56, 70 + (k / 3) * 24, 48, 20);
        // The sample's button picture carries its own label, as the game's
        // do: the button writes no caption over it.
        b->Picture = btn;
      }
      for (int k = 0; k < 5; ++k) {
        auto *l = new Tzu_Label(w);
        l->MoveTo(4, 4 + k * 14);
        // Dark on the paper, with no back of their own, as the game's
        // windows write their labels.
        l->SetFontColor(0x0841);
        l->SetBackColor(0);
        captions_.push_back([l, k](bool shown) {
          l->SetCaption(shown ? (k % 2 ? "江湖名号：无名小卒" : "Level 42  HP 1200/1500") : "");
        });
      }
      for (int k = 0; k < 4; ++k) {
        auto *f = new Tzu_FixedLabel(w);
        f->SetBounds(100, 4 + k * 16, 70, 15);
        f->SetFontColor(0x001F);
        f->SetBackColor(0);
        f->SetAlignment(2);
        captions_.push_back([f, k](bool shown) { f->SetCaption(shown ? (k % 2 ? "银两" : "12345") : ""); });
      }
      auto *t = new Tzu_ScrollButton(w);
      t->SetBounds(170, 20, 10, 10);
      t->Picture = thumb;
      t->Axis = 1;
      zu_MenuHandler->RegisterForm(w);
      w->SetVisible(true);
      windows_.push_back(w);
    }
    ShowCaptions(true);
    zu_MenuHandler->SetMousePos(400, 300);
  }

  std::vector<Tzu_Form *> windows_;
  std::vector<std::function<void(bool)>> captions_;
};

void BM_PaintTwentyWindows(benchmark::State &state) {
  WindowsBench bench;
  if (!bench.sample) {
    state.SkipWithError("the sample data is not written (build mkdata)");
    return;
  }
  bench.Frame(); // pictures and glyphs enter their caches
  // The frame against the same frame without the windows, and without
  // their texts: the windows change some 415,000 pixels, their texts in the
  // sample's fonts some 35,000; without the pictures, or in a font of a dot
  // a glyph, far fewer.
  const auto frame = [&bench] {
    bench.Back().Fill(0);
    bench.Frame();
    return bench_check::Pixels(bench.Back());
  };
  const std::vector<uint16_t> drawn = frame();
  bench.ShowWindows(false);
  const std::vector<uint16_t> bare = frame();
  bench.ShowWindows(true);
  bench.ShowCaptions(false);
  const std::vector<uint16_t> mute = frame();
  bench.ShowCaptions(true);
  if (!bench_check::Holds(state, "window", drawn, bare, 150000) ||
      !bench_check::Holds(state, "text", drawn, mute, 10000))
    return;
  bench.Frame();
  for (auto _ : state) {
    bench.Frame();
    benchmark::DoNotOptimize(bench.Back().View().pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 20 * 15);
  bench_check::DumpIfAsked(bench.Back());
}
BENCHMARK(BM_PaintTwentyWindows)->Unit(benchmark::kMicrosecond);

} // namespace
