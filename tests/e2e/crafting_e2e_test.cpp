// Crafting in the whole client on the sample data and the test's clock: a
// tailoring tool opens the category chooser and OK opens the crafting window
// on the sample recipe file; a timed effect expires with its request; and
// the element totals are drawn on the attribute panel. Frames are written
// beside the data (crafting_*.png).
#include <gtest/gtest.h>

#include <string>

#include "base/clock.h"
#include "features/growth/tzu_infoform.h"
#include "features/services/tdul_comchooseform1.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tdul_compos.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/tdul_listbox.h"
#include "gui/tzu_menuhandler.h"
#include "hud/tzu_dialogs.h"
#include "items/inventory/tzu_itemform.h"
#include "net/zu_msgsender.h"
#include "support/live_world.h"
#include "world/zu_role.h"

using namespace zu;

namespace {

class CraftingWorld : public test::LiveWorld {
protected:
  CraftingWorld() : LiveWorld(90000, true) {}
};

TEST_F(CraftingWorld, TheChooserOpensTheCraftingWindow) {
  ASSERT_TRUE(EnterWorld("hero", [] { return zu_Role && mox_HighLevelSkill && zu_MsgSender && zu_OKCancelForm; }));
  zu_Role->WorkItemId = 45230;
  zu_Role->Shen = zu_Role->ShenMax = 300;
  OpenCraftCategoryChooser(45230);
  Frame();
  ASSERT_NE(ComChooseForm1Ref, nullptr);
  ComChooseForm1Ref->ListOpen = 1;
  DumpWindows("crafting_chooser.png");
  ComChooseForm1Ref->OkClick();
  Frame();
  ASSERT_NE(ComChooseForm2Ref, nullptr);
  TDul_ComChooseForm2 &w = *ComChooseForm2Ref;
  EXPECT_EQ(w.CategoryCode, 25);

  DumpWindows("crafting_window.png");
}

TEST_F(CraftingWorld, ATimedEffectExpiresAndThePanelShowsTheTotals) {
  ASSERT_TRUE(EnterWorld("hero", [] { return zu_Role && mox_HighLevelSkill && zu_MsgSender; }));
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  h.timedEffects[5] = {28001, 1, 1, zu_NowTime};
  zu_NowTime += 180000;
  h.Tick();
  EXPECT_EQ(h.timedEffects[5].start, 0u);
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("REQ 158 50 06 02") != std::string::npos; })) << Transcript();

  h.bonusSteps = {1, 2, 3, 1};
  h.RecalcEquipAttackDefence(0);
  h.RecalcEquipExtraBonuses(0);
  EXPECT_EQ(h.elementTotals[3], 100);
  EXPECT_EQ(h.iceDefence, 50);
  ASSERT_NE(zu_InfoForm, nullptr);
  zu_MenuHandler->SetFormVisible(zu_InfoForm.get(), true);
  Frame();
  DumpWindows("crafting_totals.png");
}

} // namespace
