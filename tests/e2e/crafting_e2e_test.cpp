// Crafting in the whole client on the sample data and the test's clock: a
// "crafter" account uses the tailoring kit of its bag, picks the cap kind in
// the category chooser and a recipe in the crafting window, makes one cap,
// then lets the automatic repetition craft again after each crafting
// animation until the materials run out, while the gateway answers each
// request; a timed effect expires with its request; and the element totals
// are drawn on the attribute panel. Frames are written beside the data
// (crafting_*.png).
#include <gtest/gtest.h>

#include <string>

#include "base/clock.h"
#include "features/growth/tzu_infoform.h"
#include "features/services/tdul_comchooseform1.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tdul_compos.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/gui_canvas.h"
#include "gui/kits/tdul_listbox.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_itemform.h"
#include "net/requests/zu_msgsender.h"
#include "support/live_world.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class CraftingWorld : public test::LiveWorld {
protected:
  CraftingWorld() : LiveWorld(90000, true) {}

  // Right-clicks the kit in the bag (on whichever tab holds it).
  void UseKit() {
    zu_ItemForm->Open();
    Frame();
    Tzu_ItemImage *kit = nullptr;
    for (int32_t tab = 1; tab <= 4 && !kit; ++tab) {
      zu_ItemForm->ID = tab;
      zu_ItemForm->TabClicked();
      Frame();
      for (Tzu_ItemImage *cell : zu_ItemForm->BagCells)
        if (cell && cell->GetEntry().itemId == 45006)
          kit = cell;
    }
    ASSERT_NE(kit, nullptr);
    kit->RightDown(0, 0, 0);
  }
  // From the kit to the crafting window of caps with the first recipe
  // selected, as the player clicks them.
  void OpenCapRecipe(bool dump) {
    UseKit();
    ASSERT_TRUE(RunUntil([] { return ComChooseForm1Ref && ComChooseForm1Ref->Visible; }));
    TDul_ComChooseForm1 &chooser = *ComChooseForm1Ref;
    chooser.DropClick();
    Frame();
    if (dump)
      DumpWindows("crafting_chooser.png");
    // The drop-down list's first row, the cap.
    chooser.CategoryList->LeftDown(0, chooser.Left + 41 + 24, chooser.Top + 72 + 15 + 4);
    EXPECT_EQ(chooser.ChosenCategory, 25);
    EXPECT_EQ(chooser.ListOpen, 0);
    chooser.OkClick();
    ASSERT_TRUE(RunUntil([] { return ComChooseForm2Ref && ComChooseForm2Ref->Visible && !ComChooseForm1Ref; }));
    TDul_ComChooseForm2 &w = *ComChooseForm2Ref;
    EXPECT_EQ(w.CategoryCode, 25);
    ASSERT_EQ(w.RowCount(), 3);
    EXPECT_EQ(w.RecipeIds[0], 25001);
    w.RecipeList->LeftDown(0, w.Left + w.RecipeList->Left + 10 + 4, w.Top + w.RecipeList->Top + 10 + 4);
    // The list describes the row it draws selected.
    DumpWindows(dump ? "crafting_window.png" : "crafting_window_again.png");
    ASSERT_EQ(w.SelectedRecipeId, 25001u);
  }
  int32_t CraftsNoted() const {
    const std::string t = Transcript();
    int32_t n = 0;
    for (std::size_t at = t.find("crafting: craft record"); at != std::string::npos;
         at = t.find("crafting: craft record", at + 1))
      ++n;
    return n;
  }
};

TEST_F(CraftingWorld, AKitMakesACapAndTheRepetitionCraftsUntilTheMaterialsEnd) {
  ASSERT_TRUE(EnterWorld("crafter1", [] { return zu_Role && zu_ItemForm && zu_OKCancelForm && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(44156) == 6 && zu_Role->LifeSkills[3].Level == 20; }))
      << zu_Role->CountItem(44156) << " cloths, tailoring " << int{zu_Role->LifeSkills[3].Level};
  LoadWindowPictures();
  OpenCapRecipe(true);
  ASSERT_FALSE(HasFatalFailure());
  // The kit announced itself.
  EXPECT_NE(Transcript().find("REQ 95 ce af 32 00 3c"), std::string::npos) << Transcript();
  TDul_ComChooseForm2 &w = *ComChooseForm2Ref;
  ASSERT_GE(w.DetailList->Items.size(), 3u);
  EXPECT_EQ(w.DetailList->Items[1], "需要原料: 丝线x1");

  // One cap: the request carries the recipe's record number and the window
  // closes.
  const uint16_t record = EnsureComPosTable().RecordNumberOf(25001);
  w.MakeClick();
  EXPECT_EQ(ComChooseForm2Ref, nullptr);
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(25001) == 1 && zu_Role->CountItem(44156) == 4; }));
  EXPECT_NE(Transcript().find("crafting: craft record " + std::to_string(record)), std::string::npos);
  EXPECT_EQ(CraftsNoted(), 1);

  // The repetition: two portions are left; a craft follows the end of each
  // crafting animation until the materials run out.
  OpenCapRecipe(false);
  ASSERT_FALSE(HasFatalFailure());
  ComChooseForm2Ref->AutoRepeatClick();
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "目前身上有2份原料可以合成「布帽」，你是否要系统自动帮你逐一合成？");
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(ComChooseForm2Ref->AutoRunning, 1);
  EXPECT_EQ(CraftsNoted(), 1); // the request leaves with the next frame
  ASSERT_TRUE(RunUntil([this] { return CraftsNoted() == 2; }));
  ASSERT_TRUE(RunUntil([this] { return CraftsNoted() == 3; }));
  ASSERT_TRUE(RunUntil([] { return ComChooseForm2Ref && ComChooseForm2Ref->AutoRunning == 0; }));
  EXPECT_EQ(zu_NoteForm->systemLines.back().text, "原料不够");
  EXPECT_EQ(zu_Role->CountItem(25001), 3);
  EXPECT_EQ(zu_Role->CountItem(44156), 0);
  // A second of frames in which no further craft may leave: the span is
  // what is checked, not a wait for something to come.
  for (int i = 0; i < 50; ++i)
    Frame();
  EXPECT_EQ(CraftsNoted(), 3);
  // The window stays open for the player to close.
  ASSERT_NE(ComChooseForm2Ref, nullptr);
  ComChooseForm2Ref->CloseClick();
  Frame();
  EXPECT_EQ(ComChooseForm2Ref, nullptr);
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
  // The pictures come with the display device, after the window was made.
  LoadWindowPictures();
  zu_InfoForm->Picture = GuiCanvas().PictureIndex("inf007");
  zu_MenuHandler->SetFormVisible(zu_InfoForm.get(), true);
  zu_InfoForm->Refresh();
  Frame();
  DumpWindows("crafting_totals.png");
}

} // namespace
