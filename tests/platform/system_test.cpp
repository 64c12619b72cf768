/*
 * Checks the platform layer against what the build and the machine are known to give, and message
 * boxes through a hook that answers in place of a dialog.
 */
#include "platform/msgbox.h"
#include "platform/system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zu;

namespace {

TEST(System, FileVersionComesFromTheBuild) {
  std::string v = LANYU_FILE_VERSION;
  EXPECT_EQ(FileVersionText(), v);
  auto n = FileVersionNumbers();
  EXPECT_EQ(std::to_string(n[0]) + "." + std::to_string(n[1]) + "." + std::to_string(n[2]) + "." + std::to_string(n[3]),
            v);
}

TEST(System, MachineAnswers) {
  auto m = GlobalMemoryStatus();
  EXPECT_GT(m.TotalPhys, 64ull * 1024 * 1024);
  EXPECT_LE(m.AvailPhys, m.TotalPhys);
  EXPECT_TRUE(HasMmxInstructions());
  EXPECT_EQ(ScreenColorDepth(), 16);
  EXPECT_EQ(InputMethodName(), "英数");
  EXPECT_GT(VideoMemoryFree() / 1024, 6300u); // the highest detail level
}

TEST(System, RealTickCountMoves) {
  UseSystemTickCount();
  uint32_t a = GetTickCount();
  Sleep(3);
  // The unsigned difference stays right even if the counter wraps between the two readings.
  EXPECT_GE(GetTickCount() - a, 3u);
}

TEST(MessageBoxes, HeadlessAnswersComeFromTheHook) {
  std::vector<std::string> seen;
  SetMessageBoxHook([&](std::string_view text, std::string_view caption, uint32_t flags) {
    seen.push_back(std::string(caption) + "|" + std::string(text) + "|" + std::to_string(flags));
    // The low four bits hold the button set and the icon lies above them: MB_YESNO |
    // MB_ICONQUESTION is 4 + 32 = 36, and 36 & 0xF is 4.
    return (flags & 0xF) == MB_YESNO ? IDNO : IDCANCEL;
  });
  EXPECT_EQ(MessageBox("显示模式", "确定", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox("按是回复", "错误", MB_YESNO | MB_ICONQUESTION), IDNO);
  ShowMessage("hello");
  EXPECT_EQ(seen, (std::vector<std::string>{"确定|显示模式|1", "错误|按是回复|36", "|hello|0"}));
  // The hook refers to the local vector seen, so it must be gone before this test returns.
  SetMessageBoxHook(nullptr);
  // Headless without a hook: the first button.
  EXPECT_EQ(MessageBox("x", "y", MB_YESNO), IDYES);
  EXPECT_EQ(MessageBox("x", "y", MB_OKCANCEL), IDOK);
}

} // namespace
