// The own child end to end, as the account "sect...": a click on the child
// beside its parent opens the command menu; its commands open the child
// window's pages (status, skills from the gateway's answer, equipment,
// selling, placing and taking items, the keep, pick-up and own filter
// lists); a pair of sandals is put on, a wound powder placed on the child,
// the lists sent; a disguise card in the child's bags opens the disguise
// list for the child; a new name is the child's; the nursery visits the
// children. Frames for a look
// (build/test-tmp/<test>/): child_menu.png, child_page1.png ..
// child_page9.png, child_disguise.png, child_visit.png.
#include <gtest/gtest.h>

#include <string>

#include "features/growth/tmox_cutbbinfoform.h"
#include "features/social/trav_childmenu.h"
#include "features/social/trav_kidsmenu.h"
#include "features/social/trav_viewchild.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_listwindow.h"
#include "support/live_world.h"
#include "world/children/trav_childman.h"
#include "world/children/trav_childmanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class OwnChildLive : public test::LiveWorld {
protected:
  OwnChildLive() : LiveWorld(30000, true) {}
  bool Sent(const std::string &hex) const { return Transcript().find("REQ " + hex) != std::string::npos; }
  static TRav_ChildMan *OwnChild() {
    return Rav_ChildManager && zu_Role ? Rav_ChildManager->ChildOfPerson(zu_Role->RoleId) : nullptr;
  }
  static bool ChildReady() {
    return OwnChild() && Rav_ChildManager->CountBagEntries() >= 3 && zu_Role->CountAllItems() > 0;
  }
  // The child's command (1..12) chosen from a fresh menu.
  void Command(int32_t command) {
    if (!Rav_KidsMenu)
      OwnChild()->OnClick();
    ASSERT_NE(Rav_KidsMenu, nullptr);
    int32_t x = Rav_KidsMenu->Left, y = Rav_KidsMenu->Top;
    // The button of the command lies where the menu says it does.
    bool found = false;
    for (int32_t dy = 0; dy < Rav_KidsMenu->Height && !found; dy += 2)
      for (int32_t dx = 0; dx < Rav_KidsMenu->Width && !found; dx += 2)
        if (Rav_KidsMenu->CommandAt(Rav_KidsMenu->Left + dx, Rav_KidsMenu->Top + dy) == command) {
          x = Rav_KidsMenu->Left + dx;
          y = Rav_KidsMenu->Top + dy;
          found = true;
        }
    ASSERT_TRUE(found) << command;
    Rav_KidsMenu->LeftDown({}, x + 4, y + 4);
    Frame();
  }
  // A left click on line `line` (0-based) of the list window.
  static void ClickLine(int32_t line) {
    ASSERT_NE(Rav_Form, nullptr);
    const TRect r = Rav_Form->LineRect(line);
    ASSERT_GT(r.Right, r.Left) << line;
    zu_MenuHandler->SetMousePos(r.Left + 2, r.Top + 2);
    Rav_Form->LeftDown(0, r.Left + 2, r.Top + 2);
  }
  void ClosePage() {
    if (Rav_ChildMenu)
      Rav_ChildMenu->Close();
    Frame();
  }
};

TEST_F(OwnChildLive, TheMenuOpensEveryPageAndTheRequestsReachTheGateway) {
  ASSERT_TRUE(EnterWorld("sectkid", [] { return ChildReady(); })) << Transcript();
  LoadWindowPictures();

  // The click on the own child opens its menu.
  OwnChild()->OnClick();
  ASSERT_NE(Rav_KidsMenu, nullptr);
  Frame();
  DumpWindows("child_menu.png");

  // Page 1, the status.
  Command(1);
  ASSERT_TRUE(Rav_ChildMenu && Rav_ChildMenu->Page == 1);
  EXPECT_EQ(Rav_KidsMenu, nullptr);
  DumpWindows("child_page1.png");
  ClosePage();

  // Page 2 opens on the gateway's answer with the child's skills.
  Command(7);
  ASSERT_TRUE(RunUntil([] { return Rav_ChildMenu && Rav_ChildMenu->Page == 2; })) << Transcript();
  EXPECT_TRUE(Sent("164 0d"));
  EXPECT_EQ(Rav_ChildManager->Skills[2].Level, 4);
  DumpWindows("child_page2.png");
  ClosePage();

  // Page 3: the sandals from the child's bags are put on; the gateway's
  // answer shows them in their cell.
  Command(2);
  ASSERT_TRUE(Rav_ChildMenu && Rav_ChildMenu->Page == 3);
  Rav_ChildMenu->EquipFromBag(12001, 30, 0, 60);
  ASSERT_TRUE(Logged("sect: child wears 12001"));
  ASSERT_TRUE(RunUntil([] {
    const TGridCell *c = Rav_ChildMenu ? Rav_ChildMenu->EquipCells[TRav_ChildMenu::CellOfSlot(3)]->Cell(0, 0) : nullptr;
    return c && c->itemId == 12001;
  })) << Transcript();
  DumpWindows("child_page3.png");
  ClosePage();

  // Page 4, selling.
  Command(3);
  ASSERT_TRUE(Rav_ChildMenu && Rav_ChildMenu->Page == 4);
  DumpWindows("child_page4.png");
  ClosePage();

  // Page 5: one of the own wound powders is placed on the child.
  Command(5);
  ASSERT_TRUE(Rav_ChildMenu && Rav_ChildMenu->Page == 5);
  TRav_ChildMenu &place = *Rav_ChildMenu;
  const TGridCell *powder = nullptr;
  for (int32_t p = 0; p < place.SourceGrid->PageCount() && !powder; ++p)
    for (int32_t i = 0; TGridCell *c = place.SourceGrid->Cell(p, i); ++i)
      if (c->itemId == 28101) {
        // The player looks at the tab that holds it.
        place.SourceGrid->ID = p;
        powder = c;
        break;
      }
  ASSERT_NE(powder, nullptr);
  const uint16_t powderValue = powder->value;
  const uint8_t powderQuality = powder->extra;
  place.MoveToTransferList(28101, powderValue, 0, powderQuality);
  if (place.Available > 1)
    place.OnMoveCount(true, 1);
  EXPECT_EQ(place.CountInTransferList(28101, powderQuality), 1);
  DumpWindows("child_page5.png");
  place.ConfirmTransfer();
  ASSERT_TRUE(Logged("sect: child list 8 of 5 bytes")) << Transcript();
  EXPECT_EQ(Rav_ChildMenu, nullptr);

  // Page 6, taking out.
  Command(11);
  ASSERT_TRUE(Rav_ChildMenu && Rav_ChildMenu->Page == 6);
  DumpWindows("child_page6.png");
  ClosePage();

  // Page 7: the kept resources, two marked and sent.
  Command(10);
  ASSERT_TRUE(Rav_ChildMenu && Rav_ChildMenu->Page == 7);
  TRav_ChildMenu &keep = *Rav_ChildMenu;
  keep.ClickRow(1);
  Frame();
  DumpWindows("child_page7.png");
  keep.ConfirmKeepList();
  ASSERT_TRUE(Logged("sect: child list 18 of 20 bytes")) << Transcript();
  EXPECT_TRUE(Sent("164 19 02"));

  // Page 8 from the battle-assistance list: one pick sent.
  Command(9);
  ClickLine(0);
  Frame();
  ASSERT_TRUE(Rav_ChildMenu && Rav_ChildMenu->Page == 8);
  TRav_ChildMenu &pick = *Rav_ChildMenu;
  pick.ClickRow(0);
  DumpWindows("child_page8.png");
  pick.ConfirmPickList();
  ASSERT_TRUE(Logged("sect: child list 19 of 20 bytes")) << Transcript();
  EXPECT_TRUE(Sent("164 1a 02"));

  // Page 9, the own filter: kept in the settings, nothing sent.
  OpenChildMenu(9);
  ASSERT_TRUE(Rav_ChildMenu && Rav_ChildMenu->Page == 9);
  DumpWindows("child_page9.png");
  ClosePage();

  // The disguise card in the child's bags opens the child's disguise list.
  Command(2);
  ASSERT_TRUE(Rav_ChildMenu && Rav_ChildMenu->Page == 3);
  Rav_ChildMenu->EquipFromBag(58013, 0, 0, 4);
  EXPECT_EQ(Rav_ChildMenu, nullptr);
  ASSERT_NE(mox_CutBBInfoForm, nullptr);
  EXPECT_EQ(mox_CutBBInfoForm->Kind, 2);
  mox_CutBBInfoForm->Selected = 3;
  Frame();
  DumpWindows("child_disguise.png");
  mox_CutBBInfoForm->Confirm();
  ASSERT_TRUE(Logged("sect: child disguise code 3 entry 3")) << Transcript();
}

// 更改名字 asks for the name; the gateway's answer names the child, and the
// name over its figure follows.
TEST_F(OwnChildLive, ANewNameFromTheMenuBecomesTheChildsName) {
  ASSERT_TRUE(EnterWorld("sectname", [] { return OwnChild() != nullptr; })) << Transcript();
  EXPECT_EQ(OwnChild()->GetName(), "小青");
  Command(6);
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  zu_TextInputForm->Editor->SetText("小青龙");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(RunUntil([] { return OwnChild() && OwnChild()->GetName() == "小青龙"; })) << Transcript();
  EXPECT_TRUE(Sent("164 0c d0 a1 c7 e0 c1 fa"));
}

TEST_F(OwnChildLive, TheNurseryShowsTheChildrenToVisit) {
  ASSERT_TRUE(EnterWorld("sectvisit", [] { return OwnChild() != nullptr; })) << Transcript();
  LoadWindowPictures();
  OpenListWindowForReply(255, 116, std::string());
  ClickLine(0);
  ASSERT_TRUE(RunUntil([] { return Rav_ViewChild && Rav_ViewChild->Visible; })) << Transcript();
  EXPECT_TRUE(Sent("164 06"));
  ASSERT_EQ(Rav_ViewChild->Children.size(), 2u);
  // The visit times arrive after the list and fill the first child's texts.
  ASSERT_TRUE(RunUntil([] { return !Rav_ViewChild->FatherVisitText.empty(); })) << Transcript();
  Frame();
  DumpWindows("child_visit.png");
  Rav_ViewChild->ShowNext();
  EXPECT_EQ(Rav_ViewChild->Current, 1);
  Rav_ViewChild->Close();
}

} // namespace
