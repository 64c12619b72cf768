// The book binding and the weapon smith's class list end to end on the
// sample data and the test's clock: a "binder" account uses the binding
// book from its bag, picks the secret books and the first of them, and the
// gateway takes the twenty fragments and gives the book; then the weapon
// smith's menu (NPC command 142) offers the six weapon classes and the
// third is sent. Frames are written beside the data (books_*.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "features/growth/tqi_kfmanager.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "items/inventory/tzu_itemform.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr uint16_t kBooksBinder = 48024, kBooksSecret = 57001, kBooksFragment = 56001, kBooksIron = 44170;

class BookServicesLive : public test::LiveWorld {
protected:
  BookServicesLive() : LiveWorld(60000, true) {}

  static bool ListShows(const std::string &title) { return Rav_Form && Rav_Form->Visible && Rav_Form->Title == title; }
  // A left click on the list's line `line` (0-based), the mouse resting on it.
  static void ClickLine(int32_t line) {
    const TRect r = Rav_Form->LineRect(line);
    ASSERT_GT(r.Right, r.Left) << line;
    zu_MenuHandler->SetMousePos(r.Left + 2, r.Top + 2);
    Rav_Form->LeftDown(0, r.Left + 2, r.Top + 2);
  }
};

TEST_F(BookServicesLive, TheBindingBookMakesASecretBookAndTheSmithTakesAWeaponClass) {
  ASSERT_TRUE(EnterWorld("binder1", [] {
    return zu_Role && zu_ItemForm && zu_StageCtrl && mox_HighLevelSkill && zu_Role->CountItem(kBooksIron) == 5 &&
           zu_Role->CountItem(kBooksBinder) == 1;
  })) << Transcript();
  LoadWindowPictures();

  // A fragment is a page of an art the role has not learnt: its use is
  // refused by the art's name, which the sample's art names hold.
  const bool ownArtTables = !QI_KFManager;
  if (ownArtTables) {
    QI_KFManager = std::make_unique<TQI_KFManager>();
    QI_KFManager->LoadNameTable(client + "/");
  }
  UseFromBag(kBooksFragment);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(RunUntil([] { return SystemSaid("长拳等级不足"); }));
  if (ownArtTables)
    QI_KFManager.reset();

  UseFromBag(kBooksBinder);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return ListShows("请选择要装订的书类"); }));
  EXPECT_EQ(Rav_Form->Lines, (std::vector<std::string>{"1.秘本", "2.宝典"}));
  DumpWindows("books_kinds.png");
  ClickLine(0);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return ListShows("选 择 欲 合 定 的 秘 本"); }));
  EXPECT_EQ(Rav_Form->Lines.size(), 245u);
  EXPECT_EQ(Rav_Form->Lines[0], "长拳秘本");
  EXPECT_EQ(mox_HighLevelSkill->bookKind, 1);
  DumpWindows("books_secret_list.png");
  ClickLine(0);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Logged("books: bind 1 57001")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kBooksSecret) == 1 && zu_Role->CountItem(kBooksFragment) == 0; }))
      << Transcript();

  // The weapon smith: the class list, a question, then the class.
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->roleTimeQuarters >= 1200; })) << Transcript();
  TDul_Effect smith;
  smith.Value2 = 142;
  zu_SceneCtrl->RunNpcCommand(smith, nullptr);
  ASSERT_TRUE(RunUntil([] { return ListShows("请选择武器类别"); }));
  EXPECT_EQ(Rav_Form->Lines[2], "3.制作『枪』类武器");
  DumpWindows("books_weapon_classes.png");
  ClickLine(2);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_EQ(zu_OKCancelForm->Question, "确定选择制作『枪』类武器_");
  DumpWindows("books_weapon_class.png");
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(Logged("REQ 49 35 03")) << Transcript();
}

} // namespace
