// The server's small fighter updates in a running field battle: devgate sends
// markers, values, a placement, a refusal, a leaving fighter and state codes
// again and again; the client draws the markers and the floating texts, and
// the dumped frame shows them.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

struct BattleUpdates : ::testing::Test {
  fs::path root, client;
  zu::test::Gateway gate;

  void SetUp() override {
    root = zu::test::FreshTestFolder(std::string("battle_updates_") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    client = root / "Client";
    ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
    gate = zu::test::StartGateway(root.string(), 60000);
    ASSERT_NE(gate.port, 0) << "the gateway did not start";
  }

  int Run(const std::string &account, const std::string &steps) {
    zu::WriteWholeFile((root / "input").string(), std::string(zu::test::kIntoTheWorld) + steps);
    return zu::test::RunClient(client.string(),
                               {"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", std::to_string(gate.port), "-account",
                                account, "-password", "secret1"},
                               {"LANYU_INPUT_SCRIPT=" + (root / "input").string()}, 90000);
  }
};

// Pixels of a colour within a box of the frame.
int Count(const zu::test::RgbPicture &p, int x0, int y0, int x1, int y1, bool (*match)(int, int, int)) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto c = p.At(x, y);
      if (match(c.r, c.g, c.b))
        ++n;
    }
  return n;
}

} // namespace

TEST_F(BattleUpdates, MarkersAndFloatingTextsShowOnTheField) {
  const std::string shot = (root / "updates.png").string();
  ASSERT_EQ(Run("battleshow", "16000 dump " + shot + "\n16500 quit\n"), 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  for (const char *id : {"MSG 210 ", "MSG 222 ", "MSG 224 ", "MSG 225 ", "MSG 227 ", "MSG 229 ", "MSG 230 ", "MSG 231 ",
                         "MSG 239 ", "MSG 245 ", "MSG 246 "})
    EXPECT_NE(t.find(id), std::string::npos) << id << t;
  zu::test::RgbPicture picture;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), picture));
  ASSERT_EQ(picture.width, 800);
  // Between the chat window and the command bar: the block of table-2
  // markers outlines its cells in sea green, the table-1 marker in violet.
  constexpr int left = 345, top = 100, right = 630, bottom = 565;
  EXPECT_GT(Count(picture, left, top, right, bottom, [](int r, int g, int b) { return r < 120 && g > 220 && b > 170; }),
            100);
  EXPECT_GT(Count(picture, left, top, right, bottom, [](int r, int g, int b) { return r > 170 && g < 120 && b > 220; }),
            20);
  // The own fighter's state code floats its inner art's effect in amber
  // (the skill marks' yellow is brighter).
  EXPECT_GT(Count(picture, left, top, right, bottom,
                  [](int r, int g, int b) { return r > 240 && g > 195 && g < 207 && b < 100; }),
            100);
}
