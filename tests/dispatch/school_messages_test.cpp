// Message 191, sub-codes 1..51: the player-founded schools.
#include "data/tables/dgl_dirtyword.h"
#include "features/social/trav_myfactionfeature.h"
#include "features/social/trav_myfactionform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/zu_texttables.h"
#include "school_child_fixture.h"
#include "support/scoped_value.h"

namespace zu::test {
namespace {

// Feeds hand-built message 191 payloads to the dispatcher and checks what the school handlers
// leave behind: a system or chat line, changed role, player and school records, or a queued
// request. The tests lean on the fixture's start state, where the own player belongs to school 40
// (天山), 阿飞 and Lina are known players and 200009 is not. Handlers write to shared globals, so a
// test that dispatches several messages clears the lines or queues in between wherever an older
// result could be mistaken for a new one.
class SchoolMessages : public SchoolChildTest {};

// Sub-codes that only show a line: (payload, the line; empty: no line and the
// message is dropped when `dropped`).
TEST_F(SchoolMessages, LinesBySubCode) {
  // Several rows come in groups that mark a range or a fallback. Sub-code 5 takes 2 and 4 but
  // drops 0 and 5, and sub-code 23 takes 3 but drops 0 and 6. An unknown player is not an error:
  // the message counts as handled and mostly shows nothing, though sub-code 34 still prints its
  // line with the name left out. The id -5, in contrast, gets the message dropped.
  const LineCase cases[] = {
      {Sub(2, Bytes().u16(7)), "系统已经处罚7人"},
      {Sub(5, Bytes().i32(kAfei).u8(2).u8(1)), "阿飞被授权使用指令「门派发信_"},
      {Sub(5, Bytes().i32(kAfei).u8(4).u8(0)), "阿飞被取消使用指令「物品管理_"},
      {Sub(5, Bytes().i32(kAfei).u8(5).u8(1)), "", true},
      {Sub(5, Bytes().i32(kAfei).u8(0).u8(1)), "", true},
      {Sub(5, Bytes().i32(kStranger).u8(1).u8(1)), ""},
      {Sub(12, Bytes().i32(kAfei).raw("长老")), "阿飞改掉你的门派封号为长老"},
      {Sub(13, Bytes().i32(kLina)), "Lina特赦你的门派处罚"},
      {Sub(13, Bytes().i32(-5)), "", true},
      {Sub(14, Bytes().i32(900).u16(3)), "门派尚余金钱：900，成功寄发3封"},
      {Sub(18, Bytes().u8(1)), "设定门派特色值成功"},
      {Sub(18, Bytes().u8(0)), "设定门派特色值失败"},
      {Sub(19, Bytes().u16(4).u8(1)), "投票成功，目前掌门的罢免票数：4"},
      {Sub(19, Bytes().u16(4).u8(2)), "已经投过"},
      {Sub(23, Bytes().u8(3).u8(15)), "你被门派以违反规定处罚不准吃荤，尚余15分钟"},
      {Sub(23, Bytes().u8(6).u8(15)), "", true},
      {Sub(23, Bytes().u8(0).u8(15)), "", true},
      {Sub(25, Bytes().i32(1200)), "门派尚余金钱：1200"},
      {Sub(26, Bytes().u8(1)), "扣缴门派费成功"},
      {Sub(26, Bytes().u8(2).i32(300)), "目前门派经费不足扣缴，请尽快汇款300钱补足"},
      {Sub(28, Bytes().u8(2).raw("阿飞")), "阿飞已经收到2封警告函"},
      {Sub(29, Bytes().i32(kAfei).raw("阿飞")), "阿飞已经被门派师辈们公投开除"},
      {Sub(30, Bytes().raw("Lina")), "刚刚警告Lina失败，因为一天内不能同时发二封警告函给同一人"},
      {Sub(31, Bytes().i32(kAfei).u8(6).u8(1)), "推举阿飞当掌门，其得票数：6"},
      {Sub(31, Bytes().i32(kAfei).u8(6).u8(2)), "推举失败"},
      {Sub(31, Bytes().i32(kStranger).u8(6).u8(1)), ""},
      {Sub(32, Bytes().i32(kLina).u8(3)), "Lina推举你当掌门，目前得票数：3"},
      {Sub(33, Bytes().u8(8)), "目前推举票数：8"},
      {Sub(39, Bytes().u16(9)), "同意你的票数不足，无法创派"},
      {Sub(40, Bytes().i32(kAfei).u16(4)), "阿飞目前累积票数：4"},
      {Sub(41, Bytes().i32(kAfei).u8(0).u16(5)), "阿飞同意你创派，目前累积票数：5"},
      {Sub(41, Bytes().i32(kStranger).u8(0).u16(5)), ""},
      {Sub(44, Bytes().i32(kAfei).u8(1)), "投同意开除票成功"},
      {Sub(44, Bytes().i32(kAfei).u8(0)), "投同意开除票失败"},
      {Sub(47, Bytes().i32(kLina).i32(5000)), "Lina捐给门派5000钱两"},
      {Sub(4, Bytes().i32(kOwnId).i32(kAfei).u16(kOwnSchool)), "少侠将掌门位置让给阿飞"},
      {Sub(4, Bytes().i32(kOwnId).i32(kAfei).u16(12)), ""},
      {Sub(34, Bytes().i32(kLina).u16(kOwnSchool)), "恭贺Lina接掌天山门派"},
      {Sub(34, Bytes().i32(kStranger).u16(kOwnSchool)), "恭贺接掌天山门派"},
      {Sub(35, Bytes().i32(kLina).u16(kOwnSchool)), "Lina正式加入天山门派"},
      {Sub(9, Bytes().u8(1)), ""},
      {Sub(55), ""},
  };
  // An empty expected text is also checked against the line count, because LastSystem() gives an
  // empty string both for no line and for a line without text.
  ExpectLines(cases);
}

TEST_F(SchoolMessages, PunishmentNoticeGoesToTheChatHistory) {
  EXPECT_TRUE(Dispatch(191, Sub(3, Bytes().u8(2).u8(5))));
  EXPECT_EQ(LastChat(), "门派公告: 掌门人处罚你「无法学习武功」，处罚5分");
  // Punishment 7 has no text here, yet the message is still handled and the chat gets the bare
  // prefix, without the minutes.
  EXPECT_TRUE(Dispatch(191, Sub(3, Bytes().u8(7).u8(5))));
  EXPECT_EQ(LastChat(), "门派公告: ");
}

TEST_F(SchoolMessages, FoundingTakesTheFeeFromTheOwnMoney) {
  // The balance is below the fee of 5,000,000, so it must stop at 0 and not go negative or wrap.
  // The founding itself still goes through.
  zu_Role->Money = 3000000;
  EXPECT_TRUE(Dispatch(191, Sub(1, Bytes().i32(kOwnId).u16(77).u8(2).raw("青龙"))));
  EXPECT_EQ(zu_Role->Money, 0u);
  EXPECT_EQ(zu_Role->GetFactionId(), 77);
  EXPECT_EQ(zu_FactionManager->NameOf(77), "青龙");
  EXPECT_EQ(SystemLines(), 0);

  // With enough money the exact fee shows: 7,000,000 - 5,000,000 = 2,000,000.
  zu_Role->Money = 7000000;
  EXPECT_TRUE(Dispatch(191, Sub(1, Bytes().i32(kOwnId).u16(78).u8(2).raw("白虎"))));
  EXPECT_EQ(zu_Role->Money, 2000000u);
  // The founder's feature points open with the kind's starting values.
  ASSERT_NE(Rav_MyFactionFeature, nullptr);
  EXPECT_EQ(Rav_MyFactionFeature->PointsLeft, 10);
  EXPECT_EQ(Rav_MyFactionFeature->Values[7], 0);
  Rav_MyFactionFeature->CloseWindow();
  // A kind outside 1..12 drops the own founding before anything changes.
  EXPECT_FALSE(Dispatch(191, Sub(1, Bytes().i32(kOwnId).u16(80).u8(13).raw("玄武"))));
  EXPECT_EQ(zu_Role->Money, 2000000u);
  EXPECT_EQ(zu_FactionManager->FindFaction(80), nullptr);
}

TEST_F(SchoolMessages, FoundingByAnotherIsAnnounced) {
  // Kind 0 lies outside 1..12 but is accepted here, since that range only holds back the own
  // founding. The other player's record takes both the school's number and its name.
  EXPECT_TRUE(Dispatch(191, Sub(1, Bytes().i32(kAfei).u16(79).u8(0).raw("朱雀"))));
  EXPECT_EQ(LastSystem(), "恭贺阿飞创立了「朱雀」门派");
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kAfei)->schoolId, 79);
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kAfei)->schoolName, "朱雀");
}

TEST_F(SchoolMessages, JoiningAndLeavingSetTheOwnSchool) {
  // Sub-code 10 carries only the school's number, so school 81 must be registered first for the
  // line to name it.
  zu_FactionManager->SetFaction(kAfei, 81, "玄武");
  EXPECT_TRUE(Dispatch(191, Sub(10, Bytes().i32(kOwnId).u16(81))));
  EXPECT_EQ(zu_Role->GetFactionId(), 81);
  EXPECT_EQ(zu_FactionManager->schoolJoined, 1);
  EXPECT_EQ(LastSystem(), "少侠已经成为玄武门派");

  note->systemLines.clear();
  // School number 0 means leaving: the role's school, the joined flag and the player's school name
  // are all reset, and no line is shown.
  EXPECT_TRUE(Dispatch(191, Sub(10, Bytes().i32(kOwnId).u16(0))));
  EXPECT_EQ(zu_Role->GetFactionId(), 0);
  EXPECT_EQ(zu_FactionManager->schoolJoined, 0);
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kOwnId)->schoolName, "");
  EXPECT_EQ(SystemLines(), 0);
}

TEST_F(SchoolMessages, SchoolEndsByReason) {
  // Reason 6 only removes the head, who loses the school: an empty line,
  // the own school stays.
  zu_FactionManager->FindFaction(kOwnSchool)->head = kAfei;
  // The head needs the school in his own player record too, or the later check that he lost it
  // would prove nothing.
  zu_PlayerManager->FindPlayer(kAfei)->schoolId = kOwnSchool;
  EXPECT_TRUE(Dispatch(191, Sub(21, Bytes().u16(kOwnSchool).u8(6))));
  // The count is checked first because an empty LastSystem() alone would also fit no line at all.
  ASSERT_EQ(SystemLines(), 1);
  EXPECT_EQ(LastSystem(), "");
  EXPECT_EQ(zu_Role->GetFactionId(), kOwnSchool);
  EXPECT_NE(zu_FactionManager->FindFaction(kOwnSchool), nullptr);
  EXPECT_EQ(zu_FactionManager->GetFactionHead(kOwnSchool), 0);
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kAfei)->schoolId, 0);

  // A reason outside 1..6 changes nothing.
  EXPECT_FALSE(Dispatch(191, Sub(21, Bytes().u16(kOwnSchool).u8(7))));
  EXPECT_NE(zu_FactionManager->FindFaction(kOwnSchool), nullptr);

  // This has to come last: reason 2 deletes the school that the steps above still look up.
  EXPECT_TRUE(Dispatch(191, Sub(21, Bytes().u16(kOwnSchool).u8(2))));
  EXPECT_EQ(LastSystem(), "门派被解散，因为门派缴不出钱");
  EXPECT_EQ(zu_Role->GetFactionId(), 0);
  EXPECT_EQ(zu_FactionManager->FindFaction(kOwnSchool), nullptr);
}

TEST_F(SchoolMessages, SupportQuestionAnswersWithTheAskingPlayer) {
  EXPECT_TRUE(Dispatch(191, Sub(38, Bytes().i32(kAfei))));
  EXPECT_EQ(Rav_OKCancelForm->Question, "阿飞要求你要不要支持创派");
  EXPECT_EQ(Rav_OKCancelForm->Tag, kAfei);
  EXPECT_EQ(Rav_OKCancelForm->RemainingSeconds, 60);
  EXPECT_EQ(Rav_OKCancelForm->ShowSeconds, 1);
  // Refusing sends the asking player's id, the same one the form holds in Tag, followed by 2.
  Rav_OKCancelForm->Cancel();
  EXPECT_EQ(LastQueued(), Bytes().u8(161).u8(32).i32(kAfei).u8(2).s);
}

TEST_F(SchoolMessages, TenVotesAskForTheSchoolName) {
  // Ten votes are the lowest number that passes; nine are refused in LinesBySubCode.
  EXPECT_TRUE(Dispatch(191, Sub(39, Bytes().u16(10))));
  EXPECT_EQ(LastSystem(), "同意你的票数有10票，恭喜你可以创派了");
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要创立门派的名字");
}

TEST_F(SchoolMessages, SchoolNameAnswers) {
  struct Case {
    std::string text;
    std::string line;    // empty: accepted
    std::string request; // the name sent
  };
  // An overlong name is cut and not refused: LongSchoolName goes out as its first eight letters,
  // LongScho. A space inside the name is refused.
  const Case cases[] = {
      {"", "门派名称不能空白", ""},
      {"  " + SchoolNames[0] + " ", "请输入适用名称", ""},
      {"Qinglong", "", "Qinglong"},
      {"LongSchoolName", "", "LongScho"},
      {"Qing long", "请输入适用名称", ""},
      {"BadSect", "请输入正确名称", ""},
      // Chinese names: 天山派 is no standing school's; 青城派 is one.
      {"天山派", "", "天山派"},
      {"青城派", "请输入适用名称", ""},
  };
  const ScopedValue<std::unique_ptr<TDGL_DirtyWord>> words(DGL_DirtyWord, std::make_unique<TDGL_DirtyWord>());
  // A listed word is matched inside a longer name, so Bad is enough to refuse BadSect.
  DGL_DirtyWord->Add("Bad");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    note->systemLines.clear();
    zu_Commute->ClearQueues();
    // Emptied for each case, so that a prompt found afterwards was set by this refusal and not by
    // an earlier one.
    zu_TextInputForm->Prompt.clear();
    zu_StageCtrl->AnswerSchoolName(true, c.text);
    EXPECT_EQ(LastSystem(), c.line);
    if (c.request.empty()) {
      EXPECT_TRUE(Queued().empty());
      // A refused name asks for another.
      EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要创立门派的名字");
    } else {
      EXPECT_EQ(LastQueued(), Bytes().u8(161).u8(1).raw(c.request).s);
    }
  }
}

TEST_F(SchoolMessages, OfficeHoldersFillTheSlotsInOrder) {
  for (int32_t id : {kAfei, kLina})
    zu_PlayerManager->FindPlayer(id)->schoolId = kOwnSchool;
  // The ids carry no office of their own; their position decides. Row 1 takes the first two, and
  // the third moves on to the start of row 2.
  EXPECT_TRUE(Dispatch(191, Sub(46, Bytes().i32(kAfei).i32(kLina).i32(kOwnId))));
  const Tzu_Faction *f = zu_FactionManager->FindFaction(kOwnSchool);
  EXPECT_EQ(f->offices[1][0], kAfei);
  EXPECT_EQ(f->offices[1][1], kLina);
  EXPECT_EQ(f->offices[2][0], kOwnId);
}

TEST_F(SchoolMessages, ExpelledMembersLoseTheirSchool) {
  zu_PlayerManager->FindPlayer(kAfei)->schoolId = kOwnSchool;
  // Each record is an id, a length byte and a name of that many bytes, 4 for the two characters of
  // 阿飞. The unknown player can still be announced as Xu because the name travels in the message.
  EXPECT_TRUE(Dispatch(191, Sub(45, Bytes().i32(kAfei).u8(4).raw("阿飞").i32(kStranger).u8(2).raw("Xu"))));
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kAfei)->schoolId, 0);
  ASSERT_EQ(SystemLines(), 2);
  EXPECT_EQ(note->systemLines[0].text, "阿飞已经被门派开除");
  EXPECT_EQ(LastSystem(), "Xu已经被门派开除");
  // A cut second record: the first is not applied either.
  zu_PlayerManager->FindPlayer(kLina)->schoolId = kOwnSchool;
  // The last record promises 4 name bytes but brings a single character. The whole payload must be
  // read before anything is applied, so Lina keeps her school.
  EXPECT_FALSE(Dispatch(191, Sub(45, Bytes().i32(kLina).u8(4).raw("Lina").i32(kAfei).u8(4).raw("阿"))));
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kLina)->schoolId, kOwnSchool);
}

TEST_F(SchoolMessages, StoreMovesItemsBetweenBagAndSchool) {
  Give(kHerb, 1, 0, 3);
  // Stores 2 of the 3 herbs, leaving 1; the trailing 800 is the school's money shown in the chat
  // line. Taking 4 back below gives 1 + 4 = 5.
  EXPECT_TRUE(Dispatch(191, Sub(15, Bytes().u16(kHerb).u16(1).u8(0).u16(2).i32(800))));
  EXPECT_EQ(Count(kHerb), 1);
  EXPECT_EQ(LastChat(), "你的草药成功存入_门派尚余金钱：800");

  EXPECT_TRUE(Dispatch(191, Sub(16, Bytes().u16(kHerb).u16(1).u8(0).u16(4))));
  EXPECT_EQ(Count(kHerb), 5);
}

TEST_F(SchoolMessages, WarningLettersAreWithdrawn) {
  Item(58137, 21, "警告函", 0);
  Give(58137, 0, 0, 3);
  // Withdrawing 2 letters takes that many from the bag: 3 - 2 = 1.
  EXPECT_TRUE(Dispatch(191, Sub(37, Bytes().u8(2))));
  EXPECT_EQ(Count(58137), 1);
  EXPECT_EQ(LastSystem(), "掌门已经取消对你的警告");
}

TEST_F(SchoolMessages, MembershipStateBytes) {
  EXPECT_TRUE(Dispatch(191, Sub(36, Bytes().u8(1).u8(2).u8(3).u8(4))));
  EXPECT_EQ(zu_FactionManager->schoolJoined, 1);
  EXPECT_EQ(zu_FactionManager->secondFlag, 2);
  EXPECT_EQ(zu_FactionManager->thirdFlag, 3);
  EXPECT_EQ(zu_Role->SchoolStateByte, 4);
  // Sub-code 51 replaces the state byte that sub-code 36 sends as its fourth.
  EXPECT_TRUE(Dispatch(191, Sub(51, Bytes().u8(9))));
  EXPECT_EQ(zu_Role->SchoolStateByte, 9);
  // Joining formally clears the first byte.
  EXPECT_TRUE(Dispatch(191, Sub(35, Bytes().i32(kOwnId).u16(kOwnSchool))));
  EXPECT_EQ(zu_FactionManager->schoolJoined, 0);
}

TEST_F(SchoolMessages, TitlesFollowTheServer) {
  zu_PlayerManager->FindPlayer(kAfei)->schoolId = kOwnSchool;
  EXPECT_TRUE(Dispatch(191, Sub(11, Bytes().i32(kAfei).raw("护法"))));
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kAfei)->schoolTitle, "护法");
  EXPECT_EQ(LastSystem(), "阿飞的门派封号已成功改变成护法");
  // Not the head of the school: no line.
  note->systemLines.clear();
  // With Lina as head the titles still change, because the player record follows the server
  // whoever leads the school; only the confirming line is held back.
  zu_FactionManager->FindFaction(kOwnSchool)->head = kLina;
  EXPECT_TRUE(Dispatch(191, Sub(42, Bytes().i32(kAfei).raw("长老"))));
  EXPECT_TRUE(Dispatch(191, Sub(11, Bytes().i32(kAfei).raw("弟子"))));
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kAfei)->schoolTitle, "弟子");
  EXPECT_EQ(SystemLines(), 0);
}

class SchoolMerge : public SchoolMessages {
protected:
  // Frees a form that a failed check may have left open. When the form has already closed the
  // global is null, and deleting null does nothing.
  void TearDown() override {
    delete Rav_MyFactionForm;
    SchoolMessages::TearDown();
  }
};

// Without a window manager a closed window is freed at once, so each case
// opens its own.
TEST_F(SchoolMerge, HalfTheMembersAgreeingSendsTheMerge) {
  struct Case {
    uint16_t votes, members, state;
    std::string line;
    bool sent;
  };
  // At least half must agree: 5 of 10 passes, while 4 of 9 fails because 8 is less than 9. With 0
  // of 0 the half is met on paper, yet it is refused. State 0 is decided before the votes, so even
  // 9 of 10 sends nothing.
  const Case cases[] = {{5, 10, 1, "并派审核中...", true},
                        {4, 9, 1, "同意票未达半数 无法并派", false},
                        {0, 0, 1, "同意票未达半数 无法并派", false},
                        {9, 10, 0, "无并派状态", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    zu_Commute->ClearQueues();
    Rav_MyFactionForm = new TRav_MyFactionForm();
    Rav_MyFactionForm->MergeCheckPending = 1;
    // The handler reads three little-endian words from this 104-byte block: members at 65, votes
    // at 96 and the state at 100. The filler makes the later comparison cover the other bytes too.
    std::string status(104, 'm');
    SetU16LE(&status[65], c.members);
    SetU16LE(&status[96], c.votes);
    SetU16LE(&status[100], c.state);
    EXPECT_TRUE(Dispatch(191, Sub(7, status)));
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(Queued().empty(), !c.sent);
    if (c.sent) {
      EXPECT_EQ(LastQueued(), Bytes().u8(158).u8(61).s);
    }
    // The check closes the window unless no merge runs.
    EXPECT_EQ(Rav_MyFactionForm == nullptr, c.state != 0);
    if (Rav_MyFactionForm) {
      // Only the case with state 0 gets here. Its form stays open, so the stored block can be
      // compared whole, and it must then be deleted by hand.
      EXPECT_EQ(Rav_MyFactionForm->StatusBlock, status);
      delete Rav_MyFactionForm;
    }
  }
}

} // namespace
} // namespace zu::test
