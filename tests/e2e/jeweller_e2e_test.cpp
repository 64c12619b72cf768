// The item feature windows in the whole client against the local gateway:
// a "jeweller" account answers the verification code the gateway asks for,
// strengthens the sample gem with a stone in the strengthening window,
// picks a zodiac sign, sees the draw band name the drawn sign, and looks at
// its region on the region map. The strengthening window is dumped for a
// look (build/test-tmp/.../strengthen.png); the real client shows the code
// window to a "jeweller" account and the draw band to a "zodiac" account.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "data/tables/zu_itemtable.h"
#include "features/growth/zu_passcodes.h"
#include "gui/kits/trav_grid.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/lists/trav_form.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "items/windows/thob_ballform.h"
#include "items/windows/thob_inlay.h"
#include "items/windows/thob_mapform.h"
#include "items/windows/thob_passform.h"
#include "platform/input.h"
#include "scene/tdul_mapform.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "support/process.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr uint16_t kArmour = 61811;
constexpr uint16_t kSocketSword = 34481, kGem = 61812;

class JewellerLive : public test::LiveWorld {
protected:
  JewellerLive() : LiveWorld(60000) {}
  static bool HasArmour() {
    for (int i = 0; i < zu_Role->UsedCount[4]; ++i)
      if (zu_Role->Bags[4][i].ItemId == kArmour)
        return true;
    return false;
  }
  static bool Carries(uint16_t id) {
    for (int b = 1; b <= 4; ++b)
      for (int i = 0; i < zu_Role->UsedCount[b]; ++i)
        if (zu_Role->Bags[b][i].ItemId == id)
          return true;
    return false;
  }
  // The code the gateway asks for at the login: four pictures, typed and
  // entered; the gateway agrees.
  void AnswerCode() {
    const std::string code = PassCodeOf(0x0102);
    ASSERT_EQ(code.size(), 4u);
    for (char c : code)
      zu_MenuHandler->KeyPress(static_cast<uint8_t>(c));
    uint16_t enter = VK_RETURN;
    zu_MenuHandler->KeyDown(enter, 0);
    ASSERT_TRUE(RunUntil([] { return !Hob_PassForm; }));
    ASSERT_TRUE(RunUntil([&] { return Transcript().find("code answered") != std::string::npos; }));
  }
  // The frames of this client are not drawn: the windows' timers run in
  // their drawing, so the test draws them (always true).
  static bool Painted() {
    zu_MenuHandler->PaintAll();
    return true;
  }
};

TEST_F(JewellerLive, CodeStrengtheningZodiacAndTheRegionMap) {
  ASSERT_TRUE(test::LiveClient::EnterWorld(
      "jeweller", [] { return zu_Role && HasArmour() && Hob_PassForm && Hob_PassForm->Visible; }));

  // The code: four pictures; typed and entered, the gateway agrees.
  ASSERT_NO_FATAL_FAILURE(AnswerCode());

  // The strengthening window, as the NPC's list opens it: the armour (level
  // 3) and the stone of its level go into the cells, OK sends them and the
  // gateway's result raises the level to 4.
  // The window finds its pictures when it is made: they are loaded first,
  // so that its frame can be looked at (strengthen.png).
  LoadWindowPictures();
  THob_Inlay &w = THob_Inlay::Open(4);
  w.ID = 3;
  w.ItemList->TabClicked();
  // The armour, the gem for the sword's socket and the two stones.
  ASSERT_EQ(w.ItemList->CellCount(3), 4);
  auto image = [](TRav_Grid *g, int col) { return g->CellImages[static_cast<size_t>(col)][0]; };
  int armour = -1, stone = -1;
  for (int i = 0; i < 4; ++i) {
    armour = w.ItemList->Cell(3, i)->itemId == kArmour ? i : armour;
    stone = w.ItemList->Cell(3, i)->itemId == 44120 ? i : stone;
  }
  ASSERT_GE(armour, 0);
  ASSERT_GE(stone, 0);
  // The cells learn whether they are empty when they are drawn.
  zu_MenuHandler->PaintAll();
  w.ItemList->CellDropped(image(w.ItemList, armour), image(w.EquipCell, 0));
  zu_MenuHandler->PaintAll();
  w.ItemList->CellDropped(image(w.ItemList, stone), image(w.MaterialCell, 0));
  ASSERT_EQ(w.EquipCell->Cell(0, 0)->itemId, kArmour) << w.Visible << " " << armour << " " << stone;
  ASSERT_EQ(w.MaterialCell->Cell(0, 0)->itemId, 44120) << w.MaxLevel;
  Frame();
  w.OkButton->LeftDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return w.EquipCell->Cell(0, 0)->value == 4; }));
  EXPECT_EQ(w.MaterialCell->Cell(0, 0)->itemId, 0);
  EXPECT_EQ(w.CurrentText.Text, "4级:攻加20");
  DumpWindows("strengthen.png");
  EXPECT_NE(Transcript().find("strengthen 61811 at 3 with 44120"), std::string::npos) << Transcript();
  w.CancelButton->LeftDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([] { return !Hob_Inlay; }));

  // The zodiac: the choice window, a pick of the dragon; the draw.
  zu_Role->Money = 50000;
  RunZodiacEvent(1);
  ASSERT_NE(Hob_SelBallForm, nullptr);
  Hob_SelBallForm->Selected = 4;
  Frame();
  Hob_SelBallForm->Confirm();
  ASSERT_TRUE(RunUntil([] { return Painted() && !Hob_SelBallForm; }));
  ASSERT_TRUE(RunUntil([&] { return Transcript().find("zodiac pick 5") != std::string::npos; }));
  RunZodiacEvent(2);
  ASSERT_TRUE(RunUntil([] { return Painted() && Hob_BallForm && Hob_BallForm->Visible; }));
  ASSERT_TRUE(RunUntil([] { return Painted() && Hob_BallForm->StartStamp == 0 && Hob_BallForm->EndStamp != 0; }));
  ASSERT_TRUE(RunUntil([] { return Painted() && !Hob_BallForm->Visible; }));

  // The full map opened on a scene of region 2 shows the region map, with
  // the view on the own place; hiding the full map hides it too.
  Tzu_Man *own = zu_ManManager->GetMan(0);
  const uint16_t scene = own->Scene;
  const auto kind = zu_SceneCtrl->Kind;
  own->Scene = 2801;
  zu_SceneCtrl->Kind = 1;
  Dul_MapForm->Open();
  ASSERT_TRUE(RunUntil([] { return Painted() && Hob_MapForm && Hob_MapForm->Visible; }));
  EXPECT_EQ(Dul_MapForm->SmallMapState, 2);
  EXPECT_EQ(Hob_MapForm->OwnRegion, 2);
  Hob_MapForm->Scroll(2);
  EXPECT_EQ(Hob_MapForm->ScrollX, 20);
  zu_MenuHandler->QueueHide(Dul_MapForm.get());
  ASSERT_TRUE(RunUntil([] { return Painted() && !Hob_MapForm->Visible; }));
  own->Scene = scene;
  zu_SceneCtrl->Kind = kind;
}

// The inlay as a player finds it: 指令, 动作, 镶嵌 and 武防镶嵌 in the list
// 镶嵌强化 open the inlay window; the sword with one socket (its socket
// record came with the login) goes into the left cell from the first bag,
// the gem for a first socket into the right one from the fourth, and 确定
// sends them: the gateway sets the gem into the socket, the sword comes
// back to the bag and the system line says "武防镶嵌成功"; the gem for a
// second socket is refused on the way. The window is
// dumped before 确定 (inlay.png), the bag after it (inlaid.png).
TEST_F(JewellerLive, TheSwordTakesTheGemThroughTheCommandMenu) {
  ASSERT_TRUE(test::LiveClient::EnterWorld("jeweller", [] {
    return zu_Role && zu_CommandForm && Carries(kSocketSword) && Carries(kGem) && FindSuitEntry(4) == 1 &&
           Hob_PassForm && Hob_PassForm->Visible;
  }));
  ASSERT_NO_FATAL_FAILURE(AnswerCode());
  LoadWindowPictures();
  int32_t inlay = -1;
  for (int32_t p = 2000; p < 2100 && inlay < 0; ++p)
    inlay = Tzu_CommandForm::CommandIdOf(p) == 2035 ? p : -1;
  ASSERT_GE(inlay, 0);
  zu_CommandForm->RunCommand(inlay);
  ASSERT_TRUE(RunUntil([] { return Painted() && Rav_Form && Rav_Form->Visible; }));
  EXPECT_EQ(Rav_Form->Title, "镶嵌强化");
  const TRect first = Rav_Form->LineRect(0);
  ClickWindowsAt((first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2);
  ASSERT_TRUE(RunUntil([] { return Painted() && Hob_Inlay && Hob_Inlay->Visible; }));
  THob_Inlay &w = *Hob_Inlay;
  EXPECT_EQ(w.Mode, 3);
  auto image = [](TRav_Grid *g, int col) { return g->CellImages[static_cast<size_t>(col)][0]; };
  // The first bag's page (0) offers the sword, the fourth's (3) the gem.
  auto drop = [&](int32_t tab, uint16_t id, TRav_Grid *cell) {
    w.ID = tab;
    w.ItemList->TabClicked();
    zu_MenuHandler->PaintAll();
    int32_t at = -1;
    for (int i = 0; i < w.ItemList->CellCount(tab); ++i)
      at = w.ItemList->Cell(tab, i)->itemId == id ? i : at;
    ASSERT_GE(at, 0) << id;
    w.ItemList->CellDropped(image(w.ItemList, at), image(cell, 0));
    zu_MenuHandler->PaintAll();
  };
  drop(0, kSocketSword, w.EquipCell);
  ASSERT_FALSE(HasFatalFailure());
  // The gem that takes stones belongs in a second socket: the sword's one
  // socket refuses it, and it stays in the list.
  drop(3, kArmour, w.MaterialCell);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(w.MaterialCell->Cell(0, 0)->itemId, 0);
  EXPECT_TRUE(SystemSaid("请放入相对应之原料"));
  drop(3, kGem, w.MaterialCell);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(w.EquipCell->Cell(0, 0)->itemId, kSocketSword);
  ASSERT_EQ(w.MaterialCell->Cell(0, 0)->itemId, kGem)
      << (zu_NoteForm && !zu_NoteForm->systemLines.empty() ? zu_NoteForm->systemLines.back().text : std::string());
  Frame();
  DumpWindows("inlay.png");
  w.OkButton->LeftDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([] { return Painted() && SystemSaid("武防镶嵌成功"); })) << Transcript();
  EXPECT_EQ(Hob_Inlay, nullptr);
  EXPECT_NE(Transcript().find("inlay 61812 into 34481 of 4"), std::string::npos) << Transcript();
  // The sword is back, the gem is in its first socket and out of the bag.
  // Its value word names the gem (number 13 in the top four bits) and keys
  // the socket record that holds it.
  EXPECT_TRUE(Carries(kSocketSword));
  EXPECT_FALSE(Carries(kGem));
  constexpr uint16_t kInlaid = (13 << 12) | 4;
  uint16_t value = 0;
  for (int i = 0; i < zu_Role->UsedCount[1]; ++i)
    if (zu_Role->Bags[1][i].ItemId == kSocketSword)
      value = zu_Role->Bags[1][i].Value;
  EXPECT_EQ(value, kInlaid);
  const int32_t record = FindSuitEntry(kInlaid);
  ASSERT_GE(record, 1);
  EXPECT_EQ(zu_ItemTable->suitEntries[static_cast<size_t>(record - 1)].u16(10), kGem);
  // Its tooltip shows the socket with the gem's effect, as well as before
  // the inlay the empty socket's head.
  ASSERT_TRUE(zu_ItemInfoForm);
  zu_ItemInfoForm->ShowItem(kSocketSword, 4, 0, 400, 300, -1);
  EXPECT_EQ(zu_ItemInfoForm->RowLabel1->Caption, "人: ");
  zu_ItemInfoForm->ShowItem(kSocketSword, value, 0, 400, 300, -1);
  EXPECT_EQ(zu_ItemInfoForm->RowLabel1->Caption, "人: 攻加30");
  zu_ItemForm->Open();
  Frame();
  DumpWindows("inlaid.png");
}

} // namespace
