/*
 * Checks the player that shows numbered JPEG frames as a modal window, fed from small picture
 * packages in a temporary folder. The fixture points DataRoot at that folder before a test and
 * restores it afterwards. Tests open the player, move the fixture's clock with Advance, then call
 * the player's own Advance, which changes the frame once the current delay has run out. Late
 * frames are reached by writing FrameIndex directly, so a test need not play through the whole
 * sequence.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "gui/wkit/tw_jpganim.h"
#include "gui_fixture.h"
#include "res/zu_file.h"
#include "support/res_builders.h"
#include "text/textmode.h"

namespace zu::test {
namespace {

uint32_t Red(int32_t, int32_t) { return 0xFF0000; }
uint32_t Blue(int32_t, int32_t) { return 0x0000FF; }

class JpgAnimTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The random suffix keeps test processes that run side by side out of each other's folder,
    // which TearDown deletes whole.
    dir_ = std::filesystem::temp_directory_path() / ("jpganim_" + std::to_string(std::random_device{}()));
    savedRoot_ = DataRoot;
    DataRoot = dir_.string() + "/";
    const std::string red = BuildJpeg(240, 180, false, Red);
    std::vector<MrgEntry> frames = {{"T10001", red},
                                    {"T10002", BuildJpeg(240, 180, false, Blue)},
                                    {"T10003", BuildJpeg(100, 80, false, Blue)}, // of another size
                                    {"G10040", red},
                                    {"T20001", red}};
    ASSERT_TRUE(WriteMrgPackage(DataRoot + "pic/smlanti.mrg", frames));
    ASSERT_TRUE(WriteMrgPackage(DataRoot + "pic/ZavGame4.mrg",
                                {{"antibg", BuildPicture8(2, 2, 2, 2, {0, 0x1234}, {1, 1, 1, 1})}}));
    savedMode_ = TextMode;
  }
  void TearDown() override {
    TextMode = savedMode_;
    // Null when a test never opened the player or played it to the end; deleting null does
    // nothing.
    delete W_JPGAnim;
    DataRoot = savedRoot_;
    std::filesystem::remove_all(dir_);
    GuiTest::TearDown();
  }
  std::filesystem::path dir_;
  std::string savedRoot_;
  int32_t savedMode_ = 0;
};

TEST_F(JpgAnimTest, FrameNamesFollowTheKindAndTheTextMode) {
  const auto traditional = TW_JPGAnim::FrameNames(0, false);
  ASSERT_EQ(traditional.size(), 157u);
  EXPECT_EQ(traditional[0], "T10001");
  EXPECT_EQ(traditional[39], "T10040");
  EXPECT_EQ(traditional[156], "T10157");
  // Entry i carries number i + 1, so index 39 is 10040. In simplified mode indexes 39 and 47 take
  // the G prefix, while 38 and 48 just outside keep T.
  const auto simplified = TW_JPGAnim::FrameNames(0, true);
  EXPECT_EQ(simplified[38], "T10039");
  EXPECT_EQ(simplified[39], "G10040");
  EXPECT_EQ(simplified[47], "G10048");
  EXPECT_EQ(simplified[48], "T10049");
  const auto second = TW_JPGAnim::FrameNames(1, true);
  ASSERT_EQ(second.size(), 239u);
  EXPECT_EQ(second[234], "G20235");
  EXPECT_EQ(TW_JPGAnim::FrameNames(1, false)[234], "T20235");
}

TEST_F(JpgAnimTest, OpensModalOnceAndDecodesTheFirstFrame) {
  TW_JPGAnim *p = TW_JPGAnim::Open(0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(mh().ModalForm, p);
  EXPECT_EQ(mh().Focus, p);
  // Pixels are 5-6-5: 0xF800 masks the five red bits, 0x001F the five blue ones.
  EXPECT_EQ(p->Frame.At(0, 0) & 0xF800, 0xF800); // red
  EXPECT_EQ(TW_JPGAnim::Open(1), p);             // the existing player, kind ignored
  EXPECT_EQ(p->Kind, 0);
  canvas.Clear();
  Frame();
  ASSERT_EQ(canvas.memPictures.size(), 2u);
  EXPECT_EQ(canvas.memPictures[1].x, 273 + 7);
  EXPECT_FALSE(canvas.memPictures[1].transparent);
}

TEST_F(JpgAnimTest, FramesAdvanceByTheirDelaysAndOtherSizesAreRefused) {
  TW_JPGAnim *p = TW_JPGAnim::Open(0);
  Advance(130);
  p->Advance();
  EXPECT_EQ(p->FrameIndex, 0);
  Advance(1);
  p->Advance();
  EXPECT_EQ(p->FrameIndex, 1);
  EXPECT_EQ(p->Frame.At(0, 0) & 0x001F, 0x001F); // blue
  Advance(131);
  p->Advance();
  EXPECT_EQ(p->FrameIndex, 2);
  EXPECT_EQ(p->Frame.At(0, 0) & 0x001F, 0x001F); // the 100 x 80 frame was refused
  // Frame index 128 shows for 60 ms, 156 (the last) for 1000 ms.
  p->FrameIndex = 127;
  // Only the index was set, so the old delay must still pass. The package has no picture for index
  // 128 or 156, yet both get their delay.
  Advance(131);
  p->Advance();
  EXPECT_EQ(p->FrameDelay, 60u);
  p->FrameIndex = 155;
  Advance(61);
  p->Advance();
  EXPECT_EQ(p->FrameDelay, 1000u);
}

TEST_F(JpgAnimTest, TheLastFrameReportsOnceAndQueuesTheWindowForFreeing) {
  TW_JPGAnim *p = TW_JPGAnim::Open(1);
  std::vector<int32_t> finished;
  p->OnFinished = [&](int32_t last) { finished.push_back(last); };
  p->FrameIndex = 238;
  Advance(1001);
  p->Advance();
  // The player is still alive here because finishing only queues it, so this second call is valid
  // and must not report again.
  p->Advance();
  EXPECT_EQ(finished, (std::vector<int32_t>{238}));
  EXPECT_EQ(W_JPGAnim, nullptr);
  EXPECT_EQ(mh().ModalForm, nullptr);
  mh().ProcessQueues(); // frees it
  EXPECT_FALSE(mh().IsRegistered(p));
}

TEST_F(JpgAnimTest, KindOneDelaysFollowTheFrameLeft) {
  TW_JPGAnim *p = TW_JPGAnim::Open(1);
  EXPECT_EQ(p->FrameDelay, 115u);
  for (auto [left, delay] : {std::pair{170, 60u}, {202, 115u}, {233, 1500u}, {234, 115u}, {237, 1000u}}) {
    p->FrameIndex = static_cast<uint8_t>(left);
    // Waits out the delay the previous row left: 116 ms at first, then 61, 116, 1501 and 116.
    Advance(p->FrameDelay + 1);
    p->Advance();
    EXPECT_EQ(p->FrameDelay, delay) << left;
  }
}

} // namespace
} // namespace zu::test
