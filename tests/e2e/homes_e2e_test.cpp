// Plots and houses end to end against the local gateway. A buyer in the
// sample village sees the sold plot and the signboard over the map, clicks
// an unsold plot (the own plots are asked for, 158/24, and the purchase
// question opens), buys it (158/1), is taken into the new house, finds it
// furnished (187/3) and opens the house attribute window. A guest in
// another player's house clicks its selling stall (158/20), buys two goods
// from it (158/23), which come into the bag and are paid for, and refuses
// the rent offer that follows (158/12). Frames for a reviewer beside the
// test's data: village.png, buy_question.png, house_bought.png,
// house_attributes.png, guest_house.png, selling_stall.png, rent_offer.png.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "features/homes/tmox_chandleryform.h"
#include "features/homes/tmox_homeattform.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tmox_housedialogs.h"
#include "features/homes/tmox_pickupform.h"
#include "features/homes/tvex_kbuildingnpc.h"
#include "features/trade/tvex_kdraw.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class Homes : public test::LiveWorld {
protected:
  Homes() : LiveWorld(40000, true) {}
};

TEST_F(Homes, AnUnsoldPlotIsBoughtAndItsHouseEntered) {
  ASSERT_TRUE(EnterWorld("homebuyer", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == 21005 && mox_homeHandle && mox_homeHandle->Plots.size() == 5 &&
           zu_Role && zu_Role->Money == 2000000;
  }));
  // The role's money updates of the first seconds (the skill table comes
  // after them) keep the buyer's money: a reset to the sample role's money
  // would refuse the purchase ("钱不足，购买失败").
  ASSERT_TRUE(Logged("MSG 170 "));
  Frames(10);
  EXPECT_EQ(zu_Role->Money, 2000000);
  EXPECT_TRUE(mox_homeHandle->TownMap);
  DumpWindows("village_hud.png"); // brings the fonts for the plot texts
  DumpScene("village.png");
  // The house on plot 5 stands clear of the chat window, which covers the
  // screen's left third up to x 260: its walls start right of it.
  ASSERT_NE(zu_MapCtrl, nullptr);
  EXPECT_GE(2180 - zu_MapCtrl->ViewX, 240) << "the house lies under the chat";
  EXPECT_LE(2725 - zu_MapCtrl->ViewX, 800) << "the sold plot lies off the screen";
  // The neighbours' houses stand on plots 5, 6, 7 and 9, which the village's
  // ground shows: each is in the list, and none of them is for sale.
  for (const uint8_t plot : {5, 6, 7, 9}) {
    const Rmox_EmptySpace *p = mox_homeHandle->FindPlot(21005, plot);
    ASSERT_NE(p, nullptr) << int(plot);
    EXPECT_EQ(p->houseType, 1) << int(plot);
  }
  // The free plot 1 lies north-east: two walks bring it into view (the
  // second past the sold plot's corner); its area starts at (2900, 120): a
  // click just inside it.
  for (const auto &[mx, my] : {std::pair{2680, 600}, std::pair{2950, 320}}) {
    ClickAt(mx - zu_MapCtrl->ViewX, my - zu_MapCtrl->ViewY);
    ASSERT_TRUE(RunUntil([] { return zu_ManManager->OwnMan->IsWalking(); }));
    ASSERT_TRUE(RunUntil([] { return !zu_ManManager->OwnMan->IsWalking(); }));
    Frames(10);
  }
  const int32_t x = 2920 - zu_MapCtrl->ViewX, y = 150 - zu_MapCtrl->ViewY;
  ASSERT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 600) << x << "," << y;
  zu_StageCtrl->MouseMove(0, x, y);
  Frame();
  zu_StageCtrl->MouseDown(0, 0, x, y);
  zu_StageCtrl->MouseUp(0, 0, x, y);
  ASSERT_TRUE(RunUntil([] { return mox_OkCancelForm != nullptr; }));
  EXPECT_EQ(mox_homeHandle->ClickedPlot, 1);
  ASSERT_TRUE(Logged("REQ 158 18"));
  DumpWindows("buy_question.png");
  mox_OkCancelForm->Confirm();
  ASSERT_TRUE(Logged("REQ 158 01 0d 52 01"));
  ASSERT_TRUE(RunUntil([] { return zu_SceneCtrl->SceneNo == 23501 && zu_SceneCtrl->Kind == skHouseMap; }));
  EXPECT_FALSE(mox_homeHandle->TownMap);
  // The new house is furnished: a cabinet and a bookcase stand, a rug lies,
  // and the loan's six instalments are known.
  ASSERT_TRUE(RunUntil([] {
    return VEX_KBuildingNPC && VEX_KBuildingNPC->Counts[static_cast<size_t>(VEX_KBuildingNPC->CurrentTable)] == 3;
  }));
  Frames(3);
  EXPECT_EQ(VEX_KDraw->ListCounts[1], 2);
  EXPECT_EQ(VEX_KDraw->ListCounts[0], 1);
  EXPECT_TRUE(VEX_KDraw->IsGridCellBlocked(17, 19));  // the cabinet
  EXPECT_FALSE(VEX_KDraw->IsGridCellBlocked(20, 20)); // the rug
  EXPECT_EQ(mox_homeHandle->InstalmentsLeft, 6);
  DumpScene("house_bought.png");
  // The command bar's house-attribute command (tab 2, cell 29).
  zu_CommandForm->RunCommand(2029);
  ASSERT_NE(mox_homeAttForm, nullptr);
  EXPECT_EQ(mox_homeHandle->TypeName, "村庄大房子");
  EXPECT_EQ(mox_homeHandle->Address, "天禄村1号");
  Frames(5);
  DumpWindows("house_attributes.png");
  // A signboard typed for the new house (招牌, 武器店招牌) comes back on
  // plot 1's entry, to hang over its door in the village.
  mox_homeHandle->SelectedSignboard = 1;
  mox_homeHandle->InputMode = 4;
  OpenHouseInput();
  ASSERT_NE(mox_InPutForm, nullptr);
  mox_InPutForm->Editor->SetText("宋家兵器");
  mox_InPutForm->Confirm();
  ASSERT_TRUE(RunUntil([] {
    for (const Rmox_EmptySpace &p : mox_homeHandle->Plots)
      if (p.plotNumber == 1 && p.signboardKind == 2 && p.signboardText == "宋家兵器")
        return true;
    return false;
  })) << Transcript();
}

TEST_F(Homes, AGuestBuysFromASellingStallAndRefusesARent) {
  ASSERT_TRUE(EnterWorld("homeguest", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == 23517 && VEX_KBuildingNPC &&
           VEX_KBuildingNPC->Counts[static_cast<size_t>(VEX_KBuildingNPC->CurrentTable)] == 3;
  }));
  Frames(10);
  // The window pictures are there before the stall's window looks its own up.
  DumpWindows("guest_hud.png");
  // The selling stall (slot 0, cell (17, 25)) under the mouse: up from its
  // cell's centre until its picture takes the mouse, then a click.
  int32_t sx = 0, sy = 0;
  VEX_KDraw->CellToMapPoint(17, 25, sx, sy);
  sx -= zu_MapCtrl->ViewX;
  sy -= zu_MapCtrl->ViewY;
  for (int32_t up = 0; up <= 80 && zu_MenuHandler->Hover != VEX_KBuildingNPC->Modules[0].get(); up += 10) {
    zu_StageCtrl->MouseMove(0, sx, sy - up);
    Frames(2);
    DumpScene("guest_house.png");
    if (zu_MenuHandler->Hover == VEX_KBuildingNPC->Modules[0].get())
      sy -= up;
  }
  ASSERT_EQ(zu_MenuHandler->Hover, VEX_KBuildingNPC->Modules[0].get());
  zu_StageCtrl->MouseDown(0, 0, sx, sy);
  zu_StageCtrl->MouseUp(0, 0, sx, sy);
  ASSERT_TRUE(Logged("REQ 158 14"));
  ASSERT_TRUE(RunUntil([] { return mox_Chandlery_BuyerForm != nullptr; }));
  Tmox_Chandlery_BuyerForm &b = *mox_Chandlery_BuyerForm;
  ASSERT_EQ(b.RowCount, 2);
  // The two goods rows, chosen as the mouse does.
  b.LeftDown({}, b.Left + 140, b.Top + 79 + 4);
  b.LeftDown({}, b.Left + 140, b.Top + 79 + 27 + 4);
  EXPECT_EQ(b.PurchaseCount, 2);
  EXPECT_EQ(b.Total, 350);
  Frames(3);
  DumpWindows("selling_stall.png");
  // Each price reads on one ground: the price column's cells (from 243
  // across the window) hold no edge of a picture behind them, only the
  // price's white and one ground colour.
  test::RgbPicture shot;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/selling_stall.png"), shot));
  for (int32_t row = 0; row < 2; ++row) {
    std::set<std::tuple<int, int, int>> grounds;
    for (int32_t y = b.Top + 79 + 27 * row; y < b.Top + 79 + 27 * row + 16; ++y)
      for (int32_t x = b.Left + 243; x < b.Left + 300; ++x)
        if (const auto c = shot.At(x, y); c.r != 255 || c.g != 255 || c.b != 255)
          grounds.insert({c.r, c.g, c.b});
    EXPECT_EQ(grounds.size(), 1u) << "grounds behind the price of row " << row;
  }
  // The goods' scroll buttons and thumb (from 312 across the window) stand
  // in the list's well: between them its dark ground, not the light sheet
  // they stood on beside the well.
  EXPECT_EQ(test::CountWhere(shot, b.Left + 318, b.Top + 120, b.Left + 334, b.Top + 310,
                             [](test::RgbPicture::Rgb c) { return c.r + c.g + c.b > 3 * 150; }),
            0)
      << "light pixels in the scroll column";
  const int32_t logs = zu_Role->CountItem(30001), swords = zu_Role->CountItem(10001);
  const uint32_t money = zu_Role->Money;
  b.Buy();
  ASSERT_TRUE(Logged("REQ 158 17 01 31 75 01 00 00 02 11 27 01 00 00"));
  ASSERT_TRUE(RunUntil([] { return mox_Chandlery_BuyerForm == nullptr && mox_TradeAnsForm != nullptr; }));
  // What was bought is in the bag and paid for.
  EXPECT_EQ(zu_Role->CountItem(30001), logs + 1);
  EXPECT_EQ(zu_Role->CountItem(10001), swords + 1);
  EXPECT_EQ(zu_Role->Money, money - 350);
  EXPECT_EQ(mox_TradeAnsForm->Price, 3000u);
  // The owner line names the house's keeper.
  EXPECT_EQ(mox_TradeAnsForm->OwnerName, "林员外");
  Frames(3);
  DumpWindows("rent_offer.png");
  mox_TradeAnsForm->Refuse();
  ASSERT_TRUE(Logged("rent refused"));
}

} // namespace
