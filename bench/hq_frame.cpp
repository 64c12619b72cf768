// One frame of a headquarters floor against a plain copy of the 800 x 600
// frame: 1,400 placed objects (one 96 x 120 picture each) on a hall's grid,
// sorted among 100 characters by the map view and drawn with their
// highlight and hit tests.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "base/clock.h"
#include "base/pstring.h"
#include "features/homes/building_objects.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tkdul_cachepic.h"
#include "frame_copy.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "support/res_builders.h"
#include "support/sprite_builders.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

using namespace zu;
using namespace zu::test;

namespace {

// A block of 96 x 120 in three shades, colour 0 around it.
std::string HqBenchPicture() {
  std::vector<uint16_t> palette = {0, 0xA534, 0x7BCF, 0xCE79};
  std::vector<uint8_t> idx(96 * 120, 0);
  for (int32_t y = 0; y < 120; ++y)
    for (int32_t x = 8; x < 88; ++x)
      idx[static_cast<size_t>(y * 96 + x)] = static_cast<uint8_t>(y < 20 ? 3 : x < 48 ? 1 : 2);
  return BuildPicture8(96, 120, 96, 120, palette, idx);
}

struct HqFloor {
  MemoryRoleData data;

  HqFloor() {
    AddMandatoryPalettes(data);
    data.packages["role\\boy01.mrg"] = BuildSpritePackage({{SpriteFamily::Body, 1, {1, 7}, "", 8, 48, 72, -24, 0},
                                                           {SpriteFamily::Part, 1, {1, 7}, "MA01", 8, 48, 36, -24, 0}});
    mainrole = std::make_unique<Tmainrole>(MemoryRoleSource(data));
    mainrole->SetBudgets(20 << 20, 20 << 20, 20 << 20);
    InitFramePictures();
    zu_NowTime = 100000;
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->Kind = skHeadquartersMap;
    zu_SceneCtrl->SceneNo = 9701;
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    Dul_KDraw = std::make_unique<TDul_KDraw>();
    TDul_KDraw &k = *Dul_KDraw;
    std::vector<std::string> entries{EncodePkbKindEntry({})};
    std::vector<MrgEntry> pictures;
    for (int kind = 1; kind <= 162; ++kind) {
      TPkbKindEntry e;
      e.FootX = e.FootY = 1;
      e.Parts.push_back({static_cast<uint16_t>(1100 + kind), 0, 0, 0});
      entries.push_back(EncodePkbKindEntry(e));
      pictures.push_back({Format("t%.5d", 1100 + kind), HqBenchPicture()});
    }
    std::string error;
    k.Pkb.LoadCatalogue(EncodePkbCatalogue(entries), error);
    k.PkbLoaded = true;
    std::array<std::unique_ptr<Tzu_MrgFile>, 4> packages;
    packages[0] = Tzu_MrgFile::FromBytes(BuildMrgPackage(std::move(pictures)));
    KDul_CachePic = std::make_unique<TKDul_CachePic>(std::move(packages));
    k.gx = 2880;
    k.gy = 2048;
    k.WalkRect = k.PlaceRect = {10, 10, 60, 60};
    // 1,400 objects of 40 kinds on a 40 x 35 block.
    Tzu_Man *own = zu_ManManager->GetMan(zu_ManManager->AddMan(10001));
    zu_ManManager->OwnMan = own;
    own->Scene = 9701;
    TDul_KBuildingNPC &b = GetKBuildingNPC();
    for (int i = 0; i < 1400; ++i)
      b.PlaceObject(static_cast<uint8_t>(50 + i % 40), static_cast<uint8_t>(14 + i % 40),
                    static_cast<uint8_t>(14 + i / 40));
    k.RebuildWalkGrid();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->SetMapSize(k.gx, k.gy);
    int32_t cx = 0, cy = 0;
    k.CellToMapPoint(30, 30, cx, cy);
    own->PlaceAt(cx, cy, 4);
    zu_MapCtrl->CenterOn(cx, cy);
    for (int32_t i = 0; i < 99; ++i) {
      Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->AddMan(10002 + i));
      m->PlaceAt(cx - 400 + 8 * i, cy - 300 + 6 * i, 4);
      m->SetShape(1);
    }
  }
  ~HqFloor() {
    zu_MapCtrl.reset();
    Dul_KBuildingNPC.reset();
    KDul_CachePic.reset();
    Dul_KDraw.reset();
    zu_ManManager.reset();
    zu_PlayerManager.reset();
    zu_SceneCtrl.reset();
    mainrole.reset();
    FreeFramePictures();
  }

  void Frame() {
    zu_NowTime += 20;
    zu_ManManager->Update();
    zu_MapCtrl->Draw();
  }
};

void BM_HeadquartersFrame1400Objects(benchmark::State &state) {
  HqFloor floor;
  for (auto _ : state)
    floor.Frame();
  state.counters["standing"] = Dul_KDraw->ListCounts[1];
  state.counters["entries"] = zu_MapCtrl->EntryCount();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadquartersFrame1400Objects)->Unit(benchmark::kMicrosecond);

} // namespace
