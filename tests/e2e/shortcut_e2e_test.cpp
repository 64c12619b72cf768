// The shortcut bar in the whole client against the local gateway: a wound
// powder that the gateway gives is dragged from the third bag page onto the
// first slot of the bar, Alt+1 uses it from there (request 11, answered with
// 11), and the slot is empty afterwards while the bag keeps the other two
// powders. Frames of the bag, of the bound slot and of the used slot (the
// bag still open) are dumped for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

struct ShortcutBar : ::testing::Test {
  zu::test::SampleWorld w;

  void SetUp() override {
    w = zu::test::MakeSampleWorld("shortcut_e2e");
    ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  }

  std::string Shot(const char *name) const { return w.File(name); }

  // The inventory window lies at (150, 30): the third tab at (350, 178),
  // bag cell 2 at (311, 193). The bar's first slot lies at (190, 538).
  // Ctrl+3 opens the bag once the gateway gave the powder (36); each frame
  // is taken once what it shows is done.
  std::string Script() const {
    return std::string(zu::test::kIntoTheWorld) +
           "5000 wait map\n5010 wait msg 36\n5100 hold 17\n5200 key 51\n5300 release 17\n"
           "5400 wait window Tzu_ItemForm\n5500 move 350 178\n5700 click 350 178\n5900 move 600 300\n5930 wait bagtab "
           "3\n5940 dump " +
           Shot("bag.png") +
           "\n"
           "6100 move 329 211\n6200 down 329 211\n6400 move 300 400\n6600 move 208 556\n7000 up 208 556\n"
           "7200 move 600 300\n7230 wait still\n7240 dump " +
           Shot("bound.png") +
           "\n"
           "7400 key 49 alt\n7500 wait req 11\n7550 wait msg 11\n7590 dump " +
           Shot("used.png") + "\n7700 quit\n";
  }

  int Run() { return zu::test::PlayInWorld(w, "shortcut1", Script()); }

  static zu::test::RgbPicture Picture(const std::string &path) {
    zu::test::RgbPicture p;
    EXPECT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(path), p)) << path;
    return p;
  }
};

bool Same(zu::test::RgbPicture::Rgb a, zu::test::RgbPicture::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

} // namespace

TEST_F(ShortcutBar, MedicineDraggedOntoTheBarIsUsedByItsKey) {
  EXPECT_EQ(Run(), 0);
  const std::string t = w.Transcript();
  ASSERT_NE(t.find("MSG 36"), std::string::npos) << t;
  // One use of the powder (28101, three of them) and the gateway's answer.
  const std::size_t use = t.find("REQ 11 c5 6d 03 00 00");
  ASSERT_NE(use, std::string::npos) << t;
  EXPECT_NE(t.find("MSG 11 c5 6d 03 00 00", use), std::string::npos) << t;

  // The powder's icon: in the bag cell before the drag, in the bar's first
  // slot once bound, and gone from the slot after the use.
  const auto bag = Picture(Shot("bag.png"));
  const auto bound = Picture(Shot("bound.png"));
  const auto used = Picture(Shot("used.png"));
  // (Points on the powder's paper packet: its top and its left side.)
  const auto icon = bag.At(311 + 12, 193 + 14);
  EXPECT_TRUE(Same(bound.At(190 + 12, 538 + 14), icon));
  EXPECT_TRUE(Same(bound.At(190 + 8, 538 + 22), bag.At(311 + 8, 193 + 22)));
  EXPECT_FALSE(Same(used.At(190 + 12, 538 + 14), icon));
  // The gateway gave three pieces (cells 2 to 4 of the third page): the one
  // used is gone from its cell, the other two stay in the bag.
  EXPECT_FALSE(Same(used.At(311 + 12, 193 + 14), icon));
  for (const int cell : {3, 4}) {
    const int x = 231 + 40 * cell;
    EXPECT_TRUE(Same(bag.At(x + 12, 193 + 14), icon)) << "cell " << cell << " before the use";
    EXPECT_TRUE(Same(used.At(x + 12, 193 + 14), icon)) << "cell " << cell << " after the use";
    EXPECT_TRUE(Same(used.At(x + 8, 193 + 22), bag.At(311 + 8, 193 + 22))) << "cell " << cell;
  }
}
