// The little ghost and the small notices end to end, on the test's clock: a
// "ghost" account gets its ghost's values and name, a guest chat line, a
// heart's effect and a token's time left after the world entry; the ghost's
// window opens from its item, is fed, renamed, and a disguise list picks a
// figure. Frames are written beside the test's data for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "features/growth/tmox_cutbbinfoform.h"
#include "features/growth/tw_devilform.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_itemgrid.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "platform/png_dump.h"
#include "res/tmainrole.h"
#include "res/tzu_dxsuritemdb.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class LittleGhost : public test::LiveWorld {
protected:
  // The windows as the frame draws them: the item icons and the ghost's
  // figure go onto the same picture (the in-process client has no display
  // of its own).
  void DumpGhostWindows(const std::string &name) {
    LoadWindowPictures();
    if (!mainrole) {
      mainrole = MakeSpriteBank();
      ownsSprites_ = true;
    }
    DumpWindows(name);
  }
  void TearDown() override {
    LiveWorld::TearDown();
    if (ownsSprites_)
      mainrole.reset();
  }
  bool ownsSprites_ = false;
};

TEST_F(LittleGhost, ReportsTheWindowFeedingAndADisguise) {
  // The window pictures are loaded before the windows name theirs.
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("ghost", [] { return W_DevilForm && !W_DevilForm->Unnamed; })) << Transcript();
  ASSERT_TRUE(RunUntil([] { return ChatShows("<客>系统: 欢迎来到小镇"); })) << Transcript();
  ASSERT_TRUE(RunUntil([] { return SystemSaid("根骨令牌效果剩余约2小时5分"); })) << Transcript();
  EXPECT_TRUE(SystemSaid("海洋之心药效开始"));
  TW_DevilForm &w = *W_DevilForm;
  EXPECT_FALSE(w.Visible);
  EXPECT_EQ(w.Stage, 1);

  // The item shows the named ghost's window with its food, which the
  // gateway put into the bag with the bowl and a disguise card.
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(45030) == 1 && zu_Role->CountItem(46011) == 1; }))
      << Transcript();
  ASSERT_TRUE(UseLittleGhostItem());
  ASSERT_TRUE(w.Visible);
  ASSERT_EQ(w.FoodGrid->Count(), 1);
  DumpGhostWindows("ghost.png");
  // The food list's scroll buttons, unpressed, show one face each: not the
  // pressed face of their picture beside it.
  EXPECT_EQ(LitButtonPixels("ghost.png", w.Left + 251, w.Top + 105, 28, 20), 0);
  EXPECT_EQ(LitButtonPixels("ghost.png", w.Left + 251, w.Top + 253, 28, 20), 0);
  w.FeedItem(0);
  ASSERT_TRUE(Logged("ghost fed 46011")) << Transcript();
  ASSERT_TRUE(RunUntil([&] { return w.Hunger == 24; })) << Transcript();
  w.OnNameEntered(true, "小黑");
  ASSERT_TRUE(Logged("ghost named 小黑")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return SystemSaid("设定小鬼名字成功"); })) << Transcript();
  DumpGhostWindows("ghost_fed.png");
  zu_MenuHandler->SetModal(false, &w);
  zu_MenuHandler->SetFormVisible(&w, false);

  // A disguise of the second kind: its third figure.
  EXPECT_EQ(zu_Role->CountItem(58013), 1);
  OpenDisguiseList(2, 0);
  ASSERT_NE(mox_CutBBInfoForm, nullptr);
  // Every figure the list offers has its look in the data, or the preview
  // beside the list stays empty when the player picks it.
  for (const uint16_t look : Tmox_CutBBInfoForm::EntryLooks(2))
    EXPECT_TRUE(mainrole->HoldsFigure(look)) << look;
  mox_CutBBInfoForm->Selected = 3;
  DumpGhostWindows("disguise.png");
  mox_CutBBInfoForm->Confirm();
  ASSERT_TRUE(Logged("disguise kind 3 entry 3")) << Transcript();
}

} // namespace

// As a player reaches them: the bag (Ctrl+3, its third tab) holds the
// ghost's bowl, its food and a disguise card after the wood and the charm;
// a right click on the bowl shows the ghost's window, and one on the card,
// once the window is closed, the disguise list. The frames are written
// beside the test's data.
TEST(LittleGhostOnScreen, TheBowlAndTheCardInTheBagOpenTheGhostsWindowAndTheDisguises) {
  const test::SampleWorld world = test::MakeSampleWorld("little_ghost_bag");
  ASSERT_NE(world.gate.port, 0);
  const std::string ghost = world.File("ghost.png"), disguise = world.File("disguise.png");
  // Ctrl+3 opens the bag; its third tab at (355, 178), the cells from
  // (250, 212) 41 pixels apart: the bowl is the third, the card the fifth.
  const auto bagAt = [](int ms) {
    return std::to_string(ms) + " hold 17\n" + std::to_string(ms + 100) + " key 51\n" + std::to_string(ms + 200) +
           " release 17\n" + std::to_string(ms + 300) + " wait window Tzu_ItemForm\n" + std::to_string(ms + 400) +
           " click 355 178\n";
  };
  const std::string script = std::string(test::kIntoTheWorld) + "5000 wait map\n" + bagAt(5100) +
                             "5600 move 332 212\n6000 rclick 332 212\n6100 wait window TW_DevilForm\n"
                             "6200 move 700 560\n6300 wait still\n6400 dump " +
                             ghost + "\n6500 move 631 67\n6600 click 631 67\n6700 wait not window TW_DevilForm\n" +
                             bagAt(6800) +
                             "7300 move 414 212\n7700 rclick 414 212\n7800 wait window Tmox_CutBBInfoForm\n"
                             "7900 move 700 560\n8000 wait still\n8100 dump " +
                             disguise + "\n8200 quit\n";
  EXPECT_EQ(test::PlayInWorld(world, "ghost", script), 0) << world.Transcript();
  EXPECT_TRUE(std::filesystem::exists(ghost));
  EXPECT_TRUE(std::filesystem::exists(disguise));
}
