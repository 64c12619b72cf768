// The player-founded school's windows: the own-school panel with its right
// checks and founding conditions, the merge check, the feature points, the
// notes, the punishment rules and the members and duties.
#include <gtest/gtest.h>

#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "features/services/teaching/master_services.h"
#include "features/social/trav_factionrule.h"
#include "features/social/trav_myfactionfeature.h"
#include "features/social/trav_myfactionform.h"
#include "features/social/trav_myfactionmember.h"
#include "features/social/trav_myfactionrecord.h"
#include "features/social/trav_school_kit.h"
#include "features/social/trav_simulate.h"
#include "features/social/tzu_orgrankforms.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/hud_fixture.h"
#include "hud/lists/trav_form.h"
#include "platform/files.h"
#include "shell/login/zu_newroleform.h"
#include "support/data_root.h"
#include "text/textmode.h"
#include "world/registries/tzu_factionmanager.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr int32_t kSchoolTestOwnId = 500;
constexpr uint16_t kSchoolTestSchool = 120;

// A 27-byte member record of the school list (below, with the member tests).
std::string SchoolTestMemberRecord(const std::string &name, const std::string &title, uint8_t formal);

// The own role starts as head of player-founded school 120. Tests press panel commands by their
// code or hand over server payloads, then look at three results: the system line, the queued
// requests and whether the global window pointer is still set.
class SchoolWindowsTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(kSchoolTestOwnId);
    zu_FactionManager = std::make_unique<Tzu_FactionManager>();
    zu_FactionManager->SetFaction(kSchoolTestOwnId, kSchoolTestSchool, "青城");
    zu_Role->SetFactionId(kSchoolTestSchool);
    // OwnSchoolPage is shared by the panel and the member window and outlives both, so it is set
    // back here; a page left by another test would change which window or page opens.
    OwnSchoolPage = 1;
    TakeQueued();
  }
  // The duties page with two formal members, 阿飞 and 少侠, and the
  // apprentice Lina.
  static void OpenDutiesOfThreeMembers() {
    // The member list has 240 leading bytes, then the 16-bit count, then 27 bytes for each member.
    // Page 1 turns the same payload into the duties window, page 3 into the plain list.
    std::string payload(240, '\0');
    PutU16LE(payload, 3);
    payload += SchoolTestMemberRecord("阿飞", "", 1) + SchoolTestMemberRecord("Lina", "", 0) +
               SchoolTestMemberRecord("少侠", "", 1);
    OwnSchoolPage = 1;
    zu_StageCtrl->OnSchoolMergeOrMembers(payload);
  }
  // The windows close and the queues run before the school registry goes, as closing can still
  // consult it, for example on who is head.
  void TearDown() override {
    for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{
             Rav_MyFactionForm, Rav_MyFactionFeature, Rav_MyFactionRecord, Rav_FactionRule, Rav_MyFactionMember})
      (void)w;
    if (Rav_MyFactionForm)
      Rav_MyFactionForm->CloseWindow();
    if (Rav_MyFactionFeature)
      Rav_MyFactionFeature->CloseWindow();
    if (Rav_MyFactionRecord)
      Rav_MyFactionRecord->CloseWindow();
    if (Rav_FactionRule)
      Rav_FactionRule->CloseWindow();
    if (Rav_MyFactionMember)
      Rav_MyFactionMember->CloseWindow();
    if (Rav_TextInputForm)
      Rav_TextInputForm->Close();
    mh().ProcessQueues();
    zu_FactionManager.reset();
    HudTest::TearDown();
  }
  // School requests share the first byte 161; the second tells them apart.
  static std::string Faction(int sub, const std::string &data = std::string()) {
    return std::string(1, static_cast<char>(161)) + static_cast<char>(sub) + data;
  }
  static TRav_MyFactionForm &OpenPanel() {
    OpenMyFactionForm();
    return *Rav_MyFactionForm;
  }
  // A founder who passes every condition.
  static void MakeFounder() {
    // Each amount stands exactly on its limit, so taking one away is enough to fail that
    // condition. Calling this again undoes whatever the last case spoiled.
    zu_Role->SetFactionId(0);
    zu_FactionManager->secondFlag = 0;
    zu_StageCtrl->roleTimeQuarters = 24000;
    zu_Role->Fame = 3000;
    zu_Role->JianghuExp = 3000;
    zu_Role->CombatExp = 8000000;
    zu_Role->AdvSkills[5].Level = 80;
    zu_Role->AdvSkills[12].Level = 80;
    zu_Role->AdvSkills[13].Level = 80;
    zu_Role->Skills[0].ArtId = 10001;
    zu_Role->Money = 5000000;
    for (long i = 0; i < 10; ++i)
      zu_Role->Apprentices[i].RoleId = 1000 + static_cast<int32_t>(i);
    zu_Role->SchoolStateByte = 150;
  }
  static std::string Notes(const std::vector<std::pair<int, std::string>> &texts) {
    // Records have a fixed size, so note n starts at kRecordSize * (n - 1) and notes left out stay
    // zero. A text must fit its record behind the length byte, or it would run into the next note.
    std::string p(TRav_MyFactionRecord::kPayloadSize, '\0');
    for (const auto &[n, text] : texts) {
      const std::size_t at = TRav_MyFactionRecord::kRecordSize * static_cast<std::size_t>(n - 1);
      p[at] = static_cast<char>(text.size());
      p.replace(at + 1, text.size(), text);
    }
    return p;
  }
};

// ---- the own-school panel ----

TEST_F(SchoolWindowsTest, EachFoundingConditionRefusesWithItsOwnLine) {
  // The order matters: FoundingRefusal returns the number of the failed condition counted from 1,
  // and the loop expects it to equal the case's place in this table.
  const struct {
    const char *line;
    std::function<void()> spoil;
  } cases[] = {
      {"你已经开创过门派了喔", [] { zu_FactionManager->secondFlag = 1; }},
      {"你在线时间还不够喔！", [] { zu_StageCtrl->roleTimeQuarters = 23999; }},
      {"你已经有门派或师承了！", [] { zu_Role->SetFactionId(12); }},
      {"名声不足", [] { zu_Role->Fame = 2999; }},
      {"江湖历练不足", [] { zu_Role->JianghuExp = 2999; }},
      {"实战经验不足", [] { zu_Role->CombatExp = 7999999; }},
      {"基本内功等级不足", [] { zu_Role->AdvSkills[5].Level = 79; }},
      {"闪躲踪跃等级不足", [] { zu_Role->AdvSkills[12].Level = 79; }},
      {"拆招卸力等级不足", [] { zu_Role->AdvSkills[13].Level = 79; }},
      {"创立门派至少需自创一套武功", [] { zu_Role->Skills[0].ArtId = 9999; }},
      {"门派设立金需500万", [] { zu_Role->Money = 4999999; }},
      {"徒弟人数不足", [] { zu_Role->Apprentices[9].RoleId = 0; }},
      {"徒弟支持度不足", [] { zu_Role->SchoolStateByte = 149; }},
  };
  int32_t number = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    ++number;
    MakeFounder();
    c.spoil();
    std::string refusal;
    EXPECT_EQ(TRav_MyFactionForm::FoundingRefusal(&refusal), number);
    EXPECT_EQ(refusal, c.line);
    // Command 101 shows the same line as the check, sends nothing and leaves the panel open for
    // another try.
    OpenPanel().RunCommand(101);
    EXPECT_EQ(LastSystemText(), c.line);
    EXPECT_TRUE(TakeQueued().empty());
    EXPECT_NE(Rav_MyFactionForm, nullptr);
  }
}

TEST_F(SchoolWindowsTest, FoundingSendsItsRequestAndWaitsOnTheCountdownAlone) {
  MakeFounder();
  OpenPanel().RunCommand(101);
  EXPECT_EQ(Rav_MyFactionForm, nullptr);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Faction(31)});
  // With both buttons hidden the player cannot answer the box. OnAnswer(false, 0) stands for the
  // countdown running out, and only then does the second request go out.
  EXPECT_FALSE(Rav_OKCancelForm->OKButton->Visible);
  EXPECT_FALSE(Rav_OKCancelForm->CancelButton->Visible);
  Rav_OKCancelForm->OnAnswer(false, 0);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Faction(33)});
}

TEST_F(SchoolWindowsTest, CommandsCheckPrisonSchoolHeadDutiesAndTrainees) {
  constexpr int32_t kOther = 20001;
  // The cases show which check applies to which command. Prison stops the head's 102 but not 104,
  // duty 3 allows 203 but not 201, and a trainee may read the rules with 302 but not use 305.
  // School 12 does not count as player-founded, 99 does.
  const struct {
    const char *name;
    uint16_t school;
    int32_t head;
    bool prison, trainee;
    int32_t duty;
    int32_t code;
    std::string line;
    std::vector<std::string> sent;
  } cases[] = {
      {"a fixed school", 12, kSchoolTestOwnId, false, false, 0, 102, "你不是任何自创门派的弟子", {}},
      {"school 99 is player-founded", 99, kSchoolTestOwnId, false, false, 0, 102, "", {Faction(8)}},
      {"not the head", kSchoolTestSchool, kOther, false, false, 0, 103, "你不是掌门人", {}},
      {"the head in prison hands over", kSchoolTestSchool, kSchoolTestOwnId, true, false, 0, 104, "", {Faction(36)}},
      {"the head in prison", kSchoolTestSchool, kSchoolTestOwnId, true, false, 0, 102, "在狱中无法执行指令", {}},
      {"duty 3 holder pardons", kSchoolTestSchool, kOther, false, false, 3, 203, "", {Faction(23)}},
      {"duty 3 holder titles", kSchoolTestSchool, kOther, false, false, 3, 201, "无权使用此指令", {}},
      {"the head titles", kSchoolTestSchool, kSchoolTestOwnId, false, false, 0, 201, "", {Faction(36)}},
      {"a trainee recalls", kSchoolTestSchool, kOther, false, true, 0, 305, "见习生无法使用此指令", {}},
      {"a trainee reads the rules", kSchoolTestSchool, kOther, false, true, 0, 302, "", {Faction(8)}},
      {"a member's warning list", kSchoolTestSchool, kOther, false, false, 0, 310, "", {Faction(34)}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // SetFaction registers the school and its head, so it has to come before FindFaction below,
    // whose result is used unchecked.
    zu_FactionManager->SetFaction(c.head, c.school, "门");
    zu_Role->SetFactionId(c.school);
    zu_FactionManager->schoolJoined = c.trainee ? 1 : 0;
    // The own role's id in slot 3 makes it the holder of duty 3; 0 leaves the duty free and clears
    // what an earlier case set.
    zu_FactionManager->FindFaction(c.school)->offices[3] = {c.duty == 3 ? kSchoolTestOwnId : 0, 0};
    // Scene 98 is what the commands take for the prison.
    Own().Scene = c.prison ? 98 : 1;
    note().SystemQueue.clear();
    OpenPanel().RunCommand(c.code);
    EXPECT_EQ(LastSystemText(), c.line);
    EXPECT_EQ(TakeQueued(), c.sent);
    // Some commands close the panel themselves and others leave it open, so it is closed only if
    // it is still there.
    if (Rav_MyFactionForm)
      Rav_MyFactionForm->CloseWindow();
    mh().ProcessQueues();
  }
}

// Electing a head (306) and taking the seat (308) both need the seat empty:
// with a head in place the panel says so and closes, with the school not
// known it does nothing.
TEST_F(SchoolWindowsTest, TheHeadshipActionsNeedAnEmptySeat) {
  const struct {
    const char *name;
    int32_t code;
    uint16_t school;
    int32_t head;
    std::string line;
    bool panelStays, prompts;
    std::vector<std::string> sent;
  } cases[] = {
      {"electing under a head", 306, kSchoolTestSchool, 20001, "掌门尚在，勿轻举妄动", false, false, {}},
      {"taking the seat under a head", 308, kSchoolTestSchool, 20001, "掌门尚在，勿轻举妄动", false, false, {}},
      {"electing in an unknown school", 306, 150, 0, "", true, false, {}},
      {"taking the seat in an unknown school", 308, 150, 0, "", true, false, {}},
      {"electing for the empty seat", 306, kSchoolTestSchool, 0, "", false, true, {}},
      {"taking the empty seat", 308, kSchoolTestSchool, 0, "", false, false, {Faction(28)}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // School 120 is registered in each case, while the role may belong to 150, which is not. That
    // is how a case gets a school the registry does not know.
    zu_FactionManager->SetFaction(c.head, kSchoolTestSchool, "门");
    zu_Role->SetFactionId(c.school);
    zu_FactionManager->schoolJoined = 0;
    note().SystemQueue.clear();
    OpenPanel().RunCommand(c.code);
    EXPECT_EQ(LastSystemText(), c.line);
    EXPECT_EQ(TakeQueued(), c.sent);
    // A closed panel may be gone or just hidden; both count as not staying.
    EXPECT_EQ(Rav_MyFactionForm != nullptr && Rav_MyFactionForm->Visible, c.panelStays);
    // Electing asks for a name first, so its request is not sent yet; taking the seat needs no
    // further answer and goes out at once.
    EXPECT_EQ(Rav_TextInputForm != nullptr, c.prompts);
    if (Rav_TextInputForm)
      Rav_TextInputForm->Close();
    if (Rav_MyFactionForm)
      Rav_MyFactionForm->CloseWindow();
    mh().ProcessQueues();
  }
}

TEST_F(SchoolWindowsTest, DonationsAndTheMergeCheck) {
  zu_Role->Money = 700;
  OpenPanel().RunCommand(303);
  zu_TextInputForm->OnNumber(true, 700);
  // The amount is a 32-bit number, low byte first: 700 is 0x02BC, sent as BC 02 00 00.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Faction(16, BytesOf({0xBC, 0x02, 0, 0}))});
  EXPECT_EQ(Rav_MyFactionForm, nullptr);
  mh().ProcessQueues();

  // Exactly half is enough: 5 of 10 passes, 4 of 9 does not. No votes among no members is refused
  // too, although 0 is half of 0. State 0 is answered before the votes count, as 9 of 10 would
  // pass, and it leaves the panel open.
  const struct {
    uint16_t members, votes, state;
    const char *line;
    bool sent, closes;
  } cases[] = {
      {10, 5, 1, "并派审核中...", true, true},
      {9, 4, 1, "同意票未达半数 无法并派", false, true},
      {0, 0, 1, "同意票未达半数 无法并派", false, true},
      {10, 9, 0, "无并派状态", false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    TRav_MyFactionForm &w = OpenPanel();
    w.RunCommand(113);
    // Command 113 only asks for the status; the check runs when the answer arrives.
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{Faction(9)});
    std::string status(104, '\0');
    SetU16LE(&status[65], c.members);
    SetU16LE(&status[96], c.votes);
    SetU16LE(&status[100], c.state);
    // The same handler serves the merge status and the member list. After command 113 the payload
    // is read as a status and no member window opens. The bytes behind the 104 of the status do no
    // harm.
    zu_StageCtrl->OnSchoolMergeOrMembers(status + "rest");
    EXPECT_EQ(LastSystemText(), c.line);
    EXPECT_EQ(TakeQueued().size(), c.sent ? 1u : 0u);
    EXPECT_EQ(Rav_MyFactionForm == nullptr, c.closes);
    EXPECT_EQ(Rav_MyFactionMember, nullptr);
    if (Rav_MyFactionForm)
      Rav_MyFactionForm->CloseWindow();
    mh().ProcessQueues();
  }
}

TEST_F(SchoolWindowsTest, ThePanelRemembersItsPageAndDrawsItsButtons) {
  TRav_MyFactionForm &w = OpenPanel();
  EXPECT_EQ(w.Page, 1);
  EXPECT_EQ(mh().ModalForm, &w);
  w.LeftDown({}, w.Left + 200, w.Top + 70);
  EXPECT_EQ(w.Page, 3);
  // The first button of page 3 is command 301. In the second column, five steps of 35 pixels down,
  // the page has no button and the answer is 0.
  EXPECT_EQ(w.CommandAt(w.Left + 46 + 12, w.Top + 95 + 5), 301);
  EXPECT_EQ(w.CommandAt(w.Left + 157 + 12, w.Top + 95 + 35 * 5 + 5), 0);
  w.CloseWindow();
  mh().ProcessQueues();
  // This is a new window after the old one has been closed and the queues run, so the page must be
  // kept outside the window.
  EXPECT_EQ(OpenPanel().Page, 3);
}

// ---- feature points ----

TEST_F(SchoolWindowsTest, FeaturePointsAreSpentTakenBackAndSent) {
  OpenFactionFeature(1, std::string());
  TRav_MyFactionFeature &w = *Rav_MyFactionFeature;
  EXPECT_EQ(w.PointsLeft, 10);
  EXPECT_FALSE(w.MinusButtons[0]->Visible);
  // A value at its starting -50 cannot go lower, so nothing is taken and no point is gained.
  w.RemovePoint(1);
  EXPECT_EQ(w.Values[0], -50);
  // Ten points raise the value from -50 to -40 and use up the supply. The add for feature 2 that
  // follows has nothing left to spend.
  for (int i = 0; i < 10; ++i)
    w.AddPoint(1);
  w.AddPoint(2);
  EXPECT_EQ(w.Values[0], -40);
  EXPECT_EQ(w.Values[1], -50);
  EXPECT_EQ(w.Colours[0], TRav_MyFactionFeature::kRaisedColour);
  // The plus buttons depend on the points left, not on their own feature: they vanish at 0, and
  // one point taken back from feature 1 brings back the button of feature 6.
  EXPECT_FALSE(w.PlusButtons[0]->Visible);
  w.RemovePoint(1);
  EXPECT_TRUE(w.PlusButtons[5]->Visible);
  w.ResetClick();
  EXPECT_EQ(w.Values[0], -50);
  EXPECT_EQ(w.Colours[0], TRav_MyFactionFeature::kPlainColour);
  w.AddPoint(9);
  w.OkClick();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 3), Faction(20, std::string(1, 9)));
  // The data is one byte followed by ten 16-bit values, 21 bytes behind the two of the request.
  EXPECT_EQ(sent[0].size(), 2u + 21u);
  // The ninth value starts at 3 + 8 * 2. One point makes -49 out of -50, yet -29 is sent: 20 more,
  // which fits the 20 that FactionKindFeatureTable has at [8][0].
  EXPECT_EQ(static_cast<int16_t>(GetU16LE(&sent[0][3 + 16])), -29);
  EXPECT_EQ(Rav_MyFactionFeature, nullptr);
}

TEST_F(SchoolWindowsTest, FeaturePointsFromTheServerAndTheKindTable) {
  EXPECT_EQ(FactionKindFeatureTable[6][1], 20);
  EXPECT_EQ(FactionKindFeatureTable[8][0], 20);
  // The values run from -3 to 6, so negative ones have to survive the 16-bit form in both
  // directions.
  std::string payload(1, 0);
  for (int k = 0; k < 10; ++k)
    PutU16LE(payload, static_cast<uint16_t>(k - 3));
  OpenFactionFeature(0, payload);
  TRav_MyFactionFeature &w = *Rav_MyFactionFeature;
  EXPECT_EQ(w.Values[0], -3);
  EXPECT_FALSE(w.PlusButtons[0]->Visible);
  w.OkClick();
  // With the server's values nothing can be spent, and OK returns the payload byte for byte.
  EXPECT_EQ(TakeQueued()[0].substr(2), payload);
  // Twenty bytes are one short of the 21 needed. The call throws and leaves no window behind.
  EXPECT_THROW(OpenFactionFeature(0, std::string(20, '\0')), ERangeError);
  EXPECT_EQ(Rav_MyFactionFeature, nullptr);
}

// ---- notes ----

TEST_F(SchoolWindowsTest, NotesAreParsedAndTheirContentCutIntoRows) {
  const std::string content33(33, 'c');
  // A note's first 16 bytes are its title, padded with spaces, and the rest is its content. 规矩
  // takes 4 bytes and so needs 12 spaces. A blank title is replaced by 新记事.
  OpenFactionRecord(Notes({{1, "规矩" + std::string(12, ' ') + content33},
                           {2, std::string(16, ' ') + "x"},
                           {3, "短" + std::string(14, ' ')}}));
  TRav_MyFactionRecord &w = *Rav_MyFactionRecord;
  EXPECT_EQ(w.Titles[0], "规矩");
  EXPECT_EQ(w.Titles[1], "新记事");
  EXPECT_EQ(w.Titles[2], "短");
  EXPECT_EQ(w.Contents[2], "");
  // The first note is shown on opening. A row ends once it holds 31 bytes, so 33 letters give 31
  // and 2.
  EXPECT_EQ(w.ShownRows[0], std::string(31, 'c'));
  EXPECT_EQ(w.ShownRows[1], "cc");
  // A rest of up to 32 bytes stays in one row. In the longer text the character after 30 letters
  // is taken whole, filling the row to 32 bytes, and "bb" moves down.
  const struct {
    std::string content, row0, row1;
  } cases[] = {
      {std::string(32, 'a'), std::string(32, 'a'), ""},
      {std::string(30, 'a') + "中" + "bb", std::string(30, 'a') + "中", "bb"},
  };
  for (const auto &c : cases) {
    w.ShowContent(c.content);
    EXPECT_EQ(w.ShownRows[0], c.row0);
    EXPECT_EQ(w.ShownRows[1], c.row1);
  }
  w.ShowContent(std::string(100, 'z'));
  // 100 letters make three rows of 31 and a last one of 7.
  EXPECT_EQ(w.ShownRows[3], std::string(7, 'z'));
  w.CloseWindow();
  // Looking through the notes changes nothing, so closing sends nothing.
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_THROW(OpenFactionRecord(std::string(1754, '\0')), ERangeError);
}

TEST_F(SchoolWindowsTest, TheHeadsChangesAndDeletionsAreSentOnClosing) {
  OpenFactionRecord(Notes({{1, "门规            守礼"}, {2, "旧事            old"}}));
  TRav_MyFactionRecord &w = *Rav_MyFactionRecord;
  ASSERT_EQ(w.Head, 1);
  // Note 3: a title too long for the record is cut to 16 bytes; the editor
  // is cancelled, so the note goes out as its title alone.
  w.Select(2);
  w.TitleEntered(true, "一二三四五六七八九十");
  ASSERT_NE(w.Editor, nullptr);
  EXPECT_EQ(mh().ModalForm, w.Editor);
  w.Editor->CancelClick();
  EXPECT_EQ(mh().ModalForm, &w);
  // Note 1: new content, joined and cut at 100 bytes.
  w.Select(0);
  w.EditContent();
  // The text for the second line stands only in CurrentLine while Lines still has it empty, so
  // OkClick has to take the caret's line from there. The leading space is dropped, and 60 + 60
  // letters are cut to 100.
  w.Editor->Entry->Lines = {std::string(60, 'a')};
  w.Editor->Entry->CaretLine = 1;
  w.Editor->Entry->Lines.push_back(std::string());
  w.Editor->Entry->CurrentLine = " " + std::string(60, 'b');
  w.Editor->OkClick();
  EXPECT_EQ(w.Contents[0], std::string(60, 'a') + std::string(40, 'b'));
  // Note 2 is deleted.
  w.Select(1);
  w.DeleteAnswered(true);
  w.CloseWindow();
  // The changes go out by note number, not in the order they were made. Note 1 has length 116, its
  // 16 title bytes and 100 of content; length 0 deletes note 2; note 3 has 16, a title of eight
  // characters and no content.
  const std::string expected = std::string(1, 1) + static_cast<char>(116) + "门规" + std::string(12, ' ') +
                               std::string(60, 'a') + std::string(40, 'b') + std::string(1, 2) + std::string(1, 0) +
                               std::string(1, 3) + static_cast<char>(16) + "一二三四五六七八";
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Faction(25, expected)});
}

// A long Chinese content is cut to its 100 bytes on a character's edge: no
// half character is kept, drawn or sent.
TEST_F(SchoolWindowsTest, ALongChineseNoteIsCutOnACharactersEdge) {
  const std::string chinese = "门人须尊师重道不可欺压见习生";
  for (const std::string lead : {"", "a"}) {
    SCOPED_TRACE(lead);
    OpenFactionRecord(Notes({{1, "门规            守礼"}}));
    TRav_MyFactionRecord &w = *Rav_MyFactionRecord;
    w.Select(0);
    w.EditContent();
    ASSERT_NE(w.Editor, nullptr);
    w.Editor->Entry->Lines = {lead + chinese, chinese, chinese, chinese};
    w.Editor->Entry->CaretLine = 3;
    w.Editor->Entry->CurrentLine = chinese;
    w.Editor->OkClick();
    const std::string typed = lead + chinese + chinese + chinese + chinese;
    // Four lines of 14 characters are 112 bytes, cut after 50 characters at 100. With the letter
    // in front, 49 characters end at byte 99 and another would reach 101.
    EXPECT_EQ(w.Contents[0], typed.substr(0, lead.empty() ? 100 : 99));
    w.CloseWindow();
    mh().ProcessQueues();
    TakeQueued();
  }
}

TEST_F(SchoolWindowsTest, AMemberSeesNoEditButtonsAndSendsNothing) {
  // With another head in the registry the own role is an ordinary member, and the window reads
  // Head as 0.
  zu_FactionManager->SetFaction(20001, kSchoolTestSchool, "青城");
  OpenFactionRecord(std::string());
  TRav_MyFactionRecord &w = *Rav_MyFactionRecord;
  EXPECT_EQ(w.Head, 0);
  w.LeftDown({}, w.Left + 380, w.Top + 360);
  EXPECT_EQ(w.Editor, nullptr);
  // The title is changed behind the window's back, to show that sending depends on being head and
  // not merely on the missing edit buttons.
  w.Titles[4] = "偷改";
  w.CloseWindow();
  EXPECT_TRUE(TakeQueued().empty());
}

// ---- punishment rules ----

TEST_F(SchoolWindowsTest, RuleLinesSplitAtFiftyBytes) {
  // The first row is full at 49 bytes and the second at 50, so the last of the 100 letters is
  // dropped.
  const struct {
    std::string text, row0, row1;
  } cases[] = {
      {std::string(49, 'a'), std::string(49, 'a'), ""},
      {std::string(100, 'x'), std::string(49, 'x'), std::string(50, 'x')},
  };
  for (const auto &c : cases) {
    const auto rows = TRav_FactionRule::SplitLine(c.text);
    EXPECT_EQ(rows[0], c.row0);
    EXPECT_EQ(rows[1], c.row1);
  }
  std::string wide;
  for (int i = 0; i < 50; ++i)
    wide += "中";
  const auto rows = TRav_FactionRule::SplitLine(wide);
  // 24 characters make 48 bytes, still under 49, so a 25th goes in and the row ends at 50. All 100
  // bytes of Chinese text are therefore kept.
  EXPECT_EQ(rows[0].size(), 50u);
  EXPECT_EQ(rows[1].size(), 50u);
}

TEST_F(SchoolWindowsTest, PunishmentRulesAreValidatedAndSent) {
  // Rule lines are 101-byte records, a length byte and up to 100 bytes of text, so the second
  // line's length is at byte 101.
  std::string payload(TRav_FactionRule::kDataSize, '\0');
  payload[0] = 3;
  payload.replace(1, 3, "abc");
  // A rule line claiming 200 bytes is read as 100.
  payload[101] = static_cast<char>(200);
  OpenFactionRule(1, payload);
  TRav_FactionRule &w = *Rav_FactionRule;
  EXPECT_EQ(w.Rows[0][0], "1.abc");
  // The number is put in front after the split, so it does not use up any of the 49 bytes, unlike
  // in the organisation's rules window.
  EXPECT_EQ(w.Rows[1][0].size(), 2u + 49u);
  w.PunishTabClick();
  // Each case ticks one row and fills that row's fields; row 1 uses Fields[0] and [1], row 5 uses
  // Fields[4] and [5]. PK 10 to 10 fails because the left bound must be smaller. The last case has
  // a ticked row without a punishment.
  const struct {
    const char *name;
    std::function<void()> setup;
    std::string line;
  } cases[] = {
      {"good-evil -1001",
       [&] {
         w.ToggleTick(5);
         w.Fields[4]->SetText("-1001");
         w.Fields[5]->SetText("10");
       },
       "善恶值范围在-1000与1000之间"},
      {"good-evil letters",
       [&] {
         w.ToggleTick(5);
         w.Fields[4]->SetText("x");
       },
       "善恶数值不对"},
      {"PK 10..10",
       [&] {
         w.ToggleTick(1);
         w.Fields[0]->SetText("10");
         w.Fields[1]->SetText("10");
       },
       "左边的范围数值不能大于或等于右边数值"},
      {"PK above 250",
       [&] {
         w.ToggleTick(1);
         w.Fields[1]->SetText("251");
       },
       "PK值不能大于250"},
      {"no punishment", [&] { w.ToggleTick(2); }, "请选择处罚的项目"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Reloading the rows and emptying Punish removes the ticks and numbers of the case before,
    // which would otherwise be validated again.
    w.LoadPunishRows();
    w.Punish = {};
    c.setup();
    EXPECT_EQ(w.ValidatePunishRows(), c.line);
  }
  w.LoadPunishRows();
  w.Punish = {};
  w.ToggleTick(4);
  w.Fields[2]->SetText("5");
  w.Fields[3]->SetText("900");
  w.AddPunishClick(4);
  w.PunishChosen(2);
  // 120 minutes is the most allowed. 121 is refused and leaves the minutes at 0, so the punishment
  // has to be chosen again.
  zu_TextInputForm->OnNumber(true, 121);
  EXPECT_EQ(w.Punish[3].Minutes, 0);
  w.PunishChosen(2);
  zu_TextInputForm->OnNumber(true, 120);
  // The choice counts from 0 and the stored code from 1, so choice 2 becomes code 3.
  EXPECT_EQ(w.Punish[3].Code, 3);
  EXPECT_EQ(w.Punish[3].Minutes, 120);
  w.OkClick();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 5u);
  // Row 1 is not ticked and goes out under sub-code 4 with just its number. The ticked row 4 comes
  // last under sub-code 3.
  EXPECT_EQ(sent[0], Faction(4, std::string(1, 1)));
  // The record is 12 bytes: the row number, a 1, the two bounds as 32-bit numbers, the punishment
  // code and the minutes.
  std::string record = std::string(1, 4) + std::string(1, 1);
  PutI32LE(record, 5);
  PutI32LE(record, 900);
  record += BytesOf({3, 120});
  EXPECT_EQ(sent[4], Faction(3, record));
  EXPECT_EQ(LastSystemText(), "设定处罚成功");
  // Unticking clears the punishment and the range.
  w.ToggleTick(4);
  EXPECT_EQ(w.Fields[2]->Text, "0");
  EXPECT_EQ(w.Punish[3].Code, 0);
}

TEST_F(SchoolWindowsTest, EditedRulesAreSentAndASecondMessageReplacesTheWindow) {
  // A payload shorter than the full data is accepted here, and the lines it does not reach are
  // empty.
  OpenFactionRule(1, std::string(10, '\0'));
  TRav_FactionRule &w = *Rav_FactionRule;
  w.RulesTabClick();
  // The number in front tells which line was edited. "2." alone is what the empty line already
  // shows, so it is no change.
  w.LineEdited(true, "2.");
  EXPECT_EQ(w.RulesChanged, 0);
  w.LineEdited(true, "2.不得内斗");
  EXPECT_EQ(w.RulesChanged, 1);
  w.OkClick();
  // The number travels as a byte of its own; the length 8 covers the four characters without the
  // "2.".
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Faction(2, std::string(1, 2) + static_cast<char>(8) + "不得内斗")});
  TRav_FactionRule *first = Rav_FactionRule;
  OpenFactionRule(2, std::string());
  // The old window still exists when the new one is made, so their addresses differ. It leaves the
  // manager only when the queues run; afterwards its pointer is looked up but not followed.
  EXPECT_NE(Rav_FactionRule, first);
  EXPECT_EQ(Rav_FactionRule->Mode, 2);
  mh().ProcessQueues();
  EXPECT_FALSE(mh().IsRegistered(first));
}

// The head's editor opens on the line as the window shows it, Chinese
// included, while simplified characters are shown.
TEST_F(SchoolWindowsTest, TheRuleEditorOpensOnTheLineAsShown) {
  ASSERT_TRUE(IsSimplifiedText(false));
  std::string payload(1570, '\0');
  const std::string line = "门人须尊师重道，不可欺压见习生";
  payload[101] = static_cast<char>(line.size());
  payload.replace(102, line.size(), line);
  OpenFactionRule(1, payload);
  TRav_FactionRule &w = *Rav_FactionRule;
  w.RulesTabClick();
  w.EditLineClick(2);
  ASSERT_NE(w.Editor, nullptr);
  EXPECT_EQ(w.Editor->RuleNumber, "2");
  std::string shown;
  // The 30-byte line may be broken over several lines in the editor, so they are joined before
  // comparing.
  for (const std::string &l : w.Editor->Entry->Lines)
    shown += l;
  EXPECT_EQ(shown, line);
  // Taken back unchanged, the line is not sent again.
  w.Editor->OkClick();
  EXPECT_EQ(w.RulesChanged, 0);
}

TEST_F(SchoolWindowsTest, AMemberPagesThroughFourPages) {
  OpenFactionRule(2, std::string());
  TRav_FactionRule &w = *Rav_FactionRule;
  w.NextPageClick();
  w.NextPageClick();
  w.NextPageClick();
  EXPECT_EQ(w.PunishPage, 1);
  w.LeftDown({}, w.Left + 95, w.Top + 155);
  // Mode 2 is for reading only: a click on the tick box changes nothing.
  EXPECT_EQ(w.Punish[0].Ticked, 0);
  w.PrevPageClick();
  EXPECT_EQ(w.PunishPage, 0);
  EXPECT_EQ(w.FirstLine, 11);
}

// ---- members and duties ----

std::string SchoolTestMemberRecord(const std::string &name, const std::string &title, uint8_t formal) {
  // Byte 0 is the name's length with 16 bytes for the name, byte 17 the title's length with 8
  // bytes for the title, and byte 26 is 1 for a formal member. A longer name would overwrite the
  // title's length.
  std::string r(27, '\0');
  r[0] = static_cast<char>(name.size());
  r.replace(1, name.size(), name);
  r[17] = static_cast<char>(title.size());
  r.replace(18, title.size(), title);
  r[26] = static_cast<char>(formal);
  return r;
}

TEST_F(SchoolWindowsTest, TheMemberListIsCheckedAgainstThePayload) {
  std::string payload(240, '\0');
  PutU16LE(payload, 2);
  payload += SchoolTestMemberRecord("阿飞", "长老", 1);
  // The count says 2 but only one record follows. The payload is refused before a window is made.
  EXPECT_THROW(zu_StageCtrl->OnSchoolMergeOrMembers(payload), ERangeError);
  EXPECT_EQ(Rav_MyFactionMember, nullptr);
  payload += SchoolTestMemberRecord("Lina", "", 0);
  OwnSchoolPage = 3;
  zu_StageCtrl->OnSchoolMergeOrMembers(payload);
  ASSERT_NE(Rav_MyFactionMember, nullptr);
  EXPECT_EQ(Rav_MyFactionMember->Mode, 2);
  EXPECT_EQ(Rav_MyFactionMember->ListRows.size(), 12u);
  // Names are padded to 16 bytes so the next column lines up. Lina, the second member, is the last
  // of the 12 rows, marked as a trainee by her record's last byte.
  EXPECT_EQ(Rav_MyFactionMember->ListRows[11], "Lina" + std::string(12, ' ') + "(见习生)");
}

TEST_F(SchoolWindowsTest, DutiesAreHandedOutWithTheirLimits) {
  OpenDutiesOfThreeMembers();
  TRav_MyFactionMember &w = *Rav_MyFactionMember;
  ASSERT_EQ(w.Mode, 1);
  // Sets the row and answers the prompt directly, without the click that would open it.
  const auto give = [&](int32_t row, const std::string &name) {
    w.SelectedRow = row;
    w.DutyHolderEntered(true, name);
  };
  // Rows go in pairs, two holders to one duty, so 阿飞 in row 0 cannot also take row 1. Rows 2 and 4
  // bring him to three duties, and row 6 is refused as a fourth.
  give(0, "阿飞");
  give(1, "阿飞");
  EXPECT_EQ(LastSystemText(), "同一指令不能同一个人");
  give(2, "阿飞");
  give(4, "阿飞");
  give(6, "阿飞");
  EXPECT_EQ(LastSystemText(), "一人最多只能有三项指令");
  give(1, "Lina");
  EXPECT_EQ(LastSystemText(), "不能设定见习生");
  give(1, "无名");
  EXPECT_EQ(LastSystemText(), "此人不在线上");
  // An empty name clears the row, leaving the label, four spaces and a blank 16-byte name.
  give(2, "");
  EXPECT_EQ(w.DutyRows[2], "门派发信" + std::string(4, ' ') + std::string(16, ' '));
  w.SaveDuties();
  std::string ids;
  // Eight ids go out, one for each row. Row 2 was cleared and the refused rows kept their 0, so
  // 阿飞's id stands at rows 0 and 4 only.
  for (int32_t id : {20001, 0, 0, 0, 20001, 0, 0, 0})
    PutI32LE(ids, id);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Faction(7, ids)});
  // Saving also updates the local registry at once: row 4, the first of the third pair, is
  // offices[3][0].
  EXPECT_EQ(zu_FactionManager->FindFaction(kSchoolTestSchool)->offices[3][0], 20001);
  EXPECT_EQ(LastSystemText(), "权责分配设定完成");
}

// A click on a duty's holder asks for the holder, and the prompt's drop-down
// offers the formal members: a list without its count would open empty.
TEST_F(SchoolWindowsTest, TheDutyPromptsDropDownListsTheFormalMembers) {
  OpenDutiesOfThreeMembers();
  TRav_MyFactionMember &w = *Rav_MyFactionMember;
  ASSERT_EQ(w.Mode, 1);
  w.LeftDown({}, w.Left + 180, w.Top + 195);
  ASSERT_NE(Rav_TextInputForm, nullptr);
  Rav_TextInputForm->OpenSuggestions();
  // Lina is left out because her record is not marked formal, and a trainee would be refused as a
  // holder.
  EXPECT_EQ(Rav_TextInputForm->Suggestions, (std::vector<std::string>{"阿飞", "少侠"}));
  EXPECT_EQ(Rav_TextInputForm->DropDown->RowCount, 2);
  EXPECT_EQ(Rav_TextInputForm->DropDown->RowsShown, 2);
}

// The help pages' closing guide command: 1 the master's menu, 2 becoming an
// apprentice after its refusals, nothing for the game's staff roles.
TEST_F(SchoolWindowsTest, TheGuideCommandsOpenTheMastersMenuOrThePickOfAMaster) {
  Rav_Form = new TRav_Form();
  mh().RegisterForm(Rav_Form);
  // Guide command 1 tells the server (153/15) and opens the master's menu.
  PendingGuideCommand = 1;
  TakeQueued();
  ContinueGuideCommand();
  // The length is given explicitly, two bytes: 0x99 is 153 and 0x0F is 15.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x99\x0F", 2)});
  EXPECT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "为人师表");
  Rav_Form->CloseWindow();
  TakeQueued();

  // Each refusal case breaks one condition and keeps the others met, so its line can come only
  // from that check. The last case meets them all.
  const struct {
    bool option;
    int32_t master;
    bool apprentice;
    uint8_t look;
    const char *line; // "" arms the pick of a master
  } cases[] = {
      {false, 0, false, 1, "请先打开师徒关系开关"},
      {true, 1234, false, 1, "你已经有师父了 需叛师才能再拜师"},
      {true, 0, true, 1, "你已经有徒弟了 不能再拜师了"},
      {true, 0, false, 12, "商人无法拜师"},
      {true, 0, false, 1, ""},
  };
  // Set once for the whole loop: a refusal, or arming the pick, leaves the command pending for the
  // next case.
  PendingGuideCommand = 2;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    // The options array starts at option 60, so option 79 is at index 19.
    zu_GameSet->options[79 - 60] = c.option ? 1 : 0;
    zu_Role->MasterRoleId = c.master;
    zu_Role->Apprentices[0].RoleId = c.apprentice ? 1000 : 0;
    Own().SetLook(c.look);
    note().SystemQueue.clear();
    // Putting the cursor back to 0 shows whether this case armed the pick, which sets shape 6.
    zu_Cursor->SetShape(0);
    ContinueGuideCommand();
    EXPECT_EQ(LastSystemText(), c.line);
    EXPECT_EQ(zu_Cursor->Shape, *c.line ? 0 : 6) << "the pick of a master";
  }
  zu_Cursor->SetShape(0);
  zu_GameSet->options[79 - 60] = 0;
  zu_Role->MasterRoleId = 0;
  Own().SetLook(1);
  // The form is taken out of the manager before it is deleted, so the manager holds no pointer to
  // freed memory, and the global is cleared for later tests.
  mh().UnregisterForm(Rav_Form);
  delete Rav_Form;
  Rav_Form = nullptr;
}

// ---- the help book ----

// A help file of `count` claimed pages holding `held` pages; page 1's first
// choice links to page `link`.
std::string SchoolHelpFile(uint32_t count, int held, uint8_t link) {
  // The file starts with the page count as 32 bits, low byte first. It is written apart from the
  // pages really held, so a test can make the two disagree.
  std::string f;
  for (int b = 0; b < 4; ++b)
    f += static_cast<char>((count >> (8 * b)) & 0xFF);
  for (int k = 0; k < held; ++k) {
    std::string page(TRav_Simulate::kPageSize, '\0');
    const std::string title = "第" + IntToStr(k + 1) + "页";
    // Texts in a page have a length byte in front: the title at 1, the first choice at 257. The
    // choice's target is the byte at 1537, a page number counted from 1.
    page[1] = static_cast<char>(title.size());
    page.replace(2, title.size(), title);
    const std::string choice = "下一页";
    page[257] = static_cast<char>(choice.size());
    page.replace(258, choice.size(), choice);
    page[1537] = static_cast<char>(link);
    f += page;
  }
  return f;
}

TEST_F(SchoolWindowsTest, TheHelpBookOpensOnlyOnWholePagesAndKeepsToThem) {
  TestDataRoot root;
  ForceDirectories(root.Folder() + "dat");
  const std::string path = root.Folder() + "dat/Simulate.dat";
  const struct {
    const char *what;
    bool write;
    std::string bytes;
    bool opens;
  } cases[] = {
      {"no file", false, "", false},
      {"no pages", true, SchoolHelpFile(0, 0, 0), false},
      {"more pages claimed than held", true, SchoolHelpFile(3, 2, 2), false},
      {"a count without its bytes", true, SchoolHelpFile(1, 0, 0).substr(0, 3), false},
      {"two whole pages", true, SchoolHelpFile(2, 2, 2), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    DeleteFile(path);
    // Path lookups are cached, so without this a file just deleted or written could still be
    // answered from the case before.
    FlushPathCache();
    if (c.write) {
      ASSERT_TRUE(WriteWholeFile(path, c.bytes));
    }
    OpenSimulate(0);
    mh().ProcessQueues();
    if (!c.opens) {
      // A line says so and the book closes.
      EXPECT_EQ(LastSystemText(), "找不到门派说明资料");
      EXPECT_EQ(Rav_Simulate, nullptr);
      continue;
    }
    ASSERT_NE(Rav_Simulate, nullptr);
    EXPECT_EQ(Rav_Simulate->Pages.size(), 2u);
    Rav_Simulate->ClickChoice(1);
    // Page numbers in the file count from 1 and Current from 0, so link 2 leads to index 1.
    EXPECT_EQ(Rav_Simulate->Current, 1);
    Rav_Simulate->CloseWindow();
    mh().ProcessQueues();
  }
  // A link past the pages the file holds leads nowhere.
  DeleteFile(path);
  FlushPathCache();
  ASSERT_TRUE(WriteWholeFile(path, SchoolHelpFile(2, 2, 9)));
  OpenSimulate(0);
  ASSERT_NE(Rav_Simulate, nullptr);
  Rav_Simulate->ClickChoice(1);
  // Page 9 does not exist in a book of two, so the click leaves the first page open.
  EXPECT_EQ(Rav_Simulate->Current, 0);
  Rav_Simulate->CloseWindow();
  mh().ProcessQueues();
}

} // namespace

// The duties window writes its labels into boxes cut from one 88-pixel
// picture; the longer labels need the box stretched to hold them.
TEST_F(SchoolWindowsTest, LabelBoxesHoldTheirLabels) {
  for (const char *label : {"门派名称", "技能值累计", "未分配门派点数", "门派基本状况", "门派特色"}) {
    SCOPED_TRACE(label);
    const int32_t width = schoolkit::LabelBoxWidth(label);
    // The box must be at least 12 pixels wider than the drawn text.
    EXPECT_GE(width, GuiCanvas().TextWidth(kFontSmall, label, false) + 12);
    const std::vector<schoolkit::TBoxPiece> pieces = schoolkit::LabelBoxPieces(width);
    ASSERT_FALSE(pieces.empty());
    // The first piece starts at the picture's left edge and the last ends at its right edge, so
    // the stretched box keeps both ends of the frame.
    EXPECT_EQ(pieces.front().srcLeft, 0);
    EXPECT_EQ(pieces.back().srcRight, schoolkit::kLabelBoxPicture);
    int32_t covered = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const schoolkit::TBoxPiece &p = pieces[i];
      // Each piece starts where the one before it ended, so there is neither a gap nor an overlap.
      EXPECT_EQ(p.dx, covered);
      EXPECT_LT(p.srcLeft, p.srcRight);
      EXPECT_LE(p.srcRight, schoolkit::kLabelBoxPicture);
      // The frame's edges show only at the box's two ends.
      if (i > 0 && i + 1 < pieces.size()) {
        EXPECT_GT(p.srcLeft, 0);
        EXPECT_LT(p.srcRight, schoolkit::kLabelBoxPicture);
      }
      covered = p.dx + p.srcRight - p.srcLeft;
    }
    // Together the pieces fill the asked width exactly. The middle ones reuse the inside of the
    // picture to make up what its 88 pixels lack.
    EXPECT_EQ(covered, width);
  }
}
