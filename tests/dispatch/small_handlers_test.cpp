// The small shared handlers: the guest chat line (199), the ends of timed
// bonus states and the inlay result (190), the organisation merge question
// and its password, the shortcut-bar helper, the battle-start clean-up and
// the contest trophies.
#include "data/settings/zu_gameset.h"
#include "dispatch/zu_small_handlers.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "school_child_fixture.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"

namespace zu::test {
namespace {

// Adds the skill object and the command form to the school-child fixture, because the timed
// states, the servant and the automatic work live in those two globals. A test sends a payload or
// calls a handler directly, then compares the recorded lines, the queued answers and the changed
// model.
class SmallHandlers : public SchoolChildTest {
protected:
  void SetUp() override {
    SchoolChildTest::SetUp();
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
    zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  }
  void TearDown() override {
    // A test that an ASSERT ends early can leave its question open. Cancelling it and dropping the
    // modal state happens while the command form still exists, and keeps both out of the next
    // test.
    if (zu_OKCancelForm && zu_OKCancelForm->Visible)
      zu_OKCancelForm->Cancel();
    if (zu_MenuHandler)
      zu_MenuHandler->SetModal(false, nullptr);
    zu_CommandForm.reset();
    mox_HighLevelSkill.reset();
    SchoolChildTest::TearDown();
  }
};

TEST_F(SmallHandlers, GuestChatLineNamesTheSystemOrTheSenderId) {
  // The text has no length in front of it: it is whatever follows the sender's four bytes. Sender
  // 0 is shown as 系统, while 25 appears as the plain number.
  ASSERT_TRUE(Dispatch(199, Bytes().u8(9).i32(0).raw("abc")));
  EXPECT_EQ(LastChat(), "<客>系统: abc");
  ASSERT_TRUE(Dispatch(199, Bytes().u8(9).i32(25).raw("hi")));
  EXPECT_EQ(LastChat(), "<客>25: hi");
  EXPECT_EQ(note->chatLines.back().kind, 7);
  // A negative sender ends the message without a line.
  const auto lines = note->chatLines.size();
  // The lines are counted because the earlier "hi" is still the last one, so LastChat() could not
  // show that nothing was added.
  EXPECT_FALSE(Dispatch(199, Bytes().u8(9).i32(-1).raw("x")));
  EXPECT_EQ(note->chatLines.size(), lines);
}

TEST_F(SmallHandlers, TimedBonusStatesEndBySubCode) {
  struct Case {
    int sub;
    const char *line;
    uint8_t doubling, hunger, thirst;
  };
  const Case cases[] = {
      {24, "你的熟练度加倍加成状态 已经结束了", 0, 1, 1},
      {25, "你的熟练度加倍加成状态 已经结束了", 0, 1, 1},
      {26, "你的熟练度加倍加成状态 已经结束了", 0, 1, 1},
      {29, "你的熟练度加倍加成状态 已经结束了", 0, 1, 1},
      {27, "法国面包饱食度时效已过", 3, 0, 1},
      {28, "矿泉水饮水度时效已过", 3, 1, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sub);
    // All three fields start above zero, so a row shows the one its sub-code clears as well as the
    // two it must leave alone: 27 turns 3, 1, 1 into 3, 0, 1.
    mox_HighLevelSkill->doublingState = 3;
    mox_HighLevelSkill->hungerHold = mox_HighLevelSkill->thirstHold = 1;
    ASSERT_TRUE(Dispatch(190, Sub(c.sub)));
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(mox_HighLevelSkill->doublingState, c.doubling);
    EXPECT_EQ(mox_HighLevelSkill->hungerHold, c.hunger);
    EXPECT_EQ(mox_HighLevelSkill->thirstHold, c.thirst);
  }
}

TEST_F(SmallHandlers, InlayDoneAddsTheItem) {
  ASSERT_TRUE(Dispatch(190, Sub(50, Bytes().u16(kSword).u16(7).u8(80))));
  EXPECT_EQ(LastSystem(), "武防镶嵌成功");
  EXPECT_EQ(Count(kSword), 1);
}

TEST_F(SmallHandlers, MergeQuestionAsksForThePasswordAndWipesIt) {
  // The id 4321 has to come back in each answer, whether yes or no, so the same payload serves
  // both rounds.
  const std::string question = Bytes().u8(11).i32(4321).raw("青龙会");
  ASSERT_TRUE(Dispatch(173, question));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "青龙会要求与我方合并组织，是否接受？");
  // Yes does not settle the matter yet: it opens the prompt, with the password editor in place of
  // the plain one.
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(zu_TextInputForm->Visible);
  EXPECT_EQ(zu_TextInputForm->Prompt, "欲合并组织请输入密码");
  EXPECT_TRUE(zu_TextInputForm->PasswdEditor->Visible);
  EXPECT_FALSE(zu_TextInputForm->Editor->Visible);
  zu_TextInputForm->PasswdEditor->Text = "secret9";
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_FALSE(Queued().empty());
  // The acceptance is 79/5, the id and the password without a length. The editor must be empty
  // afterwards, so that the password does not stay in the window.
  EXPECT_EQ(Queued().back(), Bytes().u8(79).u8(5).i32(4321).raw("secret9").s);
  EXPECT_TRUE(zu_TextInputForm->PasswdEditor->Text.empty());

  // No to the question refuses at once; cancel at the prompt refuses too.
  zu_Commute->ClearQueues();
  // The queue was emptied first, otherwise back() could still be the acceptance of the first
  // round.
  ASSERT_TRUE(Dispatch(173, question));
  zu_OKCancelForm->Cancel();
  EXPECT_EQ(Queued().back(), Bytes().u8(79).u8(6).i32(4321).s);
  zu_Commute->ClearQueues();
  std::string typed = "abc123";
  // Called directly with false for a cancelled prompt. The typed text is wiped here too, and the
  // refusal 79/6 carries only the id.
  AnswerOrgMergePassword(Bytes().i32(4321), false, typed);
  EXPECT_EQ(Queued().back(), Bytes().u8(79).u8(6).i32(4321).s);
  EXPECT_TRUE(typed.empty());
}

TEST_F(SmallHandlers, MergeResultMovesOnlyTheAbsorbedMembers) {
  constexpr int32_t kSurviving = 9, kAbsorbed = 3;
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  zu_OrgManager->AddOrg(kSurviving);
  zu_OrgManager->AddOrg(kAbsorbed);
  Tzu_Player &member = Known(20002, "青衫客");
  member.orgId = kAbsorbed;
  Tzu_Player &outsider = Known(20003, "药师");
  outsider.orgId = 0;
  const auto result = [](int32_t surviving, int32_t absorbed) { return Bytes().u8(17).i32(surviving).i32(absorbed).s; };
  // A result that names no organisation, one organisation twice or an id
  // past the 16-bit ones changes nothing.
  const std::pair<int32_t, int32_t> kIgnored[] = {
      {kSurviving, 0}, {0, kAbsorbed}, {kAbsorbed, kAbsorbed}, {kSurviving + 65536, kAbsorbed}, {kSurviving, 65536}};
  // The ids past 16 bits are chosen for what a plain cast would make of them: 9 + 65536 would
  // become 9 again and so look like the valid merge of 3 into 9, and 65536 would become 0.
  for (const auto &[surviving, absorbed] : kIgnored) {
    ASSERT_TRUE(Dispatch(173, result(surviving, absorbed)));
    EXPECT_EQ(member.orgId, kAbsorbed) << surviving << " " << absorbed;
    EXPECT_EQ(outsider.orgId, 0) << surviving << " " << absorbed;
    EXPECT_NE(zu_OrgManager->FindOrg(kAbsorbed), nullptr) << surviving << " " << absorbed;
  }
  ASSERT_TRUE(Dispatch(173, result(kSurviving, kAbsorbed)));
  // The member moves from 3 to 9 and organisation 3 disappears, while the outsider keeps 0: only
  // players who carry the absorbed id are touched.
  EXPECT_EQ(member.orgId, kSurviving);
  EXPECT_EQ(outsider.orgId, 0);
  EXPECT_EQ(zu_OrgManager->FindOrg(kAbsorbed), nullptr);
  EXPECT_NE(zu_OrgManager->FindOrg(kSurviving), nullptr);
  // TearDown does not release the organisation manager, so the test does it itself.
  zu_OrgManager.reset();
}

TEST_F(SmallHandlers, ShortcutBarTakesCountEntriesAndKeepsTheShownPage) {
  Give(kHerb, 0, 0, 3);
  zu_Role->Bags[3][0].State = 20; // already on the bar
  zu_GameSet->shortcutSlotPage = 2;
  zu_Role->LoadShortcutPage();
  // One herb is on the bar already and the count of 2 is added to it, giving 1 + 2 = 3. Page 2
  // must still be the shown one afterwards.
  zu_StageCtrl->PutItemsOnShortcutBar(kHerb, 2);
  EXPECT_EQ(Count(kHerb, 20), 3);
  EXPECT_EQ(zu_GameSet->shortcutSlotPage, 2);
  // A count below 1 changes nothing.
  Give(kHerb, 0, 0, 1);
  zu_StageCtrl->PutItemsOnShortcutBar(kHerb, 0);
  EXPECT_EQ(Count(kHerb, 0), 1);
}

TEST_F(SmallHandlers, BattleStartReleasesTheStudyServantAndEndsAutomaticWork) {
  zu_CommandForm->StudyServantHired = 1;
  mox_HighLevelSkill->actionCounter = 5;
  mox_HighLevelSkill->actionMode = 2;
  // In state 2 the counter falls from 5 to 0 and 158/55/2 is queued for the server; the servant's
  // flag is cleared in the same call.
  StopWorkAtBattleStart();
  EXPECT_EQ(zu_CommandForm->StudyServantHired, 0);
  EXPECT_EQ(mox_HighLevelSkill->actionCounter, 0);
  EXPECT_EQ(Queued().back(), Bytes().u8(158).u8(55).u8(2).s);
  // Work in state 1 goes on.
  mox_HighLevelSkill->actionCounter = 5;
  mox_HighLevelSkill->actionMode = 1;
  StopWorkAtBattleStart();
  EXPECT_EQ(mox_HighLevelSkill->actionCounter, 5);
}

TEST_F(SmallHandlers, ContestTrophies) {
  struct Case {
    int kind, level, grade, trophy;
  };
  const Case cases[] = {{2, 3, 4, 44029}, {7, 1, 5, 41398}, {3, 0, 0, 41054}, {6, 2, 0, 41391},
                        {8, 1, 3, 41396}, {1, 1, 0, 44000}, {6, 1, 6, 777}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind);
    // Kinds count from 1 and the records from 0, hence kind - 1.
    auto &rec = zu_StageCtrl->contestRecords[static_cast<std::size_t>(c.kind - 1)];
    rec.level = static_cast<uint8_t>(c.level);
    rec.grade = static_cast<uint8_t>(c.grade);
    // The 777 set beforehand shows where no trophy is assigned: the last row, kind 6 with level 1
    // and grade 6, keeps it.
    rec.trophy = 777;
    ComputeContestTrophyItem(*zu_StageCtrl, c.kind);
    EXPECT_EQ(rec.trophy, c.trophy);
  }
  // 9 and 0 lie just outside the kinds, of which 8 is still accepted above; they raise
  // ERangeError.
  EXPECT_THROW(ComputeContestTrophyItem(*zu_StageCtrl, 9), ERangeError);
  EXPECT_THROW(ComputeContestTrophyItem(*zu_StageCtrl, 0), ERangeError);
}

} // namespace
} // namespace zu::test
