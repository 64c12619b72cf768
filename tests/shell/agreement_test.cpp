/*
 * Checks that masked agreement text reaches the memo line by line, and how windows turn button
 * presses into modal results. No user is there to answer a modal window, so the tests put a
 * function in the shared hook HeadlessAnswer and clear it afterwards.
 */
#include <gtest/gtest.h>

#include "data/tables/text_files.h"
#include "shell/login/tform2.h"
#include "text/textmode.h"

using namespace zu;

namespace {
// Masks with the unmasking function itself, which works only because applying it twice gives the
// plain text back.
std::string Masked(const std::string &plain) { return UnmaskTextLine(plain); }

// Clears the hook however the test ends, since the function in it refers to locals that are gone
// by then.
struct HookGuard {
  ~HookGuard() { TConvWindow::HeadlessAnswer = nullptr; }
};
} // namespace

TEST(Agreement, LoadsUnmaskedLinesInOrder) {
  TForm2 f;
  f.LoadAgreementBytes(Masked("第一条") + "\r\n" + Masked("Second line") + "\r\n\r\n" + Masked("end"));
  ASSERT_EQ(f.Memo1().lines.size(), 4u);
  EXPECT_EQ(f.Memo1().lines[0], "第一条");
  EXPECT_EQ(f.Memo1().lines[1], "Second line");
  EXPECT_EQ(f.Memo1().lines[2], "");
  EXPECT_EQ(f.Memo1().lines[3], "end");
}

TEST(Agreement, TraditionalModeShowsTraditionalCharacters) {
  TextMode = 1;
  TForm2 f;
  f.LoadAgreementBytes(Masked("国家条款"));
  // Set back before the assertion that can end the test early; the text was already converted on
  // loading.
  TextMode = 0;
  ASSERT_EQ(f.Memo1().lines.size(), 1u);
  EXPECT_EQ(f.Memo1().lines[0], "國家條款");
}

TEST(Agreement, EmptyOrMissingFileShowsNoTextAndBothButtons) {
  TForm2 f;
  f.LoadAgreementBytes("");
  EXPECT_TRUE(f.Memo1().lines.empty());
  // A missing file still reports true and leaves the window usable.
  EXPECT_TRUE(f.LoadAgreement("no\\such\\agrees.dat"));
  EXPECT_TRUE(f.Memo1().lines.empty());
  EXPECT_TRUE(f.Button1().visible);
  EXPECT_TRUE(f.Button2().visible);
  EXPECT_EQ(f.Button1().caption, "同意");
  EXPECT_EQ(f.Button2().caption, "不同意");
  EXPECT_EQ(f.window.caption, "VorLanta Contract");
}

TEST(Agreement, ButtonsGiveTheirModalResults) {
  HookGuard g;
  struct Case {
    const char *press; // nullptr: closed by the system
    int result;
  } cases[] = {{"Button1", mrOk}, {"Button2", mrCancel}, {nullptr, mrNone}};
  for (const auto &c : cases) {
    TForm2 f;
    TConvWindow::HeadlessAnswer = [&](TConvWindow &w) {
      if (c.press)
        w.Press(c.press);
      // The hook itself answers mrNone, so mrOk or mrCancel can only come from the button pressed.
      return mrNone;
    };
    EXPECT_EQ(f.ShowModal(), c.result) << (c.press ? c.press : "closed");
  }
}

TEST(ConvWindow, DisabledButtonsIgnorePressesAndCheckBoxesToggle) {
  TConvWindow w;
  auto &b = w.Add(ConvKind::Button, "b");
  b.modalResult = mrOk;
  b.enabled = false;
  auto &c = w.Add(ConvKind::CheckBox, "c");
  w.Press("b");
  EXPECT_EQ(w.modalResult, mrNone);
  w.Press("c");
  EXPECT_TRUE(w.Find("c")->checked);
  (void)c;
}

TEST(TextLines, SplitsOnEveryLineEnd) {
  auto lines = SplitTextLines("a\r\nb\nc\rd");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "d");
  EXPECT_TRUE(SplitTextLines("").empty());
  // A line end closes its line and starts no empty one after it.
  EXPECT_EQ(SplitTextLines("x\r\n").size(), 1u);
}

#include "hud/system/tfmweb.h"

TEST(WebWindow, ShowsTheAddressOnlyAndCloses) {
  TFmWeb web;
  web.SetCaption("充值");
  web.Navigate("https://example.invalid/pay?a=1");
  TConvWindow::HeadlessAnswer = [](TConvWindow &w) {
    EXPECT_EQ(w.Find("Address")->text, "https://example.invalid/pay?a=1");
    EXPECT_TRUE(w.Find("Address")->readOnly);
    w.Press("Close");
    return mrNone;
  };
  EXPECT_EQ(web.ShowModal(), mrOk);
  TConvWindow::HeadlessAnswer = nullptr;
}
