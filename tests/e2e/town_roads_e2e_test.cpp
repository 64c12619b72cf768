// The roads a player finds from the sample town to the services that had
// none, each played to its end against the local gateway: the system bag
// from the command menu (指令, 系统, 系统背包), whose claim puts the goods
// into the bag. Frames for a look (build/test-tmp/<test>/): claims.png,
// claimed.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/tables/zu_itemtable.h"
#include "features/trade/tqi_backhandle.h"
#include "features/trade/tqi_bankwindows.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "support/live_world.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr uint16_t kHerb = 20001;

class TownRoads : public test::LiveWorld {
protected:
  static bool SystemSaid(const std::string &text) {
    return zu_NoteForm && std::any_of(zu_NoteForm->systemLines.begin(), zu_NoteForm->systemLines.end(),
                                      [&](const auto &l) { return l.text == text; });
  }
  // Opens the command menu on its system tab and presses the icon at a
  // position, as the player does; the menu hides when the command runs.
  void PressSystemIcon(int32_t position) {
    Tzu_CommandForm &menu = *zu_CommandForm;
    zu_MenuHandler->SetFormVisible(&menu, true);
    menu.SelectTab(6);
    EXPECT_EQ(menu.GetCaption(6, position), "系统背包");
    menu.IconPressed(position % Tzu_CommandForm::kColumns, position / Tzu_CommandForm::kColumns);
    ASSERT_TRUE(RunUntil([&menu] {
      zu_MenuHandler->PaintAll();
      return !menu.Visible;
    }));
  }
};

TEST_F(TownRoads, TheSystemBagFromTheCommandMenuHandsOverAClaim) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("hero", [] { return zu_Role && zu_CommandForm && QI_BackHandle && zu_NoteForm; }));
  const int32_t herbs = zu_Role->CountItem(kHerb);

  // 系统背包 is the system tab's 23rd icon; its first opening asks the
  // gateway for the held goods.
  PressSystemIcon(22);
  ASSERT_TRUE(RunUntil([] { return QI_BackHandle->HeldCount == 3 && QI_BackHandle->Window->Visible; }));
  TQI_ListBoxBack &list = *QI_BackHandle->Window->List;
  ASSERT_EQ(list.LineCount(), 3);
  DumpWindows("claims.png");

  // A click on the first line (the wound medicine, one piece) claims it.
  const TRect r = list.ScreenRect();
  ClickWindowsAt(r.Left + 30, r.Top + 15);
  const std::string said = "恭喜您领取了" + ItemRecordOf(kHerb).name() + "*1";
  ASSERT_TRUE(RunUntil([&] { return SystemSaid(said); })) << Transcript();
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(kHerb) == herbs + 1; }));
  EXPECT_EQ(QI_BackHandle->HeldCount, 2);
  EXPECT_EQ(list.LineCount(), 2);
  EXPECT_TRUE(LoggedNow("claim bag: entry 71 claimed")) << Transcript();
  DumpWindows("claimed.png");
  QI_BackHandle->Close();
  Settle();
  EXPECT_FALSE(QI_BackHandle->Window->Visible);
}

} // namespace
