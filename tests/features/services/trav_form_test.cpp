// The shared service list window: the layout of its two modes, which line a
// click chooses (1-based with the scroll offset) and what the handlers find
// after the window closed, the hover handler, disabled lines, the reset and
// the delayed item tooltips.
#include "gui/gui_hooks.h"
#include "gui/kits/trav_scrollbar.h"
#include "hud/hud_fixture.h"
#include "hud/lists/trav_form.h"
#include "items/inventory/tzu_iteminfoform.h"

namespace zu::test {
namespace {

class ServiceList : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    Rav_Form = new TRav_Form();
    mh().RegisterForm(Rav_Form);
  }
  void TearDown() override {
    mh().UnregisterForm(Rav_Form);
    delete Rav_Form;
    HudTest::TearDown();
  }
  static TRav_Form &list() { return *Rav_Form; }
  // A list of `n` lines "line1", "line2" ... with the value 100 + i per line.
  static void Fill(int32_t left, int32_t top, int32_t width, int32_t height, int32_t n) {
    TRav_Form &f = list();
    f.SetBounds(left, top, width, height);
    for (int32_t i = 1; i <= n; ++i) {
      f.AddLine("line" + std::to_string(i));
      f.LineValues.push_back(100 + i);
    }
  }
  // A point inside line `line` (0-based) as it is drawn.
  static TPoint In(int32_t line) {
    const TRect r = list().LineRect(line);
    return {r.Left + 1, r.Top + 1};
  }
};

TEST_F(ServiceList, CentredLinesSpreadOverTheHeight) {
  Fill(100, 50, 200, 238, 3);
  list().Lines[0] = "0123456789"; // 10 bytes
  list().LineLefts[0] = 10;
  list().ShowList(1);
  TRav_Form &f = list();
  EXPECT_EQ(f.LineHeight, (238 - 110) / 3);
  EXPECT_EQ(f.FirstLineTop, 80);
  EXPECT_EQ(f.LineRect(0), (TRect{100 + 60, 50 + 80, 100 + 60 + 80, 50 + 80 + 16}));
  EXPECT_EQ(f.LineRect(2).Top, 50 + 80 + 2 * 42);
  EXPECT_FALSE(f.ScrollBar->Visible);
  // A common x replaces the centring.
  f.LineX = 20;
  EXPECT_EQ(f.LineRect(1).Left, 120);
  EXPECT_EQ(f.RowAt(121, 50 + 80 + 42 + 1), 2);
  EXPECT_EQ(f.RowAt(121 + 8 * 5, 50 + 80 + 42 + 1), 0); // past the line's bytes
}

TEST_F(ServiceList, AScrolledListCountsTheOffsetIntoTheChosenLine) {
  Fill(100, 50, 300, 300, 30);
  list().FirstLineTop = 5; // the service's own offset
  list().ShowList(2);
  TRav_Form &f = list();
  EXPECT_EQ(f.FirstLineTop, 95);
  EXPECT_EQ(f.LineHeight, 20);
  // The track between the buttons holds (length - 4) div 20 rows.
  const Tzu_Button *up = f.ScrollBar->UpButton;
  const int32_t rows = (f.ScrollBar->DownButton->Top - 2 - up->Top - up->Height - 2) / 20;
  EXPECT_EQ(f.ShownRowCount(), rows);
  EXPECT_TRUE(f.ScrollBar->Visible);
  std::vector<int32_t> chosen;
  f.OnChoose = [&chosen](int32_t line) { chosen.push_back(line); };
  f.CloseOnChoose = false;
  f.ScrollBar->ScrollDown();
  f.ScrollBar->ScrollDown();
  EXPECT_TRUE(f.LineRect(1).IsEmpty()); // scrolled out
  const TPoint p = In(2);
  f.LeftDown({}, p.X, p.Y);
  EXPECT_EQ(chosen, std::vector<int32_t>{3});
  EXPECT_EQ(f.ChosenLine, 3);
}

// The pick closes the window first; the lines, the per-line values and the
// Aux values stay for the handler, until the next SetBounds resets them.
TEST_F(ServiceList, TheHandlerFindsTheWindowClosedButItsDataKept) {
  Fill(100, 50, 200, 238, 3);
  TRav_Form &f = list();
  f.Aux1 = 7;
  f.Aux4 = 9;
  f.SlotItems[2] = 44;
  int32_t seen = -1;
  f.OnChoose = [&seen](int32_t line) {
    TRav_Form &w = list();
    EXPECT_FALSE(w.Visible);
    EXPECT_FALSE(w.Shown);
    EXPECT_EQ(w.Lines.size(), 3u);
    EXPECT_EQ(w.Aux1, 7);
    EXPECT_EQ(w.Aux4, 9);
    seen = w.LineValues[static_cast<size_t>(line - 1)];
  };
  f.ShowList(1);
  EXPECT_EQ(mh().ModalForm, &f);
  const TPoint p = In(1);
  f.LeftDown({}, p.X, p.Y);
  EXPECT_EQ(seen, 102);
  EXPECT_NE(mh().ModalForm, &f);
  f.SetBounds(10, 10, 100, 100);
  EXPECT_TRUE(f.Lines.empty());
  EXPECT_TRUE(f.LineValues.empty());
  EXPECT_EQ(f.Aux1, 0);
  EXPECT_EQ(f.Aux4, 9); // only Aux1 is reset
  EXPECT_EQ(f.SlotItems[2], 44);
  EXPECT_FALSE(f.OnChoose);
}

TEST_F(ServiceList, AnOpenListIgnoresANewFill) {
  Fill(100, 50, 200, 238, 2);
  list().Title = "旧";
  list().ShowList(1);
  list().SetBounds(0, 0, 400, 400);
  list().ShowList(2);
  EXPECT_EQ(list().Left, 100);
  EXPECT_EQ(list().Title, "旧");
  EXPECT_EQ(list().Mode, 1);
  list().CloseWindow();
  list().SetBounds(0, 0, 400, 400);
  EXPECT_EQ(list().Left, 0);
  EXPECT_EQ(list().Title, "");
}

// Disabled lines hold in the centred list only; a right click chooses with
// its own handler and flag.
TEST_F(ServiceList, DisabledLinesAndRightClicks) {
  for (const uint8_t mode : {1, 2}) {
    SCOPED_TRACE(int(mode));
    Fill(100, 50, 300, 300, 3);
    TRav_Form &f = list();
    std::vector<int32_t> left, right;
    f.OnChoose = [&left](int32_t line) { left.push_back(line); };
    f.OnRightClick = [&right](int32_t line) { right.push_back(line); };
    f.CloseOnChoose = f.CloseOnRightClick = false;
    f.ShowList(mode);
    f.DisableLines = true;
    f.DisabledLines[1] = 1;
    const TPoint p = In(1);
    f.LeftDown({}, p.X, p.Y);
    EXPECT_EQ(left, mode == 1 ? std::vector<int32_t>{} : std::vector<int32_t>{2});
    f.RightDown({}, p.X, p.Y);
    EXPECT_EQ(right, std::vector<int32_t>{2});
    f.LeftDown({}, f.Left + 1, f.Top + 1); // no line there
    EXPECT_EQ(f.ChosenLine, -1);
    f.CloseWindow();
    EXPECT_FALSE(f.DisableLines);
    EXPECT_EQ(f.DisabledLines[1], 0);
  }
}

// The hover handler runs every frame the mouse rests on a line, with the
// 0-based line; MarkedLine still holds the previous one during the call.
TEST_F(ServiceList, HoverRunsEveryFrameWithTheZeroBasedLine) {
  Fill(100, 50, 200, 238, 3);
  TRav_Form &f = list();
  std::vector<std::pair<int32_t, int32_t>> calls; // line, MarkedLine then
  f.OnHover = [&calls](int32_t line) { calls.emplace_back(line, list().MarkedLine); };
  f.ShowList(1);
  const TPoint p = In(2);
  mh().MouseX = p.X;
  mh().MouseY = p.Y;
  f.Render(mh());
  f.Render(mh());
  EXPECT_EQ(calls, (std::vector<std::pair<int32_t, int32_t>>{{2, -1}, {2, 2}}));
  EXPECT_EQ(f.MarkedLine, 2);
  f.HoverHighlight = false;
  f.Render(mh());
  EXPECT_EQ(calls.size(), 2u);
}

// Item tooltips wait 400 ms on a hovered line and show the line's record of
// ItemEntries; leaving the lines drops the pending tip.
TEST_F(ServiceList, ItemTipsShowTheLinesRecordAfterTheDelay) {
  AddItem(5001, "药");
  Fill(100, 50, 300, 300, 2);
  TRav_Form &f = list();
  f.ShowList(2);
  f.ItemTips = true;
  f.ItemEntries[TRav_Form::kTipBase + 1] = {5001, 3, 0};
  f.OnHover = [](int32_t line) { list().SlotListHover(line); };
  zu_NowTime = 1000;
  const TPoint p = In(1);
  mh().MouseX = p.X;
  mh().MouseY = p.Y;
  f.Render(mh());
  EXPECT_TRUE(f.TipPending);
  zu_NowTime = 1400;
  f.Render(mh());
  EXPECT_TRUE(f.TipPending); // not yet past 400 ms
  zu_NowTime = 1401;
  f.Render(mh());
  EXPECT_FALSE(f.TipPending);
  mh().MouseX = f.Left + 1;
  mh().MouseY = f.Top + 1;
  f.Render(mh());
  EXPECT_EQ(f.TipLine, -1);
  EXPECT_EQ(mh().Popup, nullptr);
}

// A list that closes under the mouse (a take-out answered while the line is
// hovered) takes down the tooltip a line put up, by the delayed item tip or
// by the line's own hover; a tip still waiting does not show when the list
// opens again.
TEST_F(ServiceList, ClosingTheListDropsItsLinesTooltip) {
  AddItem(5001, "药");
  Fill(100, 50, 300, 300, 2);
  TRav_Form &f = list();
  f.ShowList(2);
  f.ItemEntries[TRav_Form::kTipBase + 1] = {5001, 3, 0};
  Tzu_ItemInfoForm tip;
  zu_ItemInfoForm = &tip;
  const auto savedShow = GuiHooks().showItemInfo;
  GuiHooks().showItemInfo = [](uint16_t itemId, uint16_t value, uint8_t quality, int32_t x, int32_t y, int32_t price) {
    ShowItemInfo(itemId, value, quality, x, y, price);
  };
  const TPoint p = In(1);
  mh().MouseX = p.X;
  mh().MouseY = p.Y;
  enum class Tip { Delayed, Waiting, ByHover };
  for (const Tip kind : {Tip::Delayed, Tip::Waiting, Tip::ByHover}) {
    SCOPED_TRACE(static_cast<int>(kind));
    f.Visible = true;
    f.ItemTips = kind != Tip::ByHover;
    if (kind == Tip::ByHover)
      f.OnHover = [](int32_t) { ShowItemInfo(5001, 3, 0, 10, 10, -1); };
    else
      f.OnHover = [](int32_t line) { list().SlotListHover(line); };
    zu_NowTime = 1000;
    f.Render(mh());
    if (kind == Tip::Delayed) {
      zu_NowTime = 1401;
      f.Render(mh());
    }
    EXPECT_EQ(mh().Popup != nullptr, kind != Tip::Waiting);
    f.CloseWindow();
    EXPECT_EQ(mh().Popup, nullptr);
    EXPECT_FALSE(tip.Visible);
    EXPECT_EQ(f.TipLine, -1);
    EXPECT_FALSE(f.TipPending);
  }
  mh().SetPopup(nullptr); // the tip dies with the test
  GuiHooks().showItemInfo = savedShow;
  zu_ItemInfoForm = nullptr;
}

// The tooltip a line's hover put up (a storage box's piece) goes when the
// mouse leaves the lines, onto the list's own empty rows or off the list,
// and comes back with the mouse; a pop-up the lines did not put up stays.
TEST_F(ServiceList, LeavingTheLinesTakesDownTheirTooltip) {
  AddItem(5001, "药");
  Fill(100, 50, 300, 300, 2);
  TRav_Form &f = list();
  f.ShowList(2);
  Tzu_ItemInfoForm tip;
  zu_ItemInfoForm = &tip;
  f.OnHover = [](int32_t index) {
    if (!zu_ItemInfoForm->Visible || list().MarkedLine != index)
      ShowItemInfo(5001, 3, 0, 10, 10, -1);
  };
  const TPoint on = In(0);
  const TRect last = f.LineRect(1);
  const struct {
    const char *where;
    int32_t x, y;
  } offLines[] = {{"an empty row of the list", on.X, last.Bottom + 30}, {"off the list", 50, 420}};
  for (const auto &off : offLines) {
    SCOPED_TRACE(off.where);
    mh().MouseX = on.X;
    mh().MouseY = on.Y;
    f.Render(mh());
    ASSERT_EQ(mh().Popup, &tip);
    mh().MouseX = off.x;
    mh().MouseY = off.y;
    f.Render(mh());
    EXPECT_EQ(mh().Popup, nullptr);
    EXPECT_FALSE(tip.Visible);
  }
  mh().MouseX = on.X;
  mh().MouseY = on.Y;
  f.Render(mh());
  EXPECT_EQ(mh().Popup, &tip);
  // Another window's pop-up is not the lines' to take down.
  Tzu_ItemInfoForm other;
  mh().SetPopup(&other);
  mh().MouseX = 50;
  mh().MouseY = 420;
  f.Render(mh());
  EXPECT_EQ(mh().Popup, &other);
  mh().SetPopup(nullptr);
  zu_ItemInfoForm = nullptr;
}

// The answers of the item-use lists read what the item use left in the
// window: the refining stone in Aux1 with the entries, the special-class
// slots from record 500 on, the doubling materials in SlotItems.
TEST_F(ServiceList, ItemListAnswersSendTheChosenEntry) {
  AddItem(34362, "精钢刀");
  AddItem(30005, "中华彩晶");
  TRav_Form &f = list();
  f.Aux1 = 37160;
  f.ItemEntries[1] = {34362, 0x10, 5};
  TakeQueued();
  f.EquipmentChoose(2);
  EXPECT_EQ(zu_OKCancelForm->Question, "\n确定选择「精钢刀」？");
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(TakeQueued(),
            std::vector<std::string>{BytesOf({0xA3, 0x15}) + U16(37160) + U16(34362) + U16(0x10) + BytesOf({5})});

  f.ItemEntries[TRav_Form::kTipBase] = {34362, 1000, 0}; // full: nothing
  f.ItemEntries[TRav_Form::kTipBase + 1] = {34362, 7, 2};
  f.SlotListChoose(1);
  f.SlotListChoose(2);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({159}) + "6" + U16(34362) + U16(7) + BytesOf({2})});

  f.SlotItems[0] = 30005;
  f.ChooseMaterialToDouble(1);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要加倍吗?(中华彩晶)");
  zu_OKCancelForm->Cancel();
  EXPECT_TRUE(TakeQueued().empty());
  f.ChooseMaterialToDouble(1);
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({158, 79}) + U16(30005)});
}

} // namespace
} // namespace zu::test
