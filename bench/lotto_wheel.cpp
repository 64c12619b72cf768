// The lotto's largest wheel: all 49 numbers, 13,983,816 tickets, enumerated
// by the worker thread and drained the way the ticket window drains it once
// a frame (lines a second), and one frame of the ticket window while that
// worker runs, its list showing rows made from their rank, in the sample
// data's own pictures and fonts. Both against a plain copy of the 800 x 600
// frame in the same run. Before the window's frame is timed it is checked
// to hold the window; with LANYU_BENCH_DUMP naming a file, the frame is
// written there as a PNG.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "features/lottery/lotto_wheel.h"
#include "features/lottery/tw_selectnumform.h"
#include "frame_check.h"
#include "frame_copy.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_listbox.h"
#include "paint_bench.h"

using namespace zu;

namespace {

std::vector<uint8_t> AllNumbers() {
  std::vector<uint8_t> v;
  for (uint8_t n = 1; n <= 49; ++n)
    v.push_back(n);
  return v;
}

void BM_LargestWheelOnTheWorker(benchmark::State &state) {
  uint64_t lines = 0;
  for (auto _ : state) {
    TW_AddComposeNums worker;
    worker.Numbers = AllNumbers();
    worker.Mode = 2;
    worker.Resume();
    uint64_t taken = 0;
    while (!worker.Finished())
      taken += worker.Drain().size();
    lines += taken;
    benchmark::DoNotOptimize(taken);
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LargestWheelOnTheWorker)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

class TicketWindowBench : public bench_paint::PaintBench {
public:
  TicketWindowBench() : PaintBench("lottobench") {
    sample = OpenSamplePictures();
    StartDrawing();
    TW_SelectNumForm::Open();
    W_SelectNumForm->ShowWindow();
    W_SelectNumForm->FullWheelClick();
    W_SelectNumForm->SelectAll();
    W_SelectNumForm->Generate();
    zu_MenuHandler->SetMousePos(400, 300);
  }
  ~TicketWindowBench() {
    zu_MenuHandler->UnregisterForm(W_SelectNumPop);
    delete W_SelectNumPop;
    zu_MenuHandler->UnregisterForm(W_SelectNumForm);
    delete W_SelectNumForm;
  }
  void Frame() {
    zu_NowTime += 20;
    Back().Fill(0);
    zu_MenuHandler->HoverStep();
    zu_MenuHandler->PaintAll();
    // The list shows its last rows, the newest the worker handed over.
    TW_ListBox &list = *W_SelectNumForm->List;
    if (list.Count() > list.RowCount())
      list.SetFirstRow(static_cast<uint32_t>(list.Count() - list.RowCount()));
  }
  bool sample = false;
};

void BM_TicketWindowFrameWhileTheWorkerRuns(benchmark::State &state) {
  TicketWindowBench bench;
  if (!bench.sample) {
    state.SkipWithError("the sample data is not written (build mkdata)");
    return;
  }
  bench.Frame();
  // The window with its balls, list and buttons changes some 256,000
  // pixels of the frame against the same frame with the window hidden;
  // without its pictures only its texts would show.
  bench.Frame();
  const std::vector<uint16_t> shown = bench_check::Pixels(bench.Back());
  zu_MenuHandler->SetFormVisible(W_SelectNumForm, false);
  bench.Frame();
  zu_MenuHandler->SetFormVisible(W_SelectNumForm, true);
  if (!bench_check::Holds(state, "window", shown, bench_check::Pixels(bench.Back()), 100000))
    return;
  for (auto _ : state) {
    bench.Frame();
    benchmark::DoNotOptimize(bench.Back().View().pixels);
    benchmark::ClobberMemory();
  }
  bench_check::DumpIfAsked(bench.Back());
}
BENCHMARK(BM_TicketWindowFrameWhileTheWorkerRuns)->Unit(benchmark::kMicrosecond);

} // namespace
