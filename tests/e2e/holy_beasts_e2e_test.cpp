// The keeper of the headquarters' beasts in the whole client against the
// local gateway: his master and a warning letter, the safe box and a storage
// box, the headquarters' holy beasts and his guardian gods arrive; the god
// window follows the god and allocates points, and the gateway answers as
// the server would. The god window is dumped for a look
// (build/test-tmp/.../god.png and points.png).
#include <gtest/gtest.h>

#include "features/growth/tvex_god_angel.h"
#include "features/growth/tvex_zonecompound.h"
#include "features/services/trav_form.h"
#include "features/services/tvex_weappoweradd.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "platform/surface.h"
#include "shell/stage/zu_stage.h"
#include "shell/stage/zu_stage_holybeasts.h"
#include "shell/stage/zu_stage_keeping.h"
#include "support/live_world.h"
#include "world/people/zu_man_gods.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class HolyBeastsLive : public test::LiveWorld {
protected:
  static bool LineShown(const std::string &text) {
    if (!zu_NoteForm)
      return false;
    for (const auto &l : zu_NoteForm->systemLines)
      if (l.text == text)
        return true;
    return false;
  }
  void ClickAt(int32_t x, int32_t y) { ClickWindowsAt(x, y); }
};

TEST_F(HolyBeastsLive, TheKeeperFollowsHisGodAndGivesItPoints) {
  ASSERT_TRUE(EnterWorld("beastkeep", [] { return zu_Role && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl && zu_StageCtrl->GuardianGods[0].Kind == 2; }));
  // The apprentice's master and his letter.
  EXPECT_EQ(zu_Role->MasterName, "铁掌师父");
  EXPECT_TRUE(LineShown("你的师父寄警告函给你  目前你已经收到2封警告函了"));
  // The safe box and the storage box.
  EXPECT_EQ(StageStorage.SafeBox[0].ItemId, 37185);
  EXPECT_EQ(StageStorage.SafeBox[1].Count, 2);
  EXPECT_EQ(StageStorage.Box[0].ItemId, 44091);
  EXPECT_EQ(StageStorage.Box[0].Count, 5);
  // The beasts of headquarters 2 and 7.
  EXPECT_EQ(StageHolyBeasts[1].Branch, 3);
  EXPECT_EQ(StageHolyBeasts[1].Level, 4);
  EXPECT_EQ(StageHolyBeasts[6].Branch, 0);
  if (Rav_Form && Rav_Form->Visible)
    Rav_Form->CloseWindow();

  // The water god's window, as using its image opens it (made after the
  // window pictures are loaded, so that it finds its own).
  LoadWindowPictures();
  zu_StageCtrl->SelectedGod = 1;
  OpenGuardianGodWindow();
  ASSERT_TRUE(RunUntil([] { return Vex_God_Angel && Vex_God_Angel->Visible; }));
  DumpWindows("god.png");
  Vex_God_Angel->FollowButton->OnClick();
  const int32_t own = zu_Role->RoleId;
  ASSERT_TRUE(RunUntil([own] { return GuardianLinksOf(own).FollowerGodKind == 2; }));
  EXPECT_EQ(Vex_God_Angel, nullptr);

  // Two points on the first row; the gateway moves them from the free ones.
  OpenGuardianGodWindow();
  Vex_God_Angel->PointsButton->OnClick();
  ASSERT_TRUE(RunUntil([] { return Vex_God_Angel_Point && Vex_God_Angel_Point->Visible; }));
  Vex_God_Angel_Point->PlusButtons[0]->OnClick();
  Vex_God_Angel_Point->PlusButtons[0]->OnClick();
  DumpWindows("points.png");
  Vex_God_Angel_Point->ConfirmButton->OnClick();
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_EQ(zu_OKCancelForm->Question, "确定点数分配？");
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->GuardianGods[0].EffectPoints[0] == 7; }));
  EXPECT_EQ(zu_StageCtrl->GuardianGods[0].FreePoints, 1);
  EXPECT_EQ(Vex_God_Angel_Point, nullptr);
  const std::string transcript = Transcript();
  EXPECT_NE(transcript.find("guardian god follows: slot 1"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("guardian god points: slot 1 spent 2"), std::string::npos) << transcript;
}

// A guardian beast of the headquarters clicked on the map opens the
// workshop menu; its fifth row opens the weapon attribute upgrade with the
// keeper's attribute crystal in the bag view (his ancient sword belongs to
// another map). The frames: build/test-tmp/.../workshop.png and
// upgrade.png.
TEST_F(HolyBeastsLive, TheBeastsWorkshopOpensTheWeaponUpgrade) {
  ASSERT_TRUE(EnterWorld("beastkeep", [] { return zu_Role && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return zu_Role->UsedCount[4] > 0 && zu_Role->UsedCount[1] > 0; }));
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->GuardianGods[0].Kind == 2; }));
  if (Rav_Form && Rav_Form->Visible)
    Rav_Form->CloseWindow();
  LoadWindowPictures();
  // The map's drawing makes the beast under the mouse the hovered object;
  // the click goes through the window manager.
  TDul_NPCModule *beast = GetKBuildingNPC().ModuleOfKind(95);
  ASSERT_NE(beast, nullptr);
  zu_MenuHandler->MouseMove(0, 120, 300);
  Frame();
  zu_MenuHandler->Hover = beast;
  zu_MenuHandler->HoverStale = false;
  zu_MenuHandler->MouseDown(0, 0, 120, 300);
  zu_MenuHandler->MouseUp(0, 0, 120, 300);
  ASSERT_NE(vex_ZoneCompound_Pop, nullptr);
  EXPECT_EQ(vex_ZoneCompound_Pop->ObjectKind, 95);
  Frame();
  DumpWindows("workshop.png");
  const Tvex_ZoneCompound_Pop &menu = *vex_ZoneCompound_Pop;
  ClickAt(menu.Left + 30, menu.Top + 45 + 25 * 4 + 8);
  ASSERT_EQ(vex_ZoneCompound_Pop, nullptr);
  ASSERT_NE(vex_WeapPowerAdd, nullptr);
  Tvex_WeapPowerAdd &w = *vex_WeapPowerAdd;
  // Off its element map the sword is not offered; the crystal is.
  EXPECT_EQ(w.BagGrid->Cell(0, 0)->itemId, 0);
  EXPECT_EQ(w.BagGrid->Cell(3, 0)->itemId, 44080);
  ASSERT_EQ(w.BagGrid->Tabs.size(), 4u);
  const TRect tab = w.BagGrid->Tabs[3]->ScreenRect();
  ClickAt((tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2);
  EXPECT_EQ(w.BagGrid->CurrentPage(), 3);
  DumpWindows("upgrade.png");
  // Confirming with empty slots only closes the window.
  w.Confirm();
  EXPECT_EQ(vex_WeapPowerAdd, nullptr);
}

} // namespace
