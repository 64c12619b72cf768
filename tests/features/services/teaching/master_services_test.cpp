// The master's menu and its lists, the apprentice list's requests, the
// look-up by name and the bow's distance rule.
#include <string>

#include "features/services/teaching/master_services.h"
#include "teaching_fixture.h"

namespace zu::test {
namespace {

// Calls the handlers of the master's menu with the line a click would choose, counted from 1, and
// checks the list they open, the system line or the queued bytes. The menu stores the chosen
// purpose in LearningState.ApprenticeListMode, and the apprentice list later reads it to decide
// what to send. The name look-up, the answer to an apprentice and the distance rule are called
// directly, without a list.
class MasterServices : public TeachingTest {
protected:
  // The byte 0x99 is 153; a sub-command and a four-byte little-endian id follow.
  static std::string Id153(uint8_t sub, int32_t id) {
    std::string s{'\x99', static_cast<char>(sub)};
    PutI32LE(s, id);
    return s;
  }
  static void Apprentices(int n) {
    for (int i = 0; i < n; ++i)
      zu_Role->Apprentices[i] = TRoleApprentice{30001 + i, "徒" + IntToStr(i + 1)};
  }
};

TEST_F(MasterServices, TheMenuRefusesOrOpensItsLists) {
  OpenMasterMenu();
  ASSERT_EQ(Rav_Form->Lines.size(), 7u);
  EXPECT_EQ(Rav_Form->Title, "为人师表");
  const struct {
    bool school;
    uint32_t fame;
    int apprentices, line;
    const char *refusal; // "" opens the apprentice list
    uint8_t mode;
  } cases[] = {
      {true, 1999, 1, 6, "名声低于2000不能开除徒弟", 1},
      {false, 0, 1, 6, "", 1},
      {true, 2000, 1, 6, "", 1},
      {true, 0, 0, 6, "你没有徒弟 无法使用此指令", 1},
      {false, 0, 2, 4, "你没有门派 无法使用此指令", 2},
      {true, 0, 2, 5, "", 3},
      {true, 0, 0, 4, "你没有徒弟 无法使用此指令", 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.line << " " << c.refusal);
    InSchool(c.school);
    zu_Role->Fame = c.fame;
    zu_Role->Apprentices.fill(TRoleApprentice{});
    Apprentices(c.apprentices);
    note().systemLines.clear();
    // An open list ignores a new fill, so it is closed first. The title is emptied by hand because
    // a refusal opens nothing that would replace it.
    Rav_Form->CloseWindow();
    Rav_Form->Title.clear();
    Rav_Form->ChooseMasterMenu(c.line);
    EXPECT_EQ(LearningState.ApprenticeListMode, c.mode);
    EXPECT_EQ(LastLine(), c.refusal);
    EXPECT_EQ(Rav_Form->Title, *c.refusal ? "" : "徒弟名单");
  }
  // Taking an apprentice needs the teaching list, then the switch.
  Rav_Form->CloseWindow();
  Rav_Form->ChooseMasterMenu(3);
  EXPECT_EQ(LastLine(), "你已经达到师父的条件 但你还没有设定武功传授");
  // With the teaching list ready, the next check is reached: the switch.
  Tables().TeachListReady = 1;
  zu_GameSet->SetOption(79, false);
  Rav_Form->ChooseMasterMenu(3);
  EXPECT_EQ(LastLine(), "请先打开师徒关系开关");
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(MasterServices, TheApprenticeListSendsByItsMode) {
  Apprentices(2);
  const struct {
    uint8_t mode;
    std::string sent;
  } cases[] = {{1, Id153(9, 30002)}, {2, std::string("\x99\x0A", 2) + "徒2"}, {3, std::string("\x99\x0B", 2) + "徒2"}};
  for (const auto &c : cases) {
    LearningState.ApprenticeListMode = c.mode;
    Rav_Form->ChooseApprentice(2);
    EXPECT_EQ(TakeQueued(), (std::vector<std::string>{c.sent}));
  }
  Rav_Form->ChooseApprentice(3);
  LearningState.ApprenticeListMode = 4;
  Rav_Form->ChooseApprentice(1);
  EXPECT_TRUE(TakeQueued().empty());
  // The view-only list has no handler.
  Rav_Form->ChooseMasterMenu(7);
  EXPECT_EQ(Rav_Form->Lines.size(), 2u);
  EXPECT_FALSE(Rav_Form->OnChoose);
  EXPECT_FALSE(Rav_Form->HoverHighlight);
}

TEST_F(MasterServices, TheConditionsListShowsAtMostThirtyOneArts) {
  for (int32_t r = 0; r < 40; ++r) {
    // Row 0 holds a basic art and row 1 art 1101, which the two choices at the end rely on.
    Tables().TeachList[r].Id = static_cast<uint16_t>(r == 0 ? 8001 : 1100 + r);
    Tables().TeachList[r].Name = "艺" + IntToStr(r);
  }
  Rav_Form->ChooseMasterMenu(2);
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{Id153(20, 10001)}));
  EXPECT_EQ(Rav_Form->Lines.size(), 31u);
  Rav_Form->CloseWindow();
  // The list ends at the first row without a name, so rows 0 to 3 remain although later rows are
  // filled.
  Tables().TeachList[4].Name.clear();
  Rav_Form->ChooseMasterMenu(2);
  EXPECT_EQ(Rav_Form->Lines.size(), 4u);
  // A basic art opens no window; another art its conditions.
  Rav_Form->ChooseTeachingArt(1);
  EXPECT_EQ(LastLine(), "基本武功学习条件比照系统设定");
  EXPECT_EQ(mox_LearnRestriction, nullptr);
  Rav_Form->ChooseTeachingArt(2);
  ASSERT_NE(mox_LearnRestriction, nullptr);
  EXPECT_EQ(mox_LearnRestriction->ArtId, 1101);
}

TEST_F(MasterServices, ALookUpByNameNeedsAnotherKnownPlayer) {
  AskMasterByName(true, "无名");
  EXPECT_EQ(LastLine(), "此人目前不在线上");
  AskMasterByName(true, "少侠");
  EXPECT_EQ(LastLine(), "不能查询自己");
  // A known player's name with the flag false sends nothing; with true it sends two requests.
  AskMasterByName(false, "阿飞");
  EXPECT_TRUE(TakeQueued().empty());
  AskMasterByName(true, "阿飞");
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{Id153(20, 20001), Id153(6, 20001)}));
  EXPECT_EQ(LearningState.QueriedPlayer, 20001);
  // The apprentice question's answer: 1 yes, 2 no.
  StageApprentice.InviterId = 777;
  AnswerApprenticeRequest(false);
  std::string no = Id153(16, 777);
  no += '\x02';
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{no}));
}

TEST_F(MasterServices, TheBowWaitsForTheMasterToComeNear) {
  // Both limits are inclusive and ignore the sign: 130 by 115 for kind 0, 100 by 75 for kind 1.
  // The offsets 101 and 76 would pass under kind 0 but fail for kinds 6 and 8. Kind 2 is refused
  // even at distance 0.
  const struct {
    int32_t dx, dy, kind;
    bool near;
  } cases[] = {{130, -115, 0, true}, {131, 0, 0, false}, {0, 116, 0, false}, {100, 75, 1, true},
               {101, 0, 6, false},   {0, 76, 8, false},  {0, 0, 2, false}};
  for (const auto &c : cases)
    EXPECT_EQ(MasterComesNear(c.dx, c.dy, c.kind), c.near) << c.dx << " " << c.dy << " " << c.kind;
}

} // namespace
} // namespace zu::test
