// The flower and sky-lantern windows as a player uses them, in the whole
// client against the local gateway: the account "lover1" right-clicks a
// rose and then a red lantern in the bag's third tab and types at once,
// picks the samples from the arrows' lists and sends each to 青衫客 by
// name. The words typed go out with the gift; the lists' first rows and
// the lantern window's captions read on their pictures; a picked sample
// stands in its field as listed. Frames beside the test's data
// (build-asan/test-tmp/love_gift_windows_<test>/): flower.png, phrases.png,
// lantern.png, wishes.png, wish_picked.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/dumped_frame.h"
#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// The transcript's form of request bytes: two lower-case hex digits each,
// a blank between them.
std::string HexBytes(const std::string &bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    char two[4];
    std::snprintf(two, sizeof two, "%02x", c);
    if (!out.empty())
      out += ' ';
    out += two;
  }
  return out;
}

// The transcript's requests alone (the sample chat's own lines also say
// 天下太平).
std::string Requests(const std::string &transcript) {
  std::string out;
  for (std::size_t at = 0; at < transcript.size();) {
    std::size_t end = transcript.find('\n', at);
    if (end == std::string::npos)
      end = transcript.size();
    if (transcript.compare(at, 4, "REQ ") == 0)
      out += transcript.substr(at, end + 1 - at);
    at = end + 1;
  }
  return out;
}

// The sample panels' red title bar (150, 40, 30) within a box.
int RedBarPixels(const zu::test::RgbPicture &p, int left, int top, int right, int bottom) {
  return zu::test::CountNear(p, left, top, right, bottom, 150, 40, 30);
}

class LoveGiftWindows : public ::testing::Test, protected zu::test::SampleWorld {
protected:
  void SetUp() override {
    Make(std::string("love_gift_windows_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_NE(gate.port, 0);
  }
  int Play(const std::string &script) {
    return zu::test::PlayClient(client.string(), gate.port, "lover1", script, (root / "input").string(), 90000,
                                zu::test::SteppedClockEnv(gate.clockPort));
  }
  std::string Dump(int at, const char *file) const {
    return std::to_string(at) + " wait still\n" + std::to_string(at + 10) + " dump " + (root / file).string() + "\n";
  }
  // Into the world, then the bag's third tab: the inventory lies at
  // (150, 30), its third tab at (355, 177); the roses stand in the third
  // and fourth cells of the first row, the red lanterns in the first two
  // of the second.
  static std::string IntoTheBag(int at) {
    return std::to_string(at) + " wait gate love gifts: two roses\n" + std::to_string(at + 100) + " key 51 ctrl\n" +
           std::to_string(at + 200) + " wait window Tzu_ItemForm\n" + std::to_string(at + 500) + " move 355 177\n" +
           std::to_string(at + 600) + " click 355 177\n";
  }
};

// The flower window takes the words typed at once, where its caret
// stands, and its phrase list writes its first row on the list's dark
// face, not on a red bar.
TEST_F(LoveGiftWindows, TheWordsTypedAtOnceGoWithTheFlower) {
  // The window's phrase arrow at (676, 230) drops the list down at
  // (218, 241); 输入姓名 at (502, 355) asks for the name, whose 确定 stands
  // at (362, 367).
  const std::string script = std::string(zu::test::kIntoTheWorld) + IntoTheBag(5000) +
                             "6000 move 330 210\n6100 rclick 330 210\n6200 wait window Tty_GiveFlowerForm\n"
                             "6300 text 你好明月\n" +
                             Dump(6500, "flower.png") +
                             "6700 move 676 230\n6800 click 676 230\n6900 wait window Tty_ListBoxForm\n"
                             "7000 move 600 450\n" +
                             Dump(7100, "phrases.png") +
                             "7300 move 676 230\n7400 click 676 230\n7500 wait not window Tty_ListBoxForm\n"
                             "7600 move 502 355\n7700 click 502 355\n7800 wait window Tty_TextInputForm\n"
                             "8000 text 青衫客\n8200 move 362 367\n8300 click 362 367\n"
                             "8400 wait gate love gifts: flower\n8600 quit\n";
  ASSERT_EQ(Play(script), 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  ASSERT_NE(t.find("love gifts: flower 40304"), std::string::npos) << t;
  // The words typed went out with the flower (on the love channel's line).
  EXPECT_NE(t.find(HexBytes("你好明月")), std::string::npos) << t;

  const zu::test::RgbPicture phrases = zu::test::LoadDumpedFrame(root / "phrases.png");
  // The list's first row, 愿得一心人，白首不相离。, runs from (227, 251)
  // through the top band of the list's picture.
  EXPECT_LT(RedBarPixels(phrases, 222, 245, 666, 262), 40);
  EXPECT_GT(zu::test::CountNear(phrases, 227, 251, 500, 266, 255, 0, 0), 100) << "the first row's red words";
}

// The sky-lantern window takes the wish typed at once; the subject and
// wish picked from the arrows' lists stand in their fields as listed, and
// go out with the lantern; the lists and the window's captions read.
TEST_F(LoveGiftWindows, TheLanternsSamplesStandInTheirFieldsAsListed) {
  // The window lies at (80, 100): the subject's arrow at (297, 178) drops
  // the subjects down at (203, 187), 健康 the second row; the wish's arrow
  // at (686, 203) drops the wishes down at (203, 212), 愿好友年年平安，…
  // the second row; 输入姓名 at (483, 327).
  const std::string script = std::string(zu::test::kIntoTheWorld) + IntoTheBag(5000) +
                             "6000 move 250 250\n6100 rclick 250 250\n6200 wait window Tty_AirLightForm\n"
                             "6300 text 天下太平\n" +
                             Dump(6500, "lantern.png") +
                             "6700 move 297 178\n6800 click 297 178\n6900 wait window Tty_AirLightList\n"
                             "7000 move 225 217\n7100 click 225 217\n7200 wait not window Tty_AirLightList\n"
                             "7300 move 686 203\n7400 click 686 203\n7450 wait window Tty_AirLightList\n"
                             "7500 move 600 450\n" +
                             Dump(7600, "wishes.png") +
                             "7800 move 300 241\n7900 click 300 241\n7950 wait not window Tty_AirLightList\n"
                             "8000 move 600 450\n" +
                             Dump(8100, "wish_picked.png") +
                             "8300 move 483 327\n8400 click 483 327\n8500 wait window Tty_TextInputForm\n"
                             "8700 text 青衫客\n8900 move 362 367\n"
                             "9000 click 362 367\n9100 wait gate love gifts: lantern\n9300 quit\n";
  ASSERT_EQ(Play(script), 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  ASSERT_NE(t.find("love gifts: lantern 40497"), std::string::npos) << t;
  // The lantern's request (152) carries the subject as listed, padded to
  // eight bytes, and the wish went out as listed (on the wish channel's
  // line).
  const std::size_t lantern = t.find("REQ 152 01");
  ASSERT_NE(lantern, std::string::npos) << t;
  EXPECT_NE(t.substr(lantern, t.find('\n', lantern) - lantern).find(HexBytes("健康    ")), std::string::npos)
      << t.substr(lantern, 200);
  EXPECT_NE(t.find(HexBytes("愿好友年年平安，天灯高飞")), std::string::npos) << t;
  EXPECT_EQ(Requests(t).find(HexBytes("天下太平")), std::string::npos) << "the typed wish gave way to the picked one";

  // The wish typed at once stands in the memo at (111, 219): light words
  // on its dark field.
  const zu::test::RgbPicture typed = zu::test::LoadDumpedFrame(root / "lantern.png");
  EXPECT_GT(zu::test::CountWhere(typed, 113, 224, 200, 244,
                                 [](zu::test::RgbPicture::Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }),
            40);
  // The simplified captions 许愿 (at (319, 127), 80 x 20) and 愿望 (at
  // (107, 165), 90 x 20) lie on plates as high as their words: the plate's
  // yellow reaches the caption's top rows.
  EXPECT_GT(zu::test::CountNear(typed, 321, 128, 397, 132, 250, 200, 40), 100);
  EXPECT_GT(zu::test::CountNear(typed, 109, 166, 195, 170, 250, 200, 40), 100);

  // The wish list's first row, 愿家人年年平安，…, runs through the top band
  // of the list's picture: on its dark face, not on a red bar.
  const zu::test::RgbPicture wishes = zu::test::LoadDumpedFrame(root / "wishes.png");
  EXPECT_LT(RedBarPixels(wishes, 206, 215, 674, 232), 40);

  // The picked subject stands in its field, (317, 166)-(417, 192), in
  // yellow (what it says, the transcript's subject above tells).
  const zu::test::RgbPicture picked = zu::test::LoadDumpedFrame(root / "wish_picked.png");
  EXPECT_GT(zu::test::CountWhere(picked, 317, 166, 417, 192,
                                 [](zu::test::RgbPicture::Rgb c) { return c.r > 200 && c.g > 200 && c.b < 60; }),
            40);
}

} // namespace
