/*
 * Checks helpers shared by the arcade games: clipping a picture to the play area, drawing a number
 * on its board, finding an item in bag 3 and queueing a contest report. The number tests write a
 * small picture package in which each digit has its own colour, so one pixel of the scene picture
 * tells which digit was drawn there. The bag and contest tests create the global objects they need
 * and reset them at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/arcade/minigame_contract.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/zu_commute.h"
#include "res/zu_graph.h"
#include "support/data_root.h"
#include "support/res_builders.h"
#include "world/role/zu_role.h"

namespace zu::test {
namespace {

// The expected values put the play area at x 74 to 714 and y 4 to 484, right and bottom exclusive.
// A cut on the left moves corner and source together: x 60 is 14 short, so Left becomes 14 and x
// 74. A cut on the right only shortens the source: 714 - 700 leaves 14 columns.
TEST(ClipToPlayAreaTest, KeepsTheVisiblePartAndMovesTheCorner) {
  const struct {
    int32_t x, y;
    TRect src;
    TRect visible;
    int32_t outX, outY;
  } cases[] = {
      {10, 100, {0, 0, 50, 30}, {0, 0, 0, 0}, 10, 100},         // wholly left of the area: unchanged
      {60, 100, {0, 0, 40, 30}, {14, 0, 40, 30}, 74, 100},      // over the left edge
      {100, 0, {5, 5, 25, 25}, {5, 9, 25, 25}, 100, 4},         // over the top edge
      {700, 470, {0, 0, 40, 40}, {0, 0, 14, 14}, 700, 470},     // over the right and bottom edges
      {200, 200, {10, 20, 30, 40}, {10, 20, 30, 40}, 200, 200}, // inside
      {714, 200, {0, 0, 10, 10}, {0, 0, 0, 0}, 714, 200},       // the right edge is outside
      {74, 4, {0, 0, 640, 480}, {0, 0, 640, 480}, 74, 4},       // the whole background
  };
  for (const auto &c : cases) {
    int32_t x = c.x, y = c.y;
    // Starts non-empty, so the cases expecting all zeros prove that the call writes its result
    // even when nothing is visible.
    TRect visible{1, 1, 1, 1};
    ClipToPlayArea(x, y, c.src, visible);
    EXPECT_EQ(visible, c.visible) << c.x << "," << c.y;
    EXPECT_EQ(x, c.outX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.outY) << c.x << "," << c.y;
  }
}

// Digit strips with one colour per digit: small d is 0x1000 + d, large d
// 0x2000 + d, the board 0x3000.
class NumberBoardTest : public ::testing::Test {
protected:
  void SetUp() override {
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(800, 600);
    ScenePicture->Fill(0);
  }
  void TearDown() override {
    // A fresh scene picture, as the program starts with one.
    ScenePicture.reset();
    InitFramePictures();
  }

  // The pixels of digit d use palette entry d + 1. The large strip starts at 1, so a zero exists
  // only among the small digits.
  static std::string Strip(int32_t digits, int32_t width, uint16_t base, int32_t first) {
    std::vector<uint16_t> palette(16, 0);
    std::vector<uint8_t> indexes(static_cast<size_t>(digits * width * 48));
    for (int32_t d = 0; d < digits; ++d)
      palette[static_cast<size_t>(d + 1)] = static_cast<uint16_t>(base + first + d);
    for (int32_t y = 0; y < 48; ++y)
      for (int32_t x = 0; x < digits * width; ++x)
        indexes[static_cast<size_t>(y * digits * width + x)] = static_cast<uint8_t>(x / width + 1);
    return BuildPicture8(digits * width, 48, digits * width, 48, palette, indexes);
  }
  void WritePackage(int32_t smallDigits) {
    std::vector<uint16_t> palette{0, 0x3000};
    std::vector<uint8_t> board(60 * 60, 1);
    ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/RavGame.mrg",
                                {{"Number", Strip(smallDigits, 24, 0x1000, 0)},
                                 {"Number01", Strip(9, 48, 0x2000, 1)},
                                 {"NumBoard", BuildPicture8(60, 60, 60, 60, palette, board)}}));
  }
  uint16_t At(int32_t x, int32_t y) const { return ScenePicture->At(x, y); }

  TestDataRoot root;
};

TEST_F(NumberBoardTest, DrawsOneLargeDigitOrTheFirstTwoSmallOnes) {
  WritePackage(10);
  TRav_Number n;
  EXPECT_EQ(n.X, 90);
  EXPECT_EQ(n.Y, 60);
  n.Draw(7);
  EXPECT_EQ(At(90, 60), 0x3000);
  EXPECT_EQ(At(96, 66), 0x2007);
  EXPECT_EQ(At(143, 113), 0x2007);
  // Small digits are 24 wide but set 23 apart: the second covers x 119 to 142, and 143 is board
  // again.
  n.Draw(123);
  EXPECT_EQ(At(96, 66), 0x1001);
  EXPECT_EQ(At(118, 66), 0x1001);
  EXPECT_EQ(At(119, 66), 0x1002); // the second digit overlaps the first by one pixel
  EXPECT_EQ(At(142, 113), 0x1002);
  EXPECT_EQ(At(143, 66), 0x3000);
}

TEST_F(NumberBoardTest, ZeroAndNegativeValuesShowASmallZero) {
  WritePackage(10);
  TRav_Number n;
  for (int32_t v : {0, -5}) {
    ScenePicture->Fill(0);
    n.Draw(v);
    // One small digit is centred on the 60-pixel board: 90 + (60 - 24) / 2 = 108, up to 131.
    EXPECT_EQ(At(108, 66), 0x1000) << v;
    EXPECT_EQ(At(131, 113), 0x1000) << v;
    EXPECT_EQ(At(107, 66), 0x3000) << v;
    EXPECT_EQ(At(132, 66), 0x3000) << v;
  }
}

TEST_F(NumberBoardTest, NeverReadsPastAShortDigitStrip) {
  WritePackage(5); // only the digits 0..4
  TRav_Number n;
  n.Draw(97);
  EXPECT_EQ(At(96, 66), 0x3000);
  n.Draw(42);
  EXPECT_EQ(At(96, 66), 0x1004);
  EXPECT_EQ(At(129, 66), 0x1002);
}

TEST(FindBag3ItemSlotTest, ComparesTheSixteenBitPattern) {
  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->Bags[3][0].ItemId = 100;
  zu_Role->Bags[3][2].ItemId = 58664;
  zu_Role->Bags[3][4].ItemId = 58664;
  zu_Role->UsedCount[3] = 5;
  // The argument is -6872 as a signed value, yet must match the stored 58664. Slots 2 and 4 both
  // hold it; the lower one wins.
  EXPECT_EQ(FindBag3ItemSlot(static_cast<int16_t>(58664)), 2);
  EXPECT_EQ(FindBag3ItemSlot(100), 0);
  EXPECT_EQ(FindBag3ItemSlot(101), -1);
  zu_Role->UsedCount[3] = 2; // only the used entries count
  EXPECT_EQ(FindBag3ItemSlot(static_cast<int16_t>(58664)), -1);
  zu_Role.reset();
  EXPECT_EQ(FindBag3ItemSlot(100), -1);
}

TEST(ContestReportTest, GoesOutOnlyDuringAContestHunt) {
  zu_Commute = std::make_unique<Tzu_Commute>();
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_ControlForm->ContestValues = {0x0102, 7, 0xFFFF};
  zu_ControlForm->HuntKind = 2;
  EXPECT_FALSE(QueueContestReport(0));
  EXPECT_TRUE(zu_Commute->normalQueue.empty());
  zu_ControlForm->HuntKind = 3;
  EXPECT_TRUE(QueueContestReport(0));
  EXPECT_TRUE(QueueContestReport(1));
  ASSERT_EQ(zu_Commute->normalQueue.size(), 2u);
  // After two leading bytes come the three values, low byte first (0x0102 becomes 02 01), then the
  // argument. The explicit length keeps the literal's zero bytes from ending the string.
  EXPECT_EQ(zu_Commute->normalQueue[0], std::string("\x31\x7C\x02\x01\x07\x00\xFF\xFF\x00", 9));
  EXPECT_EQ(zu_Commute->normalQueue[1].back(), '\x01');
  zu_ControlForm.reset();
  zu_Commute.reset();
}

} // namespace
} // namespace zu::test
