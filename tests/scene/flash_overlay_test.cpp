// Flashing overlays: the data file's records, loading an overlay's picture
// and cutting it into frames, a drawer's play with its time running out
// (which the server is told), and the remaining-time text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/clock.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "res/zu_graph.h"
#include "support/data_root.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"
#include "world/map/tflashpicmanager.h"

namespace zu {
namespace {

using test::OverlaySpec;

std::string Strip(int32_t w, int32_t h, int32_t storedW, int32_t storedH) {
  return test::BuildPicture8(w, h, storedW, storedH, {0, 0xF800},
                             std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h), 1));
}

class FlashOverlayTest : public ::testing::Test {
protected:
  void SetUp() override {
    zu_NowTime = 100000;
    InitFramePictures();
    zu_Commute = std::make_unique<Tzu_Commute>();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    ASSERT_TRUE(test::WriteMrgPackage(root.Folder() + "pic/Flash.mrg", {{"wide", Strip(400, 100, 100, 100)},
                                                                        {"tall", Strip(100, 400, 100, 100)},
                                                                        {"nostore", Strip(100, 100, 100, 0)}}));
    auto rec = [](int32_t id, const char *package, const char *picture) {
      OverlaySpec s;
      s.id = id;
      s.package = package;
      s.picture = picture;
      s.frameTime = 50;
      return s;
    };
    std::vector<OverlaySpec> records = {
        rec(1, "pic\\Flash.mrg", "wide"), rec(2, "pic\\Flash.mrg", "tall"), rec(3, "pic\\Flash.mrg", "nostore"),
        rec(4, "pic\\Flash.mrg", "wide"), rec(5, "pic\\Flash.mrg", "wide"), rec(6, "..\\pic\\Flash.mrg", "wide"),
        rec(7, "/pic/Flash.mrg", "wide"), rec(8, "pic\\Flash.mrg", "wide"), rec(9, "pic\\Flash.mrg", "missing"),
    };
    records[3].sizeSource = 1; // width 0 from the record
    records[4].sizeSource = 2; // no source
    records[7].kind = 2;
    records[1].firstFrame = 1;
    FlashPicManager = std::make_unique<TFlashPicManager>();
    FlashPicManager->LoadFromBytes(test::BuildOverlayFile(records));
  }
  void TearDown() override {
    FlashPicManager.reset();
    zu_MsgSender.reset();
    zu_Commute.reset();
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> out(zu_Commute->normalQueue.begin(), zu_Commute->normalQueue.end());
    zu_Commute->ClearQueues();
    return out;
  }

  test::TestDataRoot root;
};

TEST_F(FlashOverlayTest, OverlaysLoadOnlyWithAPictureAndAFrameSize) {
  struct Case {
    int32_t id;
    bool loads;
    int32_t frames;
    uint8_t layout;
  } cases[] = {
      {1, true, 4, 1},   // 400 x 100 in frames of 100: side by side
      {2, true, 4, 2},   // 100 x 400: stacked
      {3, false, 0, 0},  // the picture's second stored value is 0
      {4, false, 0, 0},  // a frame width of 0 from the record
      {5, false, 0, 0},  // an unknown size source
      {6, false, 0, 0},  // a package outside the data root
      {7, false, 0, 0},  // an absolute package path
      {8, false, 0, 0},  // kind 2 is never loaded
      {9, false, 0, 0},  // no such picture in the package
      {10, false, 0, 0}, // no record
  };
  for (const Case &c : cases) {
    TSingleFlashPicMem *m = FlashPicManager->GetOverlay(c.id);
    EXPECT_EQ(m != nullptr, c.loads) << c.id;
    if (!m)
      continue;
    EXPECT_EQ(m->FrameCount, c.frames) << c.id;
    EXPECT_EQ(m->Layout, c.layout) << c.id;
    EXPECT_EQ(FlashPicManager->FindLoaded(c.id), m) << c.id;
  }
}

TEST_F(FlashOverlayTest, ARunningOutOverlayStopsAndTellsTheServer) {
  TSingleFlashPicDraw d;
  ASSERT_TRUE(d.Start(1, 3));
  // While it holds overlay 1 it refuses another.
  EXPECT_FALSE(d.Start(2, 3));
  int steps = 0;
  while (d.Playing && steps < 100) {
    zu_NowTime += 100;
    d.Draw(400, 300, 0, 0);
    ++steps;
  }
  // Three seconds last about two seconds of frame steps.
  EXPECT_GE(steps, 20);
  EXPECT_LE(steps, 21);
  EXPECT_FALSE(d.IsEmpty());
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x9F\x3A\x03\x01\x00", 5));
}

TEST_F(FlashOverlayTest, FramesLoopToTheFirstFrameAndUnlimitedOverlaysRunOn) {
  TSingleFlashPicDraw d;
  ASSERT_TRUE(d.Start(2, 0));
  EXPECT_EQ(d.Frame, 1);
  std::vector<int32_t> frames;
  for (int i = 0; i < 5; ++i) {
    zu_NowTime += 60;
    d.Draw(400, 300, 0, 0);
    frames.push_back(d.Frame);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{2, 3, 1, 2, 3}));
  for (int i = 0; i < 200; ++i) {
    zu_NowTime += 100;
    d.Draw(400, 300, 0, 0);
  }
  EXPECT_TRUE(d.IsPlaying());
  EXPECT_TRUE(Sent().empty());
}

TEST(OverlayTimeLeft, TextsByRemainingTime) {
  struct Case {
    bool overlay;
    int32_t seconds;
    const char *text;
  } cases[] = {
      {false, 0, "失效"},      {true, 0, "(永久)"},  {true, 90061, "(1天1时)"}, {true, 3700, "(1时)"},
      {true, 125, "(2分5秒)"}, {true, 59, "(59秒)"}, {true, 86400, "(1天)"},
  };
  TSingleFlashPicMem mem;
  for (const Case &c : cases) {
    TSingleFlashPicDraw d;
    d.Slot = c.overlay ? &mem : nullptr;
    d.Remaining = c.seconds;
    std::string text;
    OverlayTimeLeftText(d, text);
    EXPECT_EQ(text, c.text) << c.seconds;
  }
}

} // namespace
} // namespace zu
