// One whole world frame against a plain copy of the 800 x 600 frame: the
// ground, 200 walking characters with their name plates, the people's frame
// step, the camera and the draw list's sort, and the name-plate pass.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/clock.h"
#include "frame_copy.h"
#include "res/tgroundhandle.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "scene/zu_scene.h"
#include "support/res_builders.h"
#include "support/sprite_builders.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

using namespace zu;
using namespace zu::test;

namespace {

void LoadBenchFonts() {
  if (!SmallGlyphFont.empty())
    return;
  SmallGlyphFont.assign(kSmallFontBytes, 0);
  LargeGlyphFont.assign(kLargeFontBytes, 0);
  for (std::size_t i = 0; i < SmallGlyphFont.size(); i += 3)
    SmallGlyphFont[i] = 0x5A;
  for (std::size_t i = 0; i < LargeGlyphFont.size(); i += 3)
    LargeGlyphFont[i] = 0x5A;
}

uint32_t GroundColour(int32_t x, int32_t y) { return static_cast<uint32_t>((x * 7) ^ (y * 13)) & 0xFFFFFF; }

struct World {
  MemoryRoleData data;
  std::unique_ptr<TGroundHandle> ground;

  World() {
    AddMandatoryPalettes(data);
    data.packages["role\\boy01.mrg"] = BuildSpritePackage({{SpriteFamily::Body, 1, {1, 7}, "", 8, 48, 72, -24, 0},
                                                           {SpriteFamily::Part, 1, {1, 7}, "MA01", 8, 48, 36, -24, 0}});
    data.packages["role\\NPC.mrg"] = BuildSpritePackage({{SpriteFamily::Figure, 65005, {4}, "", 1, 40, 20, -20, 0}});
    mainrole = std::make_unique<Tmainrole>(MemoryRoleSource(data));
    mainrole->SetBudgets(20 << 20, 20 << 20, 20 << 20);
    LoadBenchFonts();
    CreateGlyphCacheSurfaces(2);
    TextRenderer = std::make_unique<Tzu_Chinese>();
    InitFramePictures();
    std::vector<std::unique_ptr<Tzu_MrgFile>> p(TGroundHandle::kPackageCount);
    p[0] = Tzu_MrgFile::FromBytes(BuildMrgPackage({{"ground", BuildJpeg(2560, 1920, false, GroundColour, 85)}}));
    ground = std::make_unique<TGroundHandle>(std::move(p));
    ground->OpenGround("ground");

    zu_NowTime = 100000;
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->Kind = 1; // a 20-pixel scene: full-size figures
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->SetMapSize(2560, 1920);
    Tzu_Man *own = zu_ManManager->GetMan(zu_ManManager->AddMan(1));
    zu_ManManager->OwnMan = own;
    own->PlaceAt(1280, 960, 4);
    zu_MapCtrl->CenterOn(1280, 960);
    // 199 others in view, each walking a short way and back.
    for (int32_t i = 0; i < 199; ++i) {
      Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->AddMan(100 + i));
      const int32_t x = 900 + (i % 20) * 38, y = 700 + (i / 20) * 50;
      m->PlaceAt(x, y, 4);
      m->SetName("\xD0\xD0\xD5\xDF" + std::to_string(i));
      m->SetShape(1);
      m->WalkTo(x + 30, y + 40);
    }
  }
  ~World() {
    zu_MapCtrl.reset();
    zu_ManManager.reset();
    zu_PlayerManager.reset();
    zu_SceneCtrl.reset();
    TextRenderer.reset();
    mainrole.reset();
    FreeFramePictures();
  }

  void Frame() {
    zu_NowTime += 20;
    zu_ManManager->Update();
    const Tzu_Man &own = *zu_ManManager->OwnMan;
    zu_MapCtrl->FollowPoint(own.GetX(), own.GetY());
    ground->Draw(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY, *ScenePicture);
    zu_MapCtrl->Draw();
    zu_MapCtrl->DrawOverlays();
    zu_MapCtrl->DrawCharacterLateOverlays();
  }
};

void BM_WorldFrame200Characters(benchmark::State &state) {
  World world;
  for (auto _ : state)
    world.Frame();
  state.counters["entries"] = zu_MapCtrl->EntryCount();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldFrame200Characters)->Unit(benchmark::kMicrosecond);

} // namespace
