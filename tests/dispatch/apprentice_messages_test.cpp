// Master and apprentice (message 185 sub-codes 12..30): the lines, the art
// lists by mode, the school tables, expulsion and the invitation answer.
#include <string>

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "data/session/stored_items.h"
#include "economy_fixture.h"
#include "features/growth/kf_learning_state.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_studywugon.h"
#include "features/services/teaching/tmox_wugontraininfo.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "world/registries/tzu_factionmanager.h"

using namespace zu;
using namespace zu::test;

namespace {

// Each test sends one or more sub-codes of message 185 through the dispatcher, then reads what the
// handler left behind: system lines, queued requests, the role, the teaching tables, the fighter
// in a battle or a window. The handler works on globals, so the fixture builds the art and faction
// managers before each test and takes them down afterwards. M185 is the way in, while Tables and
// InSchool prepare or read the shared state. The learning flags and the pending invitation decide
// where an art list of sub-code 12 goes, so a test sets them before it sends the list.
class ApprenticeMessages : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    QI_KFManager = std::make_unique<TQI_KFManager>();
    zu_FactionManager = std::make_unique<Tzu_FactionManager>();
    // The flags outlast a test, and a 1 in the first turns the next art list into a learning
    // window. They are therefore cleared here and again in TearDown.
    LearningState.masterLearningFlags = {0, 0};
  }
  // Windows go before the managers and the base fixture, the reverse of SetUp, because closing one
  // may still run its answer.
  void TearDown() override {
    if (Rav_StudyWugon)
      Rav_StudyWugon->Close();
    Rav_StudyWugon.reset();
    // A list that came while an invitation waited opened the disciple's
    // information window; left open, a later test of the same program
    // would show its own offer in it, still answering the invitation.
    if (mox_WuGonTrainInfo)
      mox_WuGonTrainInfo->CloseAndFree();
    // Cancel answers a question still on screen. The refusal it queues in the apprentice request
    // test shows that it does more than hide the form.
    if (zu_OKCancelForm && zu_OKCancelForm->Visible)
      zu_OKCancelForm->Cancel();
    LearningState.masterLearningFlags = {0, 0};
    zu_FactionManager.reset();
    QI_KFManager.reset();
    EconomyMessagesTest::TearDown();
  }
  // Puts the sub-code byte before the payload. The result is false when the handler refuses the
  // message, for example when a field is cut short.
  bool M185(int sub, const Bytes &b) { return Dispatch(185, Bytes().u8(sub).raw(b)); }
  TTeachingTables &Tables() { return QI_KFManager->Teaching; }
  // The own character as a full member (joined 0) or trainee (joined 1).
  void InSchool(uint8_t joined) {
    zu_Role->SetFactionId(12);
    zu_FactionManager->schoolJoined = joined;
  }
};

TEST_F(ApprenticeMessages, AnswersAndLettersAreReportedByNumber) {
  const struct {
    int sub;
    Bytes payload;
    const char *line; // "" none
  } cases[] = {
      {13, Bytes().u8(1), "对方愿意收你为徒"},
      {13, Bytes().u8(5), "对方已经达到收徒上限"},
      {13, Bytes().u8(6), ""},
      {14, Bytes().u8(4), "对方已经有门派或师承"},
      {14, Bytes().u8(0), ""},
      {18, Bytes().u8(2), "寄给该徒弟的警告函未达3封,开除徒弟失败"},
      {18, Bytes().u8(3), ""},
      {20, Bytes().u8(5), "对方物品已满 寄发警告函失败"},
      {21, Bytes().u8(2), "你的师父寄警告函给你  目前你已经收到2封警告函了"},
      {22, Bytes(), "取消警告函成功"},
      {23, Bytes(), "你的师父寄取消警告函给你"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sub);
    // Without this a silent case would still see the line of the case before it, since an accepted
    // message with an unlisted number adds nothing.
    note->systemLines.clear();
    ASSERT_TRUE(M185(c.sub, c.payload));
    EXPECT_EQ(LastSystem(), c.line);
  }
  EXPECT_FALSE(M185(13, Bytes()));
}

TEST_F(ApprenticeMessages, LearningModeSkipsBarredSchoolArtsAndOpensTheLearningWindow) {
  InSchool(0);
  // The two grades sit on either side of the limit for a full member: 32 keeps art 12345 out and
  // 31 lets art 12346 through. Art 1001 has no entry here and is offered too, so two of the three
  // arts remain, in the order they came.
  Tables().CreatedArtGrades[0] = TCreatedArtGrade{12345, 32};
  Tables().CreatedArtGrades[1] = TCreatedArtGrade{12346, 31};
  zu_Role->MasterName = "老师";
  LearningState.masterLearningFlags[0] = 1;
  ASSERT_TRUE(M185(12, Bytes().u16(12345).u16(10).u16(12346).u16(20).u16(1001).u16(30)));
  EXPECT_EQ(Tables().LearnableCount, 2);
  ASSERT_TRUE(Rav_StudyWugon);
  EXPECT_EQ(Rav_StudyWugon->OfferedIds, (std::vector<int32_t>{12346, 1001}));
  EXPECT_EQ(Rav_StudyWugon->MasterName, "老师");
  ASSERT_FALSE(Queued().empty());
  EXPECT_EQ(Queued().back(), Hex("24 05 02"));
}

// An id of 0 ends the list, so art 1001 behind it is never reached. The window opens all the same.
TEST_F(ApprenticeMessages, ALearningListStartingWithArtZeroOpensAnEmptyWindow) {
  LearningState.masterLearningFlags[0] = 1;
  ASSERT_TRUE(M185(12, Bytes().u16(0).u16(0).u16(1001).u16(30)));
  ASSERT_TRUE(Rav_StudyWugon);
  EXPECT_TRUE(Rav_StudyWugon->OfferedIds.empty());
}

// With the learning flags at 0 the pending invitation chooses the target: while it is 1 the list
// fills LearnableList, and at 0 it fills TeachList and raises TeachListReady. Neither opens the
// learning window.
TEST_F(ApprenticeMessages, InformationAndTeachingListsAreStoredWhole) {
  ASSERT_TRUE(M185(17, Bytes().i32(500)));
  EXPECT_EQ(LearningState.InvitationPending, 1);
  EXPECT_EQ(StageApprentice.InviterId, 500);
  ASSERT_TRUE(M185(12, Bytes().u16(1001).u16(3).u16(1002).u16(4)));
  EXPECT_EQ(Tables().LearnableCount, 2);
  EXPECT_EQ(Tables().LearnableList[1].Level, 4);
  EXPECT_FALSE(Rav_StudyWugon);
  LearningState.InvitationPending = 0;
  ASSERT_TRUE(M185(12, Bytes().u16(1003).u16(9)));
  EXPECT_EQ(Tables().TeachCount, 1);
  EXPECT_EQ(Tables().TeachList[0].Id, 1003);
  EXPECT_EQ(Tables().TeachList[0].SavedLevel, 9);
  EXPECT_EQ(Tables().TeachListReady, 1);
  ASSERT_TRUE(M185(15, Bytes().raw("门规")));
  EXPECT_EQ(Tables().TeachIntro, "门规");
  // The list keeps its first 65 arts.
  Bytes many;
  for (int i = 0; i < 66; ++i)
    many.u16(static_cast<uint16_t>(1001 + i)).u16(1);
  // The ids run from 1001 to 1066, so index 64 holds 1065 and the last art is dropped. The message
  // still counts as accepted, unlike the half record below.
  ASSERT_TRUE(M185(12, many));
  EXPECT_EQ(Tables().TeachCount, 65);
  EXPECT_EQ(Tables().TeachList[64].Id, 1065);
  EXPECT_FALSE(M185(12, Bytes().u16(1001)));
}

TEST_F(ApprenticeMessages, AnApprenticeRequestIsAnsweredWithTheInvitersId) {
  Known(777, "阿三");
  ASSERT_TRUE(M185(16, Bytes().i32(777)));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "阿三要拜你为师");
  zu_OKCancelForm->Cancel();
  ASSERT_EQ(Queued().size(), 1u);
  // The refusal carries the id from the request: 153, 16, the four bytes of 777, then 2 for no.
  EXPECT_EQ(Queued()[0], Bytes().u8(153).u8(16).i32(777).u8(2).s);
  // An unknown player is kept as the inviter but not asked about.
  zu_OKCancelForm->Question.clear();
  ASSERT_TRUE(M185(16, Bytes().i32(778)));
  EXPECT_EQ(zu_OKCancelForm->Question, "");
  EXPECT_EQ(StageApprentice.InviterId, 778);
}

TEST_F(ApprenticeMessages, ExpulsionScalesATraineesLevels) {
  InSchool(1);
  const uint16_t before[] = {5, 10, 12, 1};
  // The results fit four fifths of the level with the fraction rounded up: 12 gives 9.6 and
  // becomes 10, 1 gives 0.8 and stays 1. Cutting the fraction off would give 9 and 0.
  const uint16_t after[] = {4, 8, 10, 1};
  for (int i = 0; i < 4; ++i) {
    zu_Role->AdvSkills[i].Level = before[i];
    zu_Role->Skills[i].Level = before[i];
  }
  zu_Role->MasterRoleId = 9;
  zu_Role->MasterName = "师父";
  ASSERT_TRUE(M185(19, Bytes()));
  EXPECT_EQ(LastSystem(), "你的师父已经把你开除了");
  EXPECT_EQ(zu_Role->MasterRoleId, 0);
  EXPECT_EQ(zu_Role->MasterName, "");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(zu_Role->AdvSkills[i].Level, after[i]);
    EXPECT_EQ(zu_Role->Skills[i].Level, after[i]);
  }
  // A full member keeps the levels.
  InSchool(0);
  ASSERT_TRUE(M185(19, Bytes()));
  EXPECT_EQ(zu_Role->Skills[0].Level, 4);
}

// All sixteen entries are taken by arts 2000 to 2015, so art 2005 is found at index 5. Art 9999
// finds neither its own entry nor a free one; the message is accepted, but entry 0 must stay
// untouched.
TEST_F(ApprenticeMessages, AFullConditionTableReusesTheSameArtOrDropsTheValues) {
  for (int i = 0; i < 16; ++i)
    Tables().LearnConditions[i].ArtId = static_cast<uint16_t>(2000 + i);
  ASSERT_TRUE(M185(24, Bytes().u16(2005).u8(3).i32(77)));
  EXPECT_EQ(Tables().LearnConditions[5].Values[3], 77);
  ASSERT_TRUE(M185(24, Bytes().u16(9999).u8(3).i32(88)));
  EXPECT_EQ(Tables().LearnConditions[0].ArtId, 2000);
  EXPECT_EQ(Tables().LearnConditions[0].Values[3], 0);
  // A free entry takes the art; index 26 is skipped, negative values refused.
  Tables().LearnConditions[7].ArtId = 0;
  ASSERT_TRUE(M185(24, Bytes().u16(3001).u8(25).i32(5)));
  EXPECT_EQ(Tables().LearnConditions[7].ArtId, 3001);
  EXPECT_EQ(Tables().LearnConditions[7].Values[25], 5);
  // One art id is followed by any number of index and value pairs. The pair with index 26 is read
  // past, so the pair for index 24 behind it still lands.
  ASSERT_TRUE(M185(24, Bytes().u16(3001).u8(26).i32(5).u8(24).i32(6)));
  EXPECT_EQ(Tables().LearnConditions[7].Values[24], 6);
  EXPECT_FALSE(M185(24, Bytes().u16(3001).u8(1).i32(-5)));
}

TEST_F(ApprenticeMessages, MasterApprenticesLimitsAndTraits) {
  zu_Role->MasterNpcId = 4;
  // The name has no length byte and runs to the end of the payload. Nine characters are sent and
  // eight kept. A player as master also clears the NPC master.
  ASSERT_TRUE(M185(25, Bytes().i32(321).raw("一二三四五六七八九")));
  EXPECT_EQ(zu_Role->MasterRoleId, 321);
  EXPECT_EQ(zu_Role->MasterName, "一二三四五六七八");
  EXPECT_EQ(zu_Role->MasterNpcId, 0);
  EXPECT_FALSE(M185(25, Bytes().i32(-1)));

  ASSERT_TRUE(M185(26, Bytes().i32(11).u8(2).raw("甲").i32(12).u8(2).raw("乙")));
  EXPECT_EQ(zu_Role->Apprentices[1].RoleId, 12);
  EXPECT_EQ(zu_Role->Apprentices[1].Name, "乙");
  Bytes many;
  for (int i = 0; i < 101; ++i)
    many.i32(i + 1).u8(0);
  EXPECT_FALSE(M185(26, many));

  ASSERT_TRUE(M185(27, Bytes().u16(12345).u8(40)));
  EXPECT_EQ(Tables().CreatedArtGrades[0].Grade, 40);

  Bytes traits;
  // Traits travel as the value plus 100: the bytes 97 to 106 stand for -3 to 6.
  for (int i = 0; i < 10; ++i)
    traits.u8(100 + i - 3);
  ASSERT_TRUE(M185(28, traits));
  EXPECT_TRUE(StageApprentice.SchoolTraitsReady);
  EXPECT_EQ(StageApprentice.SchoolTraits[0], -3);
  EXPECT_EQ(StageApprentice.SchoolTraits[9], 6);
  // Twelve bytes: ten values stored, the eleventh refused.
  EXPECT_FALSE(M185(28, Bytes().raw(traits.s).u8(120).u8(120)));
  EXPECT_EQ(StageApprentice.SchoolTraits[9], 6);
  // The whole byte range: 0 gives -100, 255 gives 155.
  ASSERT_TRUE(M185(28, Bytes().u8(0).u8(255)));
  EXPECT_EQ(StageApprentice.SchoolTraits[0], -100);
  EXPECT_EQ(StageApprentice.SchoolTraits[1], 155);
}

TEST_F(ApprenticeMessages, SwitchesMarkCharactersOnTheMap) {
  Other(600, 100, 100);
  ClearCharacterSwitches();
  // Each record is a character id, a switch number counted from 1 and a value, so switch 3 is read
  // back from On[2].
  ASSERT_TRUE(M185(29, Bytes().i32(600).u8(1).u8(1).i32(600).u8(3).u8(1).i32(kOwnId).u8(3).u8(1).i32(601).u8(2).u8(1)));
  EXPECT_EQ(SwitchesOf(600).On[0], 1);
  EXPECT_EQ(SwitchesOf(600).On[2], 1);
  EXPECT_EQ(SwitchesOf(kOwnId).On[2], 0); // the own name is never hidden
  ASSERT_TRUE(M185(29, Bytes().i32(600).u8(7).u8(2)));
  EXPECT_EQ(SwitchesOf(600).On[6], 0);
  EXPECT_FALSE(M185(29, Bytes().i32(600).u8(7)));
  // Characters not on the map are read and skipped.
  EXPECT_EQ(FindSwitches(601), nullptr);
}

// In a battle the fighter follows: switch 3 is its third flag (2 counts as
// 0) unless the battle's kind forbids it; switches 4-10 of another player
// set its battle condition switch + 17.
TEST_F(ApprenticeMessages, SwitchesReachTheFighterInABattle) {
  Other(600, 100, 100);
  ClearCharacterSwitches();
  RO_Fight = std::make_unique<TRO_Fight>();
  RO_Fight->WarKind = 3;
  RO_Fight->PlayerCount = 1;
  RO_Fight->Players[0].Present = 1;
  RO_Fight->Players[0].FighterId = 600;
  // Switch 7 lands in condition 7 + 17 = 24, while switch 3 goes to the flag.
  ASSERT_TRUE(M185(29, Bytes().i32(600).u8(3).u8(1).i32(600).u8(7).u8(1)));
  EXPECT_EQ(RO_Fight->Players[0].Kind3Flag, 1);
  EXPECT_EQ(RO_Fight->Players[0].Status[24], 1);
  ASSERT_TRUE(M185(29, Bytes().i32(600).u8(3).u8(2).i32(600).u8(7).u8(0)));
  EXPECT_EQ(RO_Fight->Players[0].Kind3Flag, 0);
  EXPECT_EQ(RO_Fight->Players[0].Status[24], 0);
  // Kind 10 forbids switch 3: the flag stays 0 and the player gets one line saying why.
  RO_Fight->WarKind = 10;
  note->systemLines.clear();
  ASSERT_TRUE(M185(29, Bytes().i32(600).u8(3).u8(1)));
  EXPECT_EQ(RO_Fight->Players[0].Kind3Flag, 0);
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"门派比武,无法使用"});
  // TearDown of this class does not release the battle, so the test does it itself.
  RO_Fight.reset();
}

} // namespace
