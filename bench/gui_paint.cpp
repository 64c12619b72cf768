// One frame of the window manager's painting: 20 framed windows with 15
// widgets each (buttons with captions, labels, fixed labels, a scroll thumb)
// and their texts, drawn through the picture database and the text renderer
// onto an 800 x 600 back surface. The pictures and fonts are small synthetic
// ones written to a temporary data folder.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/clock.h"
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
    OpenMenuPictures({{"add009", bench_paint::Picture(194, 133)},
                      {"yes001", bench_paint::Picture(96, 20)},
                      {"scr005", bench_paint::Picture(10, 10)}});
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
        b->Picture = btn;
        b->SetCaption(k % 2 ? "确定" : "OK");
      }
      for (int k = 0; k < 5; ++k) {
        auto *l = new Tzu_Label(w);
        l->MoveTo(4, 4 + k * 14);
        l->SetFontColor(0xFFFF);
        l->SetCaption(k % 2 ? "江湖名号：无名小卒" : "Level 42  HP 1200/1500");
      }
      for (int k = 0; k < 4; ++k) {
        auto *f = new Tzu_FixedLabel(w);
        f->SetBounds(100, 4 + k * 16, 70, 15);
        f->SetFontColor(0x07E0);
        f->SetAlignment(2);
        f->SetCaption(k % 2 ? "银两" : "12345");
      }
      auto *t = new Tzu_ScrollButton(w);
      t->SetBounds(170, 20, 10, 10);
      t->Picture = thumb;
      t->Axis = 1;
      zu_MenuHandler->RegisterForm(w);
      w->SetVisible(true);
      windows_.push_back(w);
    }
    zu_MenuHandler->SetMousePos(400, 300);
  }

  std::vector<Tzu_Form *> windows_;
};

void BM_PaintTwentyWindows(benchmark::State &state) {
  WindowsBench bench;
  bench.Frame(); // pictures and glyphs enter their caches
  int64_t painted = 0;
  SurfaceView v = bench.Back().View();
  for (int32_t y = 0; y < v.height; ++y)
    for (int32_t x = 0; x < v.width; ++x)
      painted += v.row(y)[x] != 0;
  state.counters["painted_pixels"] = static_cast<double>(painted);
  for (auto _ : state) {
    bench.Frame();
    benchmark::DoNotOptimize(bench.Back().View().pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 20 * 15);
}
BENCHMARK(BM_PaintTwentyWindows)->Unit(benchmark::kMicrosecond);

} // namespace
