// The object under the mouse names itself in the scene's overlay step, also
// when the map view's passes did not list it.
#include "gui/manager/tzu_menuhandler.h"
#include "res/scene_clip.h"
#include "res/zu_graph.h"
#include "scene_fixture.h"
#include "support/scene_text.h"
#include "support/scoped_value.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"

namespace zu::test {
namespace {

// A scene of the town with the fonts, the scene picture, the map view and
// the NPCs, and the mouse.
class HoverNames : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    text = std::make_unique<SceneText>();
    zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_NPCManager = std::make_unique<Tzu_NPCManager>();
    scene().Kind = skMap16;
  }
  void TearDown() override {
    zu_NPCManager.reset();
    zu_MapCtrl.reset();
    zu_MenuHandler.reset();
    text.reset();
    SceneTest::TearDown();
  }
  std::unique_ptr<SceneText> text;
};

TEST_F(HoverNames, TheNpcUnderTheMouseShowsItsName) {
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
}

// An NPC's name answers the mouse over eight pixels a byte, however the
// name is drawn: its extent holds that rectangle too (on the picture only),
// so that a frame composed in part draws the NPC wherever the mouse may
// find it.
TEST_F(HoverNames, AnNpcsExtentHoldsWhereItsNameAnswersTheMouse) {
  // Thirty bytes: 240 pixels of name, beyond the 200 the text is drawn in.
  Tzu_NPC &n = *zu_NPCManager->Get(zu_NPCManager->AddNpc(1, 10002, std::string(30, 'a')));
  const struct {
    int32_t x;
    TRect answers;
  } cases[] = {
      {150, {110, 98, 350, 113}}, {700, {660, 98, 800, 113}}, // cut where the picture ends
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.x);
    n.X = c.x;
    n.Y = 180;
    TRect extent{};
    {
      const ScopedValue<TRect *> writes(ScenePictureWrites, &extent);
      n.DrawName(0, 0);
    }
    EXPECT_EQ(IntersectRect(extent, c.answers), c.answers);
    EXPECT_LE(extent.Right, 800);
    // And the mouse at its far end finds it.
    zu_MenuHandler->MouseX = c.answers.Right - 1;
    zu_MenuHandler->MouseY = c.answers.Top;
    zu_MenuHandler->Hover = nullptr;
    n.DrawName(0, 0);
    EXPECT_EQ(zu_MenuHandler->Hover, &n);
  }
}

} // namespace
} // namespace zu::test
