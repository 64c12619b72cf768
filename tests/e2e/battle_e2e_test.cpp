// A field battle from the server's battle start to the fighters on the field:
// the client logs in headless with an account that devgate sends into a
// battle, draws the battle field, and dumps the frame, which the test reads
// back.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

struct FieldBattle : ::testing::Test {
  fs::path root, client;
  zu::test::Gateway gate;

  void SetUp() override {
    root = zu::test::FreshTestFolder(std::string("battle_") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    client = root / "Client";
    ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
    gate = zu::test::StartGateway(root.string(), 60000);
    ASSERT_NE(gate.port, 0) << "the gateway did not start";
  }

  // The login of the other end-to-end tests, then the given steps; times are
  // stretched by two for a loaded machine.
  int Run(const std::string &account, const std::string &steps) {
    const std::string text = "800 key 32\n1600 key 32\n2200 move 288 395\n2400 click 288 395\n" + steps;
    std::string paced;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      std::string line = text.substr(start, end - start);
      const std::size_t digits = line.find_first_not_of("0123456789");
      paced += std::to_string(2 * std::stol(line.substr(0, digits))) + line.substr(digits) + "\n";
      start = end + 1;
    }
    zu::WriteWholeFile((root / "input").string(), paced);
    return zu::test::RunClient(client.string(),
                               {"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", std::to_string(gate.port), "-account",
                                account, "-password", "secret1"},
                               {"LANYU_INPUT_SCRIPT=" + (root / "input").string()}, 90000);
  }
};

bool Greenish(const zu::test::RgbPicture::Rgb &p) { return p.g > p.r && p.g > p.b; }

} // namespace

TEST_F(FieldBattle, TheRosterStandsOnTheBattleField) {
  const std::string shot = (root / "field.png").string();
  ASSERT_EQ(Run("battle1", "6500 dump " + shot + "\n7000 quit\n"), 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  EXPECT_NE(t.find("MSG 209"), std::string::npos) << t;
  EXPECT_NE(t.find("MSG 220"), std::string::npos) << t;
  zu::test::RgbPicture picture;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), picture));
  ASSERT_EQ(picture.width, 800);
  // The view is centred on the own fighter (cell 42, 40): its feet at
  // (448, 316), ringed by camp 1's blue.
  const auto ring = picture.At(448 + 21, 316);
  EXPECT_GT(ring.b, 200) << int(ring.r) << "," << int(ring.g) << "," << int(ring.b);
  EXPECT_LT(ring.r, 100);
  // The wild one on cell (35, 37) stands at (640, 156): its figure covers
  // the grass there, and the grass is beside it.
  EXPECT_FALSE(Greenish(picture.At(640, 130)));
  EXPECT_TRUE(Greenish(picture.At(560, 240)));
  // Below the field lies the control bar's strip.
  EXPECT_FALSE(Greenish(picture.At(400, 580)));
}
