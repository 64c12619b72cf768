// The scrolled list base, the board choice, the top-ten board and the list
// windows' byte, time and direction helpers.
#include <algorithm>
#include <set>

#include "base/errors.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/lists/trav_listunit.h"
#include "hud_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Clicks through the board chooser by pixel position and checks the request each pick sends, then
// the top-ten board, the scrolling arithmetic of the list base and the byte, time and direction
// helpers. OpenBoard registers a new chooser before opening it, and the window becomes modal. A
// pick queues its request, clears the global pointer and ends the modal state. ProcessQueues runs
// after that, and again in TearDown, so that the manager is done with one window before the next
// step.
class Boards : public HudTest {
protected:
  void TearDown() override {
    for (Tzu_Form *w : std::initializer_list<Tzu_Form *>{Rav_billboard, Rav_TenBoard})
      if (w) {
        mh().UnregisterForm(w);
        delete w;
      }
    mh().ProcessQueues();
    HudTest::TearDown();
  }
  TRav_billboard &OpenBoard(uint8_t mode) {
    Rav_billboard = new TRav_billboard();
    mh().RegisterForm(Rav_billboard);
    Rav_billboard->Open(mode);
    return *Rav_billboard;
  }
  // Clicks the middle of shown entry i.
  void ClickEntry(int32_t i) {
    TRav_billboard &b = *Rav_billboard;
    const std::string &name = b.Names[static_cast<std::size_t>(i)];
    // Entries fill columns of nine rows, 130 pixels wide, with names centred at 9 pixels a byte.
    // Entry 10 with an 8-byte name is in column 1, row 1: x is (3 * 130 - 72) / 2 + 4 = 163, four
    // pixels inside the name's left edge, and y is 55 + 22 + 8 = 85.
    const int32_t column = i / 9, row = i % 9;
    const int32_t x = b.Left + ((2 * column + 1) * 130 - 9 * static_cast<int32_t>(name.size())) / 2 + 4;
    const int32_t y = b.Top + 55 + 22 * row + 8;
    // The hit test has to agree first, so a changed layout fails here and not as a wrong board
    // code later.
    ASSERT_EQ(b.EntryAt(x, y), i);
    b.LeftDown(0, x, y);
  }
};

TEST_F(Boards, PickingAnEntrySendsItsBoardCodeAndCloses) {
  const struct {
    uint8_t mode;
    std::string name;
    int code;
  } cases[] = {{1, "十大历练", 10}, {1, "十大恶人", 2},  {1, "十大金头脑", 40}, {1, "十大名官", 41},
               {2, "十大伐木", 12}, {2, "十大厨师", 22}, {3, "逍遥派", 23},     {3, "无 门 派", 39}};
  for (const auto &c : cases) {
    TRav_billboard &b = OpenBoard(c.mode);
    const auto it = std::find(b.Names.begin(), b.Names.end(), c.name);
    ASSERT_NE(it, b.Names.end()) << c.name;
    ClickEntry(static_cast<int32_t>(it - b.Names.begin()));
    const std::vector<std::string> sent = TakeQueued();
    ASSERT_EQ(sent.size(), 1u) << c.name;
    EXPECT_EQ(sent[0], std::string({static_cast<char>(86), static_cast<char>(c.code)})) << c.name;
    EXPECT_EQ(Rav_billboard, nullptr);
    EXPECT_FALSE(mh().ModalActive);
    mh().ProcessQueues();
  }
}

TEST_F(Boards, ModesShowTheirNamesAndAClickBetweenEntriesDoesNothing) {
  TRav_billboard &b = OpenBoard(3);
  EXPECT_EQ(b.NameCount, 17);
  EXPECT_EQ(b.EndShown, 17);
  EXPECT_EQ(b.Heading(), "各大门派十大高手");
  EXPECT_TRUE(mh().ModalActive);
  // x lies on the border of the two columns, and y, 55 + 198 + 30, is below the ninth row.
  b.LeftDown(0, b.Left + 130, b.Top + 55 + 22 * 9 + 30);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(Rav_billboard, &b);
  b.Open(2);
  EXPECT_EQ(b.NameCount, 11);
  EXPECT_EQ(b.Names.front(), "十大伐木");
  b.Open(1);
  EXPECT_EQ(b.NameCount, 10);
  EXPECT_EQ(b.ScrollStep, 222);
}

TEST_F(Boards, TopTenTitlesAndRangeErrors) {
  // Title codes are not the request codes of the chooser: 逍遥派 is asked for with 23 but titled by
  // 21, 十大厨师 with 22 but titled by 20. The numbers have a gap at 38.
  EXPECT_EQ(TRav_TenBoard::TitleOf(1), "十大恶人");
  EXPECT_EQ(TRav_TenBoard::TitleOf(20), "十大厨师");
  EXPECT_EQ(TRav_TenBoard::TitleOf(21), "逍遥派");
  EXPECT_EQ(TRav_TenBoard::TitleOf(37), "无 门 派");
  EXPECT_EQ(TRav_TenBoard::TitleOf(39), "十大金头脑");
  EXPECT_EQ(TRav_TenBoard::TitleOf(40), "十大名官");
  for (int32_t code : {0, 38, 41, 255})
    EXPECT_THROW(TRav_TenBoard{code}, ERangeError) << code;
}

TEST_F(Boards, TopTenShowsNamesWithValuesAsHints) {
  Rav_TenBoard = new TRav_TenBoard(5);
  mh().RegisterForm(Rav_TenBoard);
  Rav_TenBoard->Names[0] = "阿飞";
  // The value needs more than 32 bits. The second entry's value is never set, and its hint stays
  // empty.
  Rav_TenBoard->Values[0] = 12345678901LL;
  Rav_TenBoard->Names[1] = "Lina";
  Rav_TenBoard->Show();
  EXPECT_EQ(Rav_TenBoard->Labels[0]->Caption, "阿飞");
  EXPECT_EQ(Rav_TenBoard->Labels[0]->Hint, "12345678901");
  EXPECT_EQ(Rav_TenBoard->Labels[1]->Hint, "");
  EXPECT_TRUE(mh().ModalActive);
  Rav_TenBoard->CloseButton->OnClick();
  EXPECT_EQ(Rav_TenBoard, nullptr);
  EXPECT_FALSE(mh().ModalActive);
}

TEST_F(Boards, ScrollBaseKeepsItsRowsInRange) {
  struct Scroller : TRav_ScrollForm {};
  Scroller s;
  // The thumb travels 100 pixels. With 15 rows and 5 visible there are 10 steps, so row 2 puts it
  // at 20 + 20 = 40, and dragging it to 120 gives row 10, the last. With 5 rows of 5 there are no
  // steps, and the thumb must stay where it is.
  s.Thumb->SetMinPos(20);
  s.Thumb->SetMaxPos(120);
  s.RowCount = 5;
  s.VisibleRows = 5;
  s.ScrollDown();
  EXPECT_EQ(s.FirstRow, 0);
  EXPECT_EQ(s.Thumb->Top, 20);
  s.RowCount = 15;
  s.ScrollDown();
  s.ScrollDown();
  EXPECT_EQ(s.FirstRow, 2);
  EXPECT_EQ(s.Thumb->Top, 20 + 100 * 2 / 10);
  s.Thumb->Top = 120;
  s.ThumbMoved();
  EXPECT_EQ(s.FirstRow, 10);
  s.ScrollDown();
  EXPECT_EQ(s.FirstRow, 10);
  s.FirstRow = 0;
  s.ScrollUp();
  EXPECT_EQ(s.FirstRow, 0);
}

TEST(ListHelpers, BytesGameTimeAndDirections) {
  EXPECT_EQ(MenuBytesToWord(std::string("\x34\x12", 2)), 0x1234);
  EXPECT_EQ(MenuBytesToInt32(MenuInt32ToBytes(-5)), -5);
  // The position counts from 1, so 3 is the first byte after "ab". Reading four bytes at 2 from
  // "abcd" runs one byte past the end and throws.
  EXPECT_EQ(MenuBytesToInt32At("ab" + MenuInt32ToBytes(70000), 3), 70000);
  EXPECT_EQ(MenuWordToBytes(0xBEEF), std::string("\xEF\xBE", 2));
  EXPECT_THROW(MenuBytesToWord("a"), ERangeError);
  EXPECT_THROW(MenuBytesToInt32At("abcd", 2), ERangeError);
  EXPECT_EQ(MenuGameTimeText(0), "澜屿1年1月1日子时0刻");
  // A year is 34560 units, a month 2880, a day 96 and a double hour 8. All but the last figure
  // start at 1, so one of each plus 3 reads as year 2, month 2, day 2, second hour, 3. 255 full
  // years would be year 256, which throws.
  EXPECT_EQ(MenuGameTimeText(34560 + 2880 + 96 + 8 + 3), "澜屿2年2月2日丑时3刻");
  EXPECT_THROW(MenuGameTimeText(34560LL * 255), ERangeError);
  EXPECT_EQ(MenuDirection8(10, 10, 10, 10), 0);
  // Each neighbour of the centre lies in its own sector, and the opposite
  // point in the sector four further on.
  const int32_t dx[8] = {1, 1, 0, -1, -1, -1, 0, 1}, dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  std::set<int32_t> seen;
  for (int i = 0; i < 8; ++i) {
    const int32_t d = MenuDirection8(0, 0, 100 * dx[i], 100 * dy[i]);
    seen.insert(d);
    EXPECT_EQ(MenuDirection8(0, 0, -100 * dx[i], -100 * dy[i]), (d + 4) % 8) << i;
    EXPECT_EQ(MenuOppositeDirection8(0, 0, 100 * dx[i], 100 * dy[i]), (d + 4) % 8);
  }
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_TRUE(IsWeaponKindItem(9));
  EXPECT_TRUE(IsArmourKindItem(17));
  EXPECT_FALSE(IsOtherKindItem(34));
  EXPECT_TRUE(IsMaterialKindItem(34));
  EXPECT_TRUE(IsOtherKindItem(39));
}

} // namespace
