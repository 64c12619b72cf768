// The second message window: the server's notices in their eight colours,
// wrapping, the 100-line history, resizing by the top edge and clearing.
#include "base/errors.h"
#include "hud/chat/tzu_noteform2.h"
#include "hud_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class NoteForm2 : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    // The window is created after the base set-up and freed before the base tear-down, so the
    // fixture's objects exist for as long as it does.
    CreateNoteForm2();
  }
  void TearDown() override {
    FreeNoteForm2();
    HudTest::TearDown();
  }
  static Tzu_NoteForm2 &second() { return *zu_NoteForm2; }
  // What the window drew of its lines (below its system line).
  std::vector<TextCall> LinesDrawn() {
    // Drops earlier drawing, so the result holds a single paint of the window.
    canvas.Clear();
    second().Paint();
    std::vector<TextCall> out;
    // The first row starts 32 below the window's top, and each row is 16 high.
    for (const TextCall &t : canvas.texts)
      if (t.y >= second().Top + 32)
        out.push_back(t);
    return out;
  }
};

TEST_F(NoteForm2, ANoticeWrapsShortOfTheLineAndGoesOnAfterFourBlanks) {
  // A notice line takes 23 bytes, so 40 letters split into 23 and 17; the four blanks are put in
  // front of the rest.
  second().AddLine(std::string(40, 'a'), 24, -1);
  ASSERT_EQ(second().LineCount, 2);
  EXPECT_EQ(second().DisplayLines[0], std::string(23, 'a'));
  EXPECT_EQ(second().DisplayLines[1], "    " + std::string(17, 'a'));
  // A chat kind uses the whole line and never splits a character.
  second().ClearHistory();
  // The text has 30 bytes. The first line ends at 26, the two letters and twelve whole double-byte
  // characters. Its continuation carries no sender, so a wrapped message has its sender on the
  // first line alone.
  second().AddLine("ab" + std::string(28, '\xB0'), 3, 7);
  EXPECT_EQ(second().DisplayLines[0].size(), 26u);
  EXPECT_EQ(second().LineRecords[0].sender, 7);
  EXPECT_EQ(second().LineRecords[1].sender, -1);
  second().AddLine("x", 9, 7);
  EXPECT_EQ(second().LineRecords[2].sender, -1); // kind 9 keeps no sender
}

TEST_F(NoteForm2, The101stLineRemovesTheOldestAndTheViewFollowsTheEnd) {
  for (int i = 0; i < 101; ++i)
    second().AddLine("n" + std::to_string(i), 22, -1);
  EXPECT_EQ(second().LineCount, 100);
  EXPECT_EQ(second().DisplayLines.front(), "n1");
  EXPECT_EQ(second().DisplayLines.back(), "n100");
  // With 100 lines kept, a top line of 96 leaves the last four in view.
  EXPECT_EQ(second().TopLine, 96);
  EXPECT_EQ(second().Thumb->Top, second().Thumb->MaxPos);
}

TEST_F(NoteForm2, KindsOutsideTheTablesAreRefused) {
  EXPECT_THROW(second().AddLine("x", 17, -1), ERangeError);
  EXPECT_THROW(second().AddLine("x", 29, -1), ERangeError);
  // The kind is checked before anything is stored, so a refused line leaves no trace.
  EXPECT_EQ(second().LineCount, 0);
}

TEST_F(NoteForm2, NoticeKindsKeepTheirColoursUnderTheMouseOtherKindsAreHighlighted) {
  second().AddLine("k21", 21, -1);
  second().AddLine("k28", 28, -1);
  second().AddLine("k3", 3, -1);
  // The mouse on the first row, then on the third.
  mh().MouseX = second().Left + 30;
  // 33 below the top is inside the first row, which covers 32 to 47. The first notice is drawn in
  // its own colours all the same.
  mh().MouseY = second().Top + 33;
  auto drawn = LinesDrawn();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].style, 1);
  EXPECT_EQ(drawn[0].fontColor, 0x07E0);
  EXPECT_EQ(drawn[0].backColor, 0x001F);
  EXPECT_FALSE(drawn[0].transparent);
  EXPECT_EQ(drawn[1].fontColor, 0x87FF);
  EXPECT_EQ(drawn[2].fontColor, ChatKindFontColors[3]);
  EXPECT_TRUE(drawn[2].transparent);
  // 32 + 2 * 16 + 1 = 65 falls into the third row. The chat line there switches to its back colour
  // and is no longer transparent.
  mh().MouseY = second().Top + 32 + 2 * 16 + 1;
  drawn = LinesDrawn();
  EXPECT_EQ(drawn[2].fontColor, ChatKindBackColors[3]);
  EXPECT_FALSE(drawn[2].transparent);
}

TEST_F(NoteForm2, DraggingTheTopEdgeResizesWithinItsLimitsAndMovesTheBarButtons) {
  // The press lands in the 10-pixel top band.
  second().LeftDown(0, 600, second().Top + 3);
  ASSERT_TRUE(second().Resizing);
  // The bottom edge stays where it is: 402 + 198 = 600.
  second().MouseMove(0, 600, 402);
  EXPECT_EQ(second().Top, 402);
  EXPECT_EQ(second().Height, 198);
  EXPECT_EQ(second().VisibleRows, 9);
  EXPECT_EQ(second().DownButton->Top, 166);
  EXPECT_EQ(second().Thumb->MaxPos, 152);
  EXPECT_EQ(bar().ViewCycleButton->Top, 402 - 657);
  // Positions outside the limits are ignored, not moved to the nearest limit: 401 is a single
  // pixel too high and 493 is too low, and the top stays at 402 for both.
  for (int32_t y : {401, 493}) {
    second().MouseMove(0, 600, y);
    EXPECT_EQ(second().Top, 402) << y;
  }
  second().LeftUp(0, 600, 402);
  EXPECT_FALSE(second().Resizing);
  // A press below the band does not resize.
  second().LeftDown(0, 600, 402 + 12);
  EXPECT_FALSE(second().Resizing);
}

TEST_F(NoteForm2, TheClearButtonEmptiesTheHistoryAndSaysSoOnItsOwnLine) {
  second().AddLine("x", 22, -1);
  second().ClearButton->OnClick();
  EXPECT_EQ(second().LineCount, 0);
  EXPECT_TRUE(second().DisplayLines.empty());
  ASSERT_EQ(second().SystemQueue.size(), 1u);
  EXPECT_EQ(second().SystemQueue[0].text, "荧幕对话清除");
  // The confirmation must not appear in the first chat window's queue as well.
  EXPECT_TRUE(note().SystemQueue.empty());
}

TEST_F(NoteForm2, TheNoticeHandlerRoutesItsColourKindsHere) {
  zu_StageCtrl->ShowNotice(2, "你杀死了山贼", 0, 0, 0);
  zu_StageCtrl->ShowNotice(5, "k5", 0, 0, 0);
  zu_StageCtrl->ShowNotice(12, "k12", 0, 0, 0);
  ASSERT_EQ(second().LineCount, 3);
  // The handler's first argument is not the line's kind: 2 and 5 both become kind 21, and 12
  // becomes 28.
  EXPECT_EQ(second().LineRecords[0].kind, 21);
  EXPECT_EQ(second().LineRecords[1].kind, 21);
  EXPECT_EQ(second().LineRecords[2].kind, 28);
  EXPECT_EQ(second().DisplayLines[2], "k12");
}

TEST_F(NoteForm2, TheBarsViewStatesShowAndHideTheWindow) {
  ASSERT_TRUE(second().Visible);
  bar().CycleChatView();
  // The change of view takes effect when the queues are processed, so the window is checked after
  // that. One step hides it, and two more show it again.
  mh().ProcessQueues();
  EXPECT_FALSE(second().Visible);
  bar().CycleChatView();
  bar().CycleChatView();
  mh().ProcessQueues();
  EXPECT_TRUE(second().Visible);
}

} // namespace
