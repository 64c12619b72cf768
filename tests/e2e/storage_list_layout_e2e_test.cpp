// The storage box's list as a player sees it: the account "beastkeep" is
// shown its storage box a moment in. The list is 382 wide and 324 high, so
// its scroll bar runs down the right edge above the count of kinds, and the
// centred title stands clear of the box's name. Frame for a look
// (build/test-tmp/<test>/): storage_list.png.
#include <gtest/gtest.h>

#include "gui/kits/trav_scrollbar.h"
#include "hud/lists/trav_form.h"
#include "support/live_world.h"

using namespace zu;

namespace {

class StorageListLive : public test::LiveWorld {
protected:
  StorageListLive() : LiveWorld(30000, true) {}
};

// The screen rectangle of a line of small-font text (8 pixels a byte, 16
// high) at a window's point.
TRect TextRect(const TRav_Form &f, int32_t x, int32_t y, const std::string &text) {
  return {f.Left + x, f.Top + y, f.Left + x + 8 * static_cast<int32_t>(text.size()), f.Top + y + 16};
}

bool Overlap(const TRect &a, const TRect &b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TEST_F(StorageListLive, TheScrollBarRunsClearOfTheCountAndTheTitleClearOfTheBoxName) {
  LoadWindowPictures();
  ASSERT_TRUE(
      EnterWorld("beastkeep", [] { return Rav_Form && Rav_Form->Visible && Rav_Form->Title == "按右键可输入数量"; }));
  Settle();
  DumpWindows("storage_list.png");
  const TRav_Form &f = *Rav_Form;
  EXPECT_EQ(f.Width, 382);
  EXPECT_EQ(f.Height, 324);
  ASSERT_FALSE(f.Note.empty());
  const TRect bar = f.ScrollBar->ScreenRect();
  const TRect note = TextRect(f, f.NoteX, f.NoteY, f.Note);
  EXPECT_FALSE(Overlap(bar, note)) << "the scroll bar runs through the count of kinds";
  EXPECT_FALSE(Overlap(TextRect(f, f.TitleX, f.TitleY, f.Title), TextRect(f, f.SubtitleX, f.SubtitleY, f.Subtitle)))
      << "the title runs into the box's name";
  // The rows stop short of the bar.
  ASSERT_FALSE(f.Lines.empty());
  EXPECT_LE(TextRect(f, f.LineX, 0, f.Lines.front()).Right, bar.Left);
}

} // namespace
