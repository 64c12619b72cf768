// Sky lanterns: the rise, hover and second rise, the lifetime by scene kind,
// the ground figure, the animation frames, the glow and the manager's 2000
// slots.
#include "world_fixture.h"

#include "data/settings/zu_gameset.h"
#include "res/startup_pictures.h"
#include "res/zu_graph.h"
#include "world/map/tty_airlight.h"

namespace zu::test {
namespace {

class AirLights : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    own->Scene = 1000;
    ty_AirLightManager = std::make_unique<Tty_AirLightManager>();
  }
  void TearDown() override {
    ty_AirLightManager.reset();
    WorldTest::TearDown();
  }
  // Runs the manager's update once per 20 ms frame, n frames.
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      zu_NowTime += 20;
      ty_AirLightManager->UpdateAll(0, 0);
    }
  }
  Tty_AirLight &Slot(int32_t i) { return *ty_AirLightManager->Lights[static_cast<size_t>(i)]; }
};

TEST_F(AirLights, ALanternRisesHoversAndRisesAgainUntilItsLifetimeEnds) {
  ty_AirLightManager->Launch("张三", 40498, 1000, zu_NowTime, 500, 600, "平安");
  const uint32_t launched = zu_NowTime;
  Tty_AirLight &l = Slot(0);
  EXPECT_EQ(l.Figure, 42005);
  EXPECT_EQ(l.Lifetime, 50000u); // scene kind 0
  EXPECT_EQ(l.FrameStep, 160u);
  EXPECT_EQ(l.TitleColour, 0xF800);
  EXPECT_EQ(l.NameColour, 0xFFE0);
  Frames(149);
  EXPECT_EQ(l.Rise, 149);
  EXPECT_EQ(l.GroundFigure, 66002);
  Frames(1);
  EXPECT_EQ(l.GroundFigure, 66003);
  EXPECT_EQ(l.FigureY, 600 - 150);
  EXPECT_EQ(l.GroundY, 600 + 90);
  EXPECT_EQ(l.GlowY, 600 - 150 - 86);
  Frames(101);
  EXPECT_EQ(l.Rise, 251);
  EXPECT_EQ(l.Phase, 2);
  const uint32_t hover = l.HoverStart;
  // It hovers a little over ten seconds.
  while (zu_NowTime - hover <= 10000 - 20)
    Frames(1);
  EXPECT_EQ(l.Phase, 2);
  EXPECT_EQ(l.Rise, 251);
  EXPECT_EQ(l.GroundFigure, 66003);
  Frames(1);
  EXPECT_EQ(l.Phase, 3);
  Frames(1);
  EXPECT_EQ(l.Rise, 252);
  EXPECT_EQ(l.GroundFigure, 66004);
  // 50 s after the launch it is gone from its slot.
  while (zu_NowTime - launched <= 50000 - 20)
    Frames(1);
  ASSERT_NE(ty_AirLightManager->Lights[0], nullptr);
  Frames(1);
  EXPECT_EQ(ty_AirLightManager->Lights[0], nullptr);
}

TEST_F(AirLights, LifetimeAndFigureFollowTheSceneKindAndTheItem) {
  struct Case {
    uint8_t sceneKind;
    int32_t item;
    uint32_t lifetime, frameStep;
    int32_t figure;
  } cases[] = {{0, 40497, 50000, 160, 42006}, {1, 40498, 60000, 160, 42005}, {6, 40499, 60000, 160, 42004},
               {8, 40497, 60000, 160, 42006}, {2, 40497, 60000, 80, 42006},  {0, 12345, 50000, 160, 0}};
  for (const Case &c : cases) {
    zu_SceneCtrl->Kind = c.sceneKind;
    Tty_AirLight l;
    l.Init(c.item, "", 0xF800, "", 0xFFE0, zu_NowTime, 0, 0, 1000);
    EXPECT_EQ(l.Lifetime, c.lifetime) << int(c.sceneKind);
    EXPECT_EQ(l.FrameStep, c.frameStep) << int(c.sceneKind);
    EXPECT_EQ(l.Figure, c.figure) << c.item;
    EXPECT_EQ(l.GlowMask, 1);
    EXPECT_EQ(l.GroundDrop, 90);
  }
}

TEST_F(AirLights, TheFramesRunZeroToSixAndTheGlowTakesThePairsPictureByParity) {
  // Other tests of this program draw on the frame pictures too: they stay.
  if (!ScenePicture || !LightMap)
    InitFramePictures();
  // Pair 1: a 100 x 100 glow of light 200 (even frames), 50 x 50 of 150
  // (odd frames).
  LightMasks[0][0].SetSize(100, 100);
  LightMasks[0][0].Fill(200);
  LightMasks[0][1].SetSize(50, 50);
  LightMasks[0][1].Fill(150);
  ty_AirLightManager->Launch("", 40497, 1000, zu_NowTime, 400, 500, "");
  Tty_AirLight &l = Slot(0);
  std::vector<int> frames;
  for (int i = 0; i < 7 * 9; ++i) {
    LightMap->Fill(40);
    Frames(1);
    frames.push_back(l.Frame);
    // The glow is stamped before the frame steps: centred 70 pixels above
    // the figure point, of the size of the frame's picture.
    const uint8_t stamped = frames.size() >= 2 ? static_cast<uint8_t>(frames[frames.size() - 2]) : 0;
    const int32_t half = stamped % 2 == 0 ? 50 : 25;
    const uint16_t value = stamped % 2 == 0 ? 200 : 150;
    EXPECT_EQ(LightMap->At(l.GlowX, l.GlowY), value);
    EXPECT_EQ(LightMap->At(l.GlowX - half, l.GlowY), value);
    EXPECT_EQ(LightMap->At(l.GlowX - half - 1, l.GlowY), 40);
  }
  // One step each time more than 160 ms passed: every ninth frame.
  std::vector<int> steps;
  for (size_t i = 1; i < frames.size(); ++i)
    if (frames[i] != frames[i - 1])
      steps.push_back(frames[i]);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
  // A lantern of another scene lights nothing; nor one with the option off.
  for (int pass = 0; pass < 2; ++pass) {
    LightMap->Fill(40);
    if (pass == 0)
      l.Scene = 1001;
    else {
      l.Scene = 1000;
      zu_GameSet = std::make_unique<Tzu_GameSet>();
      zu_GameSet->SetOption(72, false);
    }
    Frames(1);
    EXPECT_EQ(LightMap->At(l.GlowX, l.GlowY), 40);
  }
  zu_GameSet.reset();
  // A glow half off the screen is stamped where it lies on it.
  LightMap->Fill(40);
  l.StampGlow(1, 10, 590);
  EXPECT_EQ(LightMap->At(0, 599), l.Frame % 2 == 0 ? 200 : 150);
  for (auto &pair : LightMasks)
    for (Tzu_PlainPic &p : pair)
      p.Free();
}

TEST_F(AirLights, TheSlotsAreReusedFromTheLowestAndBoundedAtTwoThousand) {
  Tty_AirLightManager &m = *ty_AirLightManager;
  m.Launch("a", 40497, 1000, zu_NowTime, 0, 0, "");
  EXPECT_EQ(m.UsedCount, 1);
  // When it has expired, the next takes slot 0 again.
  zu_NowTime += 50001;
  m.UpdateAll(0, 0);
  EXPECT_EQ(m.Lights[0], nullptr);
  m.Launch("b", 40497, 1000, zu_NowTime, 0, 0, "");
  EXPECT_EQ(m.Lights[0]->Name, "b");
  EXPECT_EQ(m.UsedCount, 1);
  // Filling every slot: the mark stops at 1999, and one more replaces the
  // lantern of slot 0.
  for (int32_t i = 1; i < Tty_AirLightManager::kSlots; ++i)
    m.Launch("c", 40497, 1000, zu_NowTime, 0, 0, "");
  EXPECT_EQ(m.UsedCount, 1999);
  for (const auto &l : m.Lights)
    ASSERT_NE(l, nullptr);
  m.Launch("d", 40497, 1000, zu_NowTime, 0, 0, "");
  EXPECT_EQ(m.Lights[0]->Name, "d");
  EXPECT_EQ(m.Lights[1999]->Name, "c");
  EXPECT_EQ(m.UsedCount, 1999);
  // A freed slot in the middle is the next one taken.
  m.Lights[700].reset();
  m.Launch("e", 40497, 1000, zu_NowTime, 0, 0, "");
  EXPECT_EQ(m.Lights[700]->Name, "e");
}

} // namespace
} // namespace zu::test
