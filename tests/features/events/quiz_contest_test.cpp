// The quiz contest's windows through message 50: questions and results in
// the question window and what its buttons send, the score window, and the
// prize exchange's count rules.
#include "dispatch/world_messages_fixture.h"
#include "features/events/tvex_stitchqa.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"

namespace zu::test {
namespace {

// Feeds message 50 to the dispatcher, works the windows it opens or fills, and compares the text
// shown and the requests sent. Requests() does not empty the queue, so a later list still starts
// with the earlier requests of the same test. The windows live in globals: hiding one keeps it
// usable, while closing it sets its global to null, after which a reference taken earlier must not
// be used.
class QuizContest : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    delete Vex_StitchQA;
    delete Vex_Inquire_QA;
    delete Vex_QA_Exchange;
    WorldMessagesTest::TearDown();
  }
  // Puts one length byte before the question and before each answer, so no text may exceed 255
  // bytes.
  static std::string Question(const std::string &q, std::initializer_list<std::string> answers) {
    Bytes b;
    b.u8(static_cast<int>(q.size())).raw(q);
    for (const std::string &a : answers)
      b.u8(static_cast<int>(a.size())).raw(a);
    return b;
  }
};

TEST_F(QuizContest, QuestionsAnswersAndTheResults) {
  ASSERT_TRUE(
      Dispatch(50, Bytes().u8(12).raw(Question("天下第一关在哪里？", {"山海关", "嘉峪关", "雁门关", "函谷关"}))));
  ASSERT_NE(Vex_StitchQA, nullptr);
  Tvex_StitchQA &w = *Vex_StitchQA;
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Question.Question, "天下第一关在哪里？");
  EXPECT_EQ(w.Question.Answers[3], "函谷关");
  // Confirming before any pick sends 11; then the third answer.
  w.Confirm();
  EXPECT_FALSE(w.Visible);
  ASSERT_TRUE(Dispatch(50, Bytes().u8(12).raw(Question("问", {"甲", "乙", "丙", "丁"}))));
  EXPECT_TRUE(w.Visible);
  // This press picks index 2, which goes out counted from 1, as 03.
  w.LeftDown({}, w.Left + 40, w.Top + 152 + 70);
  EXPECT_EQ(w.SelectedAnswer, 2);
  w.Confirm();
  ASSERT_TRUE(Dispatch(50, Bytes().u8(13).u8(2)));
  EXPECT_EQ(LastSystem(), "答错了");
  // Leaving before the results prints the line, but the window stays and no request is added.
  w.Leave();
  EXPECT_EQ(LastSystem(), "「智力大挑战活动尚未结束」");
  // Three right and one wrong this time, 40 right in total: the rate is 3 / (3 + 1) = 75. The
  // summary reuses the question window, with its four answer lines as the result lines.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(14).u16(3).u16(1).i32(40).i32(0)));
  EXPECT_EQ(w.Summary, 1);
  EXPECT_EQ(w.Question.Question, "「智力大挑战活动结束」");
  EXPECT_EQ(w.Question.Answers, (std::array<std::string, 4>{"累计答对40题", "本次活动一共答对3题",
                                                            "本次活动一共答错1题", "本次活动答对率75_"}));
  // In the summary the confirm button only closes.
  w.Confirm();
  EXPECT_EQ(Vex_StitchQA, nullptr);
  EXPECT_EQ(Requests(), (std::vector<std::string>{std::string("\x31\x09\x0B", 3), std::string("\x31\x09\x03", 3)}));
}

TEST_F(QuizContest, GivingUpClearsTheFlag) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_SceneCtrl->SceneNo = 2800;
  ASSERT_TRUE(Dispatch(50, Bytes().u8(45).u8(1)));
  EXPECT_EQ(zu_Role->QuizChallenge, 1);
  // With nothing answered the rate must come out as 0 and not divide by zero.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(14).u16(0).u16(0).i32(0).i32(0)));
  ASSERT_NE(Vex_StitchQA, nullptr);
  EXPECT_EQ(Vex_StitchQA->Question.Answers[3], "本次活动答对率0_");
  Vex_StitchQA->GiveUp();
  EXPECT_EQ(Vex_StitchQA, nullptr);
  EXPECT_EQ(zu_Role->QuizChallenge, 0);
  EXPECT_EQ(LastSystem(), "结束「智力大挑战活动」");
  EXPECT_EQ(Requests(), (std::vector<std::string>{std::string("\x31\x20", 2)}));
  // Elsewhere the flag is not set.
  zu_SceneCtrl->SceneNo = 1000;
  ASSERT_TRUE(Dispatch(50, Bytes().u8(45).u8(1)));
  EXPECT_EQ(zu_Role->QuizChallenge, 0);
  zu_SceneCtrl.reset();
}

TEST_F(QuizContest, TheScoreWindowAndThePrizeExchange) {
  OpenQuizScore();
  ASSERT_NE(Vex_Inquire_QA, nullptr);
  EXPECT_EQ(Requests(), (std::vector<std::string>{std::string("\x31\x0A", 2)}));
  ASSERT_TRUE(Dispatch(50, Bytes().u8(15).i32(12).i32(350)));
  EXPECT_EQ(Vex_Inquire_QA->Score, 350);
  Tvex_Inquire_QA &score = *Vex_Inquire_QA;
  score.LeftDown({}, score.Left + 20, score.Top + 75); // row 2: the exchange
  EXPECT_EQ(Vex_Inquire_QA, nullptr);
  ASSERT_NE(Vex_QA_Exchange, nullptr);
  Tvex_QA_Exchange &ex = *Vex_QA_Exchange;
  EXPECT_TRUE(ex.Visible);
  EXPECT_EQ(ex.Score, 350);
  // Tier 1 (300): the up arrow allows one, not two.
  ex.LeftDown({}, ex.Left + 30 + 75 + 2, ex.Top + 42);
  EXPECT_EQ(ex.SelectedTier, 1);
  // These presses use fixed screen positions, not offsets from the window. A second unit would
  // cost 600, more than the 350 held, so the count stays at 1.
  ex.LeftDown({}, 322, 422);
  ex.LeftDown({}, 322, 422);
  EXPECT_EQ(ex.Count, 1);
  EXPECT_EQ(ex.CountEditor->Text, "1");
  ex.CheckCount();
  EXPECT_EQ(ex.Total, 300);
  // A typed count beyond the score, or no number, goes back to 0.
  ex.CountEditor->SetText("2");
  ex.CheckCount();
  EXPECT_EQ(ex.Count, 0);
  EXPECT_EQ(ex.CountEditor->Text, "0");
  ex.CountEditor->SetText("1a");
  ex.CheckCount();
  EXPECT_EQ(ex.CountEditor->Text, "0");
  ex.Confirm();
  EXPECT_EQ(LastSystem(), "未选择需兑换的数量！");
  ex.CountEditor->SetText("1");
  ex.CheckCount();
  ex.Confirm();
  EXPECT_EQ(Vex_QA_Exchange, nullptr);
  const std::vector<std::string> sent = Requests();
  ASSERT_EQ(sent.size(), 2u);
  // Tier 300 is 0x012C, sent as 2C 01, and the count follows as 01 00; the explicit length keeps
  // the final zero. sent[0] is the request from opening the score window.
  EXPECT_EQ(sent[1], std::string("\x31\x0B\x2C\x01\x01\x00", 6));
  // An empty text passes as all digits, so this check alone does not prove that a number was
  // typed.
  EXPECT_TRUE(Tvex_QA_Exchange::IsAllDigits(""));
  EXPECT_FALSE(Tvex_QA_Exchange::IsAllDigits("1 "));
}

} // namespace
} // namespace zu::test
