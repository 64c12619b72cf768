// One frame of the open inventory window: a full first bag (515 entries,
// twenty shown), eight worn pieces, the window frame, the tab row and the
// item tooltip with its preview and labels, drawn through the picture
// database, the item-icon database and the text renderer onto an 800 x 600
// back surface. The pictures, icons and fonts are small synthetic ones
// written to a temporary data folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "data/tables/zu_itemtable.h"
#include "frame_copy.h"
#include "gui/manager/tzu_menuhandler.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "paint_bench.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_file.h"
#include "support/res_builders.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

uint32_t Preview(int32_t x, int32_t y) { return static_cast<uint32_t>(0x203040 + x * 256 + y); }

std::string Pic(int32_t w, int32_t h) { return bench_paint::Picture(w, h); }

class InventoryBench : public bench_paint::PaintBench {
public:
  InventoryBench() : PaintBench("itembench") {
    std::vector<test::MrgEntry> icons;
    zu_ItemTable = std::make_unique<ItemTable>();
    for (uint16_t k = 0; k < 40; ++k) {
      const uint16_t id = static_cast<uint16_t>(10001 + k);
      char name[16];
      std::snprintf(name, sizeof name, "bm%05u", static_cast<unsigned>(id));
      icons.push_back({name, Pic(36, 36)});
      std::snprintf(name, sizeof name, "jg%05u", static_cast<unsigned>(id));
      icons.push_back({name, test::BuildJpeg(120, 120, false, Preview, 80)});
      ItemRecordFields f;
      f.name = "玄铁重剑";
      f.id = id;
      f.kind = 1;
      f.category = 6;
      f.maxDurability = 100;
      f.weight = 12;
      f.icon = id;
      f.description = "重剑无锋，大巧不工。剑身乌黑，入手极沉。";
      zu_ItemTable->records[k + 1u] = MakeItemRecord(f);
      zu_ItemTable->records[k + 1u].setI32(134, 30);
      zu_ItemTable->records[k + 1u].setI32(138, 5);
      zu_ItemTable->idIndex[id] = static_cast<uint16_t>(k + 1);
    }
    zu_ItemTable->count = 40;
    test::WriteMrgPackage(DataRoot + "pic/items.mrg", icons);
    OpenMenuPictures({{"frm004", Pic(523, 458)},
                      {"add014", Pic(316, 288)},
                      {"tab001", Pic(112, 20)},
                      {"tab002", Pic(112, 20)},
                      {"tab003", Pic(112, 20)},
                      {"tab004", Pic(112, 20)},
                      {"scr003", Pic(24, 20)},
                      {"cls002", Pic(32, 16)},
                      {"scr009", Pic(24, 12)}});
    StartDrawing();
    zu_DXSurItemDB = std::make_unique<Tzu_DXSurItemDB>(true);
    zu_DXSurItemDB->Target = &Back();
    zu_DXSurItemDB->OpenPackages(DataRoot + "pic\\items.mrg");

    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_ManManager->slots[0] = std::make_unique<Tzu_Man>();
    zu_ManManager->usedCount = 1;
    zu_Role = std::make_unique<Tzu_Role>();
    for (int32_t i = 0; i < kBagEntries; ++i)
      zu_Role->Bags[1][i] = {static_cast<uint16_t>(10001 + i % 40), 0, static_cast<uint8_t>(60 + i % 40), 1, 0, 0};
    zu_Role->UsedCount[1] = kBagEntries;
    zu_Role->ItemCount[1] = kBagEntries;
    for (int32_t slot : {1, 2, 3, 4, 6, 7, 8, 9})
      zu_Role->Worn[slot] = {static_cast<uint16_t>(10001 + slot), 0, 80, 0};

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
};

void BM_PaintInventoryWithTooltip(benchmark::State &state) {
  InventoryBench bench;
  bench.Frame(); // pictures, icons and glyphs enter their caches
  for (auto _ : state) {
    bench.Frame();
    benchmark::DoNotOptimize(bench.Back().View().pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintInventoryWithTooltip)->Unit(benchmark::kMicrosecond);

} // namespace
