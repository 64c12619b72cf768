/*
 * Sends result message 26 through the dispatcher and checks how its code byte is answered: with a
 * system line, a chat line, a change of state or nothing. Two tables cover the codes that write a
 * system line, and the tests after them cover codes that also touch the battle, the work, the
 * bags, the windows or the money. The lines collect in the shared note object, so a test that
 * loops over codes clears them before each one or checks them once at the end. Objects that a
 * handler reaches through globals are created inside the test that needs them and released before
 * it returns.
 */
#include "battle/tro.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tdul_comchooseform2.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class ResultMessages : public WorldMessagesTest {
protected:
  std::string Result(int code, const std::string &rest = "") { return Bytes().u8(code).raw(rest); }
};

TEST_F(ResultMessages, EveryCodeShowsItsExactLine) {
  // For codes 3, 4 and 8 the rest of the payload is a name put behind the fixed text, and an empty
  // name just leaves the colon at the end. The record of code 14 is built with an explicit length
  // of 6 because it contains a zero byte, where a plain C string would end.
  const struct {
    int code;
    std::string rest;
    const char *line;
  } cases[] = {
      {3, "张三", "信件已成功寄给：张三"},
      {3, "", "信件已成功寄给："},
      {4, "李四", "对方信箱已满,无法寄信给：李四"},
      {5, "", "没有新信件"},
      {8, "王五", "寄件失败,查无以下玩家：王五"},
      {11, "", "您送错地方了"},
      {14, std::string("\x01\x10\x27\x01\x00\x02", 6), "托镖成功"},
      {19, "", "托镖失败,Server储存槽已满"},
      {38, "", "7日内不能加入任何组织"},
      {39, "", "空间或负重不足"},
      {61, "", "玩家救出成功，该玩家将会传送至岑小澜处"},
      {79, "", "进入结婚礼堂缴交礼金200元"},
      {80, "", "喔喔...我们大辽怕产品被人独占垄断，所以规定每个人能卖的限额只有十件，请等一段时间后再来此做生意"},
      {100, "任意文字", "任意文字"},
      {103, "", "刊登失败"},
      {104, "成功一次", "成功一次"},
      {106, "停", "停"},
  };
  for (const auto &c : cases) {
    note->systemLines.clear();
    ASSERT_TRUE(Dispatch(26, Result(c.code, c.rest))) << c.code;
    // Has to be an ASSERT, since the next lines read entry 0.
    ASSERT_EQ(note->systemLines.size(), 1u) << c.code;
    EXPECT_EQ(note->systemLines[0].text, c.line) << c.code;
    EXPECT_EQ(note->systemLines[0].kind, 0);
  }
}

TEST_F(ResultMessages, EveryCodeOfTheTableShowsItsLineAlone) {
  // Codes 100 and 104 to 106 have no text of their own and show the payload unchanged. Code 14 is
  // left to the tests that send its record.
  const struct {
    int code;
    std::string rest;
    const char *line;
  } cases[] = {
      {3, "甲", "信件已成功寄给：甲"},
      {4, "甲", "对方信箱已满,无法寄信给：甲"},
      {5, "", "没有新信件"},
      {7, "", "钱不够,无法发信"},
      {8, "甲", "寄件失败,查无以下玩家：甲"},
      {9, "", "Server空间已满,寄件失败"},
      {10, "", "已有驿站信件"},
      {11, "", "您送错地方了"},
      {12, "", "无法领取"},
      {15, "", "托镖失败,对方镖物满"},
      {16, "", "您没有任何物品"},
      {17, "", "托镖失败,您的钱不够"},
      {18, "", "托镖失败,没有这个玩家"},
      {19, "", "托镖失败,Server储存槽已满"},
      {20, "", "您的身上已经有打工物品"},
      {21, "", "您送错镖局了"},
      {22, "", "您的押金不够喔"},
      {23, "", "没有举荐值"},
      {24, "", "创立组织失败"},
      {25, "", "非帮主"},
      {26, "", "非帮众"},
      {27, "", "组织位阶已满"},
      {28, "", "钱不够"},
      {29, "", "不在线上"},
      {31, "", "订立组规成功"},
      {32, "", "订立组规失败"},
      {33, "", "本身的组织位阶不够高"},
      {34, "", "组织人数满额"},
      {35, "", "已经是其他组织的成员"},
      {36, "", "组织领导人不能对自己下脱离"},
      {37, "", "已经撤销罢免权"},
      {38, "", "7日内不能加入任何组织"},
      {39, "", "空间或负重不足"},
      {40, "", "对方未开启参战开关"},
      {41, "", "等级或原料不够,无法合成"},
      {42, "", "可以学习的特殊武功已经满了"},
      {43, "", "无法学习"},
      {44, "", "此内功无特殊附属能力"},
      {46, "", "对方无PK值"},
      {47, "", "没有这个玩家"},
      {48, "", "条件不合无法修练内力"},
      {49, "", "参战人数已满"},
      {50, "", "导师人数满"},
      {51, "", "推举导师失败"},
      {52, "", "设定成为导师"},
      {53, "", "不再当导师"},
      {54, "", "此人目前未担任导师"},
      {55, "", "组织名称已经有人用过"},
      {56, "", "字花张数已达最大值"},
      {57, "", "此时刻不可买字花"},
      {58, "", "字花已过期"},
      {59, "", "此期字花尚未开奖"},
      {60, "", "本字花摊尚在筹备中"},
      {61, "", "玩家救出成功，该玩家将会传送至岑小澜处"},
      {62, "", "离商人太远"},
      {63, "", "掷骰中,没有办法删人"},
      {64, "", "没有这个组织"},
      {65, "", "宣战的条件不足"},
      {66, "", "求援的条件不足"},
      {67, "", "一日游戏时间只能宣战一次"},
      {68, "", "组织钱不够"},
      {69, "", "被宣战的组织或在战争中才能求援"},
      {70, "", "组织战中的宣战者不能求援"},
      {71, "", "已经设定求援的对象"},
      {72, "", "双方非同盟的组织"},
      {73, "", "组织帮主不在线上"},
      {74, "", "战争中的组织不能向其他组织要求同盟"},
      {75, "", "只能预约一场婚礼"},
      {76, "", "已婚者不能预约婚礼"},
      {77, "", "没有预约任何婚礼或婚礼已经结束,所以就没有礼品"},
      {78, "", "要有二枚结婚戒指才能预约时间"},
      {79, "", "进入结婚礼堂缴交礼金200元"},
      {80, "", "喔喔...我们大辽怕产品被人独占垄断，所以规定每个人能卖的限额只有十件，请等一段时间后再来此做生意"},
      {103, "", "刊登失败"},

      {100, "甲", "甲"},
      {104, "甲", "甲"},
      {105, "甲", "甲"},
      {106, "甲", "甲"},
  };
  for (const auto &c : cases) {
    note->systemLines.clear();
    // The chat lines are cleared too, so that the check at the end of the loop speaks of this code
    // alone.
    note->chatLines.clear();
    ASSERT_TRUE(Dispatch(26, Result(c.code, c.rest))) << c.code;
    ASSERT_EQ(note->systemLines.size(), 1u) << c.code;
    EXPECT_EQ(note->systemLines[0].text, c.line) << c.code;
    EXPECT_TRUE(note->chatLines.empty()) << c.code;
  }
}

TEST_F(ResultMessages, Code101MarksTheRunningBattleOnly) {
  ASSERT_TRUE(Dispatch(26, Result(101))); // no battle: nothing to mark
  // From here on there is a fight to mark. The same message that did nothing before now has to
  // turn ResultFlag from 0 to 1, still without a line.
  RO_Fight = std::make_unique<TRO_Fight>(1, 100);
  EXPECT_EQ(RO_Fight->ResultFlag, 0);
  ASSERT_TRUE(Dispatch(26, Result(101)));
  EXPECT_EQ(RO_Fight->ResultFlag, 1);
  EXPECT_TRUE(note->systemLines.empty());
  RO_Fight.reset();
}

TEST_F(ResultMessages, SilentCodesShowNothing) {
  // The extra "x" shows that these codes do not print what follows them. 101 is among them because
  // no fight exists here. Nothing is cleared in the loop, so the two checks behind it cover all
  // the codes together.
  for (int code : {0, 1, 2, 6, 13, 30, 45, 81, 99, 101, 107, 255})
    ASSERT_TRUE(Dispatch(26, Result(code, "x"))) << code;
  EXPECT_TRUE(note->systemLines.empty());
  EXPECT_TRUE(note->chatLines.empty());
}

TEST_F(ResultMessages, Code102IsAChatLineOfKind10) {
  // Unlike codes 100 and 104 to 106, which also pass their text through, this one goes to the chat
  // list and must not appear among the system lines.
  Dispatch(26, Result(102, "公告"));
  EXPECT_TRUE(note->systemLines.empty());
  ASSERT_EQ(note->chatLines.size(), 1u);
  EXPECT_EQ(note->chatLines[0].text, "公告");
  EXPECT_EQ(note->chatLines[0].kind, 10);
}

TEST_F(ResultMessages, EmptyOrShortPayloadsEndTheHandler) {
  EXPECT_FALSE(Dispatch(26, ""));
  // The single byte after the code is where a six-byte record should be, so the handler stops
  // before it writes the success line.
  EXPECT_FALSE(Dispatch(26, Result(14, "\x01"))); // the escort record is cut
  EXPECT_TRUE(note->systemLines.empty());
}

// A full bag during automatic work of mode 1 lets that work go on with its
// next piece or end (here nothing is left to work with, so it ends); other
// modes are left running.
TEST_F(ResultMessages, AFullBagEndsAutomaticWorkOfMode1Only) {
  // Mode 2 comes first: the full bag has to leave it as it is.
  zu_Role->AutoWorkType = 2;
  Dispatch(26, Result(39));
  EXPECT_EQ(zu_Role->AutoWorkType, 2);
  zu_Role->AutoWorkType = 1;
  // A work state other than 0 is needed to see that ending the work clears it along with
  // AutoWorkType.
  zu_Role->WorkState = 2;
  Dispatch(26, Result(39));
  EXPECT_EQ(zu_Role->AutoWorkType, 0);
  EXPECT_EQ(zu_Role->WorkState, 0);
}

TEST_F(ResultMessages, ExpiredTicketsLeaveBag3UnlessInUse) {
  // Both counters are set by hand to match the three entries filled below. ItemCount then has to
  // drop from 3 to 1.
  zu_Role->UsedCount[3] = 3;
  zu_Role->ItemCount[3] = 3;
  // All three entries hold the same item, so only the state decides: the two with 0 go and the one
  // with 17 stays. It stays at index 1, because the emptied entries are cleared in place and the
  // bag is not closed up.
  const uint8_t states[] = {0, 17, 0};
  for (int i = 0; i < 3; ++i) {
    zu_Role->Bags[3][i].ItemId = 40322;
    zu_Role->Bags[3][i].State = states[i];
  }
  Dispatch(26, Result(58));
  EXPECT_EQ(zu_Role->Bags[3][0].ItemId, 0);
  EXPECT_EQ(zu_Role->Bags[3][1].ItemId, 40322);
  EXPECT_EQ(zu_Role->Bags[3][2].ItemId, 0);
  EXPECT_EQ(zu_Role->ItemCount[3], 1);
}

TEST_F(ResultMessages, CraftingStopsAndTheMerchantEffectEnds) {
  TDul_ComChooseForm2 form;
  ComChooseForm2Ref = &form;
  form.AutoRunning = 1;
  Dispatch(26, Result(41));
  EXPECT_EQ(form.AutoRunning, 0);
  // The form lives on the stack, so the global pointer must be cleared before the test returns, or
  // it would point to a destroyed object.
  ComChooseForm2Ref = nullptr;
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  // Code 62 writes its line in the table test without this setup; here the flag starts at 1 so
  // that its reset can be seen.
  zu_SceneCtrl->EffectBusy = 1;
  Dispatch(26, Result(62));
  EXPECT_EQ(zu_SceneCtrl->EffectBusy, 0);
  zu_SceneCtrl.reset();
}

TEST_F(ResultMessages, NoNewMailStillsTheMailBird) {
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  ASSERT_NE(zu_ControlForm->Bird, nullptr);
  // The bird has to be waiting first, otherwise a MailWaiting of 0 after the message would prove
  // nothing.
  zu_ControlForm->Bird->SetMailWaiting(true);
  Dispatch(26, Result(5));
  EXPECT_EQ(zu_ControlForm->Bird->MailWaiting, 0);
  EXPECT_EQ(zu_ControlForm->Bird->Picture, zu_ControlForm->Bird->PictureSecond);
  zu_ControlForm.reset();
}

TEST_F(ResultMessages, TheEscortTakesTheGoodsAndTheWeddingItsFee) {
  zu_ItemTable = std::make_unique<ItemTable>();
  zu_ItemTable->records[1] = MakeItemRecord({"镖银", 30002, 20});
  // The index has to name the same place as the record above, entry 1, for the id 30002 to lead to
  // it.
  zu_ItemTable->idIndex[30002] = 1;
  for (int i = 0; i < 3; ++i)
    zu_Role->AddItem(30002, 5, 1, 0);
  // The record starts with the number of pieces, 2, followed by the id, the value 5 and the
  // quality 1, the same as the pieces added above. Of three pieces one is left.
  Dispatch(26, Result(14, Bytes().u8(2).u16(30002).u16(5).u8(1)));
  EXPECT_EQ(zu_Role->CountItem(30002), 1);
  // The fee of 200 turns 1000 into 800. With only 150 the result is 0, since an unsigned amount
  // would otherwise wrap round to a huge sum.
  for (const auto &[before, after] : {std::pair<uint32_t, uint32_t>{1000, 800}, {150, 0}}) {
    zu_Role->Money = before;
    Dispatch(26, Result(79));
    EXPECT_EQ(zu_Role->Money, after);
  }
  zu_ItemTable.reset();
}

} // namespace
