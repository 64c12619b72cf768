// The portable stalls in the whole client against the local gateway, as the
// account "stall": the W stall's item opens the stocking window, two goods
// go in, one is priced and the stall is set up with its goods on the ground
// around it; then a vendor's goods are bought and the bag and the money
// follow. The J stall pays out the money it holds.
#include <gtest/gtest.h>

#include "data/tables/zu_itemtable.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/trade/stall_prices.h"
#include "features/trade/tw_setitempriceform.h"
#include "features/trade/tw_stallinoutitemform.h"
#include "features/trade/tw_stalltradeform.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/use/zu_itemuse.h"
#include "net/requests/zu_msgsender.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/scoped_value.h"
#include "text/textmode.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_stallstate.h"

using namespace zu;

namespace {

constexpr int32_t kStallVendorId = 77020;
constexpr uint16_t kStallIronSword = 10001, kStallWood = 30001, kStallVendorSword = 10002;

class Stalls : public test::LiveWorld {
protected:
  // Uses the first bag entry of the item as a click in the bag does.
  static void UseFromBag(uint16_t id) {
    const int32_t bag = Tzu_Role::BagOfItem(id);
    ASSERT_GE(bag, 1);
    int32_t index = -1;
    for (int32_t i = 0; i < zu_Role->UsedCount[bag] && index < 0; ++i)
      if (zu_Role->Bags[bag][i].ItemId == id)
        index = i;
    ASSERT_GE(index, 0);
    TBagUse u;
    u.bag = bag;
    u.index = index;
    u.itemId = id;
    u.record = &ItemRecordOf(id);
    UseItemFamilies(u);
    // The W stall's use goes on to the plain use's request, as the bag's use
    // sends it after opening the stocking window.
    if (id == 58257)
      zu_Role->SendUseItem(bag, index, 0);
  }
  bool Sent(const std::string &hex) const { return Transcript().find("REQ 160 " + hex) != std::string::npos; }
};

TEST_F(Stalls, StockPriceSetUpAndBuyFromAVendor) {
  ASSERT_TRUE(EnterWorld("stall", [] {
    return zu_Role && zu_MsgSender && zu_NoteForm && zu_GdItemManager && zu_Role->CountItem(58257) > 0 &&
           zu_Role->TradingLevel == 30 && zu_OwnStall.Level == 30 &&
           zu_GdItemManager->FindKeyed(kStallVendorId, 2) >= 0;
  }));
  LoadWindowPictures();
  UseFromBag(58257);
  ASSERT_NE(W_StallInOutItemForm, nullptr);
  // The stall is opened, not spent: its item stays for the next opening.
  ASSERT_TRUE(Logged("stalls: the stall of item 58257 opened")) << Transcript();
  Settle();
  EXPECT_EQ(zu_Role->CountItem(58257), 1);
  TStallInOutItemForm &f = *W_StallInOutItemForm;
  DumpWindows("stall_stocking_empty.png");

  // One sword by a left click, the wood by the number prompt.
  f.BagCellClick(kStallIronSword, 0, 0, 100);
  ASSERT_TRUE(RunUntil([] { return zu_Role->IndexOfStallItem(static_cast<int16_t>(kStallIronSword), 0) >= 0; }));
  EXPECT_TRUE(Sent("14 11 27 00 00 64 01 00"));
  f.BagCellRightClick(kStallWood, 10, 0, 0);
  EXPECT_EQ(f.AskLargest, 1); // the sample role carries one piece of wood
  zu_TextInputForm->Editor->SetText("1");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(RunUntil([] { return zu_Role->IndexOfStallItem(static_cast<int16_t>(kStallWood), 10) >= 0; }));
  EXPECT_EQ(zu_Role->CountStallItems(), 2);

  // The sword's price: 250 taels.
  f.CommandClick(0);
  ASSERT_NE(W_SetItemPriceForm, nullptr);
  W_SetItemPriceForm->RowClick(0);
  ASSERT_NE(W_InputPriceForm, nullptr);
  DumpWindows("stall_price_input.png");
  W_InputPriceForm->CountEditor->SetText("0");
  W_InputPriceForm->MoneyEditor->SetText("250");
  W_InputPriceForm->OkClick();
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountPricedStallItems() == 1 && w_StallCtrl.Pending.empty(); }));
  EXPECT_TRUE(Sent("16 11 27 00 00 00 00 00 00 fa 00 00 00"));
  EXPECT_EQ(W_SetItemPriceForm->Copies[0].Price3, 250u);
  DumpWindows("stall_prices.png");
  W_SetItemPriceForm->CloseAndFree();
  ASSERT_TRUE(RunUntil([] { return W_SetItemPriceForm == nullptr; }));
  DumpWindows("stall_stocking.png");
  // Two hawking lines, the first and the third, typed in Chinese.
  f.CommandClick(1);
  ASSERT_NE(W_SetHawkString, nullptr);
  W_SetHawkString->Editors[0]->SetText("上好铁剑便宜卖");
  W_SetHawkString->Editors[2]->SetText("快来看看");
  Frame();
  DumpWindows("stall_hawking.png");
  W_SetHawkString->OkClick();
  ASSERT_TRUE(RunUntil([] { return W_SetHawkString == nullptr; }));
  ASSERT_TRUE(RunUntil([this] { return Logged("stalls: line 3 set"); })) << Transcript();

  // Set up: the stall stands and its two goods lie on the ground.
  f.CommandClick(2);
  ASSERT_TRUE(RunUntil([] {
    return zu_ManManager->OwnMan && (zu_ManManager->OwnMan->StallFlags & 0x08) != 0 &&
           zu_GdItemManager->FindKeyed(zu_Role->RoleId, 2) >= 0;
  }));
  EXPECT_TRUE(Sent("18"));
  EXPECT_EQ(W_StallInOutItemForm, nullptr);
  EXPECT_GE(zu_GdItemManager->FindKeyed(zu_Role->RoleId, 1), 0);
  // The stall hangs its signboard with the lines set, the empty second one
  // keeping its place.
  Tzu_Man &own = *zu_ManManager->OwnMan;
  EXPECT_EQ(own.StallSign, 3);
  EXPECT_EQ(own.StallLines[0], "上好铁剑便宜卖");
  EXPECT_EQ(own.StallLines[1], "");
  EXPECT_EQ(own.StallLines[2], "快来看看");
  DumpScene("stall_standing.png");
  {
    // The line shown stands on the board in the kind's green.
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/stall_standing.png"), shot));
    const int32_t sx = own.StallX - zu_MapCtrl->ViewX, sy = own.StallY - zu_MapCtrl->ViewY;
    const int32_t textX = sx < 400 ? sx + 37 : sx - 125;
    const auto green = [](test::RgbPicture::Rgb c) { return c.r < 40 && c.g > 140 && c.g < 200 && c.b < 40; };
    EXPECT_GT(test::CountWhere(shot, textX, sy - 140, textX + 100, sy - 100, green), 20);
  }

  // The vendor's sword: the buyer's window, two pieces at 100 taels.
  const uint32_t money = zu_Role->Money;
  const int32_t swords = zu_Role->CountItem(kStallVendorSword);
  zu_GdItemManager->ClaimStallGood(kStallVendorId, 1);
  ASSERT_TRUE(RunUntil([] { return W_StallTradeForm && W_StallTradeForm->Visible; }));
  EXPECT_TRUE(Sent("2f dc 2c 01 00 01"));
  EXPECT_GE(W_StallTradeForm->Largest, 2);
  DumpWindows("stall_buyer.png");
  {
    // The green texts (the unit price's row and the prompt) read on a dark
    // ground: around their letters no light pixel.
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/stall_buyer.png"), shot));
    const TW_StallTradeForm &w = *W_StallTradeForm;
    const auto light = [](test::RgbPicture::Rgb c) {
      const bool green = c.g > 200 && c.r < 60 && c.b < 60;
      return !green && c.r + c.g + c.b > 3 * 120;
    };
    EXPECT_EQ(test::CountWhere(shot, w.Left + 24, w.Top + 190, w.Left + 290, w.Top + 214, light), 0);
    EXPECT_EQ(test::CountWhere(shot, w.Left + 24, w.Top + 240, w.Left + 290, w.Top + 256, light), 0);
  }
  W_StallTradeForm->QuantityEditor->SetText("2");
  W_StallTradeForm->BuyClick();
  ASSERT_TRUE(
      RunUntil([&] { return zu_Role->CountItem(kStallVendorSword) == swords + 2 && zu_Role->Money == money - 200; }));
  EXPECT_TRUE(Sent("1b dc 2c 01 00 01 02 00"));
  EXPECT_NE(Transcript().find("stalls: bought 2 of item 10002"), std::string::npos);

  // Taken down, the stall and its sign go; the goods wait in the stall and
  // a click on a row brings one back into the bag.
  UseFromBag(58257);
  ASSERT_NE(W_StallInOutItemForm, nullptr);
  const int32_t bagSwords = zu_Role->CountItem(kStallIronSword);
  W_StallInOutItemForm->CommandClick(3);
  ASSERT_TRUE(RunUntil([] {
    return (zu_ManManager->OwnMan->StallFlags & 0x08) == 0 && zu_GdItemManager->FindKeyed(zu_Role->RoleId, 1) < 0;
  }));
  EXPECT_TRUE(Sent("19"));
  EXPECT_EQ(zu_Role->CountStallItems(), 2);
  UseFromBag(58257);
  ASSERT_NE(W_StallInOutItemForm, nullptr);
  ASSERT_EQ(W_StallInOutItemForm->Copies[0].ItemId, static_cast<int16_t>(kStallIronSword));
  W_StallInOutItemForm->StallRowClick(0);
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(kStallIronSword) == bagSwords + 1; }));
  EXPECT_LT(zu_Role->IndexOfStallItem(static_cast<int16_t>(kStallIronSword), 0), 0);
}

// A line typed while traditional characters show goes to the gateway in the
// form it keeps, so the sign over the stall reads it as typed, and so does
// the window once simplified characters show again.
TEST_F(Stalls, AHawkingLineTypedInTraditionalModeReadsAsTypedOnTheSignAndAfterTheSwitch) {
  ASSERT_TRUE(EnterWorld("stall", [] { return zu_Role && zu_MsgSender && zu_Role->CountItem(58257) > 0; }));
  LoadWindowPictures();
  // Traditional characters show; the mode is put back however the test ends.
  const test::ScopedValue<int32_t> textMode(TextMode, 1);
  UseFromBag(58257);
  ASSERT_NE(W_StallInOutItemForm, nullptr);
  const std::string typed = "上好木材便宜卖快来看";
  W_StallInOutItemForm->CommandClick(1);
  ASSERT_NE(W_SetHawkString, nullptr);
  W_SetHawkString->Editors[0]->SetText(typed);
  W_SetHawkString->OkClick();
  ASSERT_TRUE(RunUntil([this] { return Logged("stalls: line 1 set"); })) << Transcript();
  SendStallRequest(kWStallCodes.SetUp, std::string());
  ASSERT_TRUE(RunUntil([] { return zu_ManManager->OwnMan && zu_ManManager->OwnMan->StallSign != 0; })) << Transcript();
  EXPECT_EQ(zu_ManManager->OwnMan->StallLines[0], typed);
  // Taken down, back to simplified characters, the lines opened again.
  TextMode = 0;
  if (!W_StallInOutItemForm)
    UseFromBag(58257);
  ASSERT_NE(W_StallInOutItemForm, nullptr);
  W_StallInOutItemForm->CommandClick(3);
  ASSERT_TRUE(RunUntil([] { return (zu_ManManager->OwnMan->StallFlags & 0x08) == 0; })) << Transcript();
  if (!W_StallInOutItemForm)
    UseFromBag(58257);
  ASSERT_NE(W_StallInOutItemForm, nullptr);
  W_StallInOutItemForm->CommandClick(1);
  ASSERT_NE(W_SetHawkString, nullptr);
  EXPECT_EQ(W_SetHawkString->Editors[0]->Text, typed);
}

TEST_F(Stalls, TheJStallPaysOutItsMoney) {
  ASSERT_TRUE(EnterWorld("stall", [] {
    return zu_Role && zu_MsgSender && zu_Role->CountItem(37148) > 0 && zu_OwnStall.JMoney == 500 &&
           zu_OwnStall.TimerA.Seconds == 3 * 86400;
  }));
  // The money updates of the first seconds keep the stall keeper's 50,000
  // taels (the skill table follows them).
  ASSERT_TRUE(Logged("MSG 170 "));
  Settle();
  EXPECT_EQ(zu_Role->Money, 50000);
  LoadWindowPictures();
  UseFromBag(37148);
  ASSERT_NE(J_StallInOutItemForm, nullptr);
  DumpWindows("jstall_stocking.png");
  J_StallInOutItemForm->CommandClick(5);
  ASSERT_NE(vex_InputEditForm_Money, nullptr);
  DumpWindows("jstall_money.png");
  const uint32_t money = zu_Role->Money;
  vex_InputEditForm_Money->AmountEditor->SetText("300");
  vex_InputEditForm_Money->OkClick();
  ASSERT_TRUE(RunUntil([&] { return zu_OwnStall.JMoney == 200 && zu_Role->Money == money + 300; }));
  EXPECT_TRUE(Sent("32 2c 01 00 00"));
}

} // namespace
