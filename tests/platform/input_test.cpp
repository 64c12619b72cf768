#include "platform/input.h"
#include "platform/loop.h"
#include "platform/system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zu;

namespace {

// Records every input event as a line of text.
class InputLog : public ::testing::Test {
protected:
  void SetUp() override {
    SetManualTickCount(0);
    Application.Reset();
    auto &in = Input();
    in.OnKeyDown = [this](uint16_t &k, TShiftState s) { log_.push_back("down " + Hex(k) + " " + Shift(s)); };
    in.OnKeyUp = [this](uint16_t &k, TShiftState s) { log_.push_back("up " + Hex(k) + " " + Shift(s)); };
    in.OnKeyPress = [this](char &c) {
      bytes_ += c;
      if (in_order_)
        log_.push_back("press " + Hex(static_cast<uint8_t>(c)));
    };
    in.OnMouseDown = [this](TMouseButton b, TShiftState s, int32_t x, int32_t y) {
      log_.push_back("mdown " + std::to_string(b) + " " + Shift(s) + " " + Pos(x, y));
    };
    in.OnMouseUp = [this](TMouseButton b, TShiftState s, int32_t x, int32_t y) {
      log_.push_back("mup " + std::to_string(b) + " " + Shift(s) + " " + Pos(x, y));
    };
    in.OnMouseMove = [this](TShiftState s, int32_t x, int32_t y) {
      log_.push_back("move " + Shift(s) + " " + Pos(x, y));
    };
    in.OnDblClick = [this] { log_.push_back("dblclick"); };
  }
  void TearDown() override {
    Input() = InputHandlers{};
    UseSystemTickCount();
  }
  static std::string Hex(uint16_t v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02X", v);
    return b;
  }
  static std::string Pos(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }
  static std::string Shift(TShiftState s) {
    std::string r;
    const char *names = "SACLRMD";
    for (int i = 0; i < 7; ++i)
      if (s & (1 << i))
        r += names[i];
    return r.empty() ? "-" : r;
  }

  std::vector<std::string> log_;
  std::string bytes_;
  bool in_order_ = false; // the key presses logged among the keys
};

TEST(TypedText, Utf8BecomesGbkBytesInOrder) {
  struct Case {
    const char8_t *utf8;
    std::string gbk;
  } cases[] = {
      {u8"a", "a"},
      {u8"中", "\xD6\xD0"},
      {u8"A中b文", "A\xD6\xD0"
                   "b\xCE\xC4"},
      {u8"們", "\x82\x83"}, // traditional character, inside GBK
      {u8"x😀y", "xy"},      // not writable in GBK: dropped
      {u8"\xE4\xB8", ""},   // a cut UTF-8 sequence
  };
  for (auto &c : cases) {
    std::string in(reinterpret_cast<const char *>(c.utf8));
    EXPECT_EQ(TypedTextToGbk(in), c.gbk) << in;
  }
}

TEST(Clipboard, HeadlessKeepsTextInTheProcess) {
  SetClipboardText("复制");
  EXPECT_EQ(GetClipboardText(), "复制");
}

TEST_F(InputLog, TextInputArrivesAsGbkKeyPresses) {
  SimulateText(reinterpret_cast<const char *>(u8"你好a"));
  Application.StepFrames(1);
  EXPECT_EQ(bytes_, "你好a"); // narrow literal: GBK bytes
  EXPECT_EQ(bytes_.size(), 5u);
}

// A character an input method commits comes after its key, as Windows
// gives it; a letter's text has had its own key already.
TEST_F(InputLog, ComposedTextComesAfterTheInputMethodsKey) {
  in_order_ = true;
  SimulateText(reinterpret_cast<const char *>(u8"你a"));
  Application.StepFrames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"down E5 -", "press C4", "press E3", "press 61"}));
}

TEST_F(InputLog, KeysGiveVirtualKeysShiftStatesAndControlCharacters) {
  SimulateKey(VK_SHIFT, true);
  SimulateKey('A', true);
  SimulateKey('A', false);
  SimulateKey(VK_SHIFT, false);
  SimulateKey(VK_CONTROL, true);
  SimulateKey('V', true);
  SimulateKey(VK_CONTROL, false);
  SimulateKey(VK_RETURN, true);
  SimulateKey(VK_F12, true);
  SimulateKey(VK_NUMPAD5, true);
  SimulateKey(VK_OEM_2, true);
  Application.StepFrames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"down 10 S", "down 41 S", "up 41 S", "up 10 -", "down 11 C", "down 56 C",
                                            "up 11 -", "down 0D -", "down 7B -", "down 65 -", "down BF -"}));
  EXPECT_EQ(bytes_, std::string("\x16\r", 2)); // Ctrl+V is character 22, Enter 13
  EXPECT_TRUE(IsKeyDown(VK_RETURN));
  EXPECT_FALSE(IsKeyDown(VK_SHIFT));
}

TEST_F(InputLog, TextWithAltHeldIsSwallowed) {
  SimulateKey(VK_MENU, true);
  SimulateText("x");
  SimulateKey(VK_MENU, false);
  SimulateText("y");
  Application.StepFrames(1);
  EXPECT_EQ(bytes_, "y");
}

TEST_F(InputLog, MouseEventsInWindowsOrder) {
  SimulateMouseMove(10, 20);
  SimulateMouseButton(mbLeft, true, 10, 20, 1);
  SimulateMouseMove(11, 20);
  SimulateMouseButton(mbLeft, false, 11, 20, 1);
  SimulateMouseButton(mbLeft, true, 11, 20, 2); // the second press of a double click
  SimulateMouseButton(mbLeft, false, 11, 20, 2);
  SimulateMouseButton(mbRight, true, 5, 6, 1);
  SimulateMouseButton(mbRight, true, 5, 6, 2); // right double: no OnDblClick
  SimulateMouseButton(mbRight, false, 5, 6, 2);
  Application.StepFrames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"move - 10,20", "mdown 0 L 10,20", "move L 11,20", "mup 0 - 11,20",
                                            "dblclick", "mdown 0 LD 11,20", "mup 0 - 11,20", "mdown 1 R 5,6",
                                            "mdown 1 RD 5,6", "mup 1 - 5,6"}));
  EXPECT_EQ(GetCursorPos(), Point(5, 6));
}

// A press at a point the last frame did not look at waits for the frame
// that looks there, and the input behind it waits with it, in order; a
// made-up press without a move brings the pointer to its point first. A
// frame that never comes holds the press a moment only.
TEST_F(InputLog, APressWaitsForTheFrameThatLooksAtItsPoint) {
  struct Case {
    const char *what;
    bool frames;
    int turnsBeforeThePress; // turns of 20 ms until the press is handed on
  };
  for (const Case c : {Case{"a frame each turn", true, 1}, Case{"no frame", false, 5}}) {
    SCOPED_TRACE(c.what);
    log_.clear();
    TPoint looked = Point(10, 20);
    Input().PressWaitsForFrame = [&looked](int32_t x, int32_t y) { return looked != Point(x, y); };
    TDXTimer frame;
    frame.OnTimer = [&looked](int32_t) { looked = GetCursorPos(); };
    frame.SetEnabled(c.frames);
    SimulateMouseMove(10, 20);
    SimulateMouseButton(mbLeft, true, 30, 40, 1);
    SimulateKey('A', true);
    SimulateMouseButton(mbLeft, false, 30, 40, 1);
    for (int turn = 0; turn < c.turnsBeforeThePress; ++turn) {
      Application.StepFrames(1);
      EXPECT_EQ(log_, (std::vector<std::string>{"move - 10,20", "move - 30,40"})) << turn;
    }
    Application.StepFrames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"move - 10,20", "move - 30,40", "mdown 0 L 30,40", "down 41 L",
                                              "mup 0 - 30,40"}));
    SimulateKey('A', false);
    Application.StepFrames(1);
  }
}

} // namespace
