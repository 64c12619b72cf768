// The house question, input, menu and rent-or-sale windows: what each mode
// sends for an input and an own state, or which line refuses it.
#include <functional>

#include "battle/tro.h"
#include "features/homes/home_fixture.h"
#include "features/homes/tmox_homeattform.h"
#include "features/homes/tmox_housedialogs.h"
#include "features/homes/tmox_houselists.h"
#include "features/homes/tmox_pickupform.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/zu_commandform.h"
#include "text/charset.h"

using namespace zu;
using namespace zu::test;

namespace {

// Fixture whose own character holds plot 9 with a house of type 1 and plot 2 of type 0. The
// helpers are public because the lambdas in the case tables reach them through a HouseWindows
// reference, and a derived test class may not use protected members of its base that way.
class HouseWindows : public HomeTest {
protected:
  void SetUp() override {
    HomeTest::SetUp();
    ASSERT_TRUE(Serve188(16, PlotList(kVillage, Entry(kOwn, 9, 1) + Entry(kOwn, 2, 0))));
  }

public:
  // The own character stands on a floor of its house on plot 9.
  void InHouse(uint16_t scene = 23517) {
    // The default is the lower floor; 23518 is the upper one, where some commands are refused.
    zu_SceneCtrl->SceneNo = scene;
    home().SelectPlotOfScene();
  }
  // Sets the row, scene and plot number together, as the requests take the latter two. Row 5 * 23
  // + 2, for example, is plot 2 of kVillage.
  void ClickPlot(int32_t row) {
    home().ClickedRow = row;
    home().ClickedScene = PlotTableRow(row).scene;
    home().ClickedPlot = PlotTableRow(row).plotNumber;
  }
  // Marks the first n slots as owned and clears the others, overriding the list served in SetUp; a
  // slot with plotNumber 0 is free.
  void OwnPlots(int n) {
    for (int i = 0; i < kOwnPlotSlots; ++i)
      home().OwnPlots[static_cast<std::size_t>(i)].plotNumber = i < n ? 1 : 0;
  }
  // Empties bag 3 and fills it from cell 0 without gaps, so UsedCount equals the number of items
  // given.
  void BagThree(std::initializer_list<std::pair<uint16_t, uint16_t>> items) {
    zu_Role->Bags[3] = {};
    int i = 0;
    for (auto [id, value] : items) {
      zu_Role->Bags[3][i].ItemId = id;
      zu_Role->Bags[3][i].Value = value;
      ++i;
    }
    zu_Role->UsedCount[3] = i;
  }
  void Type(const std::string &text) { mox_InPutForm->Editor->SetText(text); }
  // Turns the result of an action into one string to compare: the bytes of a single request,
  // "refused: " with the last line if nothing was sent, or the number of requests. It takes the
  // queue, so it can be asked only once per action.
  std::string Outcome() {
    const auto q = TakeQueued();
    if (q.size() == 1)
      return q[0];
    if (q.empty())
      return "refused: " + LastSystemText();
    return std::to_string(q.size()) + " requests";
  }
};

TEST_F(HouseWindows, TheQuestionSendsOrRefusesByModeAndOwnState) {
  const uint16_t plotScene = PlotTableRow(5 * 23 + 5).scene;
  // Money equal to the price is enough for the plot and for the loan instalment. The fourth plot
  // is tried rich and poor: with no money at all the line is still the one about three plots, so
  // that check comes before the money. staysOpen differs by mode: a refused purchase closes the
  // question, a refused instalment or return of goods leaves it open.
  const struct {
    const char *name;
    uint8_t mode;
    std::function<void(HouseWindows &)> setup;
    std::string outcome;
    bool staysOpen;
  } cases[] = {
      {"buy with money equal to the price", 0,
       [](HouseWindows &t) {
         t.ClickPlot(5 * 23 + 5);
         zu_Role->Money = 1000000;
       },
       Req(158, 1, U16(plotScene) + "\x05"), false},
      {"buy with a tael too little", 0,
       [](HouseWindows &t) {
         t.ClickPlot(5 * 23 + 5);
         zu_Role->Money = 999999;
       },
       "refused: 你的金钱不足, 购买失败", false},
      {"a fourth plot, rich", 0,
       [](HouseWindows &t) {
         t.ClickPlot(5 * 23 + 5);
         t.OwnPlots(3);
         zu_Role->Money = 90000000;
       },
       "refused: 你所拥有的空地数量已满(最多3栋) 无法再购买任何空地", false},
      {"a fourth plot, poor", 0,
       [](HouseWindows &t) {
         t.ClickPlot(5 * 23 + 5);
         t.OwnPlots(3);
       },
       "refused: 你所拥有的空地数量已满(最多3栋) 无法再购买任何空地", false},
      {"the loan instalment, exactly the money", 2,
       [](HouseWindows &t) {
         t.InHouse();
         zu_Role->Money = 1000000;
       },
       Req(158, 13), false},
      {"the loan instalment, too little", 2,
       [](HouseWindows &t) {
         t.InHouse();
         zu_Role->Money = 999999;
       },
       "refused: 你的金钱不足, 缴贷失败", true},
      {"selling to a buying stall", 3, [](HouseWindows &t) { t.home().BuySlot = 7; }, Req(158, 19, "\x07"), false},
      {"cancelling a purchase offer", 4, [](HouseWindows &t) { t.home().BuySlot = 2; }, Req(158, 18, "\x02"), false},
      {"taking goods back with room", 5,
       [](HouseWindows &t) {
         t.home().SellSlot = 3;
         // Carrying strength is given in both cases of taking goods back, so the full bag below is
         // what makes the second one fail.
         zu_Role->ArmStrength = 200;
       },
       Req(158, 22, "\x03"), false},
      {"taking goods back without room", 5,
       [](HouseWindows &t) {
         t.home().SellSlot = 3;
         for (int i = 0; i < 300; ++i)
           zu_Role->Bags[1][i].ItemId = 10001;
         zu_Role->UsedCount[1] = 300;
         zu_Role->ArmStrength = 200;
       },
       "refused: 空间或负重不足", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The cases change money, bag and plots, so these are put back before the case's own setup,
    // which therefore has the last word.
    zu_Role->Money = 0;
    zu_Role->Bags[1] = {};
    zu_Role->UsedCount[1] = 0;
    OwnPlots(0);
    note().SystemQueue.clear();
    c.setup(*this);
    // The mode has to be set before the question opens and is confirmed, since it decides which
    // request Confirm sends.
    home().QuestionMode = c.mode;
    OpenHouseQuestion();
    ASSERT_NE(mox_OkCancelForm, nullptr);
    mox_OkCancelForm->Confirm();
    EXPECT_EQ(Outcome(), c.outcome);
    EXPECT_EQ(mox_OkCancelForm != nullptr, c.staysOpen);
    FreeHomeWindows();
  }
}

TEST_F(HouseWindows, TheInputSendsOrRefusesByModeAndText) {
  // A signboard text may have 16 bytes, eight characters of two bytes, and goes out in Big5 behind
  // the signboard's index plus one: 2 becomes 3. The price cap of 6,000,000 is inclusive. Whether
  // a refusal keeps the window open depends on its reason: too high a price closes it, a text that
  // is no number does not. 99999999999 does not fit in 32 bits and is refused without any line, so
  // nothing follows "refused: ".
  const struct {
    const char *name;
    uint8_t mode;
    std::function<void(HouseWindows &)> setup;
    std::string text;
    std::string outcome;
    bool staysOpen;
  } cases[] = {
      {"a signboard of 16 bytes", 4, [](HouseWindows &t) { t.home().SelectedSignboard = 2; }, "一二三四五六七八",
       Req(158, 9, "\x03" + GbToBig5Text("一二三四五六七八", true)), false},
      {"a signboard of 17 bytes", 4, nullptr, "一二三四五六七八a", "refused: 输入错误 最多8个中文字", true},
      {"a selling price of 6,000,000", 5,
       [](HouseWindows &t) {
         // 29 goods are on sale, so the new one is number 30, the \x1E in front of the request;
         // with 30 already there the next case is refused.
         t.home().GoodsCount = 29;
         t.home().SellItemId = 30001;
         t.home().SellValue = 5;
         t.home().SellQuality = 9;
       },
       "6000000", Req(158, 21, std::string("\x1E") + U16(30001) + U16(5) + "\x09" + U32(6000000)), false},
      {"a selling price of 6,000,001", 5, nullptr, "6000001", "refused: 贩卖摊单一物品最多卖6百万", false},
      {"a thirtieth good", 5, [](HouseWindows &t) { t.home().GoodsCount = 30; }, "5",
       "refused: 贩卖摊已经超重 无法再放置东西", true},
      {"a price that is no number", 5, nullptr, "5a", "refused: 请输入正确数字", true},
      {"a bed's use price", 6, [](HouseWindows &t) { t.home().FurnitureGroup = 8; }, "300", Req(158, 32, U32(300)),
       false},
      {"the game table's use price", 6, [](HouseWindows &t) { t.home().FurnitureGroup = 22; }, "40",
       Req(158, 31, U32(40)), false},
      {"furniture names", 2,
       [](HouseWindows &t) {
         // The text is split at the comma and each name goes out behind its length: 2 "ab", 1 "c",
         // after the furniture slot 5. The literal is written in pieces because \x02 directly
         // followed by "ab" would be read as one longer hex escape.
         t.home().MenuMode = 3;
         t.home().FurnitureAuthChoice = 1;
         t.home().SelectedFurnitureSlot = 5;
       },
       "ab,c",
       Req(157, 11,
           "\x05\x02"
           "ab\x01"
           "c"),
       false},
      {"furniture names with a trailing comma", 2,
       [](HouseWindows &t) {
         // The trailing comma yields an empty second name, sent as length 0. That zero byte would
         // end a plain literal, so the string is built with its length, 5. Choice 2 also changes
         // the request from 11 to 12.
         t.home().MenuMode = 3;
         t.home().FurnitureAuthChoice = 2;
         t.home().SelectedFurnitureSlot = 5;
       },
       "ab,",
       Req(157, 12,
           std::string("\x05\x02"
                       "ab\x00",
                       5)),
       false},
      {"a name to authorise", 2, [](HouseWindows &t) { t.home().MenuMode = 0; }, "Lina", Req(158, 4, "Lina"), false},
      {"a name to cancel", 2, [](HouseWindows &t) { t.home().MenuMode = 1; }, "Lina", Req(158, 5, "Lina"), false},
      {"a renter nobody knows", 0, nullptr, "无名", "refused: 查无此人或此人不在线上", false},
      {"a buyer who is oneself", 7, nullptr, "少侠", "refused: 输入错误 不能卖地给自己", false},
      {"a rent price", 3, [](HouseWindows &t) { t.home().RenterId = 20002; }, "1500",
       Req(158, 11, U32(20002) + U32(1500)), false},
      {"a rent price too large", 3, nullptr, "99999999999", "refused: ", true},
      {"a plot price", 8,
       [](HouseWindows &t) {
         // The request names the plot by village and number, 2 here, then the buyer and the price.
         t.ClickPlot(5 * 23 + 2);
         t.home().BuyerId = 20001;
       },
       "7", Req(158, 26, U16(kVillage) + "\x02" + U32(20001) + U32(7)), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    note().SystemQueue.clear();
    // Earlier cases leave 29 or 30 goods behind, and a full stall would refuse the later price
    // cases for the wrong reason.
    home().GoodsCount = 0;
    // A nullptr setup makes an empty std::function, and calling that would throw.
    if (c.setup)
      c.setup(*this);
    home().InputMode = c.mode;
    OpenHouseInput();
    ASSERT_NE(mox_InPutForm, nullptr);
    // The editor belongs to the window just opened, so the text can only be set after
    // OpenHouseInput.
    Type(c.text);
    mox_InPutForm->Confirm();
    EXPECT_EQ(Outcome(), c.outcome);
    EXPECT_EQ(mox_InPutForm != nullptr, c.staysOpen);
    FreeHomeWindows();
  }
}

TEST_F(HouseWindows, ANameLookupChainsIntoThePriceInput) {
  home().InputMode = 0;
  OpenHouseInput();
  Type("阿飞");
  mox_InPutForm->Confirm();
  ASSERT_NE(mox_InPutForm, nullptr);
  // A name that is found closes nothing for good: the input comes back in mode 3 to ask for the
  // rent, with the renter's id kept in RenterId. The lookup is local, so nothing is sent yet.
  EXPECT_EQ(home().InputMode, 3);
  EXPECT_EQ(home().RenterId, 20001u);
  EXPECT_TRUE(TakeQueued().empty());
  // Cancelling an empty signboard text still sends the kind alone.
  FreeHomeWindows();
  home().InputMode = 4;
  // Index 4 goes out as 5, again one higher, with no text behind it.
  home().SelectedSignboard = 4;
  OpenHouseInput();
  mox_InPutForm->Close();
  EXPECT_EQ(Queued1(), Req(158, 9, "\x05"));
}

TEST_F(HouseWindows, TheMenuSendsOrRefusesByModeAndChoice) {
  // Upstairs without an organisation gives the line about the floor, so the floor is checked
  // before the membership. Choice 7 of the signboard menu sends 0, the value for no signboard. The
  // land tax is inclusive: 800,000 pays it, 799,999 does not.
  const struct {
    const char *name;
    uint8_t mode;
    std::function<void(HouseWindows &)> setup;
    int32_t choice;
    std::string outcome;
  } cases[] = {
      {"authorise the organisation upstairs", 0, [](HouseWindows &t) { t.InHouse(23518); }, 1,
       "refused: 2楼无法授权给组织"},
      {"authorise the organisation without one", 0, [](HouseWindows &t) { t.InHouse(); }, 1,
       "refused: 你并无任何组织 无法使用此指令"},
      {"authorise the organisation", 0,
       [](HouseWindows &t) {
         // Both conditions are met here: the lower floor and an organisation id other than 0.
         t.InHouse();
         zu_Role->SetOrgId(12);
       },
       1, Req(158, 8, "\x01")},
      {"view the names", 0, nullptr, 3, Req(158, 7)},
      {"cancel the organisation", 1, nullptr, 1, Req(158, 8, "\x02")},
      {"cancel every name", 1, nullptr, 3, Req(158, 6)},
      {"no signboard", 2, nullptr, 7, Req(158, 9, std::string(1, '\0'))},
      {"furniture for the organisation", 3, [](HouseWindows &t) { t.home().SelectedFurnitureSlot = 4; }, 4,
       Req(157, 9, "\x04\x02")},
      {"furniture rights cleared", 3, [](HouseWindows &t) { t.home().SelectedFurnitureSlot = 4; }, 5,
       Req(157, 13, "\x04")},
      {"land tax with exactly the money", 5,
       [](HouseWindows &t) {
         t.ClickPlot(5 * 23 + 2);
         zu_Role->Money = 800000;
       },
       3, Req(158, 30, U16(kVillage) + "\x02")},
      {"land tax a tael short", 5,
       [](HouseWindows &t) {
         t.ClickPlot(5 * 23 + 2);
         zu_Role->Money = 799999;
       },
       3, "refused: 你的金钱不足, 缴税失败"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    note().SystemQueue.clear();
    zu_Role->Money = 0;
    // An organisation set by an earlier case would let the later ones pass a check they are meant
    // to fail.
    zu_Role->SetOrgId(0);
    if (c.setup)
      c.setup(*this);
    home().MenuMode = c.mode;
    OpenPlotMenu();
    ASSERT_NE(mox_PickUpForm, nullptr);
    mox_PickUpForm->Choose(c.choice);
    EXPECT_EQ(Outcome(), c.outcome);
    // The menu closes after a choice whether it was sent or refused.
    EXPECT_EQ(mox_PickUpForm, nullptr);
    EXPECT_EQ(mox_InPutForm, nullptr); // none of these asks for a text
    FreeHomeWindows();
  }
}

TEST_F(HouseWindows, AMissOnTheSignboardMenuIsIgnoredAndTheFurnitureMenuCloses) {
  home().MenuMode = 2;
  OpenPlotMenu();
  // The point lies on no row, which ChoiceAt reports as -1. What a click does with that depends on
  // the mode: the signboard menu stays, the furniture menu closes.
  EXPECT_EQ(mox_PickUpForm->ChoiceAt(0, 0, true), -1);
  mox_PickUpForm->LeftDown({}, 0, 0);
  EXPECT_NE(mox_PickUpForm, nullptr);
  EXPECT_EQ(mox_InPutForm, nullptr);
  FreeHomeWindows();
  home().MenuMode = 3;
  OpenPlotMenu();
  mox_PickUpForm->LeftDown({}, 0, 0);
  EXPECT_EQ(mox_PickUpForm, nullptr);
  // A hit on a row: the third signboard opens the text input.
  home().MenuMode = 2;
  OpenPlotMenu();
  // Rows are 23 pixels high and start 45 below the top, so this is 3 pixels into the third row.
  const int32_t x = mox_PickUpForm->Left + 20, y = mox_PickUpForm->Top + 45 + 2 * 23 + 3;
  EXPECT_EQ(mox_PickUpForm->ChoiceAt(x, y, true), 3);
  mox_PickUpForm->LeftDown({}, x, y);
  // ChoiceAt counts rows from 1, SelectedSignboard from 0, so choice 3 is stored as 2.
  EXPECT_EQ(home().SelectedSignboard, 2);
  EXPECT_NE(mox_InPutForm, nullptr);
}

TEST_F(HouseWindows, TheHouseTaxNeedsMoreThanTheTaxOrTwelveTimesItWithAVoucher) {
  const uint32_t tax = 20000; // type 1
  // Without the voucher flag the money must exceed the tax: 20,000 is refused and 20,001 pays,
  // even with item 63063 in the bag. With flag and voucher, twelve times the tax is due and
  // equality is enough: 240,000 passes, 239,999 does not. That way also needs item 40840, the
  // deed, whose value must be a floor of the own house: 23518 counts, 23519 does not. A successful
  // voucher payment sends two requests.
  const struct {
    const char *name;
    uint32_t money;
    bool voucherFlag;
    std::initializer_list<std::pair<uint16_t, uint16_t>> bag;
    std::string outcome;
  } cases[] = {
      {"money equal to the tax", tax, false, {}, "refused: 你的金钱不足, 缴税失败"},
      {"a tael more", tax + 1, false, {}, Req(158, 15, U16(40840) + U16(23517) + "\x03")},
      {"a voucher without its flag", tax + 1, false, {{63063, 1}}, Req(158, 15, U16(40840) + U16(23517) + "\x03")},
      {"a voucher and the deed", 12 * tax, true, {{40840, 23518}, {63063, 1}}, "2 requests"},
      {"a voucher, no deed", 12 * tax, true, {{63063, 1}}, "refused: 房贷尚未缴完前 不用缴税"},
      {"a voucher, a deed of another plot",
       12 * tax,
       true,
       {{40840, 23519}, {63063, 1}},
       "refused: 房贷尚未缴完前 不用缴税"},
      {"a voucher and too little", 12 * tax - 1, true, {{40840, 23517}, {63063, 1}}, "refused: 你的金钱不足, 缴税失败"},
  };
  std::string own;
  PutU16LE(own, kVillage);
  PutU8(own, 9);
  PutU8(own, 1);
  ASSERT_TRUE(Serve188(31, own));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    note().SystemQueue.clear();
    zu_Role->Money = c.money;
    BagThree(c.bag);
    // Set anew in each pass because the choice clears it.
    zu_CommandForm->HousePickFlag = c.voucherFlag ? 1 : 0;
    home().MenuMode = 4;
    OpenPlotMenu(1, 1);
    mox_PickUpForm->Choose(0);
    EXPECT_EQ(Outcome(), c.outcome);
    // The flag is used up by the choice whatever comes of it, refusals included.
    EXPECT_EQ(zu_CommandForm->HousePickFlag, 0);
  }
}

TEST_F(HouseWindows, ARentOfferIsAnsweredAndMakesTheOwnCharacterTenantOfBothFloors) {
  // Player 200 must be known before the offer arrives, for the window looks up the owner's name by
  // id.
  AddPlayer(200, "房东");
  ASSERT_TRUE(Serve188(16, PlotList(kVillage, Entry(200, 9, 1))));
  // The offer holds scene, owner and rent. The address shown is worked out from the scene: 23517
  // is plot 9 of the village.
  ASSERT_TRUE(Serve188(11, U16(23517) + U32(200) + U32(5000)));
  ASSERT_NE(mox_TradeAnsForm, nullptr);
  EXPECT_EQ(mox_TradeAnsForm->OwnerName, "房东");
  EXPECT_EQ(mox_TradeAnsForm->Address, "天禄村9号");
  // Too little money: refused before anything is sent, the money unchanged.
  zu_Role->Money = 4999;
  mox_TradeAnsForm->Accept();
  EXPECT_EQ(LastSystemText(), "你的金钱不足, 购买失败");
  EXPECT_TRUE(TakeQueued().empty());
  // A refusal for lack of money leaves the offer open, so it can still be accepted once the money
  // is there.
  ASSERT_NE(mox_TradeAnsForm, nullptr);
  zu_Role->Money = 5000;
  mox_TradeAnsForm->Accept();
  // The answer repeats the offer and adds 1 for yes; money equal to the rent is enough.
  EXPECT_EQ(Queued1(), Req(158, 12, U16(23517) + U32(200) + U32(5000) + "\x01"));
  // Accepting does not touch the own money, but the tenant is entered in the plot list at once,
  // without waiting for a reply.
  EXPECT_EQ(zu_Role->Money, 5000u);
  EXPECT_EQ(home().Plots[0].tenantId, static_cast<uint32_t>(kOwn));
  EXPECT_EQ(mox_TradeAnsForm, nullptr);
}

TEST_F(HouseWindows, ASaleOfferIsRefusedOrClosedByABattle) {
  ASSERT_TRUE(Serve188(35, U16(kVillage) + "\x04" + U32(777) + U32(90)));
  ASSERT_NE(mox_TradeAnsForm, nullptr);
  EXPECT_EQ(mox_TradeAnsForm->OwnerName, ""); // a seller nobody knows
  // Refusing repeats the offer with a 2 behind it, where accepting a rent offer adds 1.
  mox_TradeAnsForm->Refuse();
  EXPECT_EQ(Queued1(), Req(158, 27, U16(kVillage) + "\x04" + U32(777) + U32(90) + "\x02"));
  ASSERT_TRUE(Serve188(35, U16(kVillage) + "\x04" + U32(777) + U32(90)));
  // Unlike Refuse, this closes the window without sending an answer.
  CloseHouseTradeOffer();
  EXPECT_EQ(mox_TradeAnsForm, nullptr);
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(HouseWindows, TheAttributeWindowOpensOnlyForTheKeeperInsideTheHouse) {
  // An owner whose house is let to someone else is refused as well, since the tenant takes the
  // keeper's place. A null refusal marks the case in which the window must open.
  const struct {
    const char *name;
    uint16_t scene;
    uint32_t tenant;
    const char *refusal;
  } cases[] = {
      {"outside", kVillage, 0, "目前你不在家里面或没有任何房子 无法使用此指令"},
      {"scene 23947", 23947, 0, "目前你不在家里面或没有任何房子 无法使用此指令"},
      {"rented to another", 23517, 555, "此屋已出租...你不是租贷人 无法使用此指令"},
      {"the owner", 23517, 0, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    note().SystemQueue.clear();
    // The plot list is served again for each case because the tenant is part of its entry.
    ASSERT_TRUE(Serve188(16, PlotList(kVillage, Entry(kOwn, 9, 1, "", c.tenant))));
    zu_SceneCtrl->SceneNo = c.scene;
    RunHouseAttributeCommand();
    if (c.refusal) {
      EXPECT_EQ(LastSystemText(), c.refusal);
      EXPECT_EQ(mox_homeAttForm, nullptr);
    } else {
      EXPECT_NE(mox_homeAttForm, nullptr);
    }
    FreeHomeWindows();
  }
  // With no tenant and another owner the refusal is a different line, the one for characters who
  // are not the owner. Scene 23518 shows that the upper floor counts as inside the house too.
  ASSERT_TRUE(Serve188(16, PlotList(kVillage, Entry(200, 9, 1))));
  zu_SceneCtrl->SceneNo = 23518;
  RunHouseAttributeCommand();
  EXPECT_EQ(LastSystemText(), "你不是屋主 无法使用此指令");
}

TEST_F(HouseWindows, TheAttributeWindowListsTheCarriedFurniture) {
  InHouse();
  RunHouseAttributeCommand();
  ASSERT_NE(mox_homeAttForm, nullptr);
  // Six items, but 30001 is no furniture, so five remain in the list.
  BagThree({{49501, 1}, {30001, 1}, {49522, 2}, {49503, 1}, {49504, 1}, {49505, 1}});
  mox_homeAttForm->RebuildFurnitureList();
  EXPECT_EQ(mox_homeAttForm->Furniture.size(), 5u);
  // Rows is not the number of pieces: five give 4 here and four give 3 below. With 4 rows the list
  // can move down once, and a second step changes nothing.
  EXPECT_EQ(mox_homeAttForm->Rows, 4);
  mox_homeAttForm->ScrollDown();
  EXPECT_EQ(mox_homeAttForm->FirstRow, 1);
  mox_homeAttForm->ScrollDown();
  EXPECT_EQ(mox_homeAttForm->FirstRow, 1);
  BagThree({{49501, 1}, {49502, 1}, {49503, 1}, {49504, 1}});
  mox_homeAttForm->RebuildFurnitureList();
  EXPECT_EQ(mox_homeAttForm->Rows, 3);
  // Group 22 is the one whose use price goes out as request 31 in the input test. An id that
  // belongs to no group gives 0, as 49523 does, one past the 49522 listed above.
  EXPECT_EQ(FurnitureGroupOfItem(49505), 22);
  EXPECT_EQ(FurnitureGroupOfItem(49523), 0);
  // The door buttons and the sale question.
  mox_homeAttForm->Close();
  EXPECT_EQ(mox_homeAttForm, nullptr);
}

TEST_F(HouseWindows, TheGameBoardStartsTheGameOfTheRowAndListsAnew) {
  OpenGameBoard();
  ASSERT_NE(mox_Game_BoardForm, nullptr);
  EXPECT_TRUE(home().GameBoard);
  Tmox_Game_BoardForm &b = *mox_Game_BoardForm;
  EXPECT_EQ(b.RowCount, 30);
  // Rows are 20 pixels high and start 88 below the top; the point is 2 pixels into row i.
  auto rowPoint = [&b](int32_t i) { return std::pair{b.Left + 31, b.Top + 88 + 20 * i + 2}; };
  // Top row plus clicked row gives the index in the list, but game numbers have gaps. Index 8 is
  // game 9 and index 9 is game 11, so 10 is left out; index 11 is 13 while index 15 (5 + 10) is
  // 18, so another is skipped in between. From there to the last index, 29 with game 32, the
  // difference stays at 3.
  const struct {
    int32_t top, row, game;
  } cases[] = {{0, 8, 9}, {0, 9, 11}, {0, 11, 13}, {18, 0, 21}, {18, 11, 32}, {5, 10, 18}};
  for (const auto &c : cases) {
    b.TopRow = c.top;
    const auto [x, y] = rowPoint(c.row);
    EXPECT_EQ(b.GameAt(x, y), c.game) << "top " << c.top << " row " << c.row;
  }
  EXPECT_EQ(b.GameAt(b.Left + 5, b.Top + 5), -1);
  b.TopRow = 0;
  // Opening the board a second time keeps the window, as b is still used below, and builds the
  // list anew: 30 rows, not 60.
  OpenGameBoard();
  EXPECT_EQ(b.RowCount, 30);
  // Scrolling stops at the last twelve rows.
  for (int i = 0; i < 40; ++i)
    b.ScrollDown();
  // 30 rows with twelve shown leave 30 - 12 = 18 as the last top row.
  EXPECT_EQ(b.TopRow, 18);
}

// The game window is taller than the name list but scrolls over the same
// track: its thumb dragged far down stops at the track's end with the last
// twelve games listed, and its row-down button stands above the 取消 button.
TEST_F(HouseWindows, TheGameBoardsThumbStopsAtTheTracksEnd) {
  OpenGameBoard();
  ASSERT_NE(mox_Game_BoardForm, nullptr);
  Tmox_Game_BoardForm &b = *mox_Game_BoardForm;
  Tzu_ScrollButton &thumb = *b.Thumb;
  // The thumb is gripped 5 pixels inside its edge and then pulled to y 1000, far past the track,
  // so the stop at 300 comes from the limit and not from the mouse.
  thumb.LeftDown(TShiftState{}, thumb.Left + 5, thumb.Top + 5);
  thumb.MouseMove(TShiftState{}, thumb.Left + 5, 1000);
  EXPECT_EQ(thumb.Top, 300);
  EXPECT_EQ(b.TopRow, 18);
  // Letting go outside the track must not move the thumb again.
  thumb.LeftUp(TShiftState{}, thumb.Left + 5, 1000);
  EXPECT_EQ(thumb.Top, 300);
  EXPECT_EQ(b.DownButton->Top, 318);
  EXPECT_LT(b.DownButton->Top + b.DownButton->Height, b.CloseButton->Top);
}

TEST_F(HouseWindows, TheAuthorisedNamesAreListedAnewEachTime) {
  // The message is a flag byte followed by names, each behind its length: 1 + 1 + 4 + 1 + 2 = 9
  // bytes. The literal breaks before "ab" because those letters would otherwise join the \x02
  // escape.
  ASSERT_TRUE(Serve188(7, std::string("\x01\x04"
                                      "Lina\x02"
                                      "ab",
                                      9)));
  ASSERT_NE(mox_PermitFriListForm, nullptr);
  EXPECT_EQ(mox_PermitFriListForm->OrgFlag, 1);
  EXPECT_EQ(mox_PermitFriListForm->Names, (std::vector<std::string>{"Lina", "ab"}));
  // The length is given because the leading zero byte would otherwise end the string. The new list
  // replaces the names and the flag instead of adding to them.
  ASSERT_TRUE(Serve188(7, std::string("\x00\x01"
                                      "x",
                                      3)));
  EXPECT_EQ(mox_PermitFriListForm->OrgFlag, 0);
  EXPECT_EQ(mox_PermitFriListForm->Names, (std::vector<std::string>{"x"}));
  // A name that runs past the message is no list.
  EXPECT_FALSE(Serve188(7, std::string("\x00\x05"
                                       "ab",
                                       4)));
  EXPECT_EQ(mox_PermitFriListForm->Names, (std::vector<std::string>{"x"}));
}

} // namespace
