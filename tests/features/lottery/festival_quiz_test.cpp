// The timed festival quiz and the lantern riddles: quiz files read and
// descrambled, the questions drawn and arranged, the one request each way
// out of the window sends, and the lanterns of map 2808 through message 181.
#include <filesystem>
#include <fstream>

#include "data/tables/zu_itemtable.h"
#include "dispatch/world_messages_fixture.h"
#include "features/lottery/trav_festivalgames.h"
#include "features/lottery/trav_stitchqa.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "support/data_root.h"
#include "support/process.h"

namespace zu::test {
namespace {

// A quiz record: question and four answers, answer 1 the right one.
struct Q {
  std::string question;
  std::array<std::string, 4> answers;
};

// Builds one fixed-width field of a quiz file: a length byte, the text XORed with the key, then
// zeros up to the width. Scrambled("A", 3, 3) gives the bytes 01 42 00 00. The padding is not
// scrambled, so a reader has to stop at the stored length. The text must fit the width, or the
// unsigned subtraction wraps round.
std::string Scrambled(const std::string &text, std::size_t width, uint8_t key) {
  std::string s(1, static_cast<char>(text.size()));
  for (char c : text)
    s += static_cast<char>(static_cast<uint8_t>(c) ^ key);
  s.append(width - text.size(), '\0');
  return s;
}

class FestivalQuiz : public WorldMessagesTest {
protected:
  // The keys written here must match the ones the tests pass to WriteQuiz; with a different key
  // the texts would come out garbled.
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    // Tests compare the full list from Requests(), so anything queued during the setup has to go
    // first.
    zu_Commute->ClearQueues();
    std::ofstream(root.Folder() + "dat/QuizKeys.ini") << "[Keys]\nstitch.dat=90\nlightQAs.dat=17\nPumpkinQA.dat=3\n"
                                                         "LoverQA.dat=200\n";
  }
  // Some tests end with the quiz window still open, so it is deleted here. The window and the
  // lanterns go before the scene and the sender, and the base fixture goes last, in reverse order
  // of the setup.
  void TearDown() override {
    if (Rav_StitchQA)
      delete Rav_StitchQA;
    TRav_GuessLightHandler::FreeAll();
    zu_SceneCtrl.reset();
    zu_MsgSender.reset();
    WorldMessagesTest::TearDown();
  }
  // Writes the record count and then 225 bytes per record: 101 for the question and 31 for each of
  // the four answers. A count of -1 stands for the true number; a test passes another value to
  // make the header disagree with the contents.
  void WriteQuiz(const std::string &name, const std::vector<Q> &records, uint8_t key, int32_t count = -1) {
    std::string bytes;
    PutU32LE(bytes, static_cast<uint32_t>(count < 0 ? static_cast<int32_t>(records.size()) : count));
    for (const Q &q : records) {
      bytes += Scrambled(q.question, 100, key);
      for (const std::string &a : q.answers)
        bytes += Scrambled(a, 30, key);
    }
    // Binary mode keeps a scrambled byte that equals a line feed from being expanded on Windows.
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // message makes the quiz read it.
    std::ofstream(root.Folder() + "dat/" + name, std::ios::binary) << bytes;
  }
  // Numbers the records from 1 and puts the number into the question and the right answer, so a
  // test can tell which record was drawn. The three wrong answers are the same throughout.
  static std::vector<Q> Plain(int n) {
    std::vector<Q> v;
    for (int i = 1; i <= n; ++i)
      v.push_back({"问题" + std::to_string(i), {"对" + std::to_string(i), "错甲", "错乙", "错丙"}});
    return v;
  }
  // Selects the row that holds the right answer and presses OK.
  void AnswerRight() {
    TRav_StitchQA &q = *Rav_StitchQA;
    // Positions count rows from 1 while the click needs them from 0: position 3 gives row 2, which
    // is clicked at Top + 151 + 70 = Top + 221. The tenth OK ends the window, so q must not be
    // used after OkClick.
    const int32_t row = q.Positions.at(q.QuestionIndex) - 1;
    q.LeftDown({}, q.Left + 40, q.Top + 151 + 35 * row);
    q.OkClick();
  }

  TestDataRoot root;
  // Declared after root because members are initialised in that order: the folder path has to
  // exist first. The initialiser creates the folder before SetUp writes the key file into it.
  bool made_ = MakeFolder(root.Folder() + "dat");

  static bool MakeFolder(const std::string &path) {
    std::filesystem::create_directories(path);
    return true;
  }
};

TEST_F(FestivalQuiz, TheRightRowFollowsTheSlotCodeAndTheOwnAttributes) {
  TRav_StitchQA quiz;
  quiz.QuizKind = 1;
  EXPECT_EQ(quiz.AnswerPosition(1), 3); // (0 + 21987) mod 5 + 1
  // Codes 0 and 11 lie just outside the ten slot codes. They give 0, which is no row, as rows
  // count from 1.
  EXPECT_EQ(quiz.AnswerPosition(0), 0);
  EXPECT_EQ(quiz.AnswerPosition(11), 0);
  // Money counts for the quiz, not for a lantern's riddle: (2 + 21987)
  // mod 5 + 1 = 5, so the row is (2 + 1198) mod 3 + 2 = 2.
  zu_Role->Money = 2;
  EXPECT_EQ(quiz.AnswerPosition(1), 2);
  quiz.QuizKind = 2;
  EXPECT_EQ(quiz.AnswerPosition(1), 3);
}

TEST_F(FestivalQuiz, TenQuestionsAnsweredRightSendTheirPositions) {
  WriteQuiz("stitch.dat", Plain(60), 90);
  ASSERT_TRUE(Dispatch(181, Bytes().u8(15).raw(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 10))));
  ASSERT_NE(Rav_StitchQA, nullptr);
  TRav_StitchQA &q = *Rav_StitchQA;
  ASSERT_EQ(q.Questions.size(), 10u);
  // The texts come out of the file plain, and the right answer sits in its row.
  EXPECT_EQ(q.Questions[0].Question.substr(0, 4), "问题");
  // The prefix lengths count bytes, two for a Chinese character, so these checks hold in a
  // double-byte charset such as GBK. In UTF-8 the same texts would take 6 and 3 bytes.
  EXPECT_EQ(q.Questions[0].Answers[static_cast<std::size_t>(q.Positions[0] - 1)].substr(0, 2), "对");
  EXPECT_EQ(q.SecondsLeft, 15);
  // A second quiz message while one is open changes nothing.
  TRav_StitchQA *first = Rav_StitchQA;
  ASSERT_TRUE(Dispatch(181, Bytes().u8(15).raw(std::string(10, '\x01'))));
  EXPECT_EQ(Rav_StitchQA, first);
  // The positions are copied now because the tenth answer closes the window that holds them.
  std::string positions;
  for (int32_t p : q.Positions)
    positions += static_cast<char>(p);
  for (int i = 0; i < 10; ++i) {
    ASSERT_NE(Rav_StitchQA, nullptr) << i;
    AnswerRight();
  }
  EXPECT_EQ(Rav_StitchQA, nullptr);
  // Comparing the whole list also shows that the nine earlier answers and the ignored second
  // message sent nothing.
  EXPECT_EQ(Requests(), (std::vector<std::string>{std::string("\x94\x0E", 2) + positions}));
}

TEST_F(FestivalQuiz, AWrongTenthAnswerSendsNinePositionsAndAZero) {
  WriteQuiz("stitch.dat", Plain(60), 90);
  ASSERT_TRUE(Dispatch(181, Bytes().u8(15).raw(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 10))));
  ASSERT_NE(Rav_StitchQA, nullptr);
  std::string expected("\x94\x0E", 2);
  for (int i = 0; i < 9; ++i) {
    expected += static_cast<char>(Rav_StitchQA->Positions[static_cast<std::size_t>(i)]);
    AnswerRight();
  }
  EXPECT_EQ(Rav_StitchQA->SecondsLeft, 15);
  // SelectedRow counts from 0, so position 1 means row 0 is right and row 1 is picked. For any
  // other position row 0 is wrong: with position 3 the right row is 2.
  const int32_t wrong = Rav_StitchQA->Positions[9] == 1 ? 1 : 0;
  Rav_StitchQA->SelectedRow = static_cast<uint8_t>(wrong);
  Rav_StitchQA->OkClick();
  // Appended as a character, since a string literal holding just a zero would add nothing.
  expected += '\0';
  EXPECT_EQ(Requests(), (std::vector<std::string>{expected}));
}

TEST_F(FestivalQuiz, WithoutQuestionsToAskTheQuizGivesUpAtOnce) {
  const std::string tenCodes(10, '\x01');
  const std::string giveUp10 = std::string("\x94\x0E", 2) + std::string(10, '\0');
  const struct {
    const char *what;
    // For records, -1 means that no file is written; for count, -1 means that the header tells the
    // truth. Sixty records are enough for a quiz and 59 are not.
    int records, count;
    std::string codes;
    std::string request;
  } cases[] = {
      {"no quiz file", -1, 0, tenCodes, giveUp10},
      {"59 records", 59, -1, tenCodes, giveUp10},
      {"a count beyond the file", 40, 60, tenCodes, giveUp10},
      {"nine slot codes", 60, -1, std::string(9, '\x01'), std::string("\x94\x0E", 2) + std::string(9, '\0')},
  };
  for (const auto &c : cases) {
    // Clears the file of the case before, which the case without a file would otherwise read.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(root.Folder() + "dat/stitch.dat");
    if (c.records >= 0)
      WriteQuiz("stitch.dat", Plain(c.records), 90, c.count);
    zu_Commute->ClearQueues();
    ASSERT_TRUE(Dispatch(181, Bytes().u8(15).raw(c.codes))) << c.what;
    EXPECT_EQ(Rav_StitchQA, nullptr) << c.what;
    EXPECT_EQ(Requests(), (std::vector<std::string>{c.request})) << c.what;
  }
  // Every record with a special first answer fits only row 4: with the
  // rows of these codes the draw cannot find ten and ends.
  std::vector<Q> special = Plain(60);
  // The blanks around the text belong to the case: the record must still count as special. If just
  // the bare text matched, the draw would find its ten questions and open a window.
  for (Q &q : special)
    q.answers[0] = " 以上皆是 ";
  WriteQuiz("stitch.dat", special, 90);
  zu_Commute->ClearQueues();
  ASSERT_TRUE(Dispatch(181, Bytes().u8(15).raw(tenCodes))); // code 1 puts the answer in row 3
  // Reaching this line shows that the draw stops by itself when no record fits, instead of trying
  // for ever.
  EXPECT_EQ(Rav_StitchQA, nullptr);
  EXPECT_EQ(Requests(), (std::vector<std::string>{giveUp10}));
}

TEST_F(FestivalQuiz, OneQuestionQuizzesSendTheChoiceOrTheirGiveUp) {
  WriteQuiz("PumpkinQA.dat", Plain(3), 3);
  WriteQuiz("LoverQA.dat", Plain(3), 200);
  // Kind 3: question 2, code 1 (row 3); the right row answered.
  ASSERT_TRUE(Dispatch(184, Bytes().u8(96).u16(2).u8(1)));
  ASSERT_NE(Rav_StitchQA, nullptr);
  EXPECT_EQ(Rav_StitchQA->Questions.at(0).Question, "问题2");
  EXPECT_EQ(Rav_StitchQA->Questions.at(0).Answers[2], "对2");
  EXPECT_EQ(Rav_StitchQA->SecondsLeft, 20);
  Rav_StitchQA->SelectedRow = 2;
  // Answering the single question sends the request and closes the window, which leaves room for
  // the next quiz.
  Rav_StitchQA->OkClick();
  // Kind 5: the third byte is the row itself; row 2 puts the others in the
  // order 4, 2, 3.
  ASSERT_TRUE(Dispatch(184, Bytes().u8(174).u16(1).u8(2)));
  ASSERT_NE(Rav_StitchQA, nullptr);
  EXPECT_EQ(Rav_StitchQA->Questions.at(0).Answers, (std::array<std::string, 4>{"错丙", "对1", "错甲", "错乙"}));
  Rav_StitchQA->OkClick(); // nothing selected: 11
  // Cancel in kind 3, and a question beyond the file.
  ASSERT_TRUE(Dispatch(184, Bytes().u8(96).u16(3).u8(1)));
  ASSERT_NE(Rav_StitchQA, nullptr);
  Rav_StitchQA->CancelClick();
  ASSERT_TRUE(Dispatch(184, Bytes().u8(96).u16(4).u8(1)));
  EXPECT_EQ(Rav_StitchQA, nullptr);
  // In order: row index 2 sent as 3, the 11 for an OK without a selection, the 5 for Cancel, and
  // the same 5 for question 4 of a file with three records, where no window opens.
  EXPECT_EQ(Requests(), (std::vector<std::string>{std::string("\x98\x5D\x03", 3), std::string("\x98\xAC\x0B", 3),
                                                  std::string("\x98\x5D\x05", 3), std::string("\x98\x5D\x05", 3)}));
  // The verdict comes as a message of its own and needs no open window; the last quiz above never
  // opened one.
  ASSERT_TRUE(Dispatch(184, Bytes().u8(97).u8(1)));
  EXPECT_EQ(LastSystem(), "答对了");
  ASSERT_TRUE(Dispatch(184, Bytes().u8(97).u8(0)));
  EXPECT_EQ(LastSystem(), "答错了");
}

TEST_F(FestivalQuiz, ASpecialFourthAnswerStaysInTheLastFreeRow) {
  std::vector<Q> v = {{"问", {"甲", "乙", "丙", "以上皆是"}}};
  WriteQuiz("PumpkinQA.dat", v, 3);
  // Code 4: (0 + 18654) mod 5 + 1 = 5, then (0 + 865) mod 3 + 2 = 3.
  ASSERT_TRUE(Dispatch(184, Bytes().u8(96).u16(1).u8(4)));
  ASSERT_NE(Rav_StitchQA, nullptr);
  // The right answer takes row 3, and "all of the above" keeps row 4, where its wording still
  // makes sense. The other two fill rows 1 and 2 in reverse order.
  EXPECT_EQ(Rav_StitchQA->Questions.at(0).Answers, (std::array<std::string, 4>{"丙", "乙", "甲", "以上皆是"}));
}

TEST_F(FestivalQuiz, TheCountdownEndsTheQuizWithTheGiveUp) {
  WriteQuiz("PumpkinQA.dat", Plain(1), 3);
  ASSERT_TRUE(Dispatch(184, Bytes().u8(96).u16(1).u8(1)));
  ASSERT_NE(Rav_StitchQA, nullptr);
  // The countdown advances in Paint, by the clock. This quiz starts at 20 seconds, so 21 steps of
  // just over a second are enough. The loop tests the pointer because Paint itself ends the
  // window.
  for (int s = 0; s < 21 && Rav_StitchQA; ++s) {
    zu_NowTime += 1001;
    Rav_StitchQA->Paint();
  }
  EXPECT_EQ(Rav_StitchQA, nullptr);
  EXPECT_EQ(LastSystem(), "时间到！请多加练习...");
  EXPECT_EQ(Requests(), (std::vector<std::string>{std::string("\x98\x5D\x05", 3)}));
}

class LanternRiddles : public FestivalQuiz {
protected:
  void SetUp() override {
    FestivalQuiz::SetUp();
    std::vector<Q> riddles = Plain(3);
    riddles[0].question = "十七个字节的一个谜语";
    WriteQuiz("lightQAs.dat", riddles, 17);
    zu_SceneCtrl->SceneNo = 2808;
    own->SetScene(2808);
  }
  // Takes the lantern number as the messages count it, from 1. The handler must exist, so message
  // 181 with 17 has to come first.
  TRav_GuessLight &Lantern(int n) { return *Rav_GuessLightHandler->Lanterns.at(static_cast<std::size_t>(n - 1)); }
};

TEST_F(LanternRiddles, RiddlesOpenAndCloseTheLanterns) {
  ASSERT_TRUE(Dispatch(181, Bytes().u8(17)));
  ASSERT_NE(Rav_GuessLightHandler, nullptr);
  EXPECT_EQ(Lantern(12).X, 1256);
  EXPECT_EQ(Rav_GuessLightHandler->Riddles.size(), 3u);
  // Riddle 0 marks an answered riddle; a riddle beyond the table is blank.
  ASSERT_TRUE(Dispatch(181, Bytes().u8(19).u16(1).u16(0).u16(9)));
  EXPECT_TRUE(Lantern(1).Open);
  EXPECT_EQ(Lantern(1).RiddleText, "十七个字节的一个谜语");
  EXPECT_FALSE(Lantern(2).Open);
  EXPECT_EQ(Lantern(2).RiddleText, "已被答过！");
  EXPECT_TRUE(Lantern(3).Open);
  EXPECT_EQ(Lantern(3).RiddleText, "");
  // Numbers 0 and 21 name no lantern and are skipped, while lantern 3 in the same list still
  // closes.
  ASSERT_TRUE(Dispatch(181, Bytes().u8(20).u8(3).u8(0).u8(21)));
  EXPECT_FALSE(Lantern(3).Open);
  ASSERT_TRUE(Dispatch(181, Bytes().u8(21).u8(2).u16(3)));
  EXPECT_TRUE(Lantern(2).Open);
  EXPECT_EQ(Lantern(2).RiddleText, "问题3");
  // A complete message with an unknown lantern is accepted and ignored; one that ends before its
  // riddle number makes Dispatch return false.
  ASSERT_TRUE(Dispatch(181, Bytes().u8(21).u8(21).u16(3))); // no lantern 21
  EXPECT_FALSE(Dispatch(181, Bytes().u8(21).u8(2)));        // a cut riddle number
}

TEST_F(LanternRiddles, AClickedLanternsRiddleIsAnsweredInTheQuizWindow) {
  ASSERT_TRUE(Dispatch(181, Bytes().u8(17)));
  ASSERT_TRUE(Dispatch(181, Bytes().u8(19).u16(2).u16(1)));
  Lantern(1).Click();
  EXPECT_EQ(Rav_GuessLightHandler->CurrentLantern, 1);
  // The riddle of another lantern opens nothing.
  ASSERT_TRUE(Dispatch(181, Bytes().u8(22).u8(2).u8(1)));
  EXPECT_EQ(Rav_StitchQA, nullptr);
  ASSERT_TRUE(Dispatch(181, Bytes().u8(22).u8(1).u8(1)));
  ASSERT_NE(Rav_StitchQA, nullptr);
  EXPECT_EQ(Rav_StitchQA->Questions.at(0).Question, "问题2");
  EXPECT_EQ(Rav_StitchQA->SecondsLeft, 10);
  EXPECT_TRUE(Rav_GuessLightHandler->RiddleOpen);
  Lantern(2).Click(); // blocked while the riddle is open
  Rav_StitchQA->SelectedRow = 2;
  Rav_StitchQA->OkClick();
  EXPECT_FALSE(Rav_GuessLightHandler->RiddleOpen);
  // Off the lantern map nothing is asked.
  zu_SceneCtrl->SceneNo = 2807;
  // No riddle is open any more, so it is the map number alone that holds this click back.
  Lantern(2).Click();
  EXPECT_EQ(Requests(), (std::vector<std::string>{std::string("\x94\x0F\x01", 3), std::string("\x94\x10\x01\x03", 4)}));
}

TEST_F(LanternRiddles, AnAnsweredRiddleShowsWhoWonWhat) {
  zu_ItemTable = std::make_unique<ItemTable>();
  ItemRecordFields f;
  f.id = 30010;
  f.name = "元宵";
  // An item is found in two steps, from its id to an index and from there to the record, so both
  // entries are needed.
  zu_ItemTable->records[1] = MakeItemRecord(f);
  zu_ItemTable->idIndex[30010] = 1;
  Known(200002, "花灯客");
  ASSERT_TRUE(Dispatch(181, Bytes().u8(17)));
  ASSERT_TRUE(Dispatch(181, Bytes().u8(19).u16(2).u16(3)));
  ASSERT_TRUE(Dispatch(181, Bytes().u8(23).u8(1).i32(200002).u16(30010)));
  EXPECT_FALSE(Lantern(1).Open);
  // The message carries the lantern, the player and the prize but no text; the answer comes from
  // riddle 2 of the loaded table.
  EXPECT_EQ(Lantern(1).AnswerText, "对2");
  EXPECT_EQ(Lantern(1).AnswererName, "花灯客");
  EXPECT_EQ(Lantern(1).PrizeName, "元宵");
  // Counted beforehand to show that a win by the own player adds exactly one line.
  const std::size_t lines = note->systemLines.size();
  ASSERT_TRUE(Dispatch(181, Bytes().u8(23).u8(2).i32(kOwnId).u16(30010)));
  ASSERT_EQ(note->systemLines.size(), lines + 1);
  EXPECT_EQ(LastSystem(), "获得奖品：元宵");
  // The event ends with 188/77 and the byte 2.
  ASSERT_TRUE(Dispatch(188, Bytes().u8(77).u8(1)));
  EXPECT_NE(Rav_GuessLightHandler, nullptr);
  ASSERT_TRUE(Dispatch(188, Bytes().u8(77).u8(2)));
  EXPECT_EQ(Rav_GuessLightHandler, nullptr);
  zu_ItemTable.reset();
}

} // namespace
} // namespace zu::test
