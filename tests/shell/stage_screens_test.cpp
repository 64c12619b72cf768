#include <gtest/gtest.h>

#include <filesystem>

#include "base/le.h"
#include "data/settings/config.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_lightform.h"
#include "features/growth/trav_mainwugon.h"
#include "features/growth/tzu_inpowerform.h"
#include "features/services/teaching/tmox_learnrestriction.h"
#include "features/services/teaching/tmox_wugontrain.h"
#include "features/services/teaching/tmox_wugontraininfo.h"
#include "features/services/tmox_applystrongbox.h"
#include "features/services/tmox_gunbulletloaded.h"
#include "features/services/tmox_jewelbox.h"
#include "features/services/tmox_savestuffform.h"
#include "gui/kits/thob_widgets.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/commands/zu_commandform.h"
#include "hud/tzu_cardbutton.h"
#include "net/zu_commute.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "res/zu_file.h"
#include "shell/stage/zu_stage.h"
#include "support/data_root.h"
#include "support/res_builders.h"
#include "support/stage_harness.h"
#include "support/trace_capture.h"
#include "text/textmode.h"

using namespace zu;
namespace fs = std::filesystem;

namespace {
uint32_t Red(int32_t, int32_t) { return 0xFF0000; }
} // namespace

TEST(StageScreens, NewsPictureOfTheTextModeAndLoginBackground) {
  fs::path root = fs::temp_directory_path() / "stage_screens_root";
  fs::remove_all(root);
  const std::string jpeg = test::BuildJpeg(16, 8, false, Red);
  ASSERT_TRUE(test::WriteMrgPackage((root / "pic" / "newinfo.mrg").string(), {{"ver001s", jpeg}}));
  ASSERT_TRUE(test::WriteFileBytes((root / "backpic.jpg").string(), test::BuildJpeg(20, 10, false, Red)));
  DataRoot = root.string() + "/";
  SetClientFolder(root.string());
  FlushPathCache();
  TextMode = 0;
  {
    StageHarness h;
    auto &c = *zu_StageCtrl;
    ASSERT_TRUE(c.background);
    EXPECT_EQ(c.background->Width(), 16);
    SurfaceView v;
    ASSERT_TRUE(c.background->Lock(v));
    EXPECT_GT(v.row(4)[4] >> 11, 28); // red
    c.background->Unlock();
    c.LeaveStage();
    ASSERT_TRUE(c.background);
    EXPECT_EQ(c.background->Width(), 20); // the login background
    // The login kept it (its reply did not ask to free it); the world, which
    // never shows it, lets it go.
    c.nextStage = stWorld;
    c.LeaveStage();
    EXPECT_EQ(c.currentStage, stWorld);
    EXPECT_FALSE(c.background);
  }
  TextMode = 1; // traditional: "ver001" is missing, the stage goes on without
  {
    StageHarness h;
    EXPECT_FALSE(zu_StageCtrl->background);
    EXPECT_EQ(zu_StageCtrl->currentStage, stNews);
  }
  TextMode = 0;
  EXPECT_EQ(LoginBackgroundFile(2), "backpic_gat.jpg");
  EXPECT_EQ(LoginBackgroundFile(0), "backpic.jpg");
  DataRoot.clear();
  SetClientFolder("");
  fs::remove_all(root);
}

TEST(StageScreens, MoneyButtonsFollowTheirLayoutFileOrWriteIt) {
  fs::path root = fs::temp_directory_path() / "stage_money_root";
  fs::remove_all(root);
  fs::create_directories(root / "prlfile");
  std::string layout;
  for (int32_t v : {100, 200, 300, 400})
    PutI32LE(layout, v);
  ASSERT_TRUE(test::WriteFileBytes((root / "prlfile" / "MoneyBtn4242.prl").string(), layout));
  DataRoot = root.string() + "/";
  FlushPathCache();
  {
    StageHarness h;
    auto &c = *zu_StageCtrl;
    c.ownRoleId = 4242;
    c.nextStage = stWorld;
    c.LeaveStage();
    ASSERT_TRUE(c.moneyButtons[0] && c.moneyButtons[1]);
    EXPECT_EQ(c.moneyButtons[0]->Left, 100);
    EXPECT_EQ(c.moneyButtons[1]->Top, 400);
    c.moneyButtons[1]->SetLeft(500);
    c.SaveMoneyButtons();
    EXPECT_EQ(GetU32LE(ReadWholeFile((root / "prlfile" / "MoneyBtn4242.prl").string())->data() + 8), 500u);
  }
  {
    StageHarness h;
    auto &c = *zu_StageCtrl;
    c.ownRoleId = 7;
    c.nextStage = stWorld;
    c.LeaveStage();
    auto written = ReadWholeFile((root / "prlfile" / "MoneyBtn7.prl").string());
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), 16u);
    EXPECT_EQ(GetU32LE(written->data()), 660u);
    EXPECT_EQ(GetU32LE(written->data() + 8), 710u);
  }
  DataRoot.clear();
  fs::remove_all(root);
}

TEST(StageScreens, TransferModeHasNoMoneyButtons) {
  StageHarness h;
  zu_Commute->useSecondSocket = true;
  auto &c = *zu_StageCtrl;
  c.nextStage = stWorld;
  c.LeaveStage();
  EXPECT_FALSE(c.moneyButtons[0]);
}

// The world screen has the two vehicle buttons, hidden; the switch leaves the
// inside view and hides both.
TEST(StageScreens, VehicleButtonsWaitHiddenAndTheSwitchHidesBoth) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  c.nextStage = stWorld;
  c.LeaveStage();
  ASSERT_TRUE(Rav_CartSwitchButton && Rav_CartAlightButton);
  const struct {
    TRav_CartButton *button;
    int32_t left;
    const char *caption;
  } cases[] = {{Rav_CartSwitchButton, 345, "切换内外"}, {Rav_CartAlightButton, 390, "下车"}};
  for (const auto &b : cases) {
    EXPECT_FALSE(b.button->Visible);
    EXPECT_EQ(b.button->Left, b.left);
    EXPECT_EQ(b.button->Top, 20);
    EXPECT_EQ(b.button->Width, 36);
    EXPECT_EQ(b.button->Caption, b.caption);
    EXPECT_EQ(b.button->Hint, b.caption);
    b.button->SetVisible(true);
  }
  ASSERT_TRUE(Rav_CartSwitchButton->OnClick);
  Rav_CartSwitchButton->OnClick();
  // The buttons hide with the window manager's next pass over its queues.
  if (zu_MenuHandler)
    zu_MenuHandler->ProcessQueues();
  EXPECT_FALSE(Rav_CartSwitchButton->Visible);
  EXPECT_FALSE(Rav_CartAlightButton->Visible);
  c.FreeWorldWindows();
  EXPECT_FALSE(Rav_CartSwitchButton);
  EXPECT_FALSE(Rav_CartAlightButton);
}

// A window a server message opened in the world goes when the world does:
// one left over would be destroyed after the window manager at exit.
TEST(StageScreens, TheTreasureBoxGoesWithTheWorld) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  c.nextStage = stWorld;
  c.LeaveStage();
  OpenJewelBox({});
  ASSERT_TRUE(mox_JewelBox);
  c.FreeWorldWindows();
  EXPECT_FALSE(mox_JewelBox);
}

// So do the storage windows: left to the statics, one outlived the window
// manager at exit and unregistered from it after it was freed.
TEST(StageScreens, TheStorageWindowsGoWithTheWorld) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  c.nextStage = stWorld;
  c.LeaveStage();
  OpenSaveStuffForm(0);
  OpenStorageBoxDeposit();
  ASSERT_TRUE(mox_SaveStuffForm);
  ASSERT_TRUE(vex_SaveStuffForm);
  c.FreeWorldWindows();
  EXPECT_FALSE(mox_SaveStuffForm);
  EXPECT_FALSE(vex_SaveStuffForm);
}

// And the arts teaching windows: one left to its static outlived the window
// manager at the end of a hostile-gateway run.
TEST(StageScreens, TheTeachingWindowsGoWithTheWorld) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  c.nextStage = stWorld;
  c.LeaveStage();
  OpenWuGonTrain();
  EnsureWuGonTrainInfo();
  OpenLearnRestriction(1, "拳法");
  ASSERT_TRUE(mox_WuGonTrain);
  ASSERT_TRUE(mox_WuGonTrainInfo);
  ASSERT_TRUE(mox_LearnRestriction);
  c.FreeWorldWindows();
  EXPECT_FALSE(mox_WuGonTrain);
  EXPECT_FALSE(mox_WuGonTrainInfo);
  EXPECT_FALSE(mox_LearnRestriction);
}

// The practice, inner-force, self-made art, store hint, gun loading and
// strong-box windows too: left to their statics they were destroyed after
// the window manager at exit.
TEST(StageScreens, TheArtAndServiceWindowsGoWithTheWorld) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  c.nextStage = stWorld;
  c.LeaveStage();
  ASSERT_TRUE(zu_CommandForm);
  zu_CommandForm->Guns.resize(1);
  zu_CommandForm->Guns[0].Shots = 3;
  OpenDrillWugon();
  OpenInpowerForm();
  OpenMainWugon(1, 0);
  StartLightModify();
  VEX_EditLight = std::make_unique<TVEX_EditLight>(); // the preview brings its control window
  THob_ShowHint::ShowLines({"一", "二"}, 1);
  ChooseGunToLoad(1);
  OpenApplyStrongBox(1);
  ASSERT_TRUE(Rav_DrillWugon);
  ASSERT_TRUE(zu_InpowerForm);
  ASSERT_TRUE(Rav_MainWugon);
  ASSERT_TRUE(Rav_LightForm);
  ASSERT_TRUE(VEX_KFDemo);
  ASSERT_TRUE(Hob_ShowHint);
  ASSERT_TRUE(mox_GunBulletLoaded);
  ASSERT_TRUE(mox_ApplyStrongBox);
  c.FreeWorldWindows();
  EXPECT_FALSE(Rav_DrillWugon);
  EXPECT_FALSE(zu_InpowerForm);
  EXPECT_FALSE(Rav_MainWugon);
  EXPECT_FALSE(Rav_LightForm);
  EXPECT_FALSE(VEX_KFDemo);
  EXPECT_FALSE(VEX_EditLight);
  EXPECT_FALSE(Hob_ShowHint);
  EXPECT_FALSE(mox_GunBulletLoaded);
  EXPECT_FALSE(mox_ApplyStrongBox);
  // None is left registered with the window manager either.
  ASSERT_TRUE(zu_MenuHandler);
  EXPECT_EQ(zu_MenuHandler->ModalForm, nullptr);
}

// A damaged login background leaves the login screen with what could be
// drawn (or none), and the error log names the file; so does a damaged news
// picture, with its package.
TEST(StageScreens, DamagedStartPicturesAreNamed) {
  const test::TestDataRoot root;
  const std::string whole = test::BuildJpeg(64, 48, false, Red);
  const struct {
    const char *way;
    std::string bytes;
  } cases[] = {
      {"cut", whole.substr(0, whole.size() / 3)},
      {"zeroed", std::string(whole.size(), '\0')},
      {"bits flipped",
       [&whole] {
         std::string b = whole;
         for (std::size_t i = b.size() / 2; i + 8 < b.size(); i += 7)
           b[i] = static_cast<char>(b[i] ^ 0x5A);
         return b;
       }()},
  };
  for (const auto &c : cases) {
    test::TraceCapture trace;
    ASSERT_TRUE(test::WriteMrgPackage(root.Folder() + "pic/newinfo.mrg", {{"ver001s", c.bytes}}));
    ASSERT_TRUE(test::WriteFileBytes(ClientFolder() + "backpic.jpg", c.bytes));
    FlushPathCache();
    TextMode = 0;
    {
      StageHarness h;
      zu_StageCtrl->LeaveStage();
      ASSERT_EQ(zu_StageCtrl->currentStage, stLogin);
    }
    const std::string errors = trace.Errors();
    EXPECT_NE(errors.find("login background backpic.jpg"), std::string::npos) << c.way << ": " << errors;
    EXPECT_NE(errors.find("pic\\newinfo.mrg"), std::string::npos) << c.way << ": " << errors;
  }
  // The whole pictures are not named.
  test::TraceCapture trace;
  ASSERT_TRUE(test::WriteMrgPackage(root.Folder() + "pic/newinfo.mrg", {{"ver001s", whole}}));
  ASSERT_TRUE(test::WriteFileBytes(ClientFolder() + "backpic.jpg", whole));
  FlushPathCache();
  {
    StageHarness h;
    zu_StageCtrl->LeaveStage();
  }
  EXPECT_EQ(trace.Errors().find("backpic.jpg"), std::string::npos) << trace.Errors();
  EXPECT_EQ(trace.Errors().find("newinfo.mrg"), std::string::npos) << trace.Errors();
}
