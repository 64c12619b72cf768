// The own raised child end to end: an account of the "kid" family enters the
// sample town and its child arrives beside it; the child follows its
// parent's walk, fades in with its spinning glow, and reports an outing that
// ran out of time with request 164/29. Frames of the child beside its parent
// and of the fade (child_beside_parent.png, child_fade.png) are written
// beside the data. The child shop takes two amounts and sends the order
// (child_shop.png shows the list with the amounts written and its buttons;
// child_shop_prompt.png the moment the amount prompt is let go). A right
// click on the child opens its command menu, whose skill-list command is
// sent (kids_menu/menu.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/clock.h"
#include "base/le.h"
#include "features/services/trav_form.h"
#include "gui/gui_canvas.h"
#include "gui/tzu_button.h"
#include "gui/tzu_editor.h"
#include "hud/tzu_dialogs.h"
#include "hud/zu_listwindow.h"
#include "platform/png_dump.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "scene/zu_scene.h"
#include "shell/zu_gameset.h"
#include "support/live_world.h"
#include "support/process.h"
#include "world/trav_childmanager.h"
#include "world/zu_man.h"
#include "world/zu_role.h"

using namespace zu;

namespace {

class Children : public test::LiveWorld {
protected:
  // On the test's clock, so RunFor counts the client's frames.
  Children() : LiveWorld(30000, true) {}
  // Runs frames for about ms of the client's clock.
  void RunFor(uint32_t ms) {
    const uint32_t end = zu_NowTime + ms;
    RunUntil([&] { return zu_NowTime >= end; });
  }
};

TEST_F(Children, TheOwnChildArrivesFollowsFadesAndReportsItsOuting) {
  ASSERT_TRUE(LiveClient::EnterWorld("kidwalker", [] { return zu_ManManager && zu_ManManager->OwnMan; }));
  ASSERT_NE(Rav_ChildManager, nullptr);
  Tzu_Man &own = *zu_ManManager->OwnMan;
  // The gateway sends the detail record (message 191 sub-code 68); until
  // that message is dispatched the same record is handed over directly.
  timeoutSeconds = 4;
  if (!RunUntil([] { return Rav_ChildManager->OwnChild != nullptr; })) {
    std::string r(1777, '\0');
    SetU32LE(&r[11], static_cast<uint32_t>(own.RoleId + kChildIdOffset));
    r[28] = 1;
    r[29] = 3;
    SetU16LE(&r[38], static_cast<uint16_t>(own.X + 40));
    SetU16LE(&r[40], static_cast<uint16_t>(own.Y + 10));
    SetU16LE(&r[42], zu_SceneCtrl->SceneNo);
    r[44] = 4;
    std::memcpy(&r[45], "\xd0\xa1\xb1\xa6", 4); // 小宝
    ASSERT_TRUE(Rav_ChildManager->ReceiveOwnChildDetail(r));
  }
  timeoutSeconds = 25;
  TRav_ChildMan &child = *Rav_ChildManager->OwnChild;
  EXPECT_EQ(own.HasChild, 1);
  EXPECT_LE(std::abs(child.X - own.X), 100);
  EXPECT_LE(std::abs(child.Y - own.Y), 100);
  RunFor(300);
  DumpScene("child_beside_parent.png");
  // The own character walks right: the child follows after it.
  const int32_t startX = child.X, targetX = own.X + 160;
  zu_ManManager->WalkToClick16(targetX, own.Y);
  RunFor(1500);
  EXPECT_GT(child.X, startX);
  EXPECT_LE(std::abs(child.X - targetX), 100);
  EXPECT_EQ(child.Anim, 0);
  // Fading back in: the glow spins over the child for 2.4 s.
  Rav_ChildManager->StartFade(Rav_ChildManager->IndexOfId(child.ChildId), 2);
  RunFor(500);
  EXPECT_EQ(child.FadeOn, 2);
  DumpScene("child_fade.png");
  RunFor(2400);
  EXPECT_EQ(child.FadeOn, 0);
  // An outing past its five minutes is reported.
  child.State = 5;
  child.OutingStartedAt = zu_NowTime - 300001;
  ASSERT_TRUE(RunUntil([&] { return Transcript().find("REQ 164 1d") != std::string::npos; })) << Transcript();
}

TEST_F(Children, TheChildShopTakesAmountsAndSendsTheOrder) {
  ASSERT_TRUE(LiveClient::EnterWorld("kidshopper", [] { return zu_ManManager && zu_ManManager->OwnMan; }));
  // The settings come with the display device, which the in-process client
  // does not open.
  const bool ownSettings = !zu_GameSet;
  if (ownSettings)
    zu_GameSet = std::make_unique<Tzu_GameSet>();
  zu_GameSet->childShopItems = {20001, 30002};
  ASSERT_NE(Rav_Form, nullptr);
  // The first look loads the window pictures that the list then shows; the
  // list's buttons were dressed before there were pictures.
  DumpWindows("before_child_shop.png");
  Rav_Form->OkButton->Picture = GuiCanvas().PictureIndex("yes001");
  Rav_Form->CancelButton->Picture = GuiCanvas().PictureIndex("yes002");
  OpenListWindowForReply(255, 111, "");
  ASSERT_TRUE(Rav_Form->Visible);
  for (const auto &[row, typed] : {std::pair{1, "3"}, {2, "2"}}) {
    Rav_Form->OnChoose(row);
    ASSERT_TRUE(zu_TextInputForm->Visible);
    zu_TextInputForm->Editor->SetText(typed);
    zu_TextInputForm->OKButton->LeftDown(0, 0, 0);
    RunFor(400);
    // Drawing the released button hides the prompt at the next frame.
    DumpWindows("child_shop_prompt.png");
    RunFor(100);
  }
  EXPECT_EQ(Rav_Form->Lines[0].substr(20), "         3");
  EXPECT_EQ(Rav_Form->Lines[1].substr(20), "         2");
  DumpWindows("child_shop.png");
  Rav_Form->OkButton->LeftDown(0, 0, 0);
  // Route code, two pairs: 20001 x 3 and 30002 x 2.
  ASSERT_TRUE(RunUntil([&] {
    const std::string t = Transcript();
    const std::size_t at = t.find("REQ 164 0e ");
    return at != std::string::npos && t.find("02 21 4e 03 00 32 75 02 00", at) != std::string::npos;
  })) << Transcript();
  EXPECT_FALSE(Rav_Form->Visible);
  if (ownSettings)
    zu_GameSet.reset();
}

} // namespace

// The whole client: a right click on the own child opens the child command
// menu; its skill-list button asks the server for the child's skills.
TEST(KidsMenu, ARightClickOnTheChildOpensItsCommands) {
  const test::SampleWorld world = test::MakeSampleWorld("kids_menu");
  ASSERT_NE(world.gate.port, 0);
  const std::string menu = world.File("menu.png");
  // The child stands right of and above its parent, who is in the middle
  // of the view; the skill list is the first button of the right column.
  const std::string script = std::string(test::kIntoTheWorld) +
                             "5000 wait child\n5400 move 482 225\n5600 rclick 482 225\n5700 wait window TRav_KidsMenu\n"
                             "5800 move 500 165\n6100 dump " +
                             menu + "\n6300 click 500 165\n6400 wait req 164\n6600 quit\n";
  EXPECT_EQ(test::PlayInWorld(world, "kid1", script), 0);
  EXPECT_TRUE(std::filesystem::exists(menu));
  EXPECT_NE(world.Transcript().find("REQ 164 0d"), std::string::npos) << world.Transcript();
}
