// The command menu's system tab as a player opens it (the whole client,
// headless, as the account "merger", whose road runs through it): the tab
// shows some pictures at several places, each place with its own command
// and hint. A shared picture must not carry the words of one of its
// commands, or the tab shows "捐献物资" at 每日登入好礼 and 系统背包 and
// the same words twice; the other icons keep their command's words. The
// menu's scroll bar shows its two arrows beside the icons: the bar draws
// only its thumb, and its arrows only while pressed.
// Frames: build/test-tmp/command_icons/system_tab.png and
// build/test-tmp/command_arrows/chat_tab.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace {

// The white ink of the icon at a place of the tab (8 a row, 40 pixels
// apart, the first at (236, 208) of the screen).
int IconInk(const zu::test::RgbPicture &shot, int place) {
  const int left = 236 + 40 * (place % 8), top = 208 + 40 * (place / 8);
  int n = 0;
  for (int y = top; y < top + 34; ++y)
    for (int x = left; x < left + 34; ++x) {
      const auto p = shot.At(x, y);
      n += p.r >= 240 && p.g >= 240 && p.b >= 240;
    }
  return n;
}

// The white ink in a box of the screen.
int WhiteIn(const zu::test::RgbPicture &shot, int left, int top, int width, int height) {
  int n = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      const auto p = shot.At(x, y);
      n += p.r >= 240 && p.g >= 240 && p.b >= 240;
    }
  return n;
}

} // namespace

TEST(CommandIcons, TheSystemTabsSharedPicturesNameNoSingleCommand) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("command_icons");
  ASSERT_NE(w.gate.port, 0);
  // 指令 on the side bar, then the tab 系统.
  std::string script = std::string(zu::test::kIntoTheWorld);
  script += "5000 wait map\n5100 move 777 210\n5200 click 777 210\n5300 wait window Tzu_CommandForm\n";
  script +=
      "5400 move 510 192\n5500 click 510 192\n5600 wait still\n5700 dump " + w.File("system_tab.png") + "\n5800 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "merger", script), 0) << w.Transcript();
  zu::test::RgbPicture shot;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(w.File("system_tab.png")), shot));
  // 查询剩余点数 (8) and 内挂 (23) share a picture, 每日登入好礼 (16) and
  // 系统背包 (22) another (with the organisation tab's 捐献物资), 光影信息
  // (21) and 丹药时效显示 (24) a third: each shows a small mark only.
  for (const int shared : {8, 16, 21, 22, 23, 24})
    EXPECT_LT(IconInk(shot, shared), 30) << "the shared icon at place " << shared << " names one command";
  // 背叛师门 (0), 兑换选单 (17) and 物品消除 (31) keep their words.
  for (const int own : {0, 17, 31})
    EXPECT_GT(IconInk(shot, own), 60) << "the icon at place " << own << " lost its words";
}

TEST(CommandIcons, TheMenusScrollBarShowsItsArrows) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("command_arrows");
  ASSERT_NE(w.gate.port, 0);
  std::string script = std::string(zu::test::kIntoTheWorld);
  script += "5000 wait map\n5100 move 777 210\n5200 click 777 210\n5300 wait window Tzu_CommandForm\n";
  script += "5400 move 400 420\n5600 wait still\n5700 dump " + w.File("chat_tab.png") + "\n5800 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "hero", script), 0) << w.Transcript();
  zu::test::RgbPicture shot;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(w.File("chat_tab.png")), shot));
  // The menu stands at (150, 30), its bar at (406, 173) of it, 166 high;
  // the arrows are 18 x 20, four pixels inside the bar's ends.
  EXPECT_GT(WhiteIn(shot, 150 + 410, 30 + 177, 18, 20), 4) << "no up arrow";
  EXPECT_GT(WhiteIn(shot, 150 + 410, 30 + 173 + 166 - 24, 18, 20), 4) << "no down arrow";
}
