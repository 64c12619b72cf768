// The own raised child end to end: an account of the "kid" family enters the
// sample town and its child arrives beside it; the child follows its
// parent's walk, fades in with its spinning glow, and reports an outing that
// ran out of time with request 164/29. Frames of the child beside its parent
// and of the fade (child_beside_parent.png, child_fade.png) are written
// beside the data. The child shop takes two amounts and sends the order
// (child_shop.png shows the list with the amounts written and its buttons;
// child_shop_prompt.png the moment the amount prompt is let go). A right
// click on the child opens its command menu, whose skill-list command is
// answered with the child's skills on the child window's skill page
// (kids_menu.png, kids_skills.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/clock.h"
#include "base/le.h"
#include "data/settings/zu_gameset.h"
#include "features/social/trav_childmenu.h"
#include "features/social/trav_kidsmenu.h"
#include "gui/gui_canvas.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_listwindow.h"
#include "platform/codepage.h"
#include "platform/png_dump.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "support/process.h"
#include "world/children/trav_childman.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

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
  // A right click on the own child once it has arrived, where the view
  // shows it, opens its command menu; `shot` is the frame before the click.
  void OpenOwnChildMenu(const std::string &shot) {
    // The menu takes its pictures when it is made; they come with the
    // display device, which the in-process client does not open.
    LoadWindowPictures();
    // The child has arrived once it stands (state 0) on the same spot two
    // frames running.
    int32_t lastX = -1, lastY = -1;
    ASSERT_TRUE(RunUntil([&] {
      const TRav_ChildMan *c = Rav_ChildManager ? Rav_ChildManager->OwnChild : nullptr;
      const bool settled = c && c->State == 0 && c->X == lastX && c->Y == lastY;
      if (c)
        lastX = c->X, lastY = c->Y;
      return settled;
    }));
    const TRav_ChildMan &child = *Rav_ChildManager->OwnChild;
    ASSERT_EQ(child.State, 0);
    // Over the child's body, 30 pixels over its feet: the drawn frame notes
    // what the mouse rests on, the press then goes to it.
    const int32_t x = child.X - zu_MapCtrl->ViewX, y = child.Y - zu_MapCtrl->ViewY - 30;
    ASSERT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 600) << x << "," << y;
    zu_StageCtrl->MouseMove(0, x, y);
    Frame();
    DumpScene(shot);
    zu_StageCtrl->MouseDown(1, 0, x, y);
    zu_StageCtrl->MouseUp(1, 0, x, y);
    ASSERT_TRUE(RunUntil([] { return Rav_KidsMenu != nullptr; }));
  }
  // A click on the menu's button of `command`.
  void ClickChildCommand(int32_t command) {
    const TRav_KidsMenu &menu = *Rav_KidsMenu;
    int32_t bx = -1, by = -1;
    for (int32_t py = menu.Top; py < menu.Top + menu.Height && bx < 0; py += 4)
      for (int32_t px = menu.Left; px < menu.Left + menu.Width; px += 4)
        if (menu.CommandAt(px, py) == command) {
          bx = px + 10, by = py + 10;
          break;
        }
    ASSERT_GE(bx, 0) << "no button of command " << command;
    ClickWindowsAt(bx, by);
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
  // Until the parent stands where its walk ended and the child stands
  // still beside it.
  EXPECT_TRUE(RunUntil([&] {
    return !own.IsWalking() && zu_ManManager->PathWalkState < 1 && child.Anim == 0 && child.X > startX &&
           std::abs(child.X - targetX) <= 100;
  })) << "child at "
      << child.X << " walking " << int{child.Anim} << ", parent at " << own.X << " aiming at " << targetX;
  // Fading back in: the glow spins over the child for 2.4 s; the frame is
  // taken a few turns into it.
  Rav_ChildManager->StartFade(Rav_ChildManager->IndexOfId(child.ChildId), 2);
  const uint32_t fadeStart = zu_NowTime;
  ASSERT_TRUE(RunUntil([&] { return child.FadeTick >= 4 || child.FadeOn != 2; }));
  EXPECT_EQ(child.FadeOn, 2);
  DumpScene("child_fade.png");
  ASSERT_TRUE(RunUntil([&] { return child.FadeOn == 0; }));
  EXPECT_GE(zu_NowTime - fadeStart, 2400u);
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

// A line of the small font (6 pixels a byte, 15 high) in screen or map
// pixels.
struct TKidLabelBox {
  int32_t left, top, right, bottom;
  bool Meets(const TKidLabelBox &o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// The child's name line (40 left of its feet, 90 over them) and its
// parent's plate (the title, nickname and name lines from 118 over the
// feet down to 64 over them, 100 wide from 40 left of them).
TKidLabelBox KidNameBox(const TRav_ChildMan &c) {
  return {c.X - 40, c.Y - 90, c.X - 40 + 6 * static_cast<int32_t>(c.Name.size()), c.Y - 75};
}
TKidLabelBox ParentPlateBox(const Tzu_Man &m) { return {m.X - 40, m.Y - 118, m.X + 60, m.Y - 64}; }

// The child arrives beside its parent where a player reads both and the
// townsfolk standing about the square: while the two stand there (before
// it goes to work) its name never runs into the parent's title and name,
// and neither its name nor its figure into a townsman's name or figure
// (it stood on the grocer's feet, its name under his).
TEST_F(Children, TheChildsNameKeepsClearOfItsParentsPlate) {
  ASSERT_TRUE(LiveClient::EnterWorld("kidplate", [] {
    return zu_ManManager && zu_ManManager->OwnMan && Rav_ChildManager && Rav_ChildManager->OwnChild;
  }));
  const Tzu_Man &own = *zu_ManManager->OwnMan;
  // Three seconds of the client's clock on the square are watched: the
  // span is what is checked.
  int met = 0, frames = 0;
  std::string townsfolkMet;
  RunUntil([&] {
    const TRav_ChildMan *child = Rav_ChildManager ? Rav_ChildManager->OwnChild : nullptr;
    if (child && child->State == 0) {
      const TKidLabelBox name = KidNameBox(*child), figure{child->X - 24, child->Y - 64, child->X + 24, child->Y};
      if (name.Meets(ParentPlateBox(own)))
        ++met;
      for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i)
        if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown) {
          const TKidLabelBox theirs[] = {
              {n->X - 40, n->Y - 82, n->X - 40 + 8 * static_cast<int32_t>(n->Name.size()), n->Y - 67},
              {n->X - 24, n->Y - 64, n->X + 24, n->Y}};
          const std::string who = GbkToUtf8(n->Name) + " ";
          for (const TKidLabelBox &b : theirs)
            if ((name.Meets(b) || figure.Meets(b)) && townsfolkMet.find(who) == std::string::npos)
              townsfolkMet += who;
        }
    }
    return ++frames >= 150;
  });
  EXPECT_EQ(met, 0) << "frames in which the child's name lay on its parent's plate";
  EXPECT_EQ(townsfolkMet, "") << "townsfolk whose name or figure the child's name or figure met";
  DumpScene("child_and_parent.png");
}

// A right click on the own child, where the view shows it now, opens the
// child command menu; its skill-list button asks the server for the
// child's skills, and their answer opens the child window on its skill page
// (kids_menu.png shows the menu, kids_skills.png the page).
TEST_F(Children, ARightClickOnTheChildOpensItsCommands) {
  ASSERT_TRUE(LiveClient::EnterWorld(
      "kid1", [] { return zu_ManManager && zu_ManManager->OwnMan && Rav_ChildManager && Rav_ChildManager->OwnChild; }));
  OpenOwnChildMenu("before_menu.png");
  ASSERT_FALSE(HasFatalFailure());
  DumpWindows("kids_menu.png");
  // The skill list is the first button of the right column.
  ClickChildCommand(7);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Transcript().find("REQ 164 0d") != std::string::npos; })) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Rav_ChildMenu && Rav_ChildMenu->Page == 2; })) << Transcript();
  EXPECT_EQ(Rav_ChildManager->Skills[1].Level, 5) << "woodcutting";
  EXPECT_EQ(Rav_ChildManager->Skills[4].Level, 4) << "farming";
  DumpWindows("kids_skills.png");
  // The child window is a global of the process: closed here, it does not
  // stand open for the next test.
  Rav_ChildMenu->Close();
  Frame();
}

// The menu's 更改名字 asks for the child's new name; the name typed (in
// Chinese) is the child's name once the server answers, over its head too.
TEST_F(Children, TheMenuRenamesTheChild) {
  ASSERT_TRUE(LiveClient::EnterWorld(
      "kid2", [] { return zu_ManManager && zu_ManManager->OwnMan && Rav_ChildManager && Rav_ChildManager->OwnChild; }));
  OpenOwnChildMenu("before_rename.png");
  ASSERT_FALSE(HasFatalFailure());
  ClickChildCommand(6);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return zu_TextInputForm && zu_TextInputForm->Visible; }));
  zu_TextInputForm->Editor->SetText("龙儿");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(RunUntil([] { return Rav_ChildManager->OwnChild && Rav_ChildManager->OwnChild->GetName() == "龙儿"; }))
      << Transcript();
}

} // namespace
