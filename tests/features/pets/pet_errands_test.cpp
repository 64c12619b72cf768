// The pet's errands: the prices at exact halves, the skill windows, the
// trading window's choosing, returning and sending by mode, and the
// outcome message.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/le.h"
#include "data/settings/zu_gameset.h"
#include "features/pets/tmox_petskillform.h"
#include "features/pets/tvex_petlifeskillform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "pet_fixture.h"
#include "shell/stage/zu_stage.h"
#include "support/scoped_value.h"
#include "text/textmode.h"
#include "world/registries/tzu_playermanager.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr uint16_t kErrandRice = 11001, kErrandCloth = 11002, kErrandStone = 30009;

class PetErrands : public PetTest {
protected:
  void SetUp() override {
    PetTest::SetUp();
    PricedItem(kErrandRice, 100, 1, 2);
    PricedItem(kErrandCloth, 15, 2, 1);
    PricedItem(kErrandStone, 35, 7, 1); // not sellable, not in the buy list
    zu_Role->Pets[1].Stamina = 60;
    zu_Role->Pets[1].Strength = 60; // carries 20
  }
  void TearDown() override {
    for (Tzu_GrBasic *w :
         std::initializer_list<Tzu_GrBasic *>{vex_PetLifeSkillForm, mox_PetSkillForm, mox_SelSkillForm})
      if (w) {
        zu_MenuHandler->UnregisterForm(w);
        delete w;
      }
    zu_MenuHandler->ProcessQueues();
    zu_StageCtrl->petBackpack = {};
    PetTest::TearDown();
  }
  static void PricedItem(uint16_t id, int32_t price, uint8_t type, uint8_t weight) {
    ItemRecordFields f;
    f.id = id;
    f.name = "货";
    f.price = price;
    f.storageClass = type;
    f.weight = weight;
    const uint16_t index = static_cast<uint16_t>(zu_ItemTable->count + 200);
    zu_ItemTable->records[index] = MakeItemRecord(f);
    zu_ItemTable->idIndex[id] = index;
    zu_ItemTable->count = index;
  }
  static void Carry(int32_t cell, uint16_t id, uint16_t value, uint8_t quality) {
    auto &c = zu_StageCtrl->petBackpack[static_cast<std::size_t>(cell / 25)][static_cast<std::size_t>(cell % 25)];
    SetU16LE(c.data(), id);
    SetU16LE(c.data() + 2, value);
    c[4] = quality;
  }
  static Tty_Pet &Follower() { return *Tzu_Role::OwnMan()->Pet; }
  // The window opened for the skill of a mode with the pet's money.
  static Tvex_PetLifeSkillForm &OpenFor(int32_t skill, int32_t money) {
    zu_Role->Pets[1].Money = money;
    Follower().LifeSkillExp.fill(0);
    Follower().LifeSkillExp[static_cast<std::size_t>(skill)] = 10;
    Follower().WorkKind.fill(0);
    Follower().WorkKind[static_cast<std::size_t>(skill)] = 1;
    if (vex_PetLifeSkillForm) {
      zu_MenuHandler->UnregisterForm(vex_PetLifeSkillForm);
      delete vex_PetLifeSkillForm;
    }
    OpenPetLifeSkillForm();
    return *vex_PetLifeSkillForm;
  }
};

TEST(PetErrandPrices, HalvesGoToTheEvenNeighbour) {
  struct Case {
    int64_t price, cost, proceeds;
  };
  const Case cases[] = {{15, 16, 10}, {35, 38, 24}, {5, 6, 4}, {45, 50, 32}, {100, 110, 70}, {0, 0, 0}, {25, 28, 18}};
  for (const Case &c : cases) {
    EXPECT_EQ(PetErrandBuyCost(c.price), c.cost) << c.price;
    EXPECT_EQ(PetErrandSaleProceeds(c.price), c.proceeds) << c.price;
  }
}

// The goods a pet may buy in town are the game settings' listed items: ids
// inside the buy list's ranges, their ends included, of the two sellable
// types; the town catalogue and the settings' list agree.
TEST_F(PetErrands, TheTownCatalogueHoldsTheListedItemsOfTheSellableTypes) {
  PricedItem(11008, 10, 1, 1); // the end of the first range
  PricedItem(11009, 10, 1, 1); // past it
  PricedItem(55048, 10, 2, 1); // the end of the last range
  PricedItem(55049, 10, 2, 1); // past it
  PricedItem(12001, 10, 3, 1); // listed, of another type
  Tvex_PetLifeSkillForm &w = OpenFor(1, 110);
  std::vector<uint16_t> shown;
  for (const auto &column : w.Catalogue)
    for (const Rty_ItemType &e : column)
      if (e.ItemId != 0)
        shown.push_back(e.ItemId);
  std::sort(shown.begin(), shown.end());
  const std::vector<uint16_t> expected = {kErrandRice, kErrandCloth, 11008, 55048};
  EXPECT_EQ(shown, expected);
  std::vector<uint16_t> listed;
  zu_GameSet->CollectListedItems(listed);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, expected);
}

TEST_F(PetErrands, BuyingTakesFromThePetsMoneyAndTheCatalogueKeepsItsGoods) {
  Tvex_PetLifeSkillForm &w = OpenFor(1, 110);
  ASSERT_EQ(w.Mode, 0);
  EXPECT_EQ(w.Catalogue[0][0].ItemId, kErrandRice);
  EXPECT_EQ(w.Catalogue[1][0].ItemId, kErrandCloth);
  EXPECT_EQ(w.Catalogue[2][0].ItemId, 0); // the stone is not sold in town
  w.CellReleased(0, 0, 0);                // 100 costs 110
  EXPECT_EQ(w.PetMoney, 0u);
  EXPECT_EQ(w.MoneyTotal, 110u);
  EXPECT_EQ(w.ChosenCount, 1);
  EXPECT_EQ(w.Catalogue[0][0].ItemId, kErrandRice);
  w.CellReleased(0, 1, 0);
  EXPECT_EQ(LastSystem(), "宠物身上无足够的金额");
  // Taking it back returns its cost.
  w.CellReleased(1, 0, 0);
  EXPECT_EQ(w.PetMoney, 110u);
  EXPECT_EQ(w.MoneyTotal, 0u);
  EXPECT_EQ(w.ChosenCount, 0);
  w.CellReleased(1, 0, 0);
  EXPECT_EQ(w.PetMoney, 110u); // an empty cell does nothing

  // The load: 20 carried at most, the rice weighs 2.
  w.PetMoney = 100000;
  for (int i = 0; i < 10; ++i)
    w.CellReleased(0, 0, 0);
  EXPECT_EQ(w.ChosenCount, 10);
  w.CellReleased(0, 0, 0);
  EXPECT_EQ(LastSystem(), "欲购买物已超过宠物负重");
}

TEST_F(PetErrands, SellingStopsAtTheMillionAndRefusesWhatCannotBeSold) {
  Carry(0, kErrandCloth, 1, 0);
  Carry(1, kErrandStone, 1, 0);
  Carry(2, kErrandCloth, 2, 0);
  Tvex_PetLifeSkillForm &w = OpenFor(0, 999990);
  ASSERT_EQ(w.Mode, 1);
  EXPECT_EQ(w.LeftCount, 3);
  w.CellReleased(0, 1, 0);
  EXPECT_EQ(LastSystem(), "此物品不能贩卖");
  w.CellReleased(0, 0, 0); // 15 sells for 10: exactly 1,000,000
  EXPECT_EQ(w.MoneyTotal, 10u);
  EXPECT_EQ(w.LeftCount, 2);
  EXPECT_EQ(w.LeftList[0][0].ItemId, 0);
  w.CellReleased(0, 2, 0);
  EXPECT_EQ(LastSystem(), "宠物金额上限已满,请先提领出宠物身上金额");
  // Put back: the proceeds go, the item returns to the first free cell.
  w.CellReleased(1, 0, 0);
  EXPECT_EQ(w.MoneyTotal, 0u);
  EXPECT_EQ(w.LeftList[0][0].ItemId, kErrandCloth);
  EXPECT_EQ(w.LeftCount, 3);
}

TEST_F(PetErrands, SendingBuildsTheItemDataOrRefusesAnUnknownName) {
  Carry(0, kErrandCloth, 7, 3);
  Tvex_PetLifeSkillForm &deposit = OpenFor(2, 0);
  ASSERT_EQ(deposit.Mode, 2);
  deposit.SendClick(); // nothing chosen: the window closes, nothing sent
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(vex_PetLifeSkillForm, nullptr);
  (void)deposit;

  Tvex_PetLifeSkillForm &w = OpenFor(2, 0);
  w.CellReleased(0, 0, 0);
  w.SendClick();
  ASSERT_EQ(Queued().size(), 1u);
  EXPECT_EQ(Last(), Request151({30, 3}) + std::string("\xFA\x2A\x07\x00\x03", 5));
  EXPECT_EQ(LastSystem(), "Q宝帮忙寄放物品中.....");
  EXPECT_EQ(Follower().WorkKind[2], 1);
  (void)w;
  zu_Commute->ClearQueues();

  // Deliver: an unknown name keeps the window with an empty editor.
  Tvex_PetLifeSkillForm &d = OpenFor(4, 0);
  ASSERT_EQ(d.Mode, 4);
  EXPECT_TRUE(d.FriendButton->Visible);
  d.NameEditor->SetText("无名氏");
  d.SendClick();
  EXPECT_EQ(LastSystem(), "名称输入错误，或此人不在线上，请重新输入！");
  EXPECT_EQ(d.NameEditor->Text, "");
  EXPECT_EQ(vex_PetLifeSkillForm, &d);
  Known(200007, "阿青");
  d.NameEditor->SetText("阿青");
  d.SendClick();
  EXPECT_EQ(LastSystem(), "你没点选物品");
  d.CellReleased(0, 0, 0);
  d.NameEditor->SetText("阿青");
  d.SendClick();
  EXPECT_EQ(Last(), Request151({30, 5}) + std::string("\x47\x0D\x03\x00\xFA\x2A\x07\x00\x03", 9));
}

TEST_F(PetErrands, APickedChineseFriendIsTheKnownPlayerInBothTextModes) {
  // The text mode the test turns is put back however the test ends.
  const test::ScopedValue<int32_t> textMode(TextMode, TextMode);
  // The friends' names are GBK, as the known players' names they are looked
  // up in: read as Big5, 阿青 became other characters nobody has.
  Known(200007, "阿青");
  zu_GameSet->friendNames = {"阿青"};
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    TextMode = mode;
    Carry(0, kErrandCloth, 7, 3);
    Tvex_PetLifeSkillForm &d = OpenFor(4, 0);
    d.CellReleased(0, 0, 0);
    d.FriendButton->OnClick();
    ASSERT_TRUE(d.FriendPop);
    d.FriendPop->OnPick(0);
    EXPECT_EQ(d.NameEditor->Text, "阿青");
    d.SendClick();
    EXPECT_EQ(Last(), Request151({30, 5}) + std::string("\x47\x0D\x03\x00\xFA\x2A\x07\x00\x03", 9));
    zu_Commute->ClearQueues();
    zu_MenuHandler->ProcessQueues();
  }
  zu_GameSet->friendNames.clear();
}

TEST_F(PetErrands, TheFriendButtonOffersTheFriendNamesAndAPickFillsTheName) {
  zu_GameSet->friendNames = {"Lina", "Tiger"};
  Tvex_PetLifeSkillForm &d = OpenFor(4, 0); // deliver: the friend button shows
  d.FriendButton->OnClick();
  ASSERT_TRUE(d.FriendPop);
  Tmox_SearchFriPop *first = d.FriendPop;
  zu_MenuHandler->ProcessQueues();
  EXPECT_TRUE(first->Visible);
  EXPECT_EQ(first->Left, 405);
  EXPECT_EQ(first->Top, 100);
  d.FriendButton->OnClick(); // a fresh list; the old one is freed
  ASSERT_TRUE(d.FriendPop);
  d.FriendPop->OnPick(1);
  EXPECT_EQ(d.NameEditor->Text, "Tiger");
  d.FriendPop->OnPick(2); // past the names: nothing
  EXPECT_EQ(d.NameEditor->Text, "Tiger");
  d.CancelClick();
  zu_MenuHandler->ProcessQueues();
  EXPECT_EQ(vex_PetLifeSkillForm, nullptr) << "closed, its drop-down freed with it";
  zu_GameSet->friendNames.clear();
}

TEST_F(PetErrands, TheModeFollowsTheActiveSkillAndStepsRound) {
  Tvex_PetLifeSkillForm &w = OpenFor(2, 0); // deposit active
  EXPECT_EQ(w.Mode, 2);
  Follower().WorkKind.fill(0);
  zu_MenuHandler->UnregisterForm(&w);
  delete &w;
  OpenPetLifeSkillForm();
  Tvex_PetLifeSkillForm &b = *vex_PetLifeSkillForm;
  EXPECT_EQ(b.Mode, 0); // none set: buy
  b.PrevModeClick();
  EXPECT_EQ(b.Mode, 5); // find: no items
  EXPECT_EQ(b.CellEntry(0, 0, 0), nullptr);
  b.NextModeClick();
  EXPECT_EQ(b.Mode, 0);
  // Only the first set flag of buy, sell, deposit, ... stays.
  Follower().WorkKind = {1, 1, 1, 0, 0, 1};
  b.KeepOneActiveSkill();
  EXPECT_EQ(Follower().WorkKind, (std::array<uint8_t, 6>{0, 1, 0, 0, 0, 0}));
}

TEST_F(PetErrands, TheSkillWindowStartsAnErrandOnlyWithASkillThePetHas) {
  Follower().LifeSkillExp = {0, 0, 0, 0, 5, 0};
  zu_Role->Pets[1].LifeSkills[5].Exp = 5;
  OpenPetSkillForm();
  Tmox_PetSkillForm &w = *mox_PetSkillForm;
  EXPECT_EQ(w.LifeSkillExp[4], 5);
  w.LeftDown(0, w.Left + 20, w.Top + 120 + 5); // 贩卖物品: not learnt
  EXPECT_EQ(LastSystem(), "小宝没有贩卖物品的生活技能");
  EXPECT_EQ(w.ChosenSkill, -1);
  w.LeftDown(0, w.Left + 20, w.Top + 120 + 21 * 4 + 5); // 送东西
  EXPECT_EQ(mox_PetSkillForm, nullptr);
  ASSERT_NE(vex_PetLifeSkillForm, nullptr);
  EXPECT_EQ(vex_PetLifeSkillForm->Mode, 4);
  EXPECT_TRUE(vex_PetLifeSkillForm->FriendButton->Visible);

  // The choice window: a skill developed already is refused, another sent.
  ShowPetSkillChoice();
  Tmox_SelSkillForm &c = *mox_SelSkillForm;
  c.LeftDown(0, c.Left + 30, c.Top + 45 + 23 * 4 + 2);
  EXPECT_EQ(LastSystem(), "你的Q宝已开发过此生活技能");
  EXPECT_TRUE(Queued().empty());
  c.LeftDown(0, c.Left + 30, c.Top + 45 + 2);
  EXPECT_EQ(Last(), Request151({27, 1}));
  EXPECT_EQ(mox_SelSkillForm, nullptr);
}

TEST_F(PetErrands, TheOutcomeSetsMoneyAndBackpackAndClearsTheFlags) {
  Carry(0, kErrandCloth, 7, 3);
  zu_Role->Pets[1].Money = 100;
  Follower().WorkKind[0] = 1;
  // A sale: 150 now, the cloth is gone.
  ASSERT_TRUE(Dispatch(183, Bytes().u8(38).u8(1).u8(1).i32(150).u16(kErrandCloth).u16(7).u8(3)));
  EXPECT_EQ(LastSystem(), "Q宝卖掉物品带回来50元。");
  EXPECT_EQ(zu_Role->Pets[1].Money, 150);
  EXPECT_EQ(GetU16LE(zu_StageCtrl->petBackpack[0][0].data()), 0);
  EXPECT_EQ(Follower().WorkKind[0], 0);
  // A purchase fills the first free cell; a repair sets the quality.
  ASSERT_TRUE(Dispatch(183, Bytes().u8(38).u8(2).u8(1).i32(40).u16(kErrandRice).u16(1).u8(9)));
  EXPECT_EQ(GetU16LE(zu_StageCtrl->petBackpack[0][0].data()), kErrandRice);
  ASSERT_TRUE(Dispatch(183, Bytes().u8(38).u8(4).u8(1).i32(40).u16(kErrandRice).u16(1).u8(60)));
  EXPECT_EQ(zu_StageCtrl->petBackpack[0][0][4], 60);
  EXPECT_EQ(LastSystem(), "Q宝帮你把物品修好了。");
  // A failed search.
  ASSERT_TRUE(Dispatch(183, Bytes().u8(38).u8(6).u8(2)));
  EXPECT_EQ(LastSystem(), "Q宝找不到你想找的人！");
}

} // namespace
