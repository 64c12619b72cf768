// The sea headquarters' layout editor against the local gateway: a "seahq"
// account asks for the layout (as the headquarters NPC does), the gateway
// sends the stock and opens the editor on the sea zone with its stored fort
// and mine; the test chooses a fort in the edit window, places it on the
// shore with a map click and confirms, and the gateway receives the layout
// of three facilities (166/1). Frames of the editor before and after the
// placing are written beside the test's data.
#include <gtest/gtest.h>

#include <string>

#include "features/sea/tnal_seazoneedit.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "net/requests/zu_msgsender.h"
#include "platform/surface.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "world/map/zu_mapctrl.h"

using namespace zu;

namespace {

class SeaZoneEditorLive : public test::LiveWorld {
protected:
  SeaZoneEditorLive() : LiveWorld(40000) {}
  void PaintWindows() {
    LoadWindowPictures();
    TDirectDrawSurface scratch(800, 600);
    SetGuiTarget(&scratch);
    zu_MenuHandler->PaintAll();
    SetGuiTarget(nullptr);
  }
  void ClickAt(int32_t x, int32_t y) {
    zu_MenuHandler->MouseMove(0, x, y);
    Frame();
    PaintWindows();
    zu_MenuHandler->MouseDown(0, 0, x, y);
    zu_MenuHandler->MouseUp(0, 0, x, y);
    Frame();
  }
  // The scene with the windows over it, as a player sees it.
  void DumpEditor(const std::string &name) {
    DumpScene(name);
    TDirectDrawSurface frame(800, 600);
    const SurfaceView v = frame.View();
    zu_SceneCtrl->ComposeFrame(v.pixels, v.pitch);
    LoadWindowPictures();
    SetGuiTarget(&frame);
    zu_MenuHandler->PaintAll();
    SetGuiTarget(nullptr);
    ASSERT_TRUE(WriteSurfacePng(frame, dir + "/" + name));
  }
};

TEST_F(SeaZoneEditorLive, AFortIsPlacedOnTheShoreAndTheLayoutSent) {
  ASSERT_TRUE(LiveClient::EnterWorld("seahq1", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady && zu_CommandForm &&
           !zu_CommandForm->SeaZoneLayoutText.empty();
  }));
  // The window takes its pictures when it is made.
  LoadWindowPictures();
  zu_MsgSender->SendCategory166Command(2, std::string());
  ASSERT_TRUE(RunUntil([] {
    return Sea_Build && Sea_Build->Visible && NAL_SeaZoneEdit && zu_SceneCtrl->Kind == 12 && Sea_Build->Stock[0] == 2;
  }));
  TNAL_SeaZoneEdit &e = *NAL_SeaZoneEdit;
  EXPECT_EQ(e.Count(), 2);
  EXPECT_EQ(zu_MapCtrl->ViewX, 6900);
  EXPECT_EQ(zu_MapCtrl->ViewY, 3700);
  DumpEditor("sea_zone_editor.png");

  // The fort row of the window, then the shore at map (7500, 3850).
  TSea_Build &w = *Sea_Build;
  ClickAt(w.Left + 60, w.Top + 50);
  ASSERT_EQ(e.Type, 4);
  EXPECT_FALSE(w.Visible);
  ClickAt(7500 - zu_MapCtrl->ViewX, 3850 - zu_MapCtrl->ViewY);
  ASSERT_EQ(e.Count(), 3);
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Stock[0], 1);
  // The arrow keys scroll the view.
  uint16_t right = VK_RIGHT;
  zu_MenuHandler->KeyDown(right, 0);
  EXPECT_EQ(zu_MapCtrl->ViewX, 6996);
  uint16_t left = VK_LEFT;
  zu_MenuHandler->KeyDown(left, 0);
  zu_MenuHandler->MouseMove(0, 300, 200);
  Frame();
  DumpEditor("sea_zone_editor_placed.png");

  // Confirm: the layout goes out and the gateway takes the character home.
  ClickAt(w.Left + 26 + 20, w.Top + 300 + 10);
  ASSERT_TRUE(RunUntil([this] {
    return Transcript().find("sea headquarters: layout of 3 facilities") != std::string::npos &&
           zu_SceneCtrl->Kind != 12;
  }));
  EXPECT_EQ(Sea_Build, nullptr);
  EXPECT_EQ(NAL_SeaZoneEdit, nullptr);
}

} // namespace
