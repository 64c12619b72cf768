// The object under the mouse names itself in the scene's overlay step, also
// when the map view's passes did not list it.
#include "gui/manager/tzu_menuhandler.h"
#include "res/zu_graph.h"
#include "scene_fixture.h"
#include "text/font_fixture.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"

namespace zu::test {
namespace {

using HoverNames = SceneTest;

TEST_F(HoverNames, TheNpcUnderTheMouseShowsItsName) {
  testing::FontFolder fonts;
  fonts.writeSet(false);
  LoadFontFilesFrom(fonts.root());
  CreateGlyphCacheSurfaces(0);
  TextRenderer = std::make_unique<Tzu_Chinese>();
  ScenePicture = std::make_unique<Tzu_PlainPic>();
  ScenePicture->SetSize(800, 600);
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
  zu_NPCManager = std::make_unique<Tzu_NPCManager>();
  scene().Kind = skMap16;
  Tzu_NPC &n = *zu_NPCManager->Get(zu_NPCManager->AddNpc(1, 10002, "村长"));
  n.X = 150;
  n.Y = 180;
  // The name line (a = 110, b - 82 = 98) in yellow: the name colour value
  // is 0.
  const auto yellowInName = [] {
    int32_t count = 0;
    for (int32_t y = 98; y < 113; ++y)
      for (int32_t x = 110; x < 190; ++x)
        count += ScenePicture->At(x, y) == 0xFFE0;
    return count;
  };
  ScenePicture->Fill(0);
  scene().DrawOverlays();
  EXPECT_EQ(yellowInName(), 0) << "not hovered, not listed: no name";
  zu_MenuHandler->Hover = &n;
  scene().DrawOverlays();
  EXPECT_GT(yellowInName(), 0);
  zu_MenuHandler->Hover = nullptr;
  zu_NPCManager.reset();
  zu_MapCtrl.reset();
  zu_MenuHandler.reset();
  ScenePicture.reset();
  TextRenderer.reset();
  FreeGlyphCacheSurfaces();
  FreeFontFiles();
}

} // namespace
} // namespace zu::test
