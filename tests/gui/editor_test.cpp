#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/warnings.h"
#include "data/tables/zu_itemtable.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_form.h"
#include "gui_fixture.h"
#include "platform/codepage.h"
#include "text/textmode.h"

using namespace zu;
using namespace zu::test;
using namespace std::string_literals;

namespace {

constexpr uint16_t kSword = 100; // named "剑客": shown as "【剑客】", 8 bytes

// A link code as the item slots build it: 0x00, the item id, a 16-bit
// value and one byte.
std::string LinkCode(uint16_t id, uint16_t value = 0x0302, uint8_t b = 4) {
  std::string s(1, '\0');
  s += static_cast<char>(id & 0xFF);
  s += static_cast<char>(id >> 8);
  s += static_cast<char>(value & 0xFF);
  s += static_cast<char>(value >> 8);
  s += static_cast<char>(b);
  return s;
}

class EditorTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    SetSystemLocaleIdForTesting(0x0804); // Chinese (Simplified)
    zu_ItemTable = std::make_unique<ItemTable>();
    zu_ItemTable->records[5].setShortString(0, 129, "剑客");
    zu_ItemTable->idIndex[kSword] = 5;
    ed = std::make_unique<Tzu_Editor>(nullptr);
    // No caption: the text area is Width - 6 pixels, 20 bytes at 166.
    ed->SetBounds(0, 0, 166, 20);
  }
  void TearDown() override {
    ed.reset();
    zu_ItemTable.reset();
    SetSystemLocaleIdForTesting(0);
    GuiTest::TearDown();
  }
  void Type(const std::string &s) {
    for (char c : s)
      ed->KeyPress(static_cast<uint8_t>(c));
  }
  void Key(uint16_t k) { ed->KeyDown(k, 0); }

  std::unique_ptr<Tzu_Editor> ed;
};

TEST_F(EditorTest, FontSizeSetAfterTheBoundsPlacesTheTextForTheNewGlyphs) {
  // The login window's entries: 26 pixels high, then the 24-pixel font.
  Tzu_Editor e(nullptr);
  e.SetBounds(274, 152, 130, 26);
  e.SetFontSize(2);
  EXPECT_EQ(e.TextY, 152 + 1);
  const int32_t placed = e.TextY;
  e.SetText("abc");
  e.Clear();
  EXPECT_EQ(e.TextY, placed); // the same place before and after CLEAR
  // The caret keeps its place in the text.
  Type("abcd");
  const int32_t caret = ed->CaretPos;
  ed->SetFontSize(1);
  EXPECT_EQ(ed->CaretPos, caret);
}

TEST_F(EditorTest, MaxLengthCountsBytesAndNeverTakesHalfACharacter) {
  struct Case {
    int32_t max;
    std::string typed, expected;
  };
  const Case cases[] = {
      {4, "ab中", "ab中"},         // 2 + 2 bytes fill it
      {4, "ab中c", "ab中"},        // a further byte is refused
      {4, "ab中文", "ab中"},       // a further character is refused
      {3, "ab中", "ab"},           // one byte left: the two-byte character is refused whole
      {3, "ab中c", "abc"},         // ...and the next single byte still fits
      {0, "abcdef中", "abcdef中"}, // no limit
  };
  for (const Case &c : cases) {
    ed->Clear();
    ed->SetMaxLength(c.max);
    Type(c.typed);
    EXPECT_EQ(ed->Text, c.expected) << c.max << " " << c.typed;
    EXPECT_FALSE(ed->LeadPending);
  }
}

TEST_F(EditorTest, CaretMovesAndDeletesWholeCharacters) {
  Type("a中b文");
  ASSERT_EQ(ed->CaretPos, 6);
  // Left from the end passes "文" (2), 'b' (1), "中" (2), 'a' (1).
  const int32_t lefts[] = {4, 3, 1, 0, 0};
  for (int32_t want : lefts) {
    Key(37);
    EXPECT_EQ(ed->CaretPos, want);
    EXPECT_EQ(ed->RawCaretPos, want);
  }
  const int32_t rights[] = {1, 3, 4, 6, 6};
  for (int32_t want : rights) {
    Key(39);
    EXPECT_EQ(ed->CaretPos, want);
  }
  Key(8); // Backspace after "文" removes both bytes
  EXPECT_EQ(ed->Text, "a中b");
  Key(36); // Home
  Key(39); // behind 'a'
  Key(46); // Delete at "中" removes both bytes
  EXPECT_EQ(ed->Text, "ab");
  EXPECT_EQ(ed->DisplayLength, 2);
  EXPECT_EQ(ed->RawLength, 2);
}

TEST_F(EditorTest, TypingPastTheWindowKeepsFourBytesOfContext) {
  ASSERT_EQ(ed->VisibleChars, 20);
  Type(std::string(20, 'a'));
  EXPECT_EQ(ed->CaretColumn, 20);
  Type("a");
  EXPECT_EQ(ed->CaretColumn, 16);
  // Walking left past the window's edge scrolls back to four bytes of
  // context, three when four would cut a character.
  struct Case {
    std::string text;
    int32_t column;
  };
  const Case cases[] = {{std::string(30, 'a'), 4}, {std::string(5, 'a') + "中" + std::string(23, 'a'), 3}};
  for (const Case &c : cases) {
    ed->SetText(c.text);
    for (int i = 0; i < 19; ++i)
      Key(37);
    ASSERT_EQ(ed->CaretColumn, 1);
    Key(37);
    EXPECT_EQ(ed->CaretPos, 10);
    EXPECT_EQ(ed->CaretColumn, c.column);
  }
}

TEST_F(EditorTest, EndPutsTheCaretInTheLastColumnWithoutSplittingACharacter) {
  struct Case {
    std::string text;
    int32_t column;
  };
  const Case cases[] = {
      {std::string(30, 'a'), 20},
      {std::string(9, 'a') + "中" + std::string(19, 'a'), 19}, // byte 10 starts a character
      {std::string(12, 'a'), 12},
  };
  for (const Case &c : cases) {
    ed->SetText(c.text);
    Key(36);
    EXPECT_EQ(ed->CaretColumn, 0);
    Key(35);
    EXPECT_EQ(ed->CaretPos, 30 - (c.text.size() == 12 ? 18 : 0));
    EXPECT_EQ(ed->CaretColumn, c.column) << c.text.size();
  }
}

TEST_F(EditorTest, ALinkIsOneCharacterOfItsNameLength) {
  ed->SetText("ab" + LinkCode(kSword) + "cd");
  ASSERT_TRUE(ed->HasLinks);
  EXPECT_EQ(ed->DisplayText, "ab【剑客】cd");
  EXPECT_EQ(ed->DisplayLength, 12);
  EXPECT_EQ(ed->RawLength, 10);
  Key(37);
  Key(37); // caret behind the link
  EXPECT_EQ(ed->CaretPos, 10);
  EXPECT_EQ(ed->RawCaretPos, 8);
  Key(37); // one step over the whole link
  EXPECT_EQ(ed->CaretPos, 2);
  EXPECT_EQ(ed->RawCaretPos, 2);
  Key(39);
  EXPECT_EQ(ed->CaretPos, 10);
  EXPECT_EQ(ed->RawCaretPos, 8);
  Key(8); // Backspace removes the six code bytes
  EXPECT_EQ(ed->Text, "abcd");
  EXPECT_FALSE(ed->HasLinks);
  EXPECT_EQ(ed->CaretPos, 2);
  EXPECT_EQ(ed->RawCaretPos, 2);
}

TEST_F(EditorTest, InsertedLinkLeavesTheCaretBehindIt) {
  Type("abcd");
  Key(37);
  Key(37);
  ed->InsertText(LinkCode(kSword));
  EXPECT_EQ(ed->Text, "ab" + LinkCode(kSword) + "cd");
  EXPECT_EQ(ed->CaretPos, 10);
  EXPECT_EQ(ed->RawCaretPos, 8);
  ed->InsertText(LinkCode(kSword, 7, 9));
  EXPECT_EQ(ed->LinkCount, 2);
  EXPECT_EQ(ed->CaretPos, 18);
  EXPECT_EQ(ed->RawCaretPos, 14);
  Type("x"); // typed text lands behind the second link
  EXPECT_EQ(ed->Text, "ab" + LinkCode(kSword) + LinkCode(kSword, 7, 9) + "xcd");
  const std::string block = ed->GetItemLinkBlock();
  ASSERT_EQ(block.size(), 11u);
  EXPECT_EQ(block, std::string(1, '\2') + LinkCode(kSword).substr(1) + LinkCode(kSword, 7, 9).substr(1));
}

TEST_F(EditorTest, LinkOverTheLimitIsRefused) {
  ed->SetMaxLength(8);
  Type("abc");
  ed->InsertText(LinkCode(kSword));
  EXPECT_FALSE(ed->CanAddLink);
  EXPECT_EQ(ed->Text, "abc");
}

TEST_F(EditorTest, ControlBytesAndForgedLinksStayText) {
  // A pasted or typed 0x00 never starts a link.
  Type(std::string("a") + '\0' + "\x64\0\x01\x02\x03"s);
  EXPECT_FALSE(ed->HasLinks);
  EXPECT_EQ(ed->Text.find('\0'), std::string::npos);
  // A truncated code or one naming no item is shown as it stands.
  struct Case {
    std::string text;
  };
  LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
  const Case cases[] = {{"x" + LinkCode(kSword).substr(0, 4)}, {"y" + LinkCode(999)}};
  LANYU_STRING_INSERT_END
  for (const Case &c : cases) {
    ed->SetText(c.text);
    EXPECT_FALSE(ed->HasLinks);
    EXPECT_EQ(ed->DisplayText, c.text);
    EXPECT_EQ(ed->CaretPos, static_cast<int32_t>(c.text.size()));
  }
}

TEST_F(EditorTest, DigitsModeRefusesOtherBytesClampsAndNeverOverflows) {
  struct Case {
    int32_t min, max;
    std::string typed, expected;
  };
  const Case cases[] = {
      {0, 0, "1a2", "12"},
      {10, 0, "5", "10"},
      {0, 500, "9999", "500"},
      {0, 0, "2147483647", "2147483647"},
      {0, 0, "2147483648", "214748364"},
      {0, 0, "99999999999", "999999999"},
  };
  for (const Case &c : cases) {
    ed->Clear();
    ed->SetInputMode(1);
    ed->MinValue = c.min;
    ed->MaxValue = c.max;
    Type(c.typed);
    EXPECT_EQ(ed->Text, c.expected) << c.typed;
  }
}

TEST_F(EditorTest, TypedBig5CharacterBecomesGbOnATraditionalSystem) {
  SetSystemLocaleIdForTesting(0x0404); // Chinese (Traditional)
  Type("a\xA4\xA4");                   // Big5 for the character below
  EXPECT_EQ(ed->Text, "a中");
}

// The glyph sets hold GB2312 only: traditional characters typed as GBK are
// kept in their GB2312 forms (drawn as typed in the traditional mode), one
// without such a form is not taken, and the caret counts what was kept, in
// both text modes and when typing over a character.
TEST_F(EditorTest, TypedCharactersBeyondTheGlyphSetsAreKeptInTheirGb2312Forms) {
  for (int32_t mode : {0, 1}) {
    TextMode = mode;
    ed->Clear();
    Type("繁體測試");
    EXPECT_EQ(ed->Text, "繁体测试") << mode;
    EXPECT_EQ(ed->CaretPos, 8) << mode;
    ed->Clear();
    Type("a啰b");
    EXPECT_EQ(ed->Text, "ab") << mode;
    EXPECT_EQ(ed->CaretPos, 2) << mode;
  }
  TextMode = 0;
  ed->InsertMode = false;
  Key(36); // Home
  Type("體");
  EXPECT_EQ(ed->Text, "体b");
  // A traditional system's Big5 character takes the same step.
  SetSystemLocaleIdForTesting(0x0404);
  ed->Clear();
  Type("\xC5\xE9"); // Big5 體
  EXPECT_EQ(ed->Text, "体");
}

TEST_F(EditorTest, OverwriteReplacesAWholeCharacter) {
  Type("a中b");
  Key(36);
  Key(39);
  Key(45); // overwrite
  Type("x");
  EXPECT_EQ(ed->Text, "axb");
  Type("文");
  EXPECT_EQ(ed->Text, "ax文");
  Key(45);
  EXPECT_TRUE(ed->InsertMode);
}

TEST_F(EditorTest, EditingKeysFireEventsAndEscClears) {
  int entered = 0, tabbed = 0;
  ed->OnEnter = [&](uint16_t &, TShiftState) { ++entered; };
  ed->OnTab = [&](uint16_t &, TShiftState) { ++tabbed; };
  Type("abc");
  Type("\r\t");
  EXPECT_EQ(ed->Text, "abc");
  Key(13);
  Key(9);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(tabbed, 1);
  Key(27);
  EXPECT_EQ(ed->Text, "");
  ed->Editable = false;
  Type("z");
  EXPECT_EQ(ed->Text, "");
}

TEST_F(EditorTest, CaptionStripAndVisibleBytes) {
  Tzu_Editor e(nullptr);
  e.SetCaption("名");
  e.SetBounds(10, 0, 120, 20);
  EXPECT_EQ(e.VisibleChars, 12);
  EXPECT_EQ(e.TextX, 30);
  EXPECT_EQ(e.TextY, 2);
  EXPECT_EQ(e.CaptionX, 12);
}

TEST_F(EditorTest, PasswordShowsOneStarPerByteAndNoCaption) {
  Tzu_PasswdEditor p(nullptr);
  p.SetCaption("密码");
  p.SetBounds(0, 0, 166, 20);
  for (char c : std::string("secret7"))
    p.KeyPress(static_cast<uint8_t>(c));
  canvas.Clear();
  p.Paint();
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].text, "*******");
}

TEST_F(EditorTest, PaintShowsTheVisibleSliceAndTheLinkInYellow) {
  ed->SetText("ab" + LinkCode(kSword));
  canvas.Clear();
  ed->Paint();
  ASSERT_EQ(canvas.texts.size(), 2u);
  EXPECT_EQ(canvas.texts[0].text, "ab【剑客】");
  EXPECT_EQ(canvas.texts[1].text, "【剑客】");
  EXPECT_EQ(canvas.texts[1].fontColor, 0xFFE0);
  EXPECT_EQ(canvas.texts[1].x, canvas.texts[0].x + 16);
}

} // namespace

namespace {

TEST_F(EditorTest, RightAlignedEntryGrowsLeftFromItsEnd) {
  ed->SetAlignment(2);
  ed->SetBounds(0, 0, 166, 20); // 20 visible bytes, text area ends at x 164
  EXPECT_EQ(ed->TextX, 164);
  Type("123");
  EXPECT_EQ(ed->CaretColumn, 20);
  canvas.Clear();
  ed->Paint();
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].text, "123");
  EXPECT_EQ(canvas.texts[0].x, 164 - 24);
  Key(36); // Home: the caret stands before the first digit
  EXPECT_EQ(ed->CaretPos, 0);
  EXPECT_EQ(ed->CaretColumn, 17);
  Key(39);
  EXPECT_EQ(ed->CaretPos, 1);
  Key(35);
  EXPECT_EQ(ed->CaretColumn, 20);
}

TEST_F(EditorTest, FormStreamsTextEntriesAsTheirOwnKind) {
  Tzu_Form form;
  auto *e = new Tzu_Editor(&form);
  e->SetBounds(5, 6, 120, 20);
  TWidgetStream out;
  form.SaveToStream(out);
  Tzu_Form copy;
  TWidgetStream in(out.Bytes());
  copy.LoadFromStream(in);
  ASSERT_EQ(copy.ChildCount, 1);
  auto *loaded = dynamic_cast<Tzu_Editor *>(copy.Children.Get(0));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width, 120);
  EXPECT_EQ(loaded->VisibleChars, (120 - 4 - 2) / 8);
}

} // namespace
