// The lotto prize exchange: the multipliers of message 151/42 in the rows,
// one pick per group, and the request that carries the results window's
// period and claim choice with the picked rows, refused without that
// window.
#include "data/tables/zu_itemtable.h"
#include "dispatch/world_messages_fixture.h"
#include "features/lottery/tvex_lotto2.h"
#include "features/lottery/tw_num_gift_form.h"
#include "features/lottery/tw_selectnumform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_combobox.h"
#include "net/zu_commute.h"
#include "prize_group_rows.h"
#include "support/item_table_builders.h"

namespace zu::test {
namespace {

class LottoPrizeExchange : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_Commute->ClearQueues();
    zu_ItemTable = std::make_unique<ItemTable>();
    AddItem(58513, "洗髓丹");
    AddItem(31081, "正气丹");
    AddItem(37158, "晶化钻");
  }
  void TearDown() override {
    TVex_Lotto2::Close();
    if (W_Num_Gift_Form)
      delete W_Num_Gift_Form;
    delete W_SelectNumForm;
    delete W_SelectNumPop;
    zu_MenuHandler->ProcessQueues();
    zu_ItemTable.reset();
    WorldMessagesTest::TearDown();
  }
  static void AddItem(uint16_t id, const char *name) { AddItemRecord(id, name); }
  void Multipliers(int a, int b, int c, int d) {
    ASSERT_TRUE(Dispatch(151, Bytes().u8(42).i32(a).i32(b).i32(c).i32(d)));
  }
  void PickAll(TVex_Lotto2 &w) {
    w.TogglePick(0, 1);
    w.TogglePick(1, 0);
    w.TogglePick(2, 2);
    w.TogglePick(3, 1);
  }
};

TEST_F(LottoPrizeExchange, TheMultipliersFillTheRows) {
  Multipliers(3, 0, 5, 7);
  ASSERT_TRUE(Vex_Lotto2);
  TVex_Lotto2 &w = *Vex_Lotto2;
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Groups[0].Names, (std::vector<std::string>{"洗髓丹X2", "正气丹X3", "晶化钻X3"}));
  EXPECT_EQ(w.Groups[1].Names[1], "正气丹X0");
  EXPECT_EQ(w.Groups[3].Names, (std::vector<std::string>{"正气丹X7", "晶化钻X7"}));
  EXPECT_EQ(w.Groups[2].VisibleRows, 3);
  // A second message refreshes the same window.
  Multipliers(1, 1, 1, 9);
  EXPECT_EQ(Vex_Lotto2, &w);
  EXPECT_EQ(w.Groups[3].Names[0], "正气丹X9");
}

// The rows of the lower right group stand below the third one's: the
// hovered row yellow on red, a picked one blue on green.
TEST_F(LottoPrizeExchange, TheGroupRowsShowTheHoverAndThePicks) {
  Multipliers(1, 2, 3, 4);
  TVex_Lotto2 &w = *Vex_Lotto2;
  w.Groups[3].HoverRow = 1;
  w.TogglePick(3, 0);
  ExpectGroupRows(w, {{418, 250, "正气丹X4", 0x001F, 0x07E0, false},
                      {418, 271, "晶化钻X4", 0xFFE0, 0xF800, false},
                      {18, 101, "正气丹X1", 0x0841, 0, true}});
}

TEST_F(LottoPrizeExchange, OnePickPerGroupAndTheRowNumbersSent) {
  Multipliers(1, 2, 3, 4);
  TVex_Lotto2 &w = *Vex_Lotto2;
  w.TogglePick(0, 0);
  w.TogglePick(0, 1);
  EXPECT_EQ(LastSystem(), "头奖:选项上限已满");
  w.TogglePick(3, 0);
  w.TogglePick(3, 1);
  EXPECT_EQ(LastSystem(), "四奖,普奖:选项上限已满");
  w.Confirm();
  EXPECT_EQ(LastSystem(), "尚未完成,各组选项");
  w.TogglePick(0, 0);
  w.TogglePick(3, 0);
  PickAll(w);
  // Without the results window there is no period to claim.
  w.Confirm();
  EXPECT_EQ(LastSystem(), "请选择期数");
  EXPECT_TRUE(harness.QueuedRequests().empty());
  EXPECT_EQ(Vex_Lotto2, &w);

  // The results window names period 9 and the claim of every ticket kind.
  ASSERT_TRUE(Dispatch(151, Bytes().u8(37).u8(1).u16(10)));
  TW_Num_Gift_Form::Open();
  zu_Commute->ClearQueues();
  W_Num_Gift_Form->PeriodSelector->SetText("9");
  W_Num_Gift_Form->ClaimChosen(true, 5);
  ASSERT_EQ(Vex_Lotto2, &w);
  w.Confirm();
  EXPECT_EQ(LastRequest(), Bytes().u8(162).u8(28).u16(9).u8(6).u8(2).u8(1).u8(3).u8(2).s);
  EXPECT_FALSE(Vex_Lotto2);
}

} // namespace
} // namespace zu::test
