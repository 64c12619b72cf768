// The mail bird as a player sees it: the account "mail" is told at entry
// that mail waits, and the bird flies in and lands above the control bar,
// on the spot that takes its click. Frame for a look
// (build/test-tmp/<test>/): bird.png, the windows with the landed bird.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "platform/png_dump.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"

using namespace zu;

namespace {

class MailBirdLive : public test::LiveWorld {
protected:
  MailBirdLive() : LiveWorld(30000, true) {}

  // The windows drawn as the frame draws them, with the bird shown or not.
  void DrawWindows(bool shown, TDirectDrawSurface &out) {
    LoadWindowPictures();
    Tzu_BirdButton &bird = *zu_ControlForm->Bird;
    const bool was = bird.Visible;
    bird.Visible = shown;
    out.Fill(0x2104);
    SetGuiTarget(&out);
    zu_MenuHandler->PaintAll();
    SetGuiTarget(nullptr);
    bird.Visible = was;
  }
};

TEST_F(MailBirdLive, TheBirdLandsAboveTheControlBarWhereItTakesItsClick) {
  // The bar finds its pictures when it is made at world entry.
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("mail", [] { return zu_ControlForm && zu_ControlForm->Bird->MailWaiting == 1; }));
  Tzu_BirdButton &bird = *zu_ControlForm->Bird;
  // The bird flies in, a frame of its strip every 120 ms, and lands.
  ASSERT_TRUE(RunUntil([&] {
    PaintWindows();
    return bird.Frame == 12;
  }));
  TDirectDrawSurface with(800, 600), without(800, 600);
  DrawWindows(true, with);
  DrawWindows(false, without);
  EXPECT_TRUE(WriteSurfacePng(with, dir + "/bird.png"));

  // The landed bird stands on the spot that takes its click, above the
  // control bar's top edge: a figure a player makes out, rising well over
  // the spot, not a speck or a plain box.
  const TRect spot = bird.ClickArea();
  ASSERT_GE(spot.Top, 40);
  ASSERT_LE(spot.Bottom, 600);
  int above = 0, onSpot = 0;
  int32_t top = spot.Bottom;
  for (int32_t y = spot.Top - 40; y < spot.Bottom; ++y)
    for (int32_t x = spot.Left - 10; x < spot.Right + 10; ++x) {
      if (with.Pixel(x, y) == without.Pixel(x, y))
        continue;
      top = std::min(top, y);
      (y < spot.Top ? above : onSpot) += 1;
    }
  EXPECT_GT(above, 400) << "the landed bird is too small to make out";
  EXPECT_LE(top, spot.Top - 20) << "the bird does not rise over its spot";
  EXPECT_GT(onSpot, 200) << "the bird does not stand where it takes the click";

  // A click on the landed bird asks for the waiting mail.
  ClickWindowsAt((spot.Left + spot.Right) / 2, (spot.Top + spot.Bottom) / 2);
  EXPECT_TRUE(Logged("REQ 56"));
}

// In the whole client: the letter at the landed bird's feet opens the
// mailbox, its first row the reading window. The window writes the mail's
// title in pure blue into the field right of 标题: the field is light, so
// that the title reads (mail_read.png).
TEST(MailBirdFrames, TheReadingWindowsBlueTitleStandsOnALightField) {
  const test::SampleWorld w = test::MakeSampleWorld("mail_read");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string shot = w.File("mail_read.png");
  const std::string script = std::string(test::kIntoTheWorld) +
                             "5000 wait map\n5100 wait bird\n5200 move 718 426\n5300 click 718 426\n"
                             "5400 wait window TDul_ListMailForm\n5500 move 420 193\n5600 click 420 193\n"
                             "5700 wait window TDul_ReadMailForm\n5800 wait still\n5900 dump " +
                             shot + "\n6000 quit\n";
  ASSERT_EQ(test::PlayInWorld(w, "mail", script), 0);
  test::RgbPicture p;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(shot), p));
  // The reading window stands at (200, 60); the title field from (286, 121).
  EXPECT_GT(test::CountWhere(p, 289, 124, 410, 141,
                             [](test::RgbPicture::Rgb c) { return c.b > 200 && c.r < 60 && c.g < 60; }),
            20);
  EXPECT_GT(test::CountWhere(p, 289, 124, 410, 141,
                             [](test::RgbPicture::Rgb c) { return c.r > 180 && c.g > 160 && c.b > 120; }),
            (410 - 289) * (141 - 124) / 2);
}

// The mailbox's 写信 opens the writing window at (400, 60): the recipient
// and the title typed into its two light fields read as typed, pure blue
// on the paper, without black cells behind the words (mail_write.png).
TEST(MailBirdFrames, TheLettersTypedRecipientAndTitleStandOnTheirLightFields) {
  const test::SampleWorld w = test::MakeSampleWorld("mail_write");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string shot = w.File("mail_write.png");
  const std::string script = std::string(test::kIntoTheWorld) +
                             "5000 wait map\n5100 wait bird\n5200 move 718 426\n5300 click 718 426\n"
                             "5400 wait window TDul_ListMailForm\n5500 move 575 384\n5600 click 575 384\n"
                             "5700 wait window TDul_EditMailForm\n5800 move 550 100\n5900 click 550 100\n"
                             "6000 text 青衫客\n6100 move 560 131\n6200 click 560 131\n6300 text 你好李逍遥\n"
                             "6400 move 600 450\n6500 wait still\n6600 dump " +
                             shot + "\n6700 quit\n";
  ASSERT_EQ(test::PlayInWorld(w, "mail", script), 0);
  test::RgbPicture p;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(shot), p));
  // The recipient's field from (486, 89), the title's from (486, 121): the
  // words from four pixels in, three and five characters long.
  for (const auto &[top, right] : {std::pair{92, 536}, std::pair{124, 568}}) {
    SCOPED_TRACE(top);
    const int blue = test::CountWhere(p, 489, top, right, top + 16,
                                      [](test::RgbPicture::Rgb c) { return c.b > 200 && c.r < 60 && c.g < 60; });
    const int black = test::CountWhere(p, 489, top, right, top + 16,
                                       [](test::RgbPicture::Rgb c) { return c.r < 40 && c.g < 40 && c.b < 40; });
    EXPECT_GT(blue, 40);
    EXPECT_LT(black, 10);
  }
}

} // namespace
