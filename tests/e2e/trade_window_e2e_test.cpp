// A safe trade played through its window against the local gateway: the
// own wood, money, training points and amusement coins offered from the
// window's bag view and prompts, a keepsake refused, the partner's goods
// and money received on completion; then a trade left with the close button
// gives the own medicine and money back. The requests are checked byte for
// byte in the gateway's transcript and the window with both offers is
// dumped for a look.
#include <algorithm>
#include <gtest/gtest.h>

#include <string>

#include "features/trade/tqi_playertradehandle.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "support/live_world.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kPartner = 20002; // a known player of the sample world
using zu::test::kMedicine;
using zu::test::kWood;

constexpr uint16_t kKeepsake = 30006, kPartnerGoods = 20003;

class TradeWindowE2E : public test::LiveWorld {
protected:
  TradeWindowE2E() : LiveWorld(30000, true) {}

  bool Ready() {
    return test::LiveClient::EnterWorld("trader", [] {
      return zu_Role && zu_Role->SkillCount == 2 && zu_Role->PlayCoins == 100 && zu_PlayerManager &&
             zu_PlayerManager->FindPlayer(kPartner) && zu_MsgSender;
    });
  }
  // Shows the bag page holding the item and lets its cell go, as a drag
  // from the bag view does; false when the item is not in that bag.
  static bool DropFromBag(int32_t bag, uint16_t itemId) {
    TQI_PlayerTradeItemForm *form = QI_PlayerTradeItemForm;
    int32_t index = -1;
    for (int32_t i = 0; i < kBagEntries && index < 0; ++i)
      if (zu_Role->Bags[bag][i].ItemId == itemId && zu_Role->IsBagEntryUsable(bag, i))
        index = i;
    if (!form || index < 0)
      return false;
    form->ID = bag;
    form->SelectTab();
    form->TopRow[bag] = index / 5;
    TQI_PlayerTradeItemImage *cell = form->BagCells[index % 5][0];
    cell->Paint();
    cell->LeftDown({}, 0, 0);
    cell->LeftUp({}, 0, 0);
    return true;
  }
  // Answers the open number prompt as the player types it.
  static void Answer(const std::string &typed) {
    zu_TextInputForm->Editor->SetText(typed);
    zu_TextInputForm->ConfirmPrompt();
    // As its OK button does once the press shows.
    zu_MenuHandler->QueueHide(zu_TextInputForm);
  }
  static std::string Hex(std::initializer_list<int> bytes) {
    std::string out;
    static const char *digits = "0123456789abcdef";
    for (int b : bytes) {
      if (!out.empty())
        out += ' ';
      out += digits[(b >> 4) & 15];
      out += digits[b & 15];
    }
    return out;
  }
  bool Requested(const std::string &hex) const {
    return Transcript().find("REQ 28 " + hex + "\n") != std::string::npos;
  }
};

TEST_F(TradeWindowE2E, ATradeCompletesThroughItsWindowAndALeftOneGivesBack) {
  ASSERT_TRUE(Ready());
  DumpWindows("world.png"); // loads the window pictures for the trade window
  ASSERT_EQ(zu_Role->Money, 12345u);
  ASSERT_EQ(zu_Role->AddItem(kKeepsake, 1, 0, 0), 1);
  const int32_t wood = zu_Role->CountItem(kWood);
  const int32_t theirs = zu_Role->CountItem(kPartnerGoods);
  ASSERT_GT(wood, 0);

  zu_MsgSender->SendTradeInvite(kPartner);
  ASSERT_TRUE(RunUntil([] {
    return QI_PlayerTradeHandle && QI_PlayerTradeItemForm && QI_PlayerTradeHandle->PartnerMoney == 200 &&
           QI_PlayerTradeHandle->PartnerCount == 1 && QI_PlayerTradeItemForm->PartnerCoins == 30 &&
           QI_PlayerTradeItemForm->PartnerPoints == 15;
  }));
  EXPECT_EQ(QI_PlayerTradeHandle->PartnerName, "青衫客");
  EXPECT_EQ(zu_MenuHandler->ModalForm, QI_PlayerTradeItemForm);

  // The keepsake may be stored but never handed over.
  ASSERT_TRUE(DropFromBag(3, kKeepsake));
  EXPECT_TRUE(SystemSaid("此物品不可交易"));
  // The wood, 225 taels, 20 points and 50 coins.
  int woodValue = -1, woodExtra = 0;
  for (const TRoleItemEntry &e : zu_Role->Bags[3])
    if (e.ItemId == kWood && woodValue < 0) {
      woodValue = e.Value;
      woodExtra = e.Extra;
    }
  ASSERT_TRUE(DropFromBag(3, kWood));
  QI_PlayerTradeItemForm->MoneyClick();
  ASSERT_TRUE(zu_TextInputForm->Visible);
  Answer("225");
  QI_PlayerTradeItemForm->PointsClick();
  Answer("20");
  QI_PlayerTradeItemForm->CoinsClick();
  Answer("50");
  ASSERT_TRUE(RunUntil([] {
    return zu_Role->Money == 12120u && QI_PlayerTradeHandle->OwnCount == 1 && QI_PlayerTradeItemForm->OwnPoints == 20 &&
           QI_PlayerTradeItemForm->OwnCoins == 50;
  }));
  EXPECT_EQ(zu_Role->CountItem(kWood), wood - 1);
  EXPECT_EQ(QI_PlayerTradeHandle->OwnMoneyOffered, 225u);
  ASSERT_TRUE(RunUntil([] { return !zu_TextInputForm->Visible; }));
  DumpWindows("trade.png");

  QI_PlayerTradeItemForm->ConfirmClick();
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm->Visible && zu_OKCancelForm->Tag == 929; }));
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([] { return !QI_PlayerTradeHandle; }));
  EXPECT_TRUE(SystemSaid("交易完成"));
  EXPECT_EQ(QI_PlayerTradeItemForm, nullptr);
  EXPECT_EQ(zu_Role->Money, 12320u);
  EXPECT_EQ(zu_Role->CountItem(kWood), wood - 1);
  EXPECT_EQ(zu_Role->CountItem(kPartnerGoods), theirs + 1);
  // The server reports the coins the trade left: 100 less 50 plus his 30.
  EXPECT_TRUE(RunUntil([] { return zu_Role->PlayCoins == 80; }));

  // The requests as they left: the ask, the wood, the money, the points, the
  // coins, the confirmation and the final yes.
  for (const std::string &hex : {std::string("01 01 22 4e 00 00"),
                                 Hex({1, 3, 1, 4, 0, 0x31, 0x75, woodValue & 0xFF, woodValue >> 8, woodExtra, 1}),
                                 std::string("01 04 e1 00 00 00"), std::string("01 06 14 00 00 00"),
                                 std::string("01 05 32 00 00 00"), std::string("01 02 01"), std::string("01 02 03")}) {
    SCOPED_TRACE(hex);
    EXPECT_TRUE(Requested(hex)) << Transcript();
  }
  EXPECT_EQ(Transcript().find("REQ 28 01 03 01 04 00 36 75"), std::string::npos); // the keepsake never left

  // A trade left with the close button: the medicine and the money come back.
  const int32_t medicine = zu_Role->CountItem(kMedicine);
  ASSERT_GT(medicine, 0);
  zu_MsgSender->SendTradeInvite(kPartner);
  ASSERT_TRUE(RunUntil([] { return QI_PlayerTradeHandle && QI_PlayerTradeHandle->PartnerMoney == 200; }));
  ASSERT_TRUE(DropFromBag(Tzu_Role::BagOfItem(kMedicine), kMedicine));
  QI_PlayerTradeItemForm->MoneyClick();
  Answer("500");
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 11820u && QI_PlayerTradeHandle->OwnCount == 1; }));
  EXPECT_EQ(zu_Role->CountItem(kMedicine), medicine - 1);
  QI_PlayerTradeItemForm->CloseButton->OnClick();
  ASSERT_TRUE(RunUntil([] { return !QI_PlayerTradeHandle; }));
  EXPECT_TRUE(Requested("01 02 00"));
  EXPECT_TRUE(SystemSaid("交易取消"));
  EXPECT_EQ(zu_Role->Money, 12320u);
  EXPECT_EQ(zu_Role->CountItem(kMedicine), medicine);
  EXPECT_EQ(zu_Role->CountItem(kPartnerGoods), theirs + 1);
}

} // namespace
