// A player-founded school from the client's side: a known player asks the
// own character for support (a timed yes/no question), the yes brings the
// votes and the name prompt, and the typed name goes to the gateway, which
// founds the school. A couple's intimacy request and child question, and a
// newborn child's name, go the same way. Frames of the question and of the prompt are written
// beside the test's data (build/test-tmp/school_founding/*.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// Plays `account` into the town with `steps` after the world entry; the
// gateway's transcript.
std::string Play(const std::string &name, const std::string &account, const std::string &steps) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld(name);
  EXPECT_NE(gate.port, 0);
  EXPECT_EQ(zu::test::PlayClient(client.string(), gate.port, account, std::string(zu::test::kIntoTheWorld) + steps,
                                 (root / "input").string(), 90000, zu::test::SteppedClockEnv(gate.clockPort)),
            0);
  return zu::test::ReadFileText(gate.transcript);
}

} // namespace

TEST(SchoolFounding, SupportAnswerAndTheNameReachTheGateway) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("school_founding");
  ASSERT_NE(gate.port, 0);
  // The question stands at (300, 200), its OK button 25 and 85 pixels in.
  // Each step waits for the server's answer (191) to the one before.
  const std::string script =
      std::string(zu::test::kIntoTheWorld) + "5000 wait 2 msg 191\n5040 dump " + (root / "question.png").string() +
      "\n5100 move 350 298\n5300 click 350 298\n5400 wait req 161\n5450 wait 2 msg 191\n5490 dump " +
      (root / "prompt.png").string() +
      "\n5600 text Qinglong\n5700 key 13\n5800 wait req 161\n5850 wait msg 191\n5890 dump " +
      (root / "founded.png").string() + "\n6000 quit\n";
  ASSERT_EQ(zu::test::PlayClient(client.string(), gate.port, "school1", script, (root / "input").string(), 90000,
                                 zu::test::SteppedClockEnv(gate.clockPort)),
            0);
  const std::string transcript = zu::test::ReadFileText(gate.transcript);
  EXPECT_NE(transcript.find("schools: founding and children"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("schools: support answer 1 for 20032"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("schools: founding Qinglong"), std::string::npos) << transcript;
  for (const char *frame : {"question.png", "prompt.png", "founded.png"}) {
    zu::test::RgbPicture p;
    EXPECT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText((root / frame).string()), p)) << frame;
    EXPECT_EQ(p.width, 800) << frame;
  }
}

TEST(SchoolFounding, CoupleAnswersTheChildAndIntimacyQuestions) {
  // Both questions stand at (300, 200) with their OK buttons 25 and 85
  // pixels in.
  const std::string transcript =
      Play("couple_questions", "couple1",
           "5000 wait msg 190\n5100 move 350 298\n5300 click 350 298\n5400 wait req 163\n5450 wait msg 190\n"
           "5550 move 352 300\n5750 click 350 298\n5850 wait req 163\n5950 quit\n");
  EXPECT_NE(transcript.find("couples: child answer 1"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("couples: intimacy answer 1"), std::string::npos) << transcript;
}

// The partner's questions are timed (ten seconds, the count not shown):
// the child question comes once the town stands, so that the player sees it
// for its whole time, and it still stands nine and a half seconds later.
TEST(SchoolFounding, TheChildQuestionStandsItsTenSecondsOverTheTown) {
  const fs::path shots = zu::test::FreshTestFolder("couple_question_time_shots");
  const std::string first = (shots / "question.png").string(), late = (shots / "question_9s.png").string();
  const std::string transcript =
      Play("couple_question_time", "couple2",
           "5000 wait gate couples: child question\n5100 wait window TRav_OKCancelForm\n"
           "5200 dump " +
               first + "\n14700 dump " + late + "\n14800 wait gate couples: child answer 2\n14900 quit\n");
  EXPECT_NE(transcript.find("couples: child answer 2"), std::string::npos) << transcript;
  zu::test::RgbPicture a, b;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(first), a));
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(late), b));
  // The question's window (300, 200, 194 x 133) is drawn alike in both.
  int32_t same = 0;
  for (int32_t y = 200; y < 333; ++y)
    for (int32_t x = 300; x < 494; ++x) {
      const auto p = a.At(x, y), q = b.At(x, y);
      same += p.r == q.r && p.g == q.g && p.b == q.b;
    }
  EXPECT_GT(same, 194 * 133 * 9 / 10) << "the question was gone before its time";
}

TEST(SchoolFounding, NewbornChildIsNamed) {
  const std::string transcript = Play(
      "child_naming", "parent1", "5000 wait 2 msg 191\n5100 text Xiaobao\n5200 key 13\n5300 wait req 164\n5400 quit\n");
  EXPECT_NE(transcript.find("children: a birth"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("children: named Xiaobao"), std::string::npos) << transcript;
}
