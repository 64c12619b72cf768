// One frame of a furnished house floor against a plain copy of the 800 x 600
// frame: 120 standing pieces (one 96 x 120 picture each) and a rug list,
// sorted among 20 walking characters by the map view and drawn with their
// see-through and hit tests.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/clock.h"
#include "base/pstring.h"
#include "features/homes/building_objects.h"
#include "features/homes/tkvex_cachepic.h"
#include "features/homes/tvex_kbuildingnpc.h"
#include "features/trade/tvex_kdraw.h"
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

// A box of 96 x 120 in four shades, colour 0 around it.
std::string HomeBenchPicture() {
  std::vector<uint16_t> palette = {0, 0x8A22, 0x6180, 0xB4A8};
  std::vector<uint8_t> idx(96 * 120, 0);
  for (int32_t y = 0; y < 120; ++y)
    for (int32_t x = 8; x < 88; ++x)
      idx[static_cast<size_t>(y * 96 + x)] = static_cast<uint8_t>(y < 20 ? 3 : x < 48 ? 1 : 2);
  return BuildPicture8(96, 120, 96, 120, palette, idx);
}

struct HomeFloor {
  MemoryRoleData data;

  HomeFloor() {
    AddMandatoryPalettes(data);
    data.packages["role\\boy01.mrg"] = BuildSpritePackage({{SpriteFamily::Body, 1, {1, 7}, "", 8, 48, 72, -24, 0},
                                                           {SpriteFamily::Part, 1, {1, 7}, "MA01", 8, 48, 36, -24, 0}});
    mainrole = std::make_unique<Tmainrole>(MemoryRoleSource(data));
    mainrole->SetBudgets(20 << 20, 20 << 20, 20 << 20);
    InitFramePictures();
    zu_NowTime = 100000;
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->Kind = skHouseMap;
    zu_SceneCtrl->SceneNo = 23011;
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    VEX_KDraw = std::make_unique<TVEX_KDraw>();
    TVEX_KDraw &k = *VEX_KDraw;
    std::vector<std::string> entries{EncodePkbKindEntry({})};
    std::vector<MrgEntry> pictures;
    for (int kind = 1; kind <= 77; ++kind) {
      TPkbKindEntry e;
      e.PlacementFlag = kind >= 69 && kind <= 74 ? 7 : 0;
      e.FootX = e.FootY = 1;
      e.Parts.push_back({static_cast<uint16_t>(500 + kind), 0, 0, 0});
      entries.push_back(EncodePkbKindEntry(e));
      pictures.push_back({Format("t%.5d", 500 + kind), HomeBenchPicture()});
    }
    std::string error;
    k.Pkb.LoadCatalogue(EncodePkbCatalogue(entries), error);
    k.PkbLoaded = true;
    k.CachePic = std::make_unique<TKVEX_CachePic>(k, Tzu_MrgFile::FromBytes(BuildMrgPackage(std::move(pictures))));
    k.gx = 2880;
    k.gy = 1024;
    k.WalkRect = k.PlaceRect = {10, 10, 40, 40};
    // 120 pieces of 40 kinds on a 12 x 10 block, and the walk grid.
    for (int i = 0; i < 120; ++i)
      VEX_KBuildingNPC->PlaceFurniture(static_cast<uint8_t>(1 + i % 40), static_cast<uint8_t>(14 + i % 12),
                                       static_cast<uint8_t>(14 + i / 12));
    VEX_KBuildingNPC->MarkActiveModules();
    k.RebuildWalkGrid();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->SetMapSize(k.gx, k.gy);
    int32_t cx = 0, cy = 0;
    k.CellToMapPoint(19, 19, cx, cy);
    Tzu_Man *own = zu_ManManager->GetMan(zu_ManManager->AddMan(10001));
    zu_ManManager->OwnMan = own;
    own->PlaceAt(cx, cy, 4);
    zu_MapCtrl->CenterOn(cx, cy);
    for (int32_t i = 0; i < 19; ++i) {
      Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->AddMan(10002 + i));
      m->PlaceAt(cx - 300 + 32 * i, cy - 120 + 12 * i, 4);
      m->SetShape(1);
    }
  }
  ~HomeFloor() {
    zu_MapCtrl.reset();
    VEX_KDraw.reset();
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

void BM_HouseFloorFrame120Pieces(benchmark::State &state) {
  HomeFloor floor;
  for (auto _ : state)
    floor.Frame();
  state.counters["standing"] = VEX_KDraw->ListCounts[1];
  state.counters["entries"] = zu_MapCtrl->EntryCount();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HouseFloorFrame120Pieces)->Unit(benchmark::kMicrosecond);

} // namespace
