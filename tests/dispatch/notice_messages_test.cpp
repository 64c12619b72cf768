// Challenges (50), the contest sign-up (169/1-2) and the account and notice
// messages (94, 140, 141, 151, 157) through the dispatcher: a table of
// (message, payload) to the line or model change, the questions and their
// answers, and the safe forms (the sign-up's password shown once and kept
// nowhere; pairs and ids checked before they index a table).
#include "shell/startup/tform1.h"
#include <algorithm>
#include <vector>

#include "base/datetime.h"
#include "battle/tro.h"
#include "dispatch/account/zu_account_messages.h"
#include "economy_fixture.h"
#include "features/lottery/tfob_laba.h"
#include "features/social/tzu_joinraceform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/system/tqi_gmform.h"
#include "shell/login/zu_newroleform.h"
#include "world/registries/tzu_orgmanager.h"

namespace zu::test {
namespace {

// A player with a record but not the own one; the challenge question takes its name from that
// record.
constexpr int32_t kRival = 200007;

// Adds a known rival to the economy fixture and puts back the globals that the notice messages and
// the tests change, so that no ban, window or fixed clock reaches the next test.
class NoticeMessages : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    Known(kRival, "燕南天");
  }
  void TearDown() override {
    // Tests point this hook at a fixed day; without the reset a later test would still see that
    // day.
    AccountNoticeClock = nullptr;
    // Done before the base teardown, while zu_StageCtrl can still be used.
    zu_StageCtrl->FreeNoticeWindows();
    ChatBan = PublicChatBan = false;
    EconomyMessagesTest::TearDown();
  }
  // Counts the system lines so far; comparing it before and after a message proves that no line
  // was added.
  std::size_t Lines() const { return note->systemLines.size(); }
};

// Each row gives a message, its payload and the line it must add. A sub-code without a line, such
// as 4 of message 140 or 9 of message 157, is still accepted and simply stays silent.
TEST_F(NoticeMessages, LinesOfTheNoticeMessages) {
  const struct {
    uint8_t id;
    std::string payload;
    const char *line; // nullptr: no line
  } cases[] = {
      {140, Bytes().u8(1), "您已经被禁言了"},
      {140, Bytes().u8(2), "您已经被解言了"},
      {140, Bytes().u8(3), "您已经被禁言了"},
      {140, Bytes().u8(4), nullptr},
      {141, Bytes().i32(12).raw("10.1.2.3"), "12 IP: 10.1.2.3"},
      {151, Bytes().u8(1).i32(88), "简讯发送成功  剩余点数:88点"},
      {151, Bytes().u8(2).i32(0), "简讯发送失败  剩余点数:0点"},
      {151, Bytes().u8(3).i32(5), nullptr},
      {157, Bytes().u8(5), "你已服用过千年灵蛇胆"},
      {157, Bytes().u8(9), nullptr},
  };
  for (const auto &c : cases) {
    // Lines pile up over the whole table, so silence is judged by the count and not by the last
    // line, which would still be that of an earlier row.
    const std::size_t before = Lines();
    EXPECT_TRUE(Dispatch(c.id, c.payload)) << int(c.id);
    if (c.line) {
      EXPECT_EQ(LastSystem(), c.line) << int(c.id);
    } else {
      EXPECT_EQ(Lines(), before) << int(c.id);
    }
  }
}

// In message 140, code 1 sets the one ban, code 3 the other, and code 2 lifts both, so both are on
// before it is sent. In message 157, codes 3 and 4 switch the monthly fee on and off.
TEST_F(NoticeMessages, ChatBansAndTheMonthlyFeeFlag) {
  Dispatch(140, Bytes().u8(1));
  EXPECT_TRUE(ChatBan);
  Dispatch(140, Bytes().u8(3));
  EXPECT_TRUE(PublicChatBan);
  Dispatch(140, Bytes().u8(2));
  EXPECT_FALSE(ChatBan);
  EXPECT_FALSE(PublicChatBan);
  Dispatch(157, Bytes().u8(3));
  EXPECT_EQ(zu_Role->MonthlyFee, 1);
  Dispatch(157, Bytes().u8(4));
  EXPECT_EQ(zu_Role->MonthlyFee, 0);
}

// After sub-code 5 come pairs of a two-byte value and a one-byte number of bouts. The window
// always has eight lines: six places, a blank one and the sum, with places that got no pair shown
// as zeros.
TEST_F(NoticeMessages, RealFightsFillSixPlacesAndTheSum) {
  EXPECT_TRUE(Dispatch(140, Bytes().u8(5).u16(3).u8(1)));
  ASSERT_NE(QI_ShowAtrForm, nullptr);
  EXPECT_TRUE(zu_MenuHandler->IsRegistered(QI_ShowAtrForm));
  EXPECT_TRUE(QI_ShowAtrForm->Visible);
  EXPECT_EQ(QI_ShowAtrForm->Count, 8);
  const std::vector<std::string> expected = {"获得实战:3 场次1",
                                             "获得实战:0 场次0",
                                             "获得实战:0 场次0",
                                             "获得实战:0 场次0",
                                             "获得实战:0 场次0",
                                             "获得实战:0 场次0",
                                             "",
                                             "获得总实战:3"};
  EXPECT_EQ(QI_ShowAtrForm->Lines, expected);
  Dispatch(140, Bytes().u8(5).u16(10).u8(2).u16(20).u8(3));
  EXPECT_EQ(QI_ShowAtrForm->Lines[1], "获得实战:20 场次3");
  EXPECT_EQ(QI_ShowAtrForm->Lines[7], "获得总实战:30");
}

TEST_F(NoticeMessages, RealFightsBeyondTheTableAreRefusedBeforeTheWindowChanges) {
  Dispatch(140, Bytes().u8(5).u16(3).u8(1));
  // A copy, so that the later comparison is with the old lines and not with the window's own list.
  const auto shown = QI_ShowAtrForm->Lines;
  Bytes seven;
  seven.u8(5);
  for (int i = 0; i < 7; ++i)
    seven.u16(1).u8(1);
  // Seven pairs are one more than the places. The third payload starts with a good pair and is
  // refused as a whole, so the handler has to check everything before it writes the first line.
  const std::string cases[] = {
      seven,
      Bytes().u8(5).u16(256).u8(1),      // a count of 256 or more
      Bytes().u8(5).u16(1).u8(1).u16(2), // a cut pair
  };
  for (const std::string &payload : cases) {
    EXPECT_FALSE(Dispatch(140, payload));
    EXPECT_EQ(QI_ShowAtrForm->Lines, shown);
  }
  // No pairs at all: nothing to show.
  QI_ShowAtrForm->Visible = false;
  // The sub-code alone is a valid message, but it must not bring the window up.
  EXPECT_TRUE(Dispatch(140, Bytes().u8(5)));
  EXPECT_FALSE(QI_ShowAtrForm->Visible);
}

// A negative first number in message 141 and a negative balance in 151 are refused before a line
// is written.
TEST_F(NoticeMessages, NegativeNumbersAreNoneTheServerSends) {
  const std::size_t before = Lines();
  EXPECT_FALSE(Dispatch(141, Bytes().i32(-1).raw("1.2.3.4")));
  EXPECT_FALSE(Dispatch(151, Bytes().u8(1).i32(-5)));
  EXPECT_EQ(Lines(), before);
}

TEST_F(NoticeMessages, DialogueTextIsKeptTo250Bytes) {
  // The form lives on the stack and the global only borrows it, so the pointer must be cleared
  // before the test returns.
  Tzu_TalkForm talk;
  zu_TalkForm = &talk;
  // With 249 single bytes in front, the 250th byte would be the first part of a two-byte
  // character. The text is therefore cut at 249, one below the limit.
  Dispatch(94, std::string(249, 'a') + "天下");
  EXPECT_EQ(talk.MessageText, std::string(249, 'a')) << "never half a character";
  Dispatch(94, "掌柜");
  EXPECT_EQ(talk.MessageText, "掌柜");
  zu_TalkForm = nullptr;
  // Without a talk window the text has nowhere to go, yet the message still counts as accepted.
  EXPECT_TRUE(Dispatch(94, "no window"));
}

TEST_F(NoticeMessages, PointsToMonthlyFeeAsksFromJune2003) {
  // The clock gives a day number with the time of day as its fraction. 37773.0 already asks, while
  // 37772.9, a little earlier, does not.
  AccountNoticeClock = [] { return 37773.0; };
  Dispatch(157, Bytes().u8(1));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "点数确定要转成月费吗？");
  EXPECT_EQ(zu_OKCancelForm->TagMode, 0);
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(Queued().back(), Bytes().u8(127).u8(2).s);
  // Before that day the local choice list opens instead of the question.
  zu_OKCancelForm->Visible = false;
  zu_Commute->ClearQueues();
  AccountNoticeClock = [] { return 37772.9; };
  EXPECT_TRUE(Dispatch(157, Bytes().u8(1)));
  EXPECT_FALSE(zu_OKCancelForm->Visible);
  EXPECT_TRUE(Queued().empty());
  Dispatch(157, Bytes().u8(2));
  EXPECT_EQ(harness.boxes.back(), "剩余点数不足以转成月费");
}

// Sub-code 6 carries a count and then that many two-byte ids, stored from index 1: 31 goes to
// place 1 and 32 to place 2.
TEST_F(NoticeMessages, HeadquartersOwnersAtMostEight) {
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  EXPECT_TRUE(Dispatch(157, Bytes().u8(6).u8(2).u16(31).u16(32)));
  EXPECT_EQ(zu_OrgManager->headquarterOwners[1], 31);
  EXPECT_EQ(zu_OrgManager->headquarterOwners[2], 32);
  Bytes nine;
  nine.u8(6).u8(9);
  for (int i = 0; i < 9; ++i)
    nine.u16(40 + i);
  // Nine owners are refused before any is stored: place 1 still holds 31 and not 40.
  EXPECT_FALSE(Dispatch(157, nine));
  EXPECT_EQ(zu_OrgManager->headquarterOwners[1], 31);
  zu_OrgManager.reset();
}

TEST_F(NoticeMessages, SafeBoxRentIsPaidWithEnoughMoney) {
  const struct {
    bool ok;
    uint32_t money;
    int32_t fee;
    // Money equal to the fee is enough, and one less is not. A fee of -1 passes with no money,
    // which holds only if the two are compared as signed numbers; as an unsigned value -1 would be
    // above any sum. A declined question sends nothing.
    bool sent;
  } cases[] = {{true, 500, 500, true}, {true, 499, 500, false}, {true, 0, -1, true}, {false, 900, 500, false}};
  for (const auto &c : cases) {
    zu_Commute->ClearQueues();
    zu_Role->Money = c.money;
    zu_StageCtrl->AnswerSafeBoxRent(c.ok, c.fee);
    EXPECT_EQ(!Queued().empty(), c.sent) << c.money << " " << c.fee;
    if (c.sent) {
      EXPECT_EQ(Queued().back(), Bytes().u8(153).u8(40).u8(1).s);
    }
  }
  // This line comes from the row with 499 against 500; it is still the last one, so the two later
  // rows wrote no other.
  EXPECT_EQ(LastSystem(), "你的金钱不足 缴月租费失败");
}

TEST_F(NoticeMessages, AChallengeIsAskedWhileTheOwnCharacterIsFree) {
  const std::string question = "燕南天想向你挑战，接战否？";
  // The answer is the command menu's.
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  // Sub-codes 0 and 2 ask the same question, so one round is used for yes and the other for no.
  // Yes queues 49, 1 and the rival's id, no queues 49, 2 and the id.
  for (int sub : {0, 2}) {
    zu_OKCancelForm->Question.clear();
    zu_Commute->ClearQueues();
    EXPECT_TRUE(Dispatch(50, Bytes().u8(sub).i32(kRival)));
    ASSERT_TRUE(zu_OKCancelForm->Visible) << sub;
    EXPECT_EQ(zu_OKCancelForm->Question, question);
    // The id travels in the window's Tag, where the answer finds it again.
    EXPECT_EQ(zu_OKCancelForm->Tag, kRival);
    if (sub == 0)
      zu_OKCancelForm->Confirm();
    else
      zu_OKCancelForm->Cancel();
    ASSERT_FALSE(Queued().empty()) << sub;
    EXPECT_EQ(Queued().back(), Bytes().u8(49).u8(sub == 0 ? 1 : 2).i32(kRival).s);
  }
  zu_CommandForm.reset();
}

// All of these return true, even the payload too short for an id, so only the hidden question
// window shows that nothing was asked.
TEST_F(NoticeMessages, ChallengesThatAskNothing) {
  const struct {
    std::string payload;
    const char *why;
  } cases[] = {
      {Bytes().u8(1).i32(kRival), "sub-code 1"},         {Bytes().u8(5).i32(kRival), "sub-code 5 outside a battle"},
      {Bytes().u8(0).i32(300003), "not a known player"}, {Bytes().u8(0).u8(1), "too short for an id"},
      {Bytes().u8(10).i32(kRival), "forwarded"},
  };
  for (const auto &c : cases) {
    zu_OKCancelForm->Visible = false;
    EXPECT_TRUE(Dispatch(50, c.payload)) << c.why;
    EXPECT_FALSE(zu_OKCancelForm->Visible) << c.why;
  }
  // In animation state 2 or 3 the own character is not free to act.
  for (uint8_t anim : {2, 3}) {
    own->Anim = anim;
    Dispatch(50, Bytes().u8(0).i32(kRival));
    EXPECT_FALSE(zu_OKCancelForm->Visible) << int(anim);
  }
  // Put back to the resting value after the last round.
  own->Anim = 0;
}

// Sub-code 11 is the quick server variant: delayed learning and server kind
// 1, which gives a new role 12 points instead of 5.
TEST_F(NoticeMessages, ChallengeSubCode11TurnsOnTheDelayedLearningVariant) {
  ASSERT_NE(Form1, nullptr);
  EXPECT_EQ(Form1->serverVariantSwitch, 0);
  // The flags are cleared first, so that the 5 points are the starting value and the 12 can only
  // come from sub-code 11.
  Form1->serverKindFlags = {};
  EXPECT_EQ(Tzu_NewRoleForm::InitialFreePoints(), 5);
  // The neighbouring sub-code 10 must not touch the switch or the flag.
  EXPECT_TRUE(Dispatch(50, Bytes().u8(10)));
  EXPECT_EQ(Form1->serverVariantSwitch, 0);
  EXPECT_FALSE(ServerKindFlag(1));
  EXPECT_TRUE(Dispatch(50, Bytes().u8(11)));
  EXPECT_EQ(Form1->serverVariantSwitch, 1);
  EXPECT_TRUE(ServerKindFlag(1));
  EXPECT_EQ(Tzu_NewRoleForm::InitialFreePoints(), 12);
  // Form1 is shared with other tests; left on, the variant would give their new roles 12 points.
  Form1->serverVariantSwitch = 0;
  Form1->serverKindFlags = {};
}

TEST_F(NoticeMessages, EventReply25SetsTheRolesEventValue) {
  EXPECT_TRUE(Dispatch(50, Bytes().u8(25).u16(12345)));
  EXPECT_EQ(zu_Role->EventReplyValue, 12345);
  // One byte where two are needed is refused, and the value from the message before stays.
  EXPECT_FALSE(Dispatch(50, Bytes().u8(25).u8(1))) << "a short value is refused";
  EXPECT_EQ(zu_Role->EventReplyValue, 12345);
}

TEST_F(NoticeMessages, TheSignUpShowsTheAccountOnceAndKeepsNothing) {
  // After sub-code 1 come two fields of ten bytes, account and password. The account is padded
  // with zero bytes, so its string is built with an explicit length; a plain literal would end at
  // the first zero.
  EXPECT_TRUE(Dispatch(169, Bytes().u8(1).raw(std::string("RACE01\0\0\0\0", 10)).raw("pw12345678")));
  ASSERT_NE(zu_JoinRaceForm, nullptr);
  EXPECT_TRUE(zu_MenuHandler->IsRegistered(zu_JoinRaceForm));
  EXPECT_EQ(zu_MenuHandler->ModalForm, zu_JoinRaceForm);
  // The window is registered and made modal at once, but it becomes visible only when the menu
  // handler works off its queues.
  zu_MenuHandler->ProcessQueues();
  EXPECT_TRUE(zu_JoinRaceForm->Visible);
  EXPECT_EQ(zu_JoinRaceForm->AccountText(), "RACE01");
  EXPECT_TRUE(zu_JoinRaceForm->HasSecret());
  // The message is never dumped into the logs.
  EXPECT_TRUE(MessageTable().Entry(169).secret);
  zu_JoinRaceForm->CloseAndWipe();
  EXPECT_FALSE(zu_JoinRaceForm->Visible);
  EXPECT_FALSE(zu_JoinRaceForm->HasSecret());
  EXPECT_TRUE(zu_JoinRaceForm->AccountText().empty());
  // A cut sign-up changes nothing; a refusal is a box.
  EXPECT_FALSE(Dispatch(169, Bytes().u8(1).raw("SHORT")));
  EXPECT_FALSE(zu_JoinRaceForm->HasSecret());
  Dispatch(169, Bytes().u8(2));
  EXPECT_EQ(harness.boxes.back(), "报名失败！");
}

} // namespace
} // namespace zu::test

namespace zu::test {
namespace {

// Message 50/115: the eighteen treasure-box prizes land on the cells in a
// random order, each cell keeping its own record whole; a short list fills
// nothing.
TEST_F(NoticeMessages, TreasureBoxPrizesFillTheEighteenCellsInARandomOrder) {
  // Prize i has flag i % 2, item 37000 + i and count i, so flag and count can be worked out from
  // the item id. Prize 5, for example, is 1, 37005, 5.
  Bytes prizes;
  prizes.u8(115);
  for (int i = 1; i <= 18; ++i)
    prizes.u8(static_cast<uint8_t>(i % 2)).u16(static_cast<uint16_t>(37000 + i)).u8(static_cast<uint8_t>(i));
  // The full message has 1 + 18 * 4 = 73 bytes. With one byte less, the seventeen complete records
  // are not stored either.
  Dispatch(50, prizes.s.substr(0, prizes.s.size() - 1));
  for (int32_t m = 1; m <= 18; ++m)
    EXPECT_EQ(zu_Role->BoxPrizeCells[m].ItemId, 0) << m;

  Dispatch(50, prizes.s);
  std::vector<int> items;
  bool moved = false;
  for (int32_t m = 1; m <= 18; ++m) {
    const TBoxPrizeCell &cell = zu_Role->BoxPrizeCells[m];
    // The number of the prize is recovered from its id; count and flag must then belong to the
    // same prize, wherever the shuffle has put it.
    const int i = cell.ItemId - 37000;
    EXPECT_EQ(cell.Count, i) << m;
    EXPECT_EQ(cell.Flag, i % 2) << m;
    items.push_back(i);
    moved = moved || i != m;
  }
  // Sorted, the numbers must be exactly 1 to 18, which rules out a prize that was lost or placed
  // twice.
  std::sort(items.begin(), items.end());
  for (int i = 1; i <= 18; ++i)
    EXPECT_EQ(items[static_cast<std::size_t>(i - 1)], i);
  EXPECT_TRUE(moved) << "the cells keep the server's order";
  // The prizes open the treasure-box board.
  ASSERT_NE(FOB_Laba, nullptr);
  // The board is closed and the menu queues are worked off here, before the fixture takes the menu
  // handler's world down.
  TFOB_Laba::CloseAndFree();
  zu_MenuHandler->ProcessQueues();
}

} // namespace
} // namespace zu::test
