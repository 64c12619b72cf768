// Message 180: headquarters bidding, layout and storage.
#include <memory>
#include <string>

#include "economy_fixture.h"
#include "features/social/trav_itemform.h"
#include "features/social/trav_orgcompeteprice.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tdul_zoneworkform.h"
#include "features/trade/tqi_bankhandle.h"
#include "features/trade/tqi_bankwindows.h"
#include "gui/kits/tdul_listbox.h"
#include "hud/system/zu_formkit.h"
#include "net/zu_texttables.h"
#include "scene/zu_scene.h"

using namespace zu;
using namespace zu::test;

namespace {

class HeadquartersMessages : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    Dul_KDraw = std::make_unique<TDul_KDraw>();
  }
  void TearDown() override {
    for (Tzu_GrBasic *w : {static_cast<Tzu_GrBasic *>(Dul_ZoneWorkForm), static_cast<Tzu_GrBasic *>(Dul_ZoneStoreForm),
                           static_cast<Tzu_GrBasic *>(Dul_BoxSelectMenu)})
      formkit::Unregister(w);
    delete Dul_ZoneWorkForm;
    delete Dul_ZoneStoreForm;
    delete Dul_BoxSelectMenu;
    QI_BankHandle.reset();
    Dul_KBuildingNPC.reset();
    delete Rav_OrgCompetePrice;
    Rav_ItemForm.reset();
    Dul_KDraw.reset();
    zu_SceneCtrl.reset();
    EconomyMessagesTest::TearDown();
  }
  Bytes Sub(int sub) { return Bytes().u8(sub); }
  Bytes Bid64(Bytes b, int64_t v) {
    return b.i32(static_cast<int32_t>(v & 0xFFFFFFFF)).i32(static_cast<int32_t>(v >> 32));
  }
};

TEST_F(HeadquartersMessages, BiddingLinesAndTheBiddingWindow) {
  Dispatch(180, Bid64(Sub(1).u8(3).u8(4).raw("abcd"), 1234567));
  ASSERT_TRUE(Rav_OrgCompetePrice);
  EXPECT_EQ(Rav_OrgCompetePrice->Title, "「" + HeadquartersNames[3] + "」竞标情况");
  EXPECT_EQ(Rav_OrgCompetePrice->LeftColumn, std::vector<std::string>{"1_abcd"});
  EXPECT_EQ(Rav_OrgCompetePrice->RightColumn, std::vector<std::string>{"1234567"});
  // An open window is kept as it is.
  Dispatch(180, Sub(1).u8(4));
  EXPECT_EQ(Rav_OrgCompetePrice->Headquarters, 3);

  Dispatch(180, Bid64(Sub(2).u8(2).u8(1), 5000000000LL));
  EXPECT_EQ(LastSystem(), "竞标「" + HeadquartersNames[2] + "」成功，目前最高标价：5000000000");
  Dispatch(180, Bid64(Sub(2).u8(8).u8(2), 700));
  EXPECT_EQ(LastSystem(), "竞标「" + HeadquartersNames[8] + "」失败，目前最高标价：700");
  Dispatch(180, Bid64(Sub(3).u8(1), 42));
  EXPECT_EQ(LastSystem(), "组织竞标「" + HeadquartersNames[1] + "」被取代，退回标价钱：42");
}

TEST_F(HeadquartersMessages, HeadquartersOutsideOneToEightStops) {
  for (int index : {0, 9, 255}) {
    note->systemLines.clear();
    EXPECT_FALSE(Dispatch(180, Bid64(Sub(2).u8(index).u8(1), 1))) << index;
    EXPECT_FALSE(Dispatch(180, Sub(1).u8(index)));
    EXPECT_TRUE(note->systemLines.empty());
    EXPECT_FALSE(Rav_OrgCompetePrice);
  }
  // A bid cut short stops too.
  EXPECT_FALSE(Dispatch(180, Sub(3).u8(1).i32(5)));
}

TEST_F(HeadquartersMessages, StoreAmountsOpenThenUpdateTheWindow) {
  Dispatch(180, Sub(4).i32(10).i32(20));
  ASSERT_TRUE(Rav_ItemForm);
  EXPECT_EQ(Rav_ItemForm->Layout, 1);
  EXPECT_EQ(Rav_ItemForm->Amounts[1], 20u);
  Dispatch(180, Sub(4).i32(11).i32(21).i32(31).i32(41));
  EXPECT_EQ(Rav_ItemForm->Amounts[3], 41u);
}

TEST_F(HeadquartersMessages, LayoutEditingModes) {
  own->Scene = 9610;
  zu_SceneCtrl->Kind = skHeadquartersMap;
  // No counts: the floor is staged and kind 6 turns into 7.
  Dispatch(180, Sub(5).u8(1));
  ASSERT_TRUE(Dul_ZoneWorkForm);
  EXPECT_TRUE(Dul_ZoneWorkForm->AltarScene);
  EXPECT_EQ(zu_SceneCtrl->Kind, skHeadquartersLayout);
  EXPECT_EQ(Dul_KDraw->CurrentKind, 0);
  // Kind 75 counts as 76 (the wooden gate of the courtyard list); kind 98
  // is the altar's stone wall.
  Dispatch(180, Sub(5).u8(1).u8(75).u16(4).u8(98).u16(2));
  EXPECT_EQ(Dul_KDraw->Courtyard[4].Owned, 4);
  EXPECT_EQ(Dul_KDraw->Altar[0].Owned, 2);
  // A cut triple is dropped.
  EXPECT_FALSE(Dispatch(180, Sub(5).u8(1).u8(98).u8(2)));

  // Another player edits: named only when known.
  zu_SceneCtrl->Kind = skHeadquartersLayout;
  note->systemLines.clear();
  Dispatch(180, Sub(5).u8(2).i32(300));
  EXPECT_TRUE(note->systemLines.empty());
  EXPECT_EQ(zu_SceneCtrl->Kind, skHeadquartersLayout);
  Known(300, "阿飞");
  Dispatch(180, Sub(5).u8(2).i32(300));
  EXPECT_EQ(LastSystem(), "阿飞正在布置总坛");
  EXPECT_EQ(zu_SceneCtrl->Kind, skHeadquartersMap);
}

TEST_F(HeadquartersMessages, LayoutResultAsksAgainOnFailure) {
  own->Scene = 9605;
  Dispatch(180, Sub(6).u8(1));
  EXPECT_EQ(LastSystem(), "布置总坛成功");
  Dispatch(180, Sub(6).u8(2));
  EXPECT_EQ(LastSystem(), "布置总坛失败");
  const auto sent = Queued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 4), Bytes().u8(147).u8(4).u16(9605).s);
  // Outside a headquarters the edit is refused locally.
  own->Scene = 100;
  Dispatch(180, Sub(6).u8(2));
  EXPECT_EQ(LastSystem(), "在总坛内才能布置");
}

TEST_F(HeadquartersMessages, ObjectStoreListsTheKindsOfTheScene) {
  own->Scene = 9610;
  // Another scene's store is ignored.
  Dispatch(180, Sub(7).u16(9611).i32(0).u8(2).u16(1).u16(1));
  EXPECT_FALSE(Dul_ZoneStoreForm);
  // In an altar scene kind 2 is left out; kind 96 has no name and is not
  // listed; kind 50 is the hall's "圆椅".
  Dispatch(180, Sub(7).u16(9610).i32(0).u8(2).u16(1).u16(1).u8(96).u16(3).u16(2).u8(50).u16(5).u16(4));
  ASSERT_TRUE(Dul_ZoneStoreForm);
  EXPECT_EQ(Dul_ZoneStoreForm->Entries[0].Kind, 96);
  EXPECT_EQ(Dul_ZoneStoreForm->Entries[1].Kind, 50);
  EXPECT_EQ(Dul_ZoneStoreForm->Entries[1].Placed, 4);
  ASSERT_EQ(static_cast<int32_t>(Dul_ZoneStoreForm->List->Items.size()), 1);
  EXPECT_EQ(Dul_ZoneStoreForm->List->Items[0],
            std::string("圆椅") + std::string(16, ' ') + "5" + std::string(13, ' ') + "1");
  // An existing store keeps its entries.
  Dispatch(180, Sub(7).u16(9610).i32(0).u8(1).u16(1).u16(1));
  EXPECT_EQ(static_cast<int32_t>(Dul_ZoneStoreForm->List->Items.size()), 1);
  // A cut entry is dropped.
  EXPECT_FALSE(Dispatch(180, Sub(7).u16(9610).i32(0).u8(1).u16(1)));
}

TEST_F(HeadquartersMessages, LayoutPlacesTheObjectsAndTheFixedBanners) {
  TDul_KBuildingNPC &b = GetKBuildingNPC();
  // Floor 0 (no headquarters scene): the two objects, then the column of
  // eight banners at x 90.
  Dispatch(180, Sub(8).u8(5).u8(10).u8(11).u8(6).u8(12).u8(13));
  const auto &floor = b.Floors[0];
  EXPECT_EQ(floor[0].Kind, 5);
  EXPECT_EQ(floor[1].X, 12);
  EXPECT_EQ(floor[2].Kind, 42);
  EXPECT_EQ(floor[2].X, 90);
  EXPECT_EQ(floor[9].Y, 80);
  EXPECT_EQ(b.FloorCounts[0], 10);
  Dispatch(180, Sub(8));
  EXPECT_EQ(b.FloorCounts[0], 8);
  // A layout cut short or of more than 1500 objects is dropped whole.
  EXPECT_FALSE(Dispatch(180, Sub(8).u8(5).u8(10)));
  EXPECT_FALSE(Dispatch(180, Sub(8).raw(std::string(3 * 1501, '\1'))));
  EXPECT_EQ(b.FloorCounts[0], 8);
}

TEST_F(HeadquartersMessages, StorageChoiceMenuIsNewEachTime) {
  Dispatch(180, Sub(9).u8(0).u8(1));
  EXPECT_EQ(LastSystem(), "你无权使用此柜");
  EXPECT_FALSE(Dul_BoxSelectMenu);
  Dispatch(180, Sub(9).u8(0).u8(0));
  ASSERT_TRUE(Dul_BoxSelectMenu);
  // A mark on the first menu: the next answer's menu is made anew and does
  // not carry it (its address may be the freed one's).
  Dul_BoxSelectMenu->TitleHeight = 77;
  Dispatch(180, Sub(9).u8(0).u8(0));
  ASSERT_TRUE(Dul_BoxSelectMenu);
  EXPECT_NE(Dul_BoxSelectMenu->TitleHeight, 77);
}

TEST_F(HeadquartersMessages, StoredItemsAreExpandedIntoSingles) {
  Dispatch(180, Sub(10).u8(0).u8(0).u16(kHerb).u16(1).u8(0).u8(3).u16(kSword).u16(80).u8(5).u8(1));
  TQI_BankHandle &bank = *QI_BankHandle;
  EXPECT_EQ(bank.LineCount, 2);
  EXPECT_EQ(BankPieceCount, 2); // at most the line count
  EXPECT_EQ(bank.Lines[0].Count, 3);
  EXPECT_EQ(bank.Lines[1].ItemCode, kSword);
  ASSERT_TRUE(QI_BankReciveObjForm);
  EXPECT_EQ(QI_BankReciveObjForm->List->LineCount(), 2);
  // Nothing stored, refused (the rest still runs).
  Dispatch(180, Sub(10).u8(0).u8(1));
  EXPECT_EQ(SystemLines().back(), "您没有任何物品");
  EXPECT_EQ(SystemLines()[SystemLines().size() - 2], "你无权使用此柜");
  EXPECT_EQ(BankPieceCount, 0);
  EXPECT_EQ(QI_BankReciveObjForm->List->LineCount(), 0);
}

TEST_F(HeadquartersMessages, StoredRecordsAreCheckedBeforeUse) {
  // A record of count 0 stops where it stands.
  EXPECT_FALSE(Dispatch(180, Sub(10).u8(0).u8(0).u16(kHerb).u16(1).u8(0).u8(2).u16(kHerb).u16(1).u8(0).u8(0)));
  EXPECT_EQ(QI_BankHandle->LineCount, 1);
  // 1001 records fit, the 1002nd stops.
  Bytes many = Sub(10).u8(0).u8(0);
  for (int i = 0; i < 1001; ++i)
    many.u16(kHerb).u16(1).u8(0).u8(1);
  EXPECT_TRUE(Dispatch(180, many));
  EXPECT_EQ(QI_BankHandle->LineCount, 1001);
  many.u16(kHerb).u16(1).u8(0).u8(1);
  EXPECT_FALSE(Dispatch(180, many));
  EXPECT_EQ(QI_BankHandle->LineCount, 1001);
}

TEST_F(HeadquartersMessages, DepositAndWithdrawalDone) {
  Give(kSword, 80, 5);
  TQI_BankHandle &bank = GetBankHandle();
  bank.StoreItemCode = kSword;
  bank.StoreItemValue = 80;
  bank.StoreQuality = 5;
  Dispatch(180, Sub(11));
  EXPECT_EQ(LastSystem(), "您已经成功存入长剑");
  EXPECT_EQ(Count(kSword), 0);
  Dispatch(180, Sub(12));
  EXPECT_EQ(LastSystem(), "您已经成功提出");
  note->systemLines.clear();
  EXPECT_TRUE(Dispatch(180, Sub(13)));
  EXPECT_TRUE(Dispatch(180, Sub(0)));
  EXPECT_TRUE(note->systemLines.empty());
}

} // namespace
