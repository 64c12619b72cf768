/*
 * Exercises the widget base class through small trees of forms, labels and probes: stacking order,
 * subtree walks, visibility, ownership and the stream record. Widgets made with new under a form
 * are left for that form to free, while those on the stack get no owner. The tests call methods
 * directly and read the public fields back, so no frame has to run.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "gui/widgets/tzu_grbasic.h"
#include "gui_fixture.h"
#include "widgets_fixture.h"

namespace zu::test {
namespace {

class GrBasicTest : public GuiTest {};

TEST_F(GrBasicTest, ZOrderListIgnoresIndexesOutOfRange) {
  Tzu_ZOrderList list;
  Tzu_GrBasic a, b, c;
  list.Add(&a);
  list.Add(&b);
  list.Add(&c);
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.Get(3), nullptr);
  // Positions outside the list must leave the order alone, so c is still last afterwards.
  list.BringToFront(5);
  list.BringToFront(-1);
  EXPECT_EQ(list.Get(2), &c);
  // The front is the end of the list: a, b, c becomes b, c, a.
  list.BringToFront(0);
  EXPECT_EQ(list.Get(0), &b);
  EXPECT_EQ(list.Get(2), &a);
  list.Remove(&b);
  list.Remove(&b); // absent: nothing
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.IndexOf(&b), -1);
}

TEST_F(GrBasicTest, ContainsIsASubtreeTest) {
  TestWindow w;
  auto *child = new TestWindow();
  w.AddChild(child);
  auto *grandchild = new Tzu_Label(child);
  Tzu_Label unrelated(nullptr);
  // Null counts as contained, so a caller for whom null means no widget must test for it first.
  EXPECT_TRUE(w.Contains(nullptr));
  EXPECT_TRUE(w.Contains(&w));
  EXPECT_TRUE(w.Contains(grandchild));
  EXPECT_FALSE(w.Contains(&unrelated));
  EXPECT_FALSE(child->Contains(&w));
}

TEST_F(GrBasicTest, SetVisibleReachesEveryDescendant) {
  TestWindow w;
  auto *a = new Tzu_Label(&w);
  auto *b = new TestWindow();
  w.AddChild(b);
  auto *c = new Tzu_Label(b);
  w.SetVisible(true);
  // Focus is set by hand so that the checks after hiding prove it was cleared.
  a->Focused = c->Focused = w.Focused = true;
  w.SetVisible(false);
  for (Tzu_GrBasic *x :
       {static_cast<Tzu_GrBasic *>(&w), static_cast<Tzu_GrBasic *>(a), static_cast<Tzu_GrBasic *>(c)}) {
    EXPECT_FALSE(x->Visible);
    EXPECT_FALSE(x->Focused);
  }
  c->Visible = false;
  w.SetVisible(true);
  EXPECT_TRUE(c->Visible); // shown again even though it was hidden before
}

TEST_F(GrBasicTest, SettersClampButSetBoundsDoesNot) {
  Tzu_Label l(nullptr);
  l.SetLeft(-5);
  EXPECT_EQ(l.Left, 0);
  l.SetBounds(-5, -5, 10, 10);
  EXPECT_EQ(l.Left, -5);
  EXPECT_EQ(l.Top, -5);
}

TEST_F(GrBasicTest, WidgetWithoutOwnerDrawsAtItsOwnScreenPosition) {
  Tzu_Label l(nullptr);
  l.SetBounds(30, 40, 10, 10);
  EXPECT_EQ(l.Parent, nullptr);
  // The rectangle holds edges, not sizes: 30 + 10 gives right 40, 40 + 10 gives bottom 50.
  EXPECT_EQ(l.ScreenRect(), (TRect{30, 40, 40, 50}));
}

TEST_F(GrBasicTest, DestroyFreesChildrenLastAddedFirst) {
  std::vector<std::string> log;
  // The log is declared before the window because the probes write to it from their destructors.
  auto *w = new TestWindow();
  auto *a = new Probe(w, 0, 0, 5, 5, &log, "a");
  new Probe(w, 0, 0, 5, 5, &log, "b");
  new Probe(a, 0, 0, 5, 5, &log, "a1");
  delete w;
  // A widget's own destructor body runs before the base frees its children.
  EXPECT_EQ(log, (std::vector<std::string>{"free b", "free a", "free a1"}));
}

TEST_F(GrBasicTest, FreeingAChildUnlinksIt) {
  TestWindow w;
  auto *a = new Tzu_Label(&w);
  auto *b = new Tzu_Label(&w);
  // Deleting a child must take it out of the parent's list, or the window would free it again at
  // the end of the test.
  delete a;
  EXPECT_EQ(w.ChildCount, 1);
  EXPECT_EQ(w.Children.Get(0), b);
  // RemoveChild unlinks without freeing, so the caller owns b from here and has to delete it.
  w.RemoveChild(b);
  EXPECT_EQ(b->Parent, nullptr);
  EXPECT_EQ(w.ChildCount, 0);
  delete b;
}

TEST_F(GrBasicTest, AbstractPaintThrows) {
  Tzu_GrBasic g;
  EXPECT_THROW(g.Paint(), Exception);
  EXPECT_THROW(g.Render(mh()), Exception);
}

TEST_F(GrBasicTest, StreamRecordWithoutHintHasNoHintLength) {
  Tzu_Label l(nullptr);
  l.ID = 7;
  l.SetBounds(1, 2, 3, 4);
  l.Caption.clear();
  // With the flag off, the record ends at the flag, 47 bytes in all.
  l.HasHint = false;
  TWidgetStream s;
  l.SaveToStream(s);
  // 8 ints, 4 reserved bytes, 3 colours, caption length, no caption, hint flag.
  ASSERT_EQ(s.Bytes().size(), 8u * 4 + 4 + 3 * 2 + 4 + 1);
  EXPECT_EQ(static_cast<uint8_t>(s.Bytes().back()), 0);
}

TEST_F(GrBasicTest, StreamRecordRoundTrips) {
  Tzu_Label l(nullptr);
  l.ID = -3;
  l.SetBounds(10, 20, 30, 40);
  l.CaptionX = 5;
  l.Cursor = 9;
  l.BackColor = 0x1234;
  l.FontColor = 0xF800;
  l.CaptionColor = 0x07E0;
  l.Caption = "确定";
  l.HasHint = true;
  l.Hint = "hint";
  TWidgetStream s;
  l.SaveToStream(s);
  Tzu_Label m(nullptr);
  // Loading reads from the current position, which saving has moved past the record.
  s.SetPosition(0);
  m.LoadFromStream(s);
  EXPECT_EQ(m.ID, -3);
  EXPECT_EQ(m.GetBoundsRect(), (TRect{10, 20, 40, 60}));
  EXPECT_EQ(m.Cursor, 9);
  EXPECT_EQ(m.BackColor, 0x1234);
  EXPECT_EQ(m.CaptionColor, 0x07E0);
  EXPECT_EQ(m.Caption, "确定");
  EXPECT_TRUE(m.HasHint);
  EXPECT_EQ(m.Hint, "hint");
}

TEST_F(GrBasicTest, TruncatedStreamIsAnError) {
  // Ten bytes are fewer than the 47 of a record with neither caption nor hint.
  TWidgetStream s(std::string(10, '\0'));
  Tzu_Label l(nullptr);
  EXPECT_THROW(l.LoadFromStream(s), EInOutError);
}

TEST_F(GrBasicTest, FormStreamCarriesItsLabels) {
  TestWindow w;
  auto *l = new Tzu_Label(&w);
  l->Caption = "abc";
  TWidgetStream s;
  w.SaveToStream(s);
  // Loading has to create the label in v and link it to v, not to the window that was saved.
  TestWindow v;
  s.SetPosition(0);
  v.LoadFromStream(s);
  ASSERT_EQ(v.ChildCount, 1);
  EXPECT_EQ(v.Children.Get(0)->Caption, "abc");
  EXPECT_EQ(v.Children.Get(0)->Parent, &v);
}

} // namespace
} // namespace zu::test
