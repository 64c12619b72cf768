// The horse race on the race map: the checkpoint pictures are loaded once (a
// missing one is looked for again on the next visit), the next checkpoint's
// pennant waves where it stands, and the riders wait on the start line, then
// gallop off to both sides.
#include <gtest/gtest.h>

#include "base/clock.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "support/data_root.h"
#include "support/res_builders.h"
#include "support/sprite_builders.h"
#include "world/map/zu_route_points.h"
#include "world/role/zu_role.h"

namespace zu {
namespace {

using test::BuildPicture8;
using test::WriteMrgPackage;

constexpr uint16_t kFinishColour = 0xF800, kPennantColour = 0x07E0;

class RaceMarkers : public ::testing::Test {
protected:
  void SetUp() override { zu_NowTime = 5000; }
  void TearDown() override {
    // A fresh scene picture, as the program starts with one.
    ScenePicture.reset();
    InitFramePictures();
    mainrole.reset();
  }
  // Writes the numbered checkpoint pictures: the finish arch as three 162 x 95
  // frames side by side, a pennant as five 102 x 68 frames. Frame f has one
  // coloured pixel column, its column f, so a test can tell which was drawn.
  void Package(std::initializer_list<int> numbers) {
    std::vector<test::MrgEntry> entries;
    for (int n : numbers) {
      const int w = n == 0 ? 162 : 102, h = n == 0 ? 95 : 68, frames = n == 0 ? 3 : 5;
      std::vector<uint8_t> indexes(static_cast<size_t>(w * frames * h), 0);
      for (int y = 0; y < h; ++y)
        for (int f = 0; f < frames; ++f)
          indexes[static_cast<size_t>(y * w * frames + f * w + f)] = 1;
      entries.push_back({"Aspect_" + std::to_string(n),
                         BuildPicture8(w * frames, h, w, h, {0, n == 0 ? kFinishColour : kPennantColour}, indexes)});
    }
    ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/Aspect.mrg", std::move(entries)));
  }
  Tzu_PlainPic &Scene() {
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(800, 600);
    ScenePicture->Fill(0);
    return *ScenePicture;
  }
  test::TestDataRoot root;
};

TEST(RaceRoutes, EachRouteEndsAtItsFinishAndOutsideIsEmpty) {
  struct Case {
    int32_t route, point, x, y, picture;
  } cases[] = {
      {1, 1, 7392, 2352, 3}, {1, 2, 8688, 2064, 11}, {1, 75, 7104, 2448, 0}, {2, 28, 7248, 2928, 0},
      {3, 10, 5232, 864, 8}, {3, 27, 7248, 2928, 0}, {4, 16, 7584, 7448, 2}, {4, 25, 7104, 2448, 0},
      {2, 29, 0, 0, 255},    {4, 26, 0, 0, 255},     {0, 1, 0, 0, 255},      {5, 1, 0, 0, 255},
      {1, 0, 0, 0, 255},     {1, 76, 0, 0, 255},
  };
  for (const Case &c : cases) {
    const TRoutePoint p = RoutePoint(c.route, c.point);
    EXPECT_EQ(p.x, c.x) << c.route << "/" << c.point;
    EXPECT_EQ(p.y, c.y) << c.route << "/" << c.point;
    EXPECT_EQ(p.picture, c.picture) << c.route << "/" << c.point;
  }
}

TEST_F(RaceMarkers, LoadsWhatThePackageHoldsAndLooksForTheRestOnTheNextEntry) {
  Package({0, 5});
  Tzu_Role role;
  role.AspectIndex = 40;
  role.AspectFrame = 3;
  role.LoadAspectPictures();
  ASSERT_TRUE(role.AspectPictures[0]);
  EXPECT_TRUE(role.AspectPictures[5]);
  EXPECT_FALSE(role.AspectPictures[1]);
  EXPECT_EQ(role.AspectIndex, 1) << "the route starts over at its first checkpoint";
  EXPECT_EQ(role.AspectFrame, 0);
  EXPECT_EQ(role.AspectTime, 5000u);

  const Tzu_Mem8bit *first = role.AspectPictures[0].get();
  Package({1});
  role.LoadAspectPictures();
  EXPECT_EQ(role.AspectPictures[0].get(), first) << "a loaded picture is kept";
  EXPECT_TRUE(role.AspectPictures[1]);
  EXPECT_TRUE(role.AspectPictures[5]);
}

TEST_F(RaceMarkers, AMissingPackageLeavesEverySlotEmpty) {
  Tzu_Role role;
  role.LoadAspectPictures();
  for (const auto &picture : role.AspectPictures)
    EXPECT_FALSE(picture);
  EXPECT_EQ(role.AspectIndex, 1);
}

TEST_F(RaceMarkers, TheNextCheckpointsPennantWavesWhereItStands) {
  Package({0, 3});
  Tzu_Role role;
  role.LoadAspectPictures();
  role.AspectRow = 1; // checkpoint 1: (7392, 2352), pennant 3
  Tzu_PlainPic &scene = Scene();
  role.DrawAspect(7000, 2000);
  EXPECT_EQ(scene.At(392, 352), kPennantColour) << "frame 0 at the checkpoint minus the view";
  EXPECT_EQ(scene.At(393, 352), 0);

  zu_NowTime += 101; // one frame later, both counters move on (in the step;
  scene.Fill(0);     // the drawing alone moves nothing)
  role.DrawAspect(7000, 2000);
  EXPECT_EQ(role.AspectFrame, 0);
  role.StepAspect();
  role.DrawAspect(7000, 2000);
  EXPECT_EQ(role.AspectFrame, 1);
  EXPECT_EQ(role.AspectFrameAlt, 1);
  EXPECT_EQ(scene.At(393, 352), kPennantColour);
  for (int k = 0; k < 4; ++k) { // the pennant's strip wraps after five frames
    zu_NowTime += 101;
    role.StepAspect();
  }
  EXPECT_EQ(role.AspectFrame, 0);
  EXPECT_EQ(role.AspectFrameAlt, 2);

  // The finish of route 2 uses the wider strip and its own counter.
  role.AspectRow = 2;
  role.AspectIndex = 28; // (7248, 2928), the finish
  scene.Fill(0);
  role.DrawAspect(7000, 2700);
  EXPECT_EQ(scene.At(248 + 2, 228), kFinishColour);

  struct Case {
    const char *what;
    uint8_t row, index;
    int32_t viewX, viewY;
  } nothing[] = {
      {"the checkpoint right of the view", 1, 1, 6000, 2000},   {"the checkpoint below the view", 1, 1, 7000, 1800},
      {"a route the server never sent", 5, 1, 7000, 2000},      {"a checkpoint past the finish", 2, 29, 7000, 2000},
      {"a pennant whose picture is missing", 1, 2, 8500, 1900},
  };
  for (const Case &c : nothing) {
    role.AspectRow = c.row;
    role.AspectIndex = c.index;
    scene.Fill(0);
    role.DrawAspect(c.viewX, c.viewY);
    bool drawn = false;
    for (int y = 0; y < 600 && !drawn; ++y)
      for (int x = 0; x < 800 && !drawn; ++x)
        drawn = scene.At(x, y) != 0;
    EXPECT_FALSE(drawn) << c.what;
  }
}

// Two riders, the first and second on the start line, drawn as figures 10002
// and 10003, whose pixels are 0x1xxx and 0x2xxx.
class RaceStartLine : public RaceMarkers {
protected:
  void SetUp() override {
    RaceMarkers::SetUp();
    test::AddMandatoryPalettes(data);
    std::vector<test::SpritePackageSpec> figures = {
        {test::SpriteFamily::Figure, 10002, {1, 2}, "", 4, 16, 24, -8, 0, 0x1000},
        {test::SpriteFamily::Figure, 10003, {1, 2}, "", 4, 16, 24, -8, 0, 0x2000}};
    data.packages[test::SpritePackagePath(figures[0])] = test::BuildSpritePackage(figures);
    mainrole = std::make_unique<Tmainrole>(test::MemoryRoleSource(data));
    mainrole->SetBudgets(1 << 24, 1 << 24, 1 << 24);
    role.AspectIndex = 1;
    role.SpritesShown = 1;
    role.EffectSprites[0].SpriteId = 100000000 + 10002;
    role.EffectSprites[1].SpriteId = 100000000 + 10003;
    role.EffectSprites[2].SpriteId = 10004; // the player's own place: never drawn
  }
  // The columns where each rider's pixels lie, or -1 when it is not drawn.
  struct Span {
    int32_t left = -1, right = -1;
  };
  std::pair<Span, Span> Riders() {
    std::pair<Span, Span> s;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        const uint16_t c = ScenePicture->At(x, y);
        Span *r = (c >> 12) == 1 ? &s.first : (c >> 12) == 2 ? &s.second : nullptr;
        if (!r)
          continue;
        r->left = r->left < 0 ? x : std::min(r->left, x);
        r->right = std::max(r->right, x);
      }
    return s;
  }
  test::MemoryRoleData data;
  Tzu_Role role;
};

TEST_F(RaceStartLine, RidersWaitInAColumnThenGallopOffToBothSides) {
  Scene();
  role.DrawEffectSprites(6800, 2000); // the start line at x 304
  auto [even, odd] = Riders();
  ASSERT_GE(even.left, 0);
  ASSERT_GE(odd.left, 0);
  EXPECT_EQ(even.left, odd.left) << "waiting, both stand in one column";
  EXPECT_EQ(role.SpriteSpread, 0);

  role.RouteRunning = 1;
  role.DrawEffectSprites(6800, 2000);
  EXPECT_EQ(role.SpriteSpread, 0) << "drawing moves nobody: the frame's step does";
  for (int k = 0; k < 3; ++k)
    role.StepEffectSprites();
  EXPECT_EQ(role.SpriteSpread, 60);
  Scene();
  role.DrawEffectSprites(6800, 2000); // drawn 60 pixels out
  auto [left, right] = Riders();
  EXPECT_LT(left.right, even.left) << "the first rider gallops left";
  EXPECT_GT(right.left, odd.right) << "the second rider gallops right";

  role.SpriteSpread = 240; // gone from sight: nothing more, the spread stops
  Scene();
  role.DrawEffectSprites(6800, 2000);
  role.StepEffectSprites();
  EXPECT_EQ(Riders().first.left, -1);
  EXPECT_EQ(role.SpriteSpread, 240);

  role.RouteRunning = 0;
  role.AspectIndex = 2; // past the first checkpoint the start line is empty
  Scene();
  role.DrawEffectSprites(6800, 2000);
  EXPECT_EQ(Riders().first.left, -1);
  EXPECT_EQ(Riders().second.left, -1);
}

} // namespace
} // namespace zu
