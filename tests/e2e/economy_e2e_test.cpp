// Trade and shop in the whole client against the local gateway: a shop
// purchase, a safe trade completed and one cancelled, each checked on the
// own money and bags afterwards; the frames of the open shop and trade
// windows are dumped for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/clock.h"
#include "base/le.h"
#include "features/services/tdul_store.h"
#include "features/trade/tqi_playertradehandle.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "platform/png_dump.h"
#include "platform/surface.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/process.h"
#include "support/reference_frames.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kTradePartner = 20002; // a known player of the sample world

class Economy : public test::LiveWorld {
protected:
  // In the world once the server's first changes of the own role are done
  // (the skill table is the last of them) and the partner is known.
  bool Ready() {
    return test::LiveClient::EnterWorld("trader", [] {
      return zu_Role && zu_Role->SkillCount == 2 && zu_PlayerManager && zu_PlayerManager->FindPlayer(kTradePartner) &&
             zu_MsgSender;
    });
  }
};

TEST_F(Economy, AShopPurchaseAndTwoTradesKeepMoneyAndBagsInStep) {
  ASSERT_TRUE(Ready());
  ASSERT_EQ(zu_Role->Money, 12345u);
  const int32_t wood = zu_Role->CountItem(30001);
  const int32_t medicine = zu_Role->CountItem(20001);

  // The shop: its stock and prices open the window; a purchase of one wound
  // medicine costs 120.
  ActiveStore = std::make_unique<TDul_Store>();
  zu_MsgSender->SendOpenShop(1);
  ASSERT_TRUE(RunUntil([] { return ActiveStoreForm && ActiveStore && ActiveStore->StockCount == 3; }));
  DumpWindows("shop.png");
  // Picked into the cart and confirmed; the prices the server sends again
  // after the purchase settle it, so the window may close.
  ActiveStoreForm->StockSlots[0][0]->LeftDown({}, 0, 0);
  ActiveStoreForm->Confirm();
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 12225u && ActiveStore->PurchaseSettled == 1; }));
  EXPECT_EQ(zu_Role->CountItem(20001), medicine + 1);
  ActiveStoreForm->Close();
  ASSERT_EQ(ActiveStoreForm, nullptr);

  // A completed trade: the own wood and 225 for the partner's two pieces of
  // item 20003 and 200.
  const int32_t theirs = zu_Role->CountItem(20003);
  zu_MsgSender->SendTradeInvite(kTradePartner);
  ASSERT_TRUE(RunUntil([] { return QI_PlayerTradeHandle && QI_PlayerTradeHandle->PartnerMoney == 200; }));
  EXPECT_EQ(QI_PlayerTradeHandle->PartnerName, "青衫客");
  zu_MsgSender->SendTradeItem(1, 30001, 10, 0, 1);
  zu_MsgSender->SendTradeMoney(225);
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 12000u && QI_PlayerTradeHandle->OwnCount == 1; }));
  EXPECT_EQ(zu_Role->CountItem(30001), wood - 1);
  ASSERT_TRUE(RunUntil([] { return QI_PlayerTradeHandle->PartnerCount == 1; }));
  DumpWindows("trade.png");
  QI_PlayerTradeItemForm->ConfirmClick();
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm->Visible && zu_OKCancelForm->Tag == 929; }));
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([] { return !QI_PlayerTradeHandle; }));
  EXPECT_EQ(zu_Role->Money, 12200u);
  EXPECT_EQ(zu_Role->CountItem(20003), theirs + 1);
  EXPECT_EQ(zu_Role->CountItem(30001), wood - 1);
  EXPECT_EQ(QI_PlayerTradeItemForm, nullptr);

  // A cancelled trade: the own medicine and stake come back.
  const int32_t medicineNow = zu_Role->CountItem(20001);
  zu_MsgSender->SendTradeInvite(kTradePartner);
  ASSERT_TRUE(RunUntil([] { return QI_PlayerTradeHandle && QI_PlayerTradeHandle->PartnerMoney == 200; }));
  zu_MsgSender->SendTradeItem(1, 20001, 5, 0, 1);
  zu_MsgSender->SendTradeMoney(500);
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 11700u && QI_PlayerTradeHandle->OwnCount == 1; }))
      << zu_Role->Money << " " << (QI_PlayerTradeHandle ? QI_PlayerTradeHandle->OwnCount : -1);
  EXPECT_EQ(zu_Role->CountItem(20001), medicineNow - 1);
  QI_PlayerTradeHandle->CloseClick();
  ASSERT_TRUE(RunUntil([] { return !QI_PlayerTradeHandle; }));
  EXPECT_EQ(zu_Role->Money, 12200u);
  EXPECT_EQ(zu_Role->CountItem(20001), medicineNow);
  EXPECT_EQ(zu_Role->CountItem(20003), theirs + 1);
}

// The trade the server opens for "shopper" names its partner (青衫客 of the
// sample town) beside the own name: the partner is someone in sight.
TEST_F(Economy, AnOfferedTradeNamesItsPartner) {
  ASSERT_TRUE(test::LiveClient::EnterWorld("shopper", [] { return QI_PlayerTradeHandle != nullptr; })) << Transcript();
  const TQI_PlayerTradeHandle &trade = *QI_PlayerTradeHandle;
  const Tzu_Player *partner = zu_PlayerManager->FindPlayer(kTradePartner);
  ASSERT_NE(partner, nullptr) << "the partner was not known when the trade opened";
  EXPECT_EQ(trade.PartnerName, partner->GetName());
  EXPECT_NE(trade.PartnerName, trade.OwnName);
}

} // namespace

// The windows in the real client: the gateway opens a trade for the account
// "shopper" and cancels it again, then sends the prices of a shop; the
// trade window's frame matches its reference picture.
TEST(EconomyWindows, TheTradeWindowShowsAndTheShopPricesCome) {
  const test::SampleWorld w = test::MakeSampleWorld("economy_windows");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string trade = w.File("trade.png");
  // The trade's frame waits for the trade's state (35); the run ends once
  // the shop's prices (27) came.
  const int rc = test::PlayInWorld(w, "shopper",
                                   std::string(test::kIntoTheWorld) + "5000 wait msg 35\n5200 dump " + trade +
                                       "\n5300 wait msg 27\n5400 quit\n");
  EXPECT_EQ(rc, 0);
  const std::string t = w.Transcript();
  EXPECT_NE(t.find("MSG 31 "), std::string::npos) << t;
  EXPECT_NE(t.find("MSG 27 "), std::string::npos) << t;
  EXPECT_EQ(test::CompareWithReference(trade, "trade"), "");
}
