// The logistics centre's answers (message 188 sub-codes 46 to 53): the item
// lists, the deposit and withdrawal results on the chosen line, the
// authorisation results and the user list by its mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "data/tables/zu_itemtable.h"
#include "dispatch/world_messages_fixture.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"

namespace zu::test {
namespace {

using Out = struct Bytes;

class LogisticsMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    // The harness made the shared list window and the window manager.
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  }
  void TearDown() override {
    mox_HighLevelSkill.reset();
    WorldMessagesTest::TearDown();
  }
  // Sub-code, count and (item, count) records.
  static std::string Items(int sub, std::initializer_list<std::pair<int, int>> items) {
    Out o;
    o.u8(sub).u16(static_cast<int>(items.size()));
    for (const auto &[id, n] : items)
      o.i32(id).u16(n);
    return o;
  }
  Tmox_HighLevelSkill &H() { return *mox_HighLevelSkill; }
};

TEST_F(LogisticsMessages, EmptyListsShowOnlyTheirLine) {
  const struct {
    std::string payload;
    const char *line;
  } cases[] = {{Items(46, {}), "物流中心没有任何物品"},
               {Items(48, {}), "钱庄没有任何物品"},
               {Out().u8(51).i32(77).u8(2).raw("ab").u16(0), "此人的物流中心没有任何物品"},
               {Out().u8(50).u16(0), "没有任何人授权给你"}};
  for (const auto &c : cases) {
    Dispatch(188, c.payload);
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_FALSE(Rav_Form->Visible);
  }
}

TEST_F(LogisticsMessages, DepositResultLowersTheChosenLine) {
  Dispatch(188, Items(48, {{30001, 5}, {30002, 2}}));
  ASSERT_EQ(H().storageListA.size(), 2u);
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "请选择欲存放物品");
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  EXPECT_EQ(Rav_Form->Lines[1].substr(24), "x 2");
  // The second line is chosen and its whole count deposited.
  H().depositEntry = 2;
  H().selectedCount = 2;
  Dispatch(188, Out().u8(47).u8(2));
  EXPECT_EQ(LastSystem(), "把指定的物品放入物流中心失败");
  EXPECT_EQ(H().storageListA[1].count, 2);
  Dispatch(188, Out().u8(47).u8(1));
  EXPECT_EQ(LastSystem(), "已成功把指定的物品放入物流中心");
  EXPECT_EQ(H().storageListA[1].count, 0);
  EXPECT_EQ(Rav_Form->Lines[1].substr(24), "x 0");
  // A count that would drop below 0 changes nothing.
  Dispatch(188, Out().u8(47).u8(1));
  EXPECT_EQ(H().storageListA[1].count, 0);
  // More than 100 bank records is refused whole.
  Out big;
  big.u8(48).u16(101);
  for (int i = 0; i < 101; ++i)
    big.i32(30001).u16(1);
  Dispatch(188, big);
  EXPECT_EQ(H().storageListA.size(), 0u);
}

TEST_F(LogisticsMessages, GoodsOfStorageClassNineOrTwelveStayOutOfTheCentre) {
  zu_ItemTable = std::make_unique<ItemTable>();
  const struct {
    uint16_t id;
    uint8_t kind, storageClass;
    bool refused;
  } cases[] = {{30001, 20, 12, true}, {30002, 20, 9, true}, {30003, 9, 0, false}, {30004, 12, 3, false}};
  uint16_t slot = 0;
  for (const auto &c : cases) {
    ItemRecordFields f;
    f.id = c.id;
    f.name = "goods";
    f.kind = c.kind;
    f.storageClass = c.storageClass;
    zu_ItemTable->records[++slot] = MakeItemRecord(f);
    zu_ItemTable->idIndex[c.id] = slot;
  }
  Dispatch(188, Items(48, {{30001, 1}, {30002, 1}, {30003, 1}, {30004, 1}}));
  ASSERT_TRUE(Rav_Form->OnRightClick);
  const auto choose = Rav_Form->OnRightClick;
  for (int line = 1; line <= 4; ++line) {
    const auto &c = cases[line - 1];
    zu_TextInputForm->Prompt.clear();
    note->systemLines.clear();
    choose(line);
    EXPECT_EQ(LastSystem(), c.refused ? "此物品不能放入物流中心" : "") << c.id;
    EXPECT_EQ(zu_TextInputForm->Prompt.empty(), c.refused) << c.id;
    if (!c.refused)
      zu_TextInputForm->CancelPrompt();
  }
  zu_ItemTable.reset();
}

// The count prompt of a right click opens over the list, which stays open
// to show the line its answer lowers.
TEST_F(LogisticsMessages, ARightClickedListStaysOpenBehindTheCountPrompt) {
  const struct {
    std::string payload;
    const char *title;
  } cases[] = {{Items(48, {{30001, 5}}), "请选择欲存放物品"},
               {Out().u8(51).i32(77).u8(2).raw("ab").u16(1).i32(30001).u16(9), "请选择欲提领物品"}};
  for (const auto &c : cases) {
    Dispatch(188, c.payload);
    ASSERT_TRUE(Rav_Form->Visible) << c.title;
    ASSERT_EQ(Rav_Form->Title, c.title);
    zu_TextInputForm->Prompt.clear();
    const TRect r = Rav_Form->LineRect(0);
    Rav_Form->RightDown(TShiftState{}, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_FALSE(zu_TextInputForm->Prompt.empty()) << c.title;
    EXPECT_TRUE(Rav_Form->Visible) << c.title;
    zu_TextInputForm->CancelPrompt();
    Rav_Form->CloseWindow();
  }
}

// The mouse on a line of each item list shows its item's tooltip left of
// the list, with the item table's durability as the quality.
TEST_F(LogisticsMessages, AHoveredItemLineShowsItsItemLeftOfTheList) {
  const struct {
    std::string payload;
    const char *title;
  } cases[] = {{Items(46, {{30002, 1}, {30001, 4}}), "物流中心所有物品"},
               {Items(48, {{30002, 1}, {30001, 5}}), "请选择欲存放物品"},
               {Out().u8(51).i32(77).u8(2).raw("ab").u16(2).i32(30002).u16(1).i32(30001).u16(9), "请选择欲提领物品"}};
  Tzu_ItemInfoForm tip;
  zu_ItemInfoForm = &tip;
  zu_MenuHandler->RegisterForm(&tip);
  for (const auto &c : cases) {
    Dispatch(188, c.payload);
    ASSERT_EQ(Rav_Form->Title, c.title);
    tip.Visible = false;
    ASSERT_TRUE(Rav_Form->OnHover) << c.title;
    Rav_Form->OnHover(1);
    zu_MenuHandler->ProcessQueues();
    EXPECT_TRUE(tip.Visible) << c.title;
    EXPECT_EQ(tip.ItemId, 30001) << c.title;
    EXPECT_EQ(tip.Value, 0) << c.title;
    EXPECT_EQ(tip.Quality, ItemRecordOf(30001).maxDurability()) << c.title;
    EXPECT_EQ(tip.Left, std::max(20, Rav_Form->Left - 100 - tip.Width / 2)) << c.title;
    Rav_Form->CloseWindow();
  }
  zu_MenuHandler->UnregisterForm(&tip);
  zu_ItemInfoForm = nullptr;
}

TEST_F(LogisticsMessages, WithdrawalAndAuthorisationResults) {
  Dispatch(188, Out().u8(51).i32(77).u8(2).raw("ab").u16(1).i32(30001).u16(9));
  EXPECT_EQ(H().listBOwner, 77);
  ASSERT_EQ(H().storageListB.size(), 1u);
  EXPECT_EQ(Rav_Form->Title, "请选择欲提领物品");
  H().depositEntry = 1;
  H().selectedCount = 4;
  Dispatch(188, Out().u8(52).u8(1));
  EXPECT_EQ(LastSystem(), "已成功把物品放入钱庄");
  EXPECT_EQ(H().storageListB[0].count, 5);
  // A line outside the table is a range error.
  H().depositEntry = 2;
  Dispatch(188, Out().u8(52).u8(1));
  EXPECT_EQ(H().storageListB[0].count, 5);

  H().authorisationMode = 1;
  Dispatch(188, Out().u8(49).u8(1));
  EXPECT_EQ(LastSystem(), "已成功授权物流中心使用人员");
  H().authorisationMode = 2;
  Dispatch(188, Out().u8(49).u8(1));
  EXPECT_EQ(LastSystem(), "已成功取消授权物流中心使用人员");
  Dispatch(188, Out().u8(49).u8(0));
  EXPECT_EQ(LastSystem(), "设定失败");
}

TEST_F(LogisticsMessages, UserListByMode) {
  Out five, four;
  five.u8(53);
  four.u8(53);
  for (int i = 0; i < 5; ++i)
    five.u8(2).raw("n" + std::to_string(i));
  for (int i = 0; i < 4; ++i)
    four.u8(2).raw("n" + std::to_string(i));
  H().expressMode = 1;
  Dispatch(188, five);
  EXPECT_EQ(LastSystem(), "授权人数已达上限");
  ASSERT_NE(zu_TextInputForm, nullptr);
  Dispatch(188, four);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入对方姓名(授权)");
  zu_TextInputForm->CancelPrompt();
  // View mode: five lines, the empty ones too.
  H().expressMode = 3;
  Dispatch(188, Out().u8(53));
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "授权名单");
  EXPECT_EQ(Rav_Form->Lines.size(), 5u);
}

TEST_F(LogisticsMessages, GrantorsAreListedUpToTheFirstEmptyName) {
  Out o;
  o.u8(50).u16(3);
  for (const char *n : {"alpha", "", "gamma"})
    o.shortText(n, 16);
  Dispatch(188, o);
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "玩家名单");
  // The panel's size, so that the close box and the scroll bar stand on it.
  EXPECT_EQ(Rav_Form->Width, 295);
  EXPECT_EQ(Rav_Form->Height, 326);
  ASSERT_EQ(Rav_Form->Lines.size(), 1u);
  EXPECT_EQ(Rav_Form->Lines[0], "alpha");
}

TEST_F(LogisticsMessages, APickedGrantorIsAskedForOrRemovedByName) {
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  Out o;
  o.u8(50).u16(2);
  for (const char *n : {"alpha", "beta"})
    o.shortText(n, 16);
  Dispatch(188, o);
  EXPECT_EQ(H().grantorNames[1], "beta");
  // Picking the second name turns the list into the grantor's menu.
  ASSERT_TRUE(Rav_Form->OnChoose);
  Rav_Form->CloseWindow();
  const auto pick = Rav_Form->OnChoose;
  pick(2);
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "请选择");
  EXPECT_EQ(Rav_Form->Background, "add009");
  EXPECT_EQ(Rav_Form->Aux3, 2);
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  EXPECT_EQ(Rav_Form->Lines[0], "领取物品");
  EXPECT_EQ(Rav_Form->Lines[1], "删除授权人");
  EXPECT_EQ(Rav_Form->FirstLineTop, 66);
  // Each action sends its request with the bare name; a number the list
  // does not hold sends nothing.
  const auto before = harness.QueuedRequests().size();
  Rav_Form->ChooseAuthoriserAction(1);
  Rav_Form->ChooseAuthoriserAction(2);
  Rav_Form->Aux3 = 3;
  Rav_Form->ChooseAuthoriserAction(1);
  const auto queued = harness.QueuedRequests();
  ASSERT_EQ(queued.size(), before + 2);
  EXPECT_EQ(queued[before], std::string("\x9e\x2d") + "beta");
  EXPECT_EQ(queued[before + 1], std::string("\x9e\x49") + "beta");
  // An empty grantor list forgets the names.
  Dispatch(188, Out().u8(50).u16(0));
  EXPECT_EQ(H().grantorNames[0], "");
  zu_MsgSender.reset();
}

} // namespace
} // namespace zu::test
