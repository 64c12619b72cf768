#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "res/pixels.h"
#include "res/scene_clip.h"
#include "res/tgroundhandle.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "support/data_root.h"
#include "support/error_log_capture.h"
#include "support/res_builders.h"

using namespace zu;
using namespace zu::test;

namespace {

// Every 64 x 64 tile a flat colour telling its column and row.
uint32_t TileColour(int32_t x, int32_t y) {
  return (static_cast<uint32_t>(x / 64) * 16 << 16) | (static_cast<uint32_t>(y / 64) * 20 << 8) | 0x80;
}
uint32_t Flat(int32_t, int32_t) { return 0x2040C0; }

bool IsTile(uint16_t px, int32_t col, int32_t row) {
  return std::abs(static_cast<int>(Red565(px)) - col * 16 / 8) <= 2 &&
         std::abs(static_cast<int>(Green565(px)) - row * 20 / 4) <= 2 &&
         std::abs(static_cast<int>(Blue565(px)) - 16) <= 2;
}

constexpr uint16_t kUntouched = 0xF81F;

std::unique_ptr<TGroundHandle> MakeGround() {
  std::vector<std::unique_ptr<Tzu_MrgFile>> p(TGroundHandle::kPackageCount);
  p[0] = Tzu_MrgFile::FromBytes(BuildMrgPackage({{"big", BuildJpeg(1000, 700, false, TileColour)},
                                                 {"flat", BuildJpeg(64, 64, false, TileColour)},
                                                 {"broken", "no picture here"}}));
  p[5] = Tzu_MrgFile::FromBytes(BuildMrgPackage({{"flat", BuildJpeg(200, 100, false, Flat)}}));
  return std::make_unique<TGroundHandle>(std::move(p));
}

void Clear(Tzu_PlainPic &pic) {
  pic.SetSize(800, 600);
  pic.Fill(kUntouched);
}

} // namespace

TEST(Ground, TileCountsOfAPicture) {
  auto g = MakeGround();
  ASSERT_TRUE(g->OpenGround("BIG")); // names are matched without case
  EXPECT_EQ(g->TilesX(), 16);
  EXPECT_EQ(g->TilesY(), 11);
  EXPECT_EQ(g->PictureCols(), 14);
  EXPECT_EQ(g->PictureRows(), 10);
}

TEST(Ground, DrawsTheTilesUnderTheView) {
  struct Case {
    int32_t viewX, viewY;
    int32_t sampleX, sampleY; // a screen point
    int32_t col, row;         // the tile expected there
  } cases[] = {
      {0, 0, 10, 10, 0, 0},        {0, 0, 64 * 5 + 30, 64 * 3 + 30, 5, 3},
      {130, 70, 30, 30, 2, 1},     {130, 70, 64 - 2 + 30, 30, 3, 1},
      {130, 70, 799, 599, 14, 10}, {1000 - 800, 700 - 600, 790, 590, 15, 10},
  };
  for (const Case &c : cases) {
    auto g = MakeGround();
    ASSERT_TRUE(g->OpenGround("big"));
    Tzu_PlainPic scene;
    Clear(scene);
    g->Draw(c.viewX, c.viewY, scene);
    EXPECT_TRUE(IsTile(scene.At(c.sampleX, c.sampleY), c.col, c.row))
        << c.viewX << "," << c.viewY << " px " << std::hex << scene.At(c.sampleX, c.sampleY);
  }
  // View (130, 70): the tile of column 2, row 1 starts at (-2, -6).
  auto g = MakeGround();
  g->OpenGround("big");
  Tzu_PlainPic scene;
  Clear(scene);
  g->Draw(130, 70, scene);
  EXPECT_EQ(g->TileCol0(), 2);
  EXPECT_EQ(g->TileRow0(), 1);
  EXPECT_TRUE(IsTile(scene.At(61, 20), 2, 1));
  EXPECT_TRUE(IsTile(scene.At(62 + 1, 20), 3, 1));
  EXPECT_TRUE(IsTile(scene.At(20, 57), 2, 1));
  EXPECT_TRUE(IsTile(scene.At(20, 59), 2, 2));
}

TEST(Ground, DecodesOnlyTilesThatComeIntoView) {
  auto g = MakeGround();
  ASSERT_TRUE(g->OpenGround("big"));
  Tzu_PlainPic scene;
  Clear(scene);
  g->Draw(64, 0, scene);
  EXPECT_EQ(g->TilesDecoded(), 140);
  g->Draw(64 + 30, 5, scene); // inside the same tile
  EXPECT_EQ(g->TilesDecoded(), 140);
  g->Draw(128, 0, scene); // one column right
  EXPECT_EQ(g->TilesDecoded(), 150);
  g->Draw(64, 0, scene); // back: the left margin kept the tiles
  EXPECT_EQ(g->TilesDecoded(), 150);
  g->Draw(64, 64, scene); // one row down
  EXPECT_EQ(g->TilesDecoded(), 164);
  g->Draw(64, 0, scene); // back up: the top margin kept the row
  EXPECT_EQ(g->TilesDecoded(), 164);
  g->Draw(64, 64, scene);
  EXPECT_TRUE(IsTile(scene.At(5, 5), 1, 1));
}

TEST(Ground, ViewLeftOfThePictureDrawsNothingThere) {
  auto g = MakeGround();
  ASSERT_TRUE(g->OpenGround("big"));
  Tzu_PlainPic scene;
  Clear(scene);
  g->Draw(-100, 0, scene); // column 0 starts at screen x = 100
  EXPECT_EQ(scene.At(99, 10), kUntouched);
  EXPECT_TRUE(IsTile(scene.At(110, 10), 0, 0));
}

TEST(Ground, OpeningPicturesByPackageAndFailure) {
  auto g = MakeGround();
  ASSERT_TRUE(g->OpenGround("big"));
  Tzu_PlainPic scene;
  Clear(scene);
  g->Draw(0, 0, scene);
  const int64_t before = g->TilesDecoded();
  // A name no package holds changes nothing.
  EXPECT_FALSE(g->OpenGround("nothing"));
  g->Draw(0, 0, scene);
  EXPECT_EQ(g->TilesDecoded(), before);
  // The newer package (SceneBG6) wins over the unnumbered one; every tile
  // of the new picture is decoded again.
  ASSERT_TRUE(g->OpenGround("flat"));
  EXPECT_EQ(g->PictureWidth(), 200);
  Clear(scene);
  g->Draw(0, 0, scene);
  EXPECT_EQ(g->TilesDecoded(), before + 4 * 2);
  EXPECT_NEAR(Blue565(scene.At(10, 10)), 0xC0 >> 3, 2);
  EXPECT_EQ(scene.At(260, 10), kUntouched);
  // An entry that is not a picture leaves no ground.
  EXPECT_FALSE(g->OpenGround("broken"));
  EXPECT_EQ(g->TilesX(), 0);
  Clear(scene);
  g->Draw(0, 0, scene);
  EXPECT_EQ(scene.At(10, 10), kUntouched);
}

// While the view stands still, the ground is drawn again from the copy kept
// after the second draw alike: every draw gives what the tiles give, the
// pixels beside the picture keep theirs, and a ground opened anew at the
// same view (its tiles decoded again) shows the new picture.
TEST(Ground, AStillViewDrawsTheTilesPixelsFromItsKeptCopy) {
  const auto same = [](const Tzu_PlainPic &a, const Tzu_PlainPic &b) {
    for (int32_t y = 0; y < a.Height; ++y)
      for (int32_t x = 0; x < a.Width; ++x)
        if (a.At(x, y) != b.At(x, y))
          return false;
    return true;
  };
  struct View {
    int32_t x, y;
  };
  for (const View v : {View{-100, 30}, View{130, 70}, View{1000 - 800, 700 - 600}}) {
    auto fresh = MakeGround(), g = MakeGround();
    ASSERT_TRUE(fresh->OpenGround("big"));
    ASSERT_TRUE(g->OpenGround("big"));
    Tzu_PlainPic want;
    Clear(want);
    fresh->Draw(v.x, v.y, want);
    for (int draw = 1; draw <= 4; ++draw) {
      Tzu_PlainPic got;
      Clear(got);
      g->Draw(v.x, v.y, got);
      EXPECT_TRUE(same(got, want)) << "view " << v.x << "," << v.y << ", draw " << draw;
    }
  }
  auto g = MakeGround();
  ASSERT_TRUE(g->OpenGround("big"));
  Tzu_PlainPic scene;
  for (int draw = 0; draw < 3; ++draw)
    g->Draw(0, 0, (Clear(scene), scene));
  ASSERT_TRUE(IsTile(scene.At(10, 10), 0, 0));
  ASSERT_TRUE(g->OpenGround("flat"));
  Clear(scene);
  g->Draw(0, 0, scene);
  EXPECT_NEAR(Blue565(scene.At(10, 10)), 0xC0 >> 3, 2);
  EXPECT_EQ(scene.At(260, 10), kUntouched);
}

// The scene picture drawn under a clip (frames nobody sees clip every
// pixel away, frames composed in part all but their rectangle) takes only
// what the clip lets through, tiles or kept ground, and keeps no ground
// from such draws: the first draw without a clip shows the tiles.
TEST(Ground, DrawsUnderTheScenesClipKeepNoGround) {
  auto g = MakeGround();
  ASSERT_TRUE(g->OpenGround("big"));
  Tzu_PlainPic &scene = *ScenePicture;
  scene.Fill(kUntouched);
  const TRect nothing{}, part{100, 100, 164, 164};
  for (const TRect *clip : {&nothing, &nothing, &part, &part}) {
    ScenePictureClip = clip;
    g->Draw(130, 70, scene);
    ScenePictureClip = nullptr;
    EXPECT_EQ(scene.At(20, 20), kUntouched);
  }
  EXPECT_TRUE(IsTile(scene.At(120, 120), 3, 2));
  g->Draw(130, 70, scene);
  EXPECT_TRUE(IsTile(scene.At(20, 20), 2, 1));
  EXPECT_TRUE(IsTile(scene.At(120, 120), 3, 2));
  // Once kept, the ground drawn under a clip still keeps inside it.
  g->Draw(130, 70, scene);
  scene.Fill(kUntouched);
  ScenePictureClip = &part;
  g->Draw(130, 70, scene);
  ScenePictureClip = nullptr;
  EXPECT_EQ(scene.At(20, 20), kUntouched);
  EXPECT_TRUE(IsTile(scene.At(120, 120), 3, 2));
  scene.Fill(0);
}

// The kept ground drawn under the windows' cover leaves out exactly the
// cover's rectangles (overlapping ones, one beyond the picture's edge) and
// draws every other pixel; the tiles drawn before the ground is kept, and a
// picture that is not the scene's, take no notice of the cover.
TEST(Ground, KeptGroundLeavesOutTheWindowsCover) {
  auto g = MakeGround();
  ASSERT_TRUE(g->OpenGround("big"));
  Tzu_PlainPic &scene = *ScenePicture;
  TSceneCover cover;
  cover.Add({100, 50, 300, 200});
  cover.Add({250, 150, 400, 260});
  cover.Add({700, 500, 900, 700});
  const auto covered = [&cover](int32_t x, int32_t y) {
    for (int32_t i = 0; i < cover.count; ++i)
      if (cover.rects[i].Contains(x, y))
        return true;
    return false;
  };
  for (int draw = 0; draw < 4; ++draw) {
    scene.Fill(kUntouched);
    ScenePictureCover = &cover;
    g->Draw(130, 70, scene);
    ScenePictureCover = nullptr;
    // The first two draw the tiles; the ground is kept from the second on.
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        ASSERT_EQ(scene.At(x, y) == kUntouched, draw >= 2 && covered(x, y))
            << "draw " << draw << " at " << x << "," << y;
  }
  Tzu_PlainPic other;
  ScenePictureCover = &cover;
  g->Draw(130, 70, (Clear(other), other));
  ScenePictureCover = nullptr;
  EXPECT_NE(other.At(150, 100), kUntouched);
  EXPECT_NE(other.At(799, 599), kUntouched);
  scene.Fill(0);
}

// A damaged ground package is named in the error log when the packages are
// opened (the house's floor and walls are read from the third), and a
// ground picture that cannot be read names its package when it is opened.
TEST(Ground, DamagedPackagesAndPicturesAreNamedInTheErrorLog) {
  TestDataRoot root;
  const std::string savedClient = ClientFolder();
  SetClientFolder(root.Folder());
  std::filesystem::create_directories(root.Folder() + "Pic");
  const std::string whole = BuildMrgPackage({{"floor", BuildJpeg(64, 64, false, Flat)}, {"broken", "no picture"}});
  for (const auto &[way, bytes] : {std::pair<std::string, std::string>{"zeroed", std::string(whole.size(), '\0')},
                                   {"cut", whole.substr(0, whole.size() / 3)}}) {
    ASSERT_TRUE(WriteFileBytes(root.Folder() + "Pic/SceneBG3.mrg", bytes));
    ErrorLogCapture capture;
    const std::vector<std::string> &log = capture.lines;
    TGroundHandle ground;
    ASSERT_EQ(log.size(), 1u) << way;
    EXPECT_NE(log[0].find("SceneBG3.mrg"), std::string::npos) << way << ": " << log[0];
  }
  ASSERT_TRUE(WriteFileBytes(root.Folder() + "Pic/SceneBG3.mrg", whole));
  ErrorLogCapture capture;
  const std::vector<std::string> &log = capture.lines;
  TGroundHandle ground;
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(ground.OpenGround("floor"));
  EXPECT_FALSE(ground.OpenGround("broken"));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("broken"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("SceneBG3.mrg"), std::string::npos) << log[0];
  SetClientFolder(savedClient);
}
