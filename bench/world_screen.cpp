// The whole world screen as a player sees it, one frame: the ground, a
// crowd of walking characters (0, 50, 79, 200 or 500 besides the own one)
// composed from the sample people with their worn parts, and 20 NPCs, with
// their name plates, the light pass onto
// the back surface, then the chat window with 100 lines, the control bar and
// the open inventory over it; as in the client, the scene leaves out what
// the inventory's opaque background hides whole. Measured against the plain
// copy of the 800 x 600 frame in the same program (BM_FrameCopy), as
// scripts/bench reports it. The pictures, sprites, icons and fonts are
// small synthetic ones written to a temporary data folder; the people are
// the sample's (bench/sample_people.h). Before it is timed the frame is
// checked to hold their bodies, and to be the same whether the scene under
// the windows is drawn or left out. With LANYU_BENCH_DUMP naming a file,
// the measured frame is written there as a PNG for a look.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "frame_copy.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud_windows.h"
#include "items/inventory/tzu_itemform.h"
#include "paint_bench.h"
#include "platform/png_dump.h"
#include "res/pixels.h"
#include "res/tgroundhandle.h"
#include "res/tmainrole.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "sample_people.h"
#include "scene/zu_scene.h"
#include "support/res_builders.h"
#include "support/sprite_builders.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

using bench_paint::Picture;

// A townsman of the sample's NPC figures.
constexpr uint16_t kNpcFigure = 10041;

uint32_t GroundColour(int32_t x, int32_t y) { return static_cast<uint32_t>((x * 7) ^ (y * 13)) & 0xFFFFFF; }

class WorldScreenBench : public bench_paint::PaintBench {
public:
  explicit WorldScreenBench(int32_t others) : PaintBench("worldscreen"), others_(others) {
    WriteItemIcons();
    std::vector<test::MrgEntry> pictures = {// the chat window and the control bar
                                            {"add015", Picture(280, 368)},
                                            {"scr004", Picture(10, 296)},
                                            {"scr005", Picture(10, 10)},
                                            {"scr007", Picture(36, 12)},
                                            {"scr008", Picture(36, 12)},
                                            {"scr009", Picture(36, 12)},
                                            {"yu001", Picture(478, 22)},
                                            {"yu002", Picture(386, 31)},
                                            {"yu003", Picture(386, 86)},
                                            {"yu008", Picture(252, 66)},
                                            {"yu009", Picture(160, 108)},
                                            {"yu010", Picture(160, 66)},
                                            {"yu022", Picture(142, 19)},
                                            {"yu016", Picture(136, 15)},
                                            {"yu017", Picture(136, 15)},
                                            {"yu014", Picture(136, 15)},
                                            {"yu015", Picture(136, 15)},
                                            {"btn003", Picture(72, 36)},
                                            {"btn021", Picture(72, 36)},
                                            {"btn022", Picture(72, 36)},
                                            {"btn017", Picture(72, 36)},
                                            {"btn028", Picture(72, 36)},
                                            {"btn114", Picture(72, 36)},
                                            {"btn117", Picture(72, 36)},
                                            {"btn168", Picture(72, 36)},
                                            // the inventory window
                                            {"frm004", Picture(523, 458)},
                                            {"add014", Picture(316, 288)},
                                            {"tab001", Picture(112, 20)},
                                            {"tab002", Picture(112, 20)},
                                            {"tab003", Picture(112, 20)},
                                            {"tab004", Picture(112, 20)},
                                            {"scr003", Picture(24, 20)},
                                            {"cls002", Picture(32, 16)}};
    for (int i = 41; i <= 47; ++i)
      pictures.push_back({"yu0" + std::to_string(i), Picture(18, 18)});
    OpenMenuPictures(std::move(pictures));
    StartDrawing();
    zu_DXSurItemDB = std::make_unique<Tzu_DXSurItemDB>(true);
    zu_DXSurItemDB->Target = &Back();
    zu_DXSurItemDB->OpenPackages(DataRoot + "pic\\items.mrg");
    BuildWorld();
    BuildHud();
    BuildInventory();
    zu_MenuHandler->SetMousePos(700, 120);
  }

  ~WorldScreenBench() {
    FreeItemWindows();
    zu_MenuHandler->UnregisterForm(zu_ControlForm.get());
    zu_ControlForm.reset();
    zu_MenuHandler->UnregisterForm(zu_NoteForm);
    delete zu_NoteForm;
    zu_NoteForm = nullptr;
    zu_CommandForm.reset();
    zu_GameSet.reset();
    zu_MapCtrl.reset();
    zu_NPCManager.reset();
    zu_ManManager.reset();
    zu_PlayerManager.reset();
    zu_SceneCtrl.reset();
    zu_Role.reset();
    mainrole.reset();
    ground_.reset();
    FreeFramePictures();
    zu_MenuHandler.reset();
    zu_DXSurItemDB.reset();
    zu_ItemTable.reset();
  }

  void Frame() {
    zu_NowTime += 20;
    // The world: people step, the view follows the own character.
    zu_ManManager->Update();
    zu_NPCManager->UpdateAll();
    const Tzu_Man &own = *zu_ManManager->OwnMan;
    zu_MapCtrl->FollowPoint(own.GetX(), own.GetY());
    Draw();
  }

  // The frame drawn as it stands, without a step of the world.
  void Draw() {
    // The windows' queues and hover step before the frame is composed, as
    // the client's frame runs them.
    zu_MenuHandler->ProcessQueues();
    zu_MenuHandler->HoverStep();
    // The scene as the scene controller composes it: under a flat neutral
    // light held from the last pass straight onto the back surface, else
    // into the scene picture and through the light pass (the light filled
    // only when it changed; no glow here), leaving out what the windows
    // painted over it hide whole. The overlays go on unlit.
    const SurfaceView back = Back().View();
    ComposeScene(back);
    // The windows over it.
    zu_MenuHandler->PaintAll();
  }

private:
  void ComposeScene(const SurfaceView &back) {
    std::optional<TWindowCoverScope> cover;
    if (windowsCover)
      cover.emplace(back.pixels);
    if (lightHeld_) {
      ScenePictureOnto onto(back.pixels, back.pitch);
      const uint32_t stamps = LightMapStamps;
      DrawScene();
      lightHeld_ = LightMapStamps == stamps || LightInPlace565(back.pixels, LightMap->Pixels, 0, 600, back.pitch);
      DrawSceneOverlays();
    } else {
      FillRows800(LightMap->Pixels, 64, 600);
      DrawScene();
      lightHeld_ = ApplyLightMap565(ScenePicture->Pixels, back.pixels, LightMap->Pixels, 0, 600, back.pitch);
      ScenePictureOnto onto(back.pixels, back.pitch);
      DrawSceneOverlays();
    }
  }
  // The ground and the depth-sorted people.
  void DrawScene() {
    ground_->Draw(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY, *ScenePicture);
    zu_MapCtrl->Draw();
  }
  // The name plates and what else goes over the people.
  void DrawSceneOverlays() {
    zu_MapCtrl->DrawOverlays();
    zu_MapCtrl->DrawCharacterLateOverlays();
  }

  // Forty swords with their bag icons and tooltip previews.
  void WriteItemIcons() {
    std::vector<test::MrgEntry> icons;
    zu_ItemTable = std::make_unique<ItemTable>();
    for (uint16_t k = 0; k < 40; ++k) {
      const uint16_t id = static_cast<uint16_t>(10001 + k);
      char name[16];
      std::snprintf(name, sizeof name, "bm%05u", static_cast<unsigned>(id));
      icons.push_back({name, Picture(36, 36)});
      ItemRecordFields f;
      f.name = "玄铁重剑";
      f.id = id;
      f.kind = 1;
      f.category = 6;
      f.maxDurability = 100;
      f.weight = 12;
      f.icon = id;
      zu_ItemTable->records[k + 1u] = MakeItemRecord(f);
      zu_ItemTable->idIndex[id] = static_cast<uint16_t>(k + 1);
    }
    zu_ItemTable->count = 40;
    test::WriteMrgPackage(DataRoot + "pic/items.mrg", icons);
  }

  void BuildWorld() {
    mainrole = bench_people::SamplePeopleBank();
    InitFramePictures();
    std::vector<std::unique_ptr<Tzu_MrgFile>> p(TGroundHandle::kPackageCount);
    p[0] = Tzu_MrgFile::FromBytes(
        test::BuildMrgPackage({{"ground", test::BuildJpeg(2560, 1920, false, GroundColour, 85)}}));
    ground_ = std::make_unique<TGroundHandle>(std::move(p));
    ground_->OpenGround("ground");

    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->Kind = 1; // a 20-pixel scene: full-size figures
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_NPCManager = std::make_unique<Tzu_NPCManager>();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->SetMapSize(2560, 1920);
    Tzu_Man *own = zu_ManManager->GetMan(zu_ManManager->AddMan(10001));
    zu_ManManager->OwnMan = own;
    own->PlaceAt(1280, 960, 4);
    own->SetName("\xC9\xD9\xCF\xC0");
    // The own character stands under the inventory window.
    bench_people::DressSampleCharacter(*own, 0);
    zu_MapCtrl->CenterOn(1280, 960);
    // The other characters in view, each walking a short way and back, and
    // 20 NPCs standing between them.
    bench_people::AddWalkingCrowd(others_, 1280, 960, people_);
    for (int32_t i = 0; i < 20; ++i) {
      Tzu_NPC *n = zu_NPCManager->Get(zu_NPCManager->AddNpc(static_cast<uint16_t>(i), -1, "\xB5\xEA\xD0\xA1\xB6\xFE"));
      n->Look = kNpcFigure;
      n->X = n->HomeX = 920 + (i % 10) * 76;
      n->Y = n->HomeY = 760 + (i / 10) * 220;
      n->Shown = 1;
    }
  }

  // The chat window with 100 lines of mixed kinds and a notice on its
  // system line, and the control bar with its command page.
  void BuildHud() { bench_paint::OpenChatAndControlBar(); }

  // The own bags: a full first bag, eight worn pieces; the inventory open.
  void BuildInventory() {
    zu_Role = std::make_unique<Tzu_Role>();
    for (int32_t i = 0; i < kBagEntries; ++i)
      zu_Role->Bags[1][i] = {static_cast<uint16_t>(10001 + i % 40), 0, static_cast<uint8_t>(60 + i % 40), 1, 0, 0};
    zu_Role->UsedCount[1] = kBagEntries;
    zu_Role->ItemCount[1] = kBagEntries;
    for (int32_t slot : {1, 2, 3, 4, 6, 7, 8, 9})
      zu_Role->Worn[slot] = {static_cast<uint16_t>(10001 + slot), 0, 80, 0};
    CreateItemWindows();
    zu_ItemForm->Open();
  }

public:
  std::vector<Tzu_Man *> people_;
  // Whether the scene leaves out what the windows hide whole, as the
  // client does; off only to check that this changes no pixel.
  bool windowsCover = true;

private:
  int32_t others_ = 0;
  std::unique_ptr<TGroundHandle> ground_;
  bool lightHeld_ = false;
};

// The argument: how many characters walk besides the own one.
void BM_WorldScreenWithHudAndInventory(benchmark::State &state) {
  WorldScreenBench bench(static_cast<int32_t>(state.range(0)));
  if (!mainrole) {
    state.SkipWithError("the sample people are not painted (build mkdata)");
    return;
  }
  bench.Frame(); // pictures, sprites, icons and glyphs enter their caches
  const auto pixels = [&bench] {
    const SurfaceView v = bench.Back().View();
    std::vector<uint16_t> all;
    for (int32_t y = 0; y < v.height; ++y)
      all.insert(all.end(), v.row(y), v.row(y) + v.width);
    return all;
  };
  // Under the windows, composed bodies change 130 to 330 pixels each (500
  // to 50 others), the shadows of bodies not composed 30 to 50.
  if (!bench_people::BodiesDrawn(
          state, bench.people_, 90, [&bench] { bench.Draw(); }, pixels))
    return;
  // The frame is the same whether the scene under the windows is drawn or
  // left out: each drawn over a frame filled with a colour of its own, so
  // that nothing left out can show the last frame's pixels.
  const auto drawnOver = [&](bool cover, uint16_t fill) {
    bench.windowsCover = cover;
    bench.Draw();
    const SurfaceView v = bench.Back().View();
    for (int32_t y = 0; y < v.height; ++y)
      std::fill(v.row(y), v.row(y) + v.width, fill);
    bench.Draw();
    return pixels();
  };
  const std::vector<uint16_t> whole = drawnOver(false, 0xF81F);
  if (drawnOver(true, 0x07E0) != whole) {
    state.SkipWithError("leaving out the scene under the windows changed the frame");
    return;
  }
  for (auto _ : state) {
    bench.Frame();
    benchmark::DoNotOptimize(bench.Back().View().pixels);
    benchmark::ClobberMemory();
  }
  state.counters["entries"] = zu_MapCtrl->EntryCount();
  if (const char *dump = std::getenv("LANYU_BENCH_DUMP"))
    WriteSurfacePng(bench.Back(), dump);
}
BENCHMARK(BM_WorldScreenWithHudAndInventory)
    ->Arg(0)
    ->Arg(50)
    ->Arg(79)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond);

} // namespace
