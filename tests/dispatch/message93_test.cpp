/*
 * Sends hand-built payloads of message 93 through the dispatcher and checks what they leave
 * behind: system and chat lines, message boxes, questions, windows and values kept in the role.
 * The first byte chooses the sub-code, and in many of them a second byte chooses a layout. A false
 * result from Dispatch means that a field was refused, though list entries read before it stay
 * stored. Silent cases are proved by comparing line counts, because the last line would still be
 * that of the previous message. One test sends message 146, which shares the card texts.
 */
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/chat/zu_notice_texts.h"
#include "dispatch/subcodes/zu_message93.h"
#include "features/events/tday_login.h"
#include "features/growth/tqi_kfmanager.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "net/requests/zu_msgsender.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Adds nothing but a string helper, so a test that needs a further singleton creates it and has to
// drop it again itself.
class Message93 : public WorldMessagesTest {
protected:
  // A u16-length string as the field reader reads it.
  static std::string Str(const std::string &t) { return Bytes().u16(static_cast<int>(t.size())).raw(t); }
};

TEST_F(Message93, MovementRefusalsAndDailyRewards) {
  const struct {
    int code;
    const char *line;
  } cases[] = {{2, "移动失败"},
               {3, "战斗中，不能移动"},
               {6, "搭车中，不能移动"},
               {10, "不是队长，不能移动"},
               {14, "队友在搭车中，不能移动"},
               {15, "监狱中，不能移动"}};
  for (const auto &c : cases) {
    // The last byte is the reason; the byte before it must be 2 for a refusal, as the case with 1
    // below shows.
    Dispatch(93, Bytes().u8(3).u8(2).u8(c.code));
    EXPECT_EQ(LastSystem(), c.line) << c.code;
  }
  const auto before = note->systemLines.size();
  Dispatch(93, Bytes().u8(3).u8(2).u8(7)); // no line of its own
  Dispatch(93, Bytes().u8(3).u8(1).u8(2)); // not a refusal
  EXPECT_EQ(note->systemLines.size(), before);
  // In this layout 0 is success and 1 is failure, unlike the sub-codes where 1 means yes.
  Dispatch(93, Bytes().u8(4).u8(2).u8(0));
  EXPECT_EQ(LastSystem(), "领取每日奖励成功");
  Dispatch(93, Bytes().u8(4).u8(2).u8(1));
  EXPECT_EQ(LastSystem(), "领取每日奖励失败");
  Dispatch(93, Bytes().u8(1).u8(2));
  EXPECT_EQ(LastSystem(), "还未到刷新时间");
}

TEST_F(Message93, ArtPointsNameTheArtWhenBothValuesAreAboveZero) {
  QI_KFManager = std::make_unique<TQI_KFManager>();
  QI_KFManager->Names = {{1201, "太极拳"}};
  // The expected name is asked from the art table itself, so the check follows whatever form the
  // table returns.
  const std::string name = QI_KFManager->GetSkillName(1201);
  Dispatch(93, Bytes().u8(6).i32(1201).i32(15));
  EXPECT_EQ(LastSystem(), "武功<" + name + ">获得熟练度15");
  const auto before = note->systemLines.size();
  // Zero points, art id 0 and negative points are each tried alone; one value that is not above
  // zero is enough to silence the line.
  Dispatch(93, Bytes().u8(6).i32(1201).i32(0));
  Dispatch(93, Bytes().u8(6).i32(0).i32(15));
  Dispatch(93, Bytes().u8(6).i32(1201).i32(-3));
  EXPECT_EQ(note->systemLines.size(), before);
  QI_KFManager.reset();
}

TEST_F(Message93, TableNoticesOnTheSystemLine) {
  // A 16-bit index chooses the text and the next byte counts the arguments, here none.
  Dispatch(93, Bytes().u8(5).u16(27).u8(0));
  EXPECT_EQ(LastSystem(), "系统存档中....请稍待...");
  const auto before = note->systemLines.size();
  Dispatch(93, Bytes().u8(5).u16(15).u8(0));  // an empty text
  Dispatch(93, Bytes().u8(5).u16(21).u8(0));  // no text is built
  // An index beyond the table is ignored quietly and must not be used to read a text.
  Dispatch(93, Bytes().u8(5).u16(400).u8(0)); // beyond the table
  EXPECT_EQ(note->systemLines.size(), before);
  // Index 20 names the item of the first argument.
  zu_ItemTable = std::make_unique<ItemTable>();
  // Lookup goes through two steps, from id 1001 to position 1 and from there to the record, so
  // both have to be filled.
  zu_ItemTable->records[1] = MakeItemRecord({"金创药", 1001, 20});
  zu_ItemTable->idIndex[1001] = 1;
  // Each argument is a number followed by a string. The string is empty here, so the name in the
  // line can come only from looking up 1001.
  Dispatch(93, Bytes().u8(5).u16(20).u8(1).i32(1001).raw(Str("")));
  EXPECT_EQ(LastSystem(), "金创药药效还在,效用持续中");
  zu_ItemTable.reset();
}

TEST_F(Message93, NoticeArgumentsAreCheckedAndKept) {
  Dispatch(93, Bytes().u8(5).u16(1).u8(2).i32(7).raw(Str("甲")).i32(9).raw(Str("乙")));
  // Arguments are kept by position: the first in slot 0, the second in slot 1, while slot 2 still
  // reads 0.
  EXPECT_EQ(TNetSimpleMessage[0].value, 7u);
  EXPECT_EQ(TNetSimpleMessage[1].text, "乙");
  EXPECT_EQ(TNetSimpleMessage[2].value, 0u);
  const auto before = note->systemLines.size();
  Bytes six;
  six.u8(5).u16(1).u8(6);
  for (int i = 0; i < 6; ++i)
    six.i32(i).raw(Str("x"));
  // All six arguments are complete, so it is their number that makes the handler stop, before a
  // line is shown.
  EXPECT_FALSE(Dispatch(93, six));
  EXPECT_EQ(note->systemLines.size(), before);
}

TEST_F(Message93, TableNoticesThroughTheNoticeDisplay) {
  Dispatch(93, Bytes().u8(7).u8(4).u16(1).u8(0)); // kind 4 ends at once
  EXPECT_TRUE(note->chatLines.empty());
  // The kind chooses the prefix and the index the text: kind 1 gives the daily announcement, kind
  // 3 the system message.
  Dispatch(93, Bytes().u8(7).u8(1).u16(1).u8(0));
  EXPECT_EQ(LastChat(), "每日公告: 门派生死场马上开始，请玩家做好准备");
  Dispatch(93, Bytes().u8(7).u8(3).u16(28).u8(0));
  EXPECT_EQ(LastChat(), "系统讯息: 系统存档结束");
  const auto before = note->chatLines.size();
  Dispatch(93, Bytes().u8(7).u8(1).u16(101).u8(0)); // an empty text
  EXPECT_EQ(note->chatLines.size(), before);
}

TEST_F(Message93, RoleValueEntriesOutsideOneToFiveEndTheHandler) {
  // Index 5 is the highest accepted; 6 and 0 in the next two messages lie just outside on either
  // side.
  EXPECT_TRUE(Dispatch(93, Bytes().u8(8).u8(3).u8(1).u8(5).i32(10).u8(1)));
  EXPECT_FALSE(Dispatch(93, Bytes().u8(8).u8(3).u8(1).u8(6).i32(10).u8(1)));
  EXPECT_FALSE(Dispatch(93, Bytes().u8(8).u8(3).u8(1).u8(0).i32(10).u8(1)));
  // Index 1 is fine here, so the value is what fails: 65536 no longer fits in 16 bits, while 65535
  // is accepted in the next test.
  EXPECT_FALSE(Dispatch(93, Bytes().u8(8).u8(2).u8(1).u8(1).i32(65536).raw(Str("x"))));
}

TEST_F(Message93, RoleValueListsFillTheNamedValuesAndPairs) {
  // Layout 1 has neither count nor index and writes slot 0, which the indexed lists cannot reach
  // because they start at 1.
  ASSERT_TRUE(Dispatch(93, Bytes().u8(8).u8(1).u16(4321)));
  EXPECT_EQ(zu_Role->NamedValues[0], 4321);
  // The count of 2 is followed by entries of index, value and text. They need not be adjacent:
  // slots 1 and 5 are filled, the two ends of the range.
  ASSERT_TRUE(Dispatch(93, Bytes().u8(8).u8(2).u8(2).u8(1).i32(7).raw(Str("甲")).u8(5).i32(65535).raw(Str("乙"))));
  EXPECT_EQ(zu_Role->NamedValues[1], 7);
  EXPECT_EQ(zu_Role->NamedTexts[1], "甲");
  EXPECT_EQ(zu_Role->NamedValues[5], 65535);
  EXPECT_EQ(zu_Role->NamedTexts[5], "乙");
  // Layout 3 stores a number and a byte under the same index, in arrays separate from the named
  // values.
  ASSERT_TRUE(Dispatch(93, Bytes().u8(8).u8(3).u8(1).u8(3).i32(9).u8(4)));
  EXPECT_EQ(zu_Role->PairValues[3], 9);
  EXPECT_EQ(zu_Role->PairBytes[3], 4);
  // A bad entry later in the list stops the handler; the entries before it
  // are kept.
  EXPECT_FALSE(Dispatch(93, Bytes().u8(8).u8(3).u8(2).u8(2).i32(11).u8(1).u8(6).i32(1).u8(1)));
  EXPECT_EQ(zu_Role->PairValues[2], 11);
}

TEST_F(Message93, DailyLoginValuesAreKeptAndMarkedShown) {
  // Second byte 1 brings the two stored words; the same sub-code with 2 is the reward result
  // tested above.
  ASSERT_TRUE(Dispatch(93, Bytes().u8(4).u8(1).u16(0x0005).u16(12)));
  EXPECT_EQ(zu_Role->DailyLoginW1, 5);
  EXPECT_EQ(zu_Role->DailyLoginW2, 12);
  EXPECT_EQ(zu_Role->DailyLoginShown, 1);
  // The notice opened the day's window; closed as the player closes it, it
  // is not left to a later test of the same program.
  ASSERT_NE(Day_Login, nullptr);
  // The button's handler is called directly, and it must also release the window, as the null
  // check confirms.
  Day_Login->CloseButton->OnClick();
  EXPECT_EQ(Day_Login, nullptr);
}

TEST_F(Message93, ASingleDuelInvitationAsksWithACountdown) {
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  ASSERT_NE(Rav_OKCancelForm, nullptr); // the harness's dialog
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  // A value other than 0 makes it visible that an accepted invitation resets the mode and a
  // stranger's does not.
  zu_CommandForm->ChallengeMode = 2;
  // A stranger's invitation asks nothing.
  ASSERT_TRUE(Dispatch(93, Bytes().u8(10).u8(1).i32(20001).u8(0)));
  EXPECT_TRUE(Rav_OKCancelForm->Question.empty());
  EXPECT_EQ(zu_CommandForm->ChallengeMode, 2);
  // From here on the id has a name, and the same payload as before now opens the question.
  Known(20001, "李四");
  ASSERT_TRUE(Dispatch(93, Bytes().u8(10).u8(1).i32(20001).u8(0)));
  EXPECT_EQ(Rav_OKCancelForm->Question, "李四邀请你单人切磋，需扣除一张比武帖");
  EXPECT_EQ(Rav_OKCancelForm->Tag, 20001);
  EXPECT_EQ(Rav_OKCancelForm->InitialSeconds, 60);
  EXPECT_EQ(Rav_OKCancelForm->OKButton->Left, 100);
  EXPECT_EQ(zu_CommandForm->ChallengeMode, 0);
  EXPECT_EQ(zu_StageCtrl->duelQuestionOpen, 1);
  // The answer: yes, or no on a scene that refuses duels.
  const auto before = harness.QueuedRequests().size();
  AnswerDuelInvitation(true, 20001);
  own->SetScene(6461);
  // The player agrees, yet the answer sent is 2, the same as a refusal, because the scene decides
  // before the choice does.
  AnswerDuelInvitation(true, 20001);
  own->SetScene(100);
  AnswerDuelInvitation(false, 20001);
  const auto queued = harness.QueuedRequests();
  ASSERT_EQ(queued.size(), before + 3);
  // The id 20001 is 0x4E21 and goes out lowest byte first as 21 4E 00 00. The length 4 is given
  // explicitly, since the string would otherwise end at the first zero byte.
  const std::string answer = std::string("\xc1\x07\x02") + std::string("\x21\x4e\x00\x00", 4);
  EXPECT_EQ(queued[before], answer + '\x01');
  EXPECT_EQ(queued[before + 1], answer + '\x02');
  EXPECT_EQ(queued[before + 2], answer + '\x02');
  zu_CommandForm.reset();
  zu_MsgSender.reset();
}

TEST_F(Message93, EffectUseResultsNameTheItemOrSayItCannotBeUsed) {
  // The layouts differ: 3 has a 16-bit code and two numbers, 1 a byte and a number, 2 two bytes
  // and a number. Code 254 has its own line, while 200 gets the general failure.
  Dispatch(93, Bytes().u8(2).u8(3).u16(254).i32(0).i32(0));
  EXPECT_EQ(LastSystem(), "无法使用");
  Dispatch(93, Bytes().u8(2).u8(3).u16(200).i32(0).i32(0));
  EXPECT_EQ(LastSystem(), "效果添加失败");
  // The second number must fit in 16 bits; one above 65535 stops the handler.
  EXPECT_FALSE(Dispatch(93, Bytes().u8(2).u8(3).u16(200).i32(0).i32(65536)));
  Dispatch(93, Bytes().u8(2).u8(1).u8(2).i32(0));
  EXPECT_EQ(LastSystem(), "条件不足,无法添加效果");
  Dispatch(93, Bytes().u8(2).u8(2).u8(3).u8(1).i32(77));
  EXPECT_EQ(LastSystem(), "效果到达使用时间");
}

TEST_F(Message93, PointCardResultsShowTheirBox) {
  const struct {
    int code;
    const char *box;
  } cases[] = {{0, "卡片<A123>充值完成！共充值了300点"},
               {1, "卡片资料错误，请重新输入"},
               {4, "卡片资料错误，请重新输入"},
               {2, "卡号或密码错误"},
               {3, "卡已使用过"},
               {5, "充值失败"},
               {6, "非指定卡号"},
               {7, "卡号类别错误"},
               {8, "操作太快"}};
  // The amount and card number are sent with every code but appear only in the text for code 0.
  // Codes 1 and 4 share one text.
  for (const auto &c : cases) {
    // Emptied for each case, so a size of 1 means that this message opened exactly one box.
    harness.boxes.clear();
    Dispatch(93, Bytes().u8(12).u8(c.code).i32(300).raw(Str("A123")));
    ASSERT_EQ(harness.boxes.size(), 1u) << c.code;
    EXPECT_EQ(harness.boxes[0], c.box);
  }
  harness.boxes.clear();
  // Code 9 has no text, so no box opens.
  Dispatch(93, Bytes().u8(12).u8(9).i32(300).raw(Str("A123")));
  EXPECT_TRUE(harness.boxes.empty());
}

TEST_F(Message93, Message146IsIgnoredInTheLoginStage) {
  harness.boxes.clear();
  // The same payload is sent in both stages, so the stage alone explains why the first opens no
  // box.
  zu_StageCtrl->currentStage = stLogin;
  Dispatch(146, Bytes().u8(3).i32(0).raw(Str("A1")));
  EXPECT_TRUE(harness.boxes.empty());
  zu_StageCtrl->currentStage = stWorld;
  // This message has no sub-code: its first byte is the result, and 3 gives the same text as code
  // 3 of the card results above.
  Dispatch(146, Bytes().u8(3).i32(0).raw(Str("A1")));
  ASSERT_EQ(harness.boxes.size(), 1u);
  EXPECT_EQ(harness.boxes[0], "卡已使用过");
}

TEST_F(Message93, AnArtsProficiencyGainIsNamedByTheArtTable) {
  QI_KFManager = std::make_unique<TQI_KFManager>();
  // The table holds this one art, so the name in the line must have been found through id 1001.
  QI_KFManager->Names = {{1001, "太极拳"}};
  const std::string name = QI_KFManager->GetSkillName(1001);
  Dispatch(93, Bytes().u8(6).i32(1001).i32(25));
  EXPECT_EQ(LastSystem(), "武功<" + name + ">获得熟练度25");
  const auto before = note->systemLines.size();
  // First the gain is zero, then the art id; the other value is valid each time.
  Dispatch(93, Bytes().u8(6).i32(1001).i32(0));
  Dispatch(93, Bytes().u8(6).i32(0).i32(5));
  EXPECT_EQ(note->systemLines.size(), before) << "nothing gained, or no art";
  QI_KFManager.reset();
}

} // namespace

namespace {

// The first synchronisation block brings the coin prizes, and the prize
// list opens on them.
TEST_F(Message93, CoinPrizesOpenTheirList) {
  // The role needs its synchronisation record before the block arrives, and this fixture does not
  // create one.
  zu_Role->SyncInfo = std::make_unique<TRole_SyncInfo>();
  ASSERT_NE(Rav_Form, nullptr) << "the list window is one of the GUI singletons";
  // Block 1 with a count of one, then a pair of 30100 and 300; the list must therefore show one
  // line.
  Dispatch(93, Bytes().u8(9).u8(1).u16(1).u16(30100).u16(300));
  EXPECT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "娱乐币兑换");
  EXPECT_EQ(Rav_Form->Lines.size(), 1u);
  // The pairs are kept outside the role and the fixture, so they are emptied here to keep them
  // from later tests.
  zu_SyncPairs.clear();
}

} // namespace
