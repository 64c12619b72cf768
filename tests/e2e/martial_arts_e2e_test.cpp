// The martial-arts window and the arts teacher end to end: the "wugon"
// account learns three arts; the first side button opens the martial-arts
// window, a click on the fist art chooses it (request 97) and the gateway's
// slot (message 110) highlights it. Then the own character walks to the
// teacher, learns one point of the fist art with a double click and three
// more with a typed number (request 94 each, answered by message 104).
// Frames are written beside the test's data (build/test-tmp/martial_arts/
// *.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/process.h"

namespace fs = std::filesystem;

TEST(MartialArts, ChooseAnArtThenLearnAtTheTeacher) {
  const fs::path root = zu::test::FreshTestFolder("martial_arts");
  const fs::path client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  zu::test::Gateway gate = zu::test::StartGateway(root.string(), 60000);
  ASSERT_NE(gate.port, 0);
  const auto shot = [&](const std::string &name) { return (root / (name + ".png")).string(); };
  // The window stands at (150, 30): its first art label at (450, 210), its
  // close button at (582, 100). The teacher stands at (624, 432): the click
  // goes to his feet. The learning window stands at (40, 100): its first
  // offered row at (132, 280).
  const std::string script = std::string(zu::test::kIntoTheWorld) +
                             "5000 wait msg 170\n"
                             "5100 wait map\n"
                             "5200 move 778 30\n5300 click 778 30\n"
                             "5400 wait arts\n"
                             "5500 move 470 216\n5600 click 470 216\n"
                             "5700 wait msg 110\n"
                             "5800 dump " +
                             shot("1_arts") +
                             "\n5900 move 590 107\n6000 click 590 107\n"
                             "6500 move 606 462\n6600 click 606 462\n"
                             "6700 wait learning\n"
                             "7000 move 150 285\n7100 dclick 150 285\n"
                             "7200 wait msg 104\n"
                             "7300 rclick 150 285\n"
                             "7600 text 3\n7700 key 13\n"
                             "7800 wait msg 104\n"
                             "7900 move 150 285\n"
                             "8000 dump " +
                             shot("2_learning") + "\n8300 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "wugon", script, (root / "input").string(), 90000);
  EXPECT_EQ(rc, 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  // Request 97: slot 0 (the fist page) takes art 1001.
  const size_t choose = t.find("REQ 97 00 e9 03");
  ASSERT_NE(choose, std::string::npos) << t;
  EXPECT_NE(t.find("MSG 110 00 e9 03", choose), std::string::npos) << t;
  // Request 94 from teacher 7: one point, then the three typed.
  const size_t one = t.find("REQ 94 07 00 e9 03 01 00");
  ASSERT_NE(one, std::string::npos) << t;
  EXPECT_NE(t.find("arts: learnt 1001 +1 to 13", one), std::string::npos) << t;
  const size_t three = t.find("REQ 94 07 00 e9 03 03 00", one);
  ASSERT_NE(three, std::string::npos) << t;
  EXPECT_NE(t.find("arts: learnt 1001 +3 to 16", three), std::string::npos) << t;
  for (const char *name : {"1_arts", "2_learning"})
    EXPECT_TRUE(fs::exists(shot(name))) << name;
}
