// The lotto's largest wheel: all 49 numbers, 13,983,816 tickets, enumerated
// by the worker thread and drained the way the ticket window drains it once
// a frame (lines a second), and one frame of the ticket window while that
// worker runs, its list showing rows made from their rank. Both against a
// plain copy of the 800 x 600 frame in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "features/lottery/lotto_wheel.h"
#include "features/lottery/tw_selectnumform.h"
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
    using bench_paint::Picture;
    OpenMenuPictures({{"lote06", Picture(570, 449)},
                      {"lote03", Picture(86, 30)},
                      {"lote01", Picture(172, 30)},
                      {"lote_k1", Picture(1250, 24)},
                      {"lote15", Picture(86, 30)},
                      {"lote14", Picture(86, 30)},
                      {"lote13", Picture(86, 30)},
                      {"lote16", Picture(86, 30)},
                      {"add005", Picture(238, 210)},
                      {"cls002", Picture(16, 16)}});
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
};

void BM_TicketWindowFrameWhileTheWorkerRuns(benchmark::State &state) {
  TicketWindowBench bench;
  bench.Frame();
  for (auto _ : state) {
    bench.Frame();
    benchmark::DoNotOptimize(bench.Back().View().pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TicketWindowFrameWhileTheWorkerRuns)->Unit(benchmark::kMicrosecond);

} // namespace
