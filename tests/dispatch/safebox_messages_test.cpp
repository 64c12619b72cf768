// The safe box, porter storage and storage boxes (message 185 sub-codes
// 34..40, message 169 sub-codes 178 and 179): the stored tables, the list
// window, the bag and the answers.
#include <algorithm>
#include <string>

#include "data/session/stored_items.h"
#include "dispatch/trade/zu_safebox_messages.h"
#include "economy_fixture.h"
#include "features/services/tmox_applystrongbox.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "support/trace_capture.h"

using namespace zu;
using namespace zu::test;

namespace {

class SafeBoxMessages : public EconomyMessagesTest {
protected:
  void TearDown() override {
    // The code window the messages opened goes with the test.
    if (mox_ApplyStrongBox) {
      mox_ApplyStrongBox->CloseAndFree();
      zu_MenuHandler->ProcessQueues();
    }
    if (Rav_Form && Rav_Form->Visible)
      Rav_Form->CloseWindow();
    if (zu_OKCancelForm && zu_OKCancelForm->Visible)
      zu_OKCancelForm->Cancel();
    EconomyMessagesTest::TearDown();
  }
  static Bytes &Record(Bytes &b, uint16_t id, uint16_t value, uint8_t quality, uint16_t count) {
    return b.u16(id).u16(value).u8(quality).u16(count);
  }
  bool M185(int sub, const Bytes &b) { return Dispatch(185, Bytes().u8(sub).raw(b)); }
  bool M169(int sub, const Bytes &b) { return Dispatch(169, Bytes().u8(sub).raw(b)); }
  TStorageTables &Tables() { return StageStorage; }
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    StageStorage = TStorageTables{};
  }
};

TEST_F(SafeBoxMessages, ApplyingNeedsThreeMillion) {
  zu_Role->Money = 2999999;
  ASSERT_TRUE(M185(34, Bytes()));
  EXPECT_EQ(LastSystem(), "你的金钱不足 申请保险箱需要300万");
  note->systemLines.clear();
  zu_Role->Money = 3000000;
  ASSERT_TRUE(M185(34, Bytes()));
  EXPECT_EQ(LastSystem(), "");
}

TEST_F(SafeBoxMessages, DepositSetsTheMoneyAndTakesEachRecordFromTheBag) {
  Give(kHerb, 1, 0, 3);
  Give(kSword, 70, 80, 2);
  Bytes b;
  b.i32(1234);
  Record(b, kHerb, 1, 0, 2);
  Record(b, kSword, 70, 80, 1);
  ASSERT_TRUE(M185(35, b));
  EXPECT_EQ(zu_Role->Money, 1234u);
  EXPECT_EQ(Count(kHerb), 1);
  EXPECT_EQ(Count(kSword), 1);
  // The money alone replaces the own money; a negative amount is refused.
  ASSERT_TRUE(M185(35, Bytes().i32(5)));
  EXPECT_EQ(zu_Role->Money, 5u);
  EXPECT_FALSE(M185(35, Bytes().i32(-1)));
  EXPECT_EQ(zu_Role->Money, 5u);
}

TEST_F(SafeBoxMessages, TheSafeBoxListShowsStoredEntriesWithACount) {
  Bytes b;
  Record(b, kSword, 70, 80, 2);
  Record(b, kHerb, 1, 0, 0);
  Record(b, kCoat, 40, 50, 7);
  ASSERT_TRUE(M185(36, b));
  EXPECT_EQ(Tables().SafeBox[0].Name, "长剑");
  EXPECT_EQ(Tables().SafeBox[2].Count, 7);
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "请选择欲提领物品");
  EXPECT_EQ(Rav_Form->Background, "get003");
  EXPECT_EQ(Rav_Form->Lines, (std::vector<std::string>{StoredItemLine("长剑", 2), StoredItemLine("布衣", 7)}));
  EXPECT_EQ(Rav_Form->Lines[0], "长剑                    x 2");
  EXPECT_EQ(Rav_Form->LineValues, (std::vector<int32_t>{kSword, kCoat}));
}

TEST_F(SafeBoxMessages, ASafeBoxWithdrawalFillsTheBagAndLowersThePickedEntry) {
  Bytes list;
  Record(list, kHerb, 1, 0, 0);
  Record(list, kCoat, 40, 50, 5);
  ASSERT_TRUE(M185(36, list));
  // The second line is entry 1: the empty entry has no line.
  Rav_Form->OnChoose(1);
  EXPECT_EQ(Tables().SafeBoxChoice, 2);
  Bytes take;
  Record(take, kCoat, 40, 50, 3);
  ASSERT_TRUE(M185(38, take));
  EXPECT_EQ(Count(kCoat), 3);
  EXPECT_EQ(Tables().SafeBox[1].Count, 2);
  EXPECT_EQ(Rav_Form->Lines[0], StoredItemLine("布衣", 2));
  EXPECT_FALSE(Rav_Form->Visible);
  // Emptying it clears the entry; taking more than is stored is refused.
  Bytes rest;
  Record(rest, kCoat, 40, 50, 2);
  ASSERT_TRUE(M185(38, rest));
  EXPECT_EQ(Tables().SafeBox[1].ItemId, 0);
  Tables().SafeBox[1] = TStoredItem{kCoat, 40, 50, 1, "布衣"};
  EXPECT_FALSE(M185(38, rest));
  EXPECT_EQ(Tables().SafeBox[1].Count, 1);
  // Without a picked line the answer stops after filling the bag.
  Tables().SafeBoxChoice = 0;
  EXPECT_FALSE(M185(38, rest));
}

// Each record's count costs at most what the bag holds: a withdrawal of
// 65,535 pieces a record into a full bag is refused once per record.
TEST_F(SafeBoxMessages, AWithdrawalIntoAFullBagIsRefusedOncePerRecord) {
  TraceCapture trace;
  while (zu_Role->AddItem(kCoat, 40, 50, 0) == 1) {
  }
  Bytes take;
  Record(take, kCoat, 40, 50, 65535);
  Record(take, kCoat, 41, 50, 65535);
  M185(38, take);
  EXPECT_EQ(trace.Count("AddStoredToBag(AddItem refused)"), 2);
}

TEST_F(SafeBoxMessages, RentRenewalAsksAndPaysOnlyWithTheMoney) {
  ASSERT_TRUE(M185(39, Bytes().i32(800)));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "保险箱的月租费将到期 你是否要续缴月租费800元");
  zu_Role->Money = 799;
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(LastSystem(), "你的金钱不足 缴月租费失败");
  EXPECT_TRUE(Queued().empty());
  ASSERT_TRUE(M185(39, Bytes().i32(800)));
  zu_Role->Money = 800;
  zu_OKCancelForm->Confirm();
  ASSERT_EQ(Queued().size(), 1u);
  EXPECT_EQ(Queued()[0], Hex("99 28 01"));
  EXPECT_FALSE(M185(39, Bytes().i32(-3)));
}

TEST_F(SafeBoxMessages, CutOrOversizedListsAreRefused) {
  EXPECT_FALSE(M185(36, Bytes().u16(kSword).u16(1)));
  Bytes many;
  for (int i = 0; i < 5001; ++i)
    Record(many, kHerb, 1, 0, 1);
  EXPECT_FALSE(M185(36, many));
  EXPECT_FALSE(M185(37, Bytes().u16(kHerb).i32(-1)));
}

TEST_F(SafeBoxMessages, StorageBoxListIsSortedStably) {
  // Items 5, 3, 5, 1 are listed 1, 3, 5, 5 with the later 5 behind.
  Item(5, 20, "五", 0);
  Item(3, 20, "三", 0);
  Item(1, 20, "一", 0);
  Bytes b;
  b.u8(1);
  Record(b, 5, 1, 0, 10);
  Record(b, 3, 0, 0, 3);
  Record(b, 5, 2, 0, 20);
  Record(b, 1, 0, 0, 1);
  ASSERT_NO_THROW(ShowStorageBoxItems(*zu_StageCtrl, b));
  EXPECT_EQ(Tables().Box[0].ItemId, 1);
  EXPECT_EQ(Tables().Box[1].ItemId, 3);
  EXPECT_EQ(Tables().Box[2].Count, 10);
  EXPECT_EQ(Tables().Box[3].Count, 20);
  EXPECT_EQ(Rav_Form->Subtitle, "大型置物箱");
  EXPECT_EQ(Rav_Form->Note, "目前已存放4种物品");
  EXPECT_EQ(Rav_Form->Lines.size(), 4u);
}

TEST_F(SafeBoxMessages, ActivityMessage177IsABoxListOnlyByItsShape) {
  // A kind byte and whole 7-byte records: the storage box's list.
  Bytes list;
  list.u8(1);
  Record(list, kHerb, 1, 0, 4);
  ASSERT_TRUE(M169(177, list));
  EXPECT_EQ(Tables().Box[0].ItemId, kHerb);
  EXPECT_EQ(Tables().Box[0].Count, 4);
  EXPECT_EQ(Rav_Form->Subtitle, "大型置物箱");
  Rav_Form->CloseWindow();
  // Three 16-bit values are a contest game's start: the box stays as it was.
  ASSERT_TRUE(M169(177, Bytes().u16(1).u16(2).u16(3)));
  EXPECT_EQ(Tables().Box[0].Count, 4);
  EXPECT_FALSE(Rav_Form->Visible);
}

TEST_F(SafeBoxMessages, AnEmptyStorageBoxListIsKindZeroWithoutTheCount) {
  ShowStorageBoxItems(*zu_StageCtrl, std::string());
  EXPECT_EQ(Rav_Form->Subtitle, "小型置物箱");
  EXPECT_EQ(Rav_Form->Note, "");
  EXPECT_TRUE(Rav_Form->Lines.empty());
  EXPECT_THROW(ShowStorageBoxItems(*zu_StageCtrl, std::string(1, '\3')), ERangeError);
  Bytes many;
  many.u8(0);
  for (int i = 0; i < 101; ++i)
    Record(many, kHerb, 1, 0, 1);
  EXPECT_THROW(ShowStorageBoxItems(*zu_StageCtrl, many), ERangeError);
}

TEST_F(SafeBoxMessages, StorageBoxWithdrawalKeepsAnEmptiedEntryAtZero) {
  Bytes list;
  list.u8(1);
  Record(list, kHerb, 1, 0, 4);
  Record(list, kCoat, 40, 50, 1);
  ShowStorageBoxItems(*zu_StageCtrl, list);
  // Sorted by item id: the coat is line 1, the herb line 2.
  Rav_Form->OnRightClick(1);
  Bytes take;
  take.u8(0);
  Record(take, kCoat, 40, 50, 1);
  ASSERT_TRUE(M169(178, take));
  EXPECT_EQ(LastSystem(), "已成功提领出:布衣x 1");
  EXPECT_EQ(Count(kCoat), 1);
  EXPECT_EQ(Tables().Box[0].Count, 0);
  EXPECT_EQ(Rav_Form->Lines[0], StoredItemLine("布衣", 0));
  EXPECT_EQ(Rav_Form->Note, "目前已存放1种物品");
  // Taking more than is stored is refused and keeps the count.
  Rav_Form->OnChoose(2);
  Bytes big;
  big.u8(0);
  Record(big, kHerb, 1, 0, 5);
  EXPECT_FALSE(M169(178, big));
  EXPECT_EQ(Tables().Box[1].Count, 4);
  // A deposit takes each record from the bag.
  Give(kHerb, 1, 0, 3);
  Bytes put;
  put.u8(0);
  Record(put, kHerb, 1, 0, 2);
  ASSERT_TRUE(M169(179, put));
  EXPECT_EQ(Count(kHerb), 5 + 3 - 2);
}

TEST_F(SafeBoxMessages, AHoveredStorageBoxLineShowsItsItemAndKeepsItShownWhileItStays) {
  Bytes list;
  list.u8(1);
  Record(list, kCoat, 40, 50, 3);
  ShowStorageBoxItems(*zu_StageCtrl, list);
  Tzu_ItemInfoForm tip;
  tip.Visible = false;
  zu_ItemInfoForm = &tip;
  zu_MenuHandler->RegisterForm(&tip);
  // The list asks on each frame it draws with the mouse on the line.
  Rav_Form->OnHover(0);
  Rav_Form->MarkedLine = 0;
  zu_MenuHandler->ProcessQueues();
  ASSERT_TRUE(tip.Visible);
  EXPECT_EQ(tip.ItemId, kCoat);
  EXPECT_EQ(tip.Value, 40);
  EXPECT_EQ(tip.Quality, 50);
  // Centred left of the list, at its top (kept on the screen).
  EXPECT_EQ(tip.Left, std::max(20, Rav_Form->Left - 100 - tip.Width / 2));
  EXPECT_EQ(tip.Top, std::max(20, Rav_Form->Top - tip.Height / 2));
  // The next frame's ask leaves the shown tooltip up for that frame's drawing.
  Rav_Form->OnHover(0);
  EXPECT_TRUE(tip.Visible);
  zu_MenuHandler->UnregisterForm(&tip);
  zu_ItemInfoForm = nullptr;
}

} // namespace
