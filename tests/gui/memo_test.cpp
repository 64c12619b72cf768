/*
 * Checks the multi-line memos and the mail editor by feeding them key codes and single bytes as
 * the window system would, then comparing lines, caret and lengths. Text is held as double-byte
 * code page bytes, so columns and limits count bytes, and a Chinese character takes two. The memos
 * keep the line being edited in CurrentLine beside the stored Lines, and the tests read both. In
 * the wrapping memos a typed line is stored with a terminator byte that CurrentLine leaves out but
 * TotalLength counts. All controls share one owner window, which counts scroll notices.
 */
#include <gtest/gtest.h>

#include "gui/memos/tdul_memo.h"
#include "gui/memos/trav_memo.h"
#include "gui/memos/tty_generalmemo.h"
#include "gui_fixture.h"
#include "platform/codepage.h"
#include "widgets_fixture.h"

namespace zu::test {
namespace {

class ScrollCountingWindow : public TestWindow {
public:
  void ContentScrolled() override { ++scrolled; }
  int scrolled = 0;
};

class MemoTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    // 0x0804 is the Windows locale id of Chinese (PRC). The double-byte expectations below depend
    // on it, and TearDown resets it so that it does not reach other tests.
    SetSystemLocaleIdForTesting(0x0804);
  }
  void TearDown() override {
    SetSystemLocaleIdForTesting(0);
    GuiTest::TearDown();
  }
  static void Type(Tzu_GrBasic &w, const std::string &s) {
    for (char c : s)
      w.KeyPress(static_cast<uint8_t>(c));
  }
  // The codes are Windows virtual keys: 8 Backspace, 13 Enter, 35 End, 36 Home, 37 to 40 the
  // arrows, 46 Delete. The key is a copy, so a handler that alters it leaves the caller's value
  // alone.
  static void Key(Tzu_GrBasic &w, uint16_t k) { w.KeyDown(k, 0); }
  // A fixture member, so it outlives the memos, which are locals of the test bodies.
  ScrollCountingWindow win;
};

// ---- TDul_Memo ----

TEST_F(MemoTest, MailTextIsCutInto24BytePieces) {
  TDul_Memo m(&win);
  m.SetBounds(0, 0, 328, 200);
  m.SetText(std::string(30, 'a') + " ");
  ASSERT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.Lines[0], std::string(24, 'a') + " ");
  EXPECT_EQ(m.Lines[1], std::string(6, 'a') + " ");
  // 24 + 1 and 6 + 1 bytes, each line with its terminator. The cut at 24 applies to SetText;
  // typing fills the 40 bytes that this width allows.
  EXPECT_EQ(m.TotalLength, 32);
  EXPECT_EQ(m.CurrentLine, std::string(24, 'a'));

  // A double-byte character starting at the 24th byte stays whole.
  m.SetText(std::string(23, 'a') + "中" + "bbbb");
  EXPECT_EQ(m.Lines[0], std::string(23, 'a') + "中 ");
  EXPECT_EQ(m.Lines[1], "bbbb ");
}

// A text without a final terminator shows and edits its last character
// whole: every line is drawn without its last byte.
TEST_F(MemoTest, MailTextWithoutATerminatorKeepsItsLastCharacter) {
  TDul_Memo m(&win);
  m.SetBounds(0, 0, 328, 200);
  m.SetText("一定到");
  ASSERT_EQ(m.Lines.size(), 1u);
  EXPECT_EQ(m.Lines[0], "一定到 ");
  EXPECT_EQ(m.CurrentLine, "一定到");
  // Three characters of two bytes plus the terminator that SetText added.
  EXPECT_EQ(m.TotalLength, 7);

  // A text that ends with its own terminator is taken as it stands.
  m.SetText("一定到 ");
  EXPECT_EQ(m.Lines[0], "一定到 ");
  m.SetText("ab\r");
  EXPECT_EQ(m.Lines[0], "ab\r");
}

TEST_F(MemoTest, TypingPastTheLineWidthMovesTheCaretToANewLine) {
  TDul_Memo m(&win);
  m.SetBounds(0, 0, 328, 200); // (328 - 8) / 8 = 40 bytes a line
  EXPECT_EQ(m.LineWidth, 40);
  Type(m, std::string(40, 'x'));
  EXPECT_EQ(m.Lines.size(), 1u);
  // The 41st byte does not fit, so it opens a second line and the caret goes with it. The total is
  // 41 bytes plus two terminators.
  Type(m, "y");
  ASSERT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.Lines[0], std::string(40, 'x') + "\r");
  EXPECT_EQ(m.Lines[1], "y\r");
  EXPECT_EQ(m.CaretRow, 1);
  EXPECT_EQ(m.CaretColumn, 1);
  EXPECT_EQ(m.TotalLength, 43);
}

TEST_F(MemoTest, AFullMemoRefusesTypingAndEnterButTakesBackspace) {
  TDul_Memo m(&win);
  m.SetBounds(0, 0, 328, 400);
  // The limit includes terminators, so nine letters fill it. Enter is refused as well, since a new
  // line would need another terminator.
  m.MaxTotal = 10;
  Type(m, "abcdefghi"); // 9 + terminator
  EXPECT_EQ(m.TotalLength, 10);
  Type(m, "j");
  Key(m, 13);
  EXPECT_EQ(m.TotalLength, 10);
  EXPECT_EQ(m.Lines.size(), 1u);
  Key(m, 8);
  EXPECT_EQ(m.TotalLength, 9);
  EXPECT_EQ(m.CurrentLine, "abcdefgh");
}

TEST_F(MemoTest, BackspaceAtTheStartOfALineEatsTheLastCharacterAbove) {
  TDul_Memo m(&win);
  m.SetBounds(0, 0, 328, 200);
  Type(m, "abc");
  Key(m, 13);
  Type(m, "de");
  Key(m, 36); // Home
  // Removes the c above, not the break: the lines stay apart and the total falls from 7 to 6.
  Key(m, 8);
  ASSERT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.Lines[0], "ab\r");
  EXPECT_EQ(m.Lines[1], "de\r");
  EXPECT_EQ(m.CaretRow, 0);
  EXPECT_EQ(m.CaretColumn, 2);
  EXPECT_EQ(m.TotalLength, 6);
}

TEST_F(MemoTest, ALeadByteWaitsForItsTrailByteEvenWhenItIsAControlCode) {
  TDul_Memo m(&win);
  m.SetBounds(0, 0, 328, 200);
  m.KeyPress(0xB0);
  EXPECT_TRUE(m.CurrentLine.empty());
  // 8 would be Backspace by itself, but with a lead byte pending it is stored as the trail byte.
  m.KeyPress(8);
  EXPECT_EQ(m.CurrentLine, std::string("\xB0\x08"));
  EXPECT_EQ(m.CaretColumn, 2);
}

TEST_F(MemoTest, ReadOnlyMemoTakesNoChangeAndScrollingNotifiesTheOwner) {
  TDul_Memo m(&win);
  m.SetBounds(0, 0, 328, 48); // (48 - 8) / 20 = 2 rows
  Type(m, "a");
  Key(m, 13);
  Type(m, "b");
  Key(m, 13);
  // The second Enter makes a third line in a two-row memo, so the view moves down by one and the
  // owner is told once.
  EXPECT_EQ(m.FirstVisible, 1);
  EXPECT_EQ(win.scrolled, 1);
  m.ReadOnly = true;
  Type(m, "zz");
  Key(m, 8);
  EXPECT_EQ(m.Lines.size(), 3u);
  // ReadOnly stops edits, not the caret: two steps up from row 2 reach row 0 and scroll the view
  // back.
  Key(m, 38);
  Key(m, 38);
  EXPECT_EQ(m.FirstVisible, 0);
  EXPECT_EQ(m.CurrentLine, "a");
}

TEST_F(MemoTest, UpKeepsTheCaretOutOfTheMiddleOfADoubleByteCharacter) {
  TDul_Memo m(&win);
  m.SetBounds(0, 0, 328, 200);
  Type(m, "中文");
  Key(m, 13);
  Type(m, "abc");
  Key(m, 38); // column 3 lies inside 文
  EXPECT_EQ(m.CaretColumn, 2);
  Key(m, 40);
  Key(m, 39);
  EXPECT_EQ(m.CaretColumn, 3);
}

// ---- both memos ----

// The caret keys and the deletes step over a double-byte character whole,
// in the wrapping memo as in the plain one.
TEST_F(MemoTest, BothMemosMoveTheCaretAndDeleteByWholeCharacters) {
  TDul_Memo wrapping(&win);
  wrapping.SetBounds(0, 0, 328, 200);
  TRav_Memo plain(&win);
  plain.SetBounds(0, 0, 400, 170);
  // The steps run in sequence on one text. "a中b" has 4 bytes, so the caret may stand at 0, 1, 3
  // and 4 but never at 2, and one Backspace removes both bytes of 中.
  const struct {
    uint16_t key;
    int32_t column;
    const char *line;
  } steps[] = {
      {36, 0, "a中b"}, {39, 1, "a中b"}, {39, 3, "a中b"}, {37, 1, "a中b"}, {35, 4, "a中b"},
      {8, 3, "a中"},   {8, 1, "a"},     {36, 0, "a"},    {46, 0, ""},
  };
  // Column and line are references into the memo, so each check reads the state after the key just
  // sent.
  const auto run = [&](Tzu_GrBasic &m, const int32_t &column, const std::string &line, const char *name) {
    Type(m, "a中b");
    EXPECT_EQ(column, 4) << name;
    for (const auto &step : steps) {
      Key(m, step.key);
      EXPECT_EQ(column, step.column) << name << " key " << step.key;
      EXPECT_EQ(line, step.line) << name << " key " << step.key;
    }
  };
  run(wrapping, wrapping.CaretColumn, wrapping.CurrentLine, "wrapping");
  run(plain, plain.CaretColumn, plain.CurrentLine, "plain");
}

// Every memo keeps a traditional character typed as GBK in its GB2312 form,
// which both glyph sets hold, and takes none for a character without one.
TEST_F(MemoTest, EveryMemoKeepsTypedTraditionalCharactersInTheirGb2312Forms) {
  TDul_Memo wrapping(&win);
  wrapping.SetBounds(0, 0, 328, 200);
  TRav_Memo plain(&win);
  plain.SetBounds(0, 0, 400, 170);
  const auto run = [&](Tzu_GrBasic &m, const int32_t &column, const std::string &line, const char *name) {
    // 啰 has no GB2312 form and is dropped whole; four characters of two bytes and the a give
    // column 9.
    Type(m, "繁體測試啰a");
    EXPECT_EQ(line, "繁体测试a") << name;
    EXPECT_EQ(column, 9) << name;
  };
  run(wrapping, wrapping.CaretColumn, wrapping.CurrentLine, "wrapping");
  run(plain, plain.CaretColumn, plain.CurrentLine, "plain");
}

// ---- TDul_Editor ----

TEST_F(MemoTest, MailEditorIgnoresTabAndPageKeys) {
  TDul_Editor e(&win);
  e.SetBounds(0, 0, 200, 20);
  int entered = 0, tabbed = 0;
  e.OnEnter = [&](uint16_t &, TShiftState) { ++entered; };
  e.OnTab = [&](uint16_t &, TShiftState) { ++tabbed; };
  Type(e, "abc");
  Key(e, 9);
  Key(e, 13);
  Key(e, 8);
  EXPECT_EQ(tabbed, 0);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(e.Text, "ab");
  // Escape empties the field.
  Key(e, 27);
  EXPECT_TRUE(e.Text.empty());
}

// ---- TRav_Memo ----

// Each font size sets the glyph cell; an unknown code keeps the last one.
TEST_F(MemoTest, FontSizesSetTheGlyphCell) {
  TRav_Memo m(&win);
  // The order matters: the unknown code 3 follows 0 and so must keep 8 by 15.
  const struct {
    uint8_t code;
    int32_t width, height;
  } cases[] = {{1, 10, 19}, {2, 12, 24}, {0, 8, 15}, {3, 8, 15}};
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    m.SetFontSize(c.code);
    EXPECT_EQ(m.GlyphWidth, c.width);
    EXPECT_EQ(m.GlyphHeight, c.height);
  }
}

TEST_F(MemoTest, RavMemoEnterStopsTwoRowsBeforeTheEnd) {
  TRav_Memo m(&win);
  m.SetBounds(0, 0, 300, 170); // 170 / 17 - 1 = 9: ten rows
  EXPECT_EQ(m.LastRowIndex, 9);
  for (int i = 0; i < 8; ++i) {
    Type(m, "x");
    Key(m, 13);
  }
  EXPECT_EQ(m.CaretLine, 8);
  EXPECT_EQ(m.Lines.size(), 9u);
  Key(m, 13);
  EXPECT_EQ(m.Lines.size(), 9u);
}

TEST_F(MemoTest, RavMemoReflowsALineThatGrowsPast30Bytes) {
  TRav_Memo m(&win);
  m.SetBounds(0, 0, 400, 170);
  // 0 turns the length limit off, so the byte typed into the full line is accepted and the reflow
  // has to deal with it.
  m.SetMaxLength(0);
  // Writing Lines directly bypasses the editing state, so the caret line, current line and length
  // are set by hand to agree with it.
  m.Lines = {std::string(30, 'a'), "bb"};
  m.CaretLine = 0;
  m.CurrentLine = m.Lines[0];
  m.CurrentLength = 30;
  m.CaretColumn = 5;
  Type(m, "Z");
  ASSERT_EQ(m.Lines.size(), 2u);
  // The 31 bytes and "bb" flow as one text. The first line keeps 29 bytes, one under the limit,
  // and the two left over go in front of "bb".
  EXPECT_EQ(m.Lines[0], "aaaaaZ" + std::string(23, 'a'));
  EXPECT_EQ(m.Lines[1], "aabb");
  for (const std::string &l : m.Lines)
    EXPECT_LE(l.size(), 30u);
}

// A reflow moves the characters before the caret to other lines: the caret
// follows the character it stood after.
TEST_F(MemoTest, RavMemoReflowKeepsTheCaretAfterTheTypedCharacter) {
  TRav_Memo m(&win);
  m.SetBounds(0, 0, 400, 170);
  m.SetMaxLength(0);
  m.Lines = {"abc", std::string(30, 'a')};
  m.CaretLine = 1;
  m.CurrentLine = m.Lines[1];
  m.CurrentLength = 30;
  m.CaretColumn = 5;
  Type(m, "Z");
  ASSERT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.Lines[0], "abcaaaaaZ" + std::string(20, 'a'));
  EXPECT_EQ(m.CaretLine, 0);
  EXPECT_EQ(m.CaretColumn, 9);
  EXPECT_EQ(m.CurrentLine, m.Lines[0]);
}

// A text limit counts the bytes of all lines together: a character that
// would pass it is refused whole, a smaller one still fits.
TEST_F(MemoTest, RavMemoTextLimitCountsEveryLine) {
  TRav_Memo m(&win);
  m.SetBounds(0, 0, 400, 170);
  m.TextLimit = 11;
  Type(m, "abcd");
  Key(m, 13);
  const std::string zhong = "\xD6\xD0"; // 中
  // 4 bytes are used, and the line break costs none. Three characters bring the total to 10, and
  // the fourth would make 12 and is refused. The x then fills the limit of 11, so the y is
  // refused.
  Type(m, zhong + zhong + zhong + zhong);
  ASSERT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.CurrentLine, zhong + zhong + zhong);
  Type(m, "x");
  Type(m, "y");
  EXPECT_EQ(m.CurrentLine, zhong + zhong + zhong + "x");
}

TEST_F(MemoTest, RavMemoMaxLengthSwitch) {
  TRav_Memo m(&win);
  m.SetMaxLength(5);
  EXPECT_TRUE(m.LimitOn);
  // Only 0 switches the limit off; a negative value counts as on and is stored unchanged.
  m.SetMaxLength(-3);
  EXPECT_TRUE(m.LimitOn);
  EXPECT_EQ(m.LengthLimit, -3);
  m.SetMaxLength(0);
  EXPECT_FALSE(m.LimitOn);
}

// ---- Tty_GeneralMemo ----

TEST_F(MemoTest, GeneralMemoWrapsAt14BytesIn120Pixels) {
  Tty_GeneralMemo m(&win);
  m.SetBounds(0, 0, 120, 200);
  EXPECT_EQ(m.LineWidth, 14);
  Type(m, std::string(15, 'q'));
  ASSERT_EQ(m.Lines.size(), 2u);
  EXPECT_EQ(m.Lines[1], "q\r");
}

TEST_F(MemoTest, GeneralMemoKeepsLineBreaksAndDigitsOnly) {
  Tty_GeneralMemo m(&win);
  m.SetBounds(0, 0, 120, 200);
  // Each \r stays as the end of its line, while the unterminated tail gets none added, unlike in
  // TDul_Memo.
  m.SetText("ab\rcd\rtail");
  ASSERT_EQ(m.Lines.size(), 3u);
  EXPECT_EQ(m.Lines[0], "ab\r");
  EXPECT_EQ(m.Lines[2], "tail");
  EXPECT_EQ(m.CurrentLine, "ab");
  m.Clear();
  m.DigitsOnly = true;
  Type(m, "1a2");
  EXPECT_EQ(m.CurrentLine, "12");
}

TEST_F(MemoTest, GeneralMemoBackspaceRemovesALineLeftEmpty) {
  Tty_GeneralMemo m(&win);
  m.SetBounds(0, 0, 120, 200);
  Type(m, "a");
  Key(m, 13);
  Type(m, "b");
  Key(m, 36);
  // Deleting the a leaves the upper line with nothing but its terminator, so that line goes and
  // "b\r" remains, 2 bytes in all.
  Key(m, 8);
  ASSERT_EQ(m.Lines.size(), 1u);
  EXPECT_EQ(m.Lines[0], "b\r");
  EXPECT_EQ(m.CurrentLine, "b");
  EXPECT_EQ(m.TotalLength, 2);
}

TEST_F(MemoTest, CaretShowsSteadyUnfocusedAndBlinksFocused) {
  Tty_GeneralMemo m(&win);
  m.SetBounds(0, 0, 120, 200);
  canvas.Clear();
  m.Paint();
  // The memo is empty, so the one picture drawn is the caret.
  EXPECT_EQ(canvas.pictures.size(), 1u);
  m.Focused = true;
  int shown = 0;
  for (int i = 0; i < 4; ++i) {
    canvas.Clear();
    // Each step passes a quarter of a second, and the focused caret is drawn in two of the four
    // paints.
    Advance(251);
    m.Paint();
    shown += static_cast<int>(canvas.pictures.size());
  }
  EXPECT_EQ(shown, 2);
}

} // namespace
} // namespace zu::test
