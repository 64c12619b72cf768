// One frame of the open inventory window: a full first bag (515 entries,
// twenty shown), eight worn pieces, the window frame, the tab row and the
// item tooltip with its preview and labels, drawn through the picture
// database, the item-icon database and the text renderer onto an 800 x 600
// back surface: the sample data's own windows, item table, icons, previews
// and fonts. Before it is timed the frame is checked to hold the windows,
// the tooltip and the icons; with LANYU_BENCH_DUMP naming a file, it is
// written there as a PNG.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "data/tables/zu_itemtable.h"
#include "frame_check.h"
#include "frame_copy.h"
#include "gui/manager/tzu_menuhandler.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "paint_bench.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_file.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class InventoryBench : public bench_paint::PaintBench {
public:
  InventoryBench() : PaintBench("itembench") {
    sample = OpenSamplePictures();
    StartDrawing();
    if (!sample)
      return;
    // The sample's item table and item pictures; the bag holds forty of its
    // items with their icons.
    LoadItemTable(DataRoot);
    BuildItemIndex();
    for (uint16_t k = 1; k <= zu_ItemTable->count && items.size() < 40; ++k)
      if (const uint16_t id = zu_ItemTable->records[k].id(); id != 0 && !zu_ItemTable->records[k].name().empty())
        items.push_back(id);
    zu_DXSurItemDB = std::make_unique<Tzu_DXSurItemDB>(true);
    zu_DXSurItemDB->Target = &Back();
    zu_DXSurItemDB->OpenPackages(DataRoot + "pic\\items.mrg");

    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_ManManager->slots[0] = std::make_unique<Tzu_Man>();
    zu_ManManager->usedCount = 1;
    zu_Role = std::make_unique<Tzu_Role>();
    FillBags();

    CreateItemWindows();
    zu_ItemForm->Open();
    zu_ItemForm->TopRow[0] = 50; // somewhere in the middle of the bag
    zu_ItemInfoForm->ShowItem(10003, 0, 80, 400, 300, -1);
    zu_MenuHandler->SetMousePos(600, 560);
  }
  ~InventoryBench() {
    FreeItemWindows();
    zu_Role.reset();
    zu_ManManager.reset();
    zu_PlayerManager.reset();
    zu_MenuHandler.reset();
    zu_DXSurItemDB.reset();
    zu_ItemTable.reset();
  }

  void Frame() {
    zu_NowTime += 20;
    zu_MenuHandler->ProcessQueues();
    zu_MenuHandler->HoverStep();
    zu_MenuHandler->PaintAll();
  }
  // A full first bag and eight worn pieces, or all of them empty.
  void FillBags(bool filled = true) {
    for (int32_t i = 0; i < kBagEntries; ++i)
      zu_Role->Bags[1][i] = filled ? TRoleItemEntry{items[static_cast<size_t>(i) % items.size()],
                                                    0,
                                                    static_cast<uint8_t>(60 + i % 40),
                                                    1,
                                                    0,
                                                    0}
                                   : TRoleItemEntry{};
    zu_Role->UsedCount[1] = filled ? kBagEntries : 0;
    zu_Role->ItemCount[1] = filled ? kBagEntries : 0;
    for (int32_t slot : {1, 2, 3, 4, 6, 7, 8, 9})
      zu_Role->Worn[slot] = filled ? TRoleEquipSlot{items[static_cast<size_t>(slot)], 0, 80, 0} : TRoleEquipSlot{};
  }
  // A frame over a black screen: the windows draw over the scene, which
  // is not drawn here.
  std::vector<uint16_t> Drawn() {
    Back().Fill(0);
    Frame();
    return bench_check::Pixels(Back());
  }
  std::vector<uint16_t> items;
  bool sample = false;
};

void BM_PaintInventoryWithTooltip(benchmark::State &state) {
  InventoryBench bench;
  if (!bench.sample) {
    state.SkipWithError("the sample data is not written (build mkdata)");
    return;
  }
  bench.Frame(); // pictures, icons and glyphs enter their caches
  // The frame against the same frame without the tooltip, without the two
  // windows, and without the tooltip with the bags empty: the windows
  // change some 140,000 pixels, the tooltip some 91,000, the icons of the
  // bag's twenty shown entries and the worn pieces some 12,000; without the
  // pictures, or with items whose icons the sample does not hold, far
  // fewer.
  const std::vector<uint16_t> drawn = bench.Drawn();
  zu_MenuHandler->SetFormVisible(zu_ItemInfoForm, false);
  const std::vector<uint16_t> untipped = bench.Drawn();
  zu_MenuHandler->SetFormVisible(zu_ItemForm, false);
  const std::vector<uint16_t> bare = bench.Drawn();
  zu_MenuHandler->SetFormVisible(zu_ItemForm, true);
  bench.FillBags(false);
  const std::vector<uint16_t> empty = bench.Drawn();
  bench.FillBags();
  zu_MenuHandler->SetFormVisible(zu_ItemInfoForm, true);
  if (bench.Drawn() != drawn) {
    state.SkipWithError("the inventory did not come back as it was");
    return;
  }
  if (!bench_check::Holds(state, "window", drawn, bare, 50000) ||
      !bench_check::Holds(state, "tooltip", drawn, untipped, 30000) ||
      !bench_check::Holds(state, "icon", untipped, empty, 4000))
    return;
  for (auto _ : state) {
    bench.Frame();
    benchmark::DoNotOptimize(bench.Back().View().pixels);
    benchmark::ClobberMemory();
  }
  bench_check::DumpIfAsked(bench.Back());
}
BENCHMARK(BM_PaintInventoryWithTooltip)->Unit(benchmark::kMicrosecond);

} // namespace
