// The recharge windows in the whole client: a "payer" account (both QR
// channels open) presses F7 (the recharge command on the first shortcut
// page), picks the first QR channel and sees its payment picture; closes it,
// opens the point card, types the sample card and sends it, which the
// gateway accepts. Frames are dumped beside the test's data
// (build/test-tmp/recharge/recharge_*.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// Pixels of a rectangle that are black or white.
void CountBlackWhite(const zu::test::RgbPicture &p, int left, int top, int right, int bottom, int &black, int &white) {
  black = white = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const auto c = p.At(x, y);
      black += c.r < 16 && c.g < 16 && c.b < 16;
      white += c.r > 240 && c.g > 240 && c.b > 240;
    }
}

} // namespace

TEST(Recharge, TheQrWindowShowsThePaymentPictureAndAPointCardIsSent) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("recharge");
  ASSERT_NE(gate.port, 0);
  const auto shot = [&](const std::string &name) { return (root / ("recharge_" + name + ".png")).string(); };
  // The windows lie at (242, 188) with their controls placed from the
  // client origin 8 pixels in: the point card at (20, 160), the first QR
  // channel at (86, 160); the QR window's close button at (270, 10); the
  // card window's OK at (65, 186).
  const std::string script =
      std::string(zu::test::kIntoTheWorld) +
      "5000 wait map\n5100 key 118\n5200 wait window Tzu_SelectRechargeForm\n5240 dump " + shot("1_choice") +
      "\n5300 move 370 366\n5500 click 370 366\n5600 wait qr\n5640 dump " + shot("2_qr") +
      "\n5700 move 528 214\n5900 click 528 214\n6000 wait gone Tzu_PhoneRechargeForm\n6100 key 118\n"
      "6200 wait window Tzu_SelectRechargeForm\n6300 move 294 366\n"
      "6500 click 294 366\n6600 wait window Tzu_UsePointCardForm\n6700 text 1234567890\n6800 key 9\n6900 text "
      "abcdefghij\n"
      "6930 wait still\n6940 dump " +
      shot("3_card") + "\n7100 move 339 392\n7300 click 339 392\n7400 wait req 120\n7500 wait msg 146\n7540 dump " +
      shot("4_answer") + "\n7600 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "payer1", script, (root / "input").string(), 120000,
                                      zu::test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  // The gateway keeps card passwords out of its transcript; it accepts only
  // the sample card with its password.
  EXPECT_NE(t.find("REQ 120 "), std::string::npos) << t;
  EXPECT_NE(t.find("point card accepted"), std::string::npos) << t;
  for (const char *name : {"1_choice", "2_qr", "3_card", "4_answer"})
    ASSERT_TRUE(fs::exists(shot(name))) << name;

  // The payment picture: dark modules on a light ground where the window
  // draws it, at (242 + 79, 188 + 48).
  zu::test::RgbPicture qr;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot("2_qr")), qr));
  int black = 0, white = 0;
  CountBlackWhite(qr, 321, 236, 461, 376, black, white);
  EXPECT_GT(black, 3000);
  EXPECT_GT(white, 3000);
}

// The chooser has no close button of its own, and Esc and F7 leave it
// open: the way out is the point card, whose window has its cancel. Esc
// folds the side buttons, the vitals and the slot rows away and a second Esc
// brings them back; the fold is the role's saved menu setting, so a role
// that logs out folded comes back folded, and Esc unfolds it there too.
TEST(Recharge, TheChooserIsLeftThroughThePointCardAndEscFoldsTheBarAcrossLogins) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("recharge_leave");
  ASSERT_NE(gate.port, 0);
  const auto shot = [&](const std::string &name) { return (root / ("leave_" + name + ".png")).string(); };
  // The point card button at (294, 366); the card window's cancel at
  // (242 + 8 + 178, 188 + 8 + 186), 48 x 20.
  const std::string first =
      std::string(zu::test::kIntoTheWorld) + "5000 wait map\n5040 dump " + shot("1_world") +
      "\n5100 key 118\n5200 wait window Tzu_SelectRechargeForm\n5300 key 27\n5340 wait still\n5400 dump " +
      shot("2_esc") + "\n5500 key 118\n5540 wait still\n5600 dump " + shot("3_f7") +
      "\n5700 move 294 366\n5800 click 294 366\n5900 wait window Tzu_UsePointCardForm\n6000 move 452 392\n"
      "6100 click 452 392\n6200 wait gone Tzu_UsePointCardForm\n6300 wait gone Tzu_SelectRechargeForm\n6340 dump " +
      shot("4_left") + "\n6400 quit\n";
  ASSERT_EQ(zu::test::PlayClient(client.string(), gate.port, "payer1", first, (root / "input1").string(), 120000,
                                 zu::test::SteppedClockEnv(gate.clockPort)),
            0);
  const std::string second = std::string(zu::test::kIntoTheWorld) + "5000 wait map\n5040 wait still\n5100 dump " +
                             shot("5_again") + "\n5200 key 27\n5240 wait still\n5300 dump " + shot("6_unfolded") +
                             "\n5400 quit\n";
  ASSERT_EQ(zu::test::PlayClient(client.string(), gate.port, "payer1", second, (root / "input2").string(), 120000,
                                 zu::test::SteppedClockEnv(gate.clockPort)),
            0);
  // The first command button (blue) stands in the slot rows while they are
  // unfolded: at the first login, not after Esc, not at the next login, and
  // again after the next Esc.
  const auto rowsShown = [&](const char *name) {
    zu::test::RgbPicture p;
    if (!zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot(name)), p))
      return false;
    const auto c = p.At(195, 505);
    return c.b > 120 && c.b > c.r + 80;
  };
  EXPECT_TRUE(rowsShown("1_world"));
  EXPECT_FALSE(rowsShown("2_esc"));
  EXPECT_FALSE(rowsShown("4_left"));
  EXPECT_FALSE(rowsShown("5_again"));
  EXPECT_TRUE(rowsShown("6_unfolded"));
}
