// Scene weather: the scene lists, starting and stopping by period and
// switch, the particles' fall, wrap and landing, and the bursting pieces.
#include "scene_fixture.h"

#include <cmath>

#include "platform/surface.h"
#include "res/zu_graph.h"
#include "scene/tw_weathermanager.h"
#include "support/data_root.h"
#include "support/res_builders.h"
#include "support/step_until.h"
#include "world/map/zu_mapctrl.h"

namespace zu::test {
namespace {

class Weather : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->ViewX = 1000;
    zu_MapCtrl->ViewY = 2000;
  }
  void TearDown() override {
    W_WeatherManager.reset();
    W_PieceWeatherManager.reset();
    CurrentWeather = {};
    zu_MapCtrl.reset();
    SceneTest::TearDown();
  }
  TestDataRoot root;
};

TEST_F(Weather, TheSceneListsAndTheSnowingPeriods) {
  struct Case {
    uint16_t scene;
    bool has;
    uint8_t strength;
  } cases[] = {{20, true, 2},    {24, true, 2},     {25, false, 0},   {1306, true, 1}, {1305, true, 2},
               {1400, true, 3},  {3201, true, 3},   {3202, false, 0}, {9522, true, 1}, {9523, false, 0},
               {22006, true, 2}, {22007, false, 0}, {2000, true, 3},  {1907, true, 1}, {0, false, 0}};
  for (const Case &c : cases) {
    EXPECT_EQ(SceneHasWeather(c.scene), c.has) << c.scene;
    EXPECT_EQ(SceneWeatherStrength(c.scene), c.strength) << c.scene;
  }
  for (uint8_t p = 0; p < 12; ++p) {
    scene().Period = p;
    EXPECT_EQ(WeatherPeriodAllowed(), p == 0 || p == 1 || p == 5 || p == 6 || p == 7 || p == 11) << int(p);
  }
  // Kind 2 (the server's snow) falls only on the few snowing scenes.
  struct Allow {
    uint16_t scene;
    uint8_t kind;
    bool allowed;
  } allows[] = {{1400, 2, true},  {10109, 2, true},  {1000, 2, false}, {1000, 3, true},
                {22007, 4, true}, {22008, 3, false}, {9124, 0, true},  {1, 3, false}};
  for (const Allow &a : allows) {
    scene().SceneNo = a.scene;
    EXPECT_EQ(SceneAllowsWeather(a.kind), a.allowed) << a.scene << " kind " << int(a.kind);
  }
}

TEST_F(Weather, StartBuildsTheKindsParticlesOrStopsThem) {
  TW_WeatherManager w;
  struct Case {
    uint8_t kind, strength;
    size_t count;
  } cases[] = {{1, 1, 200}, {2, 2, 400}, {3, 3, 700}, {4, 1, 8},    {5, 2, 25},  {6, 3, 50},
               {7, 3, 700}, {8, 1, 200}, {9, 3, 50},  {10, 1, 200}, {10, 3, 200}};
  for (const Case &c : cases) {
    w.Start(c.kind, c.strength);
    EXPECT_EQ(w.Kind, c.kind);
    ASSERT_EQ(w.Particles.size(), c.count) << int(c.kind);
    EXPECT_EQ(w.Curve.size(), 1001u);
    for (const TW_WeatherElement &p : w.Particles) {
      EXPECT_EQ(p.Kind, c.kind);
      EXPECT_EQ(p.Strength, c.strength);
      if (c.kind == 10) {
        EXPECT_EQ(p.Active, 0); // the pieces wait for a burst
        EXPECT_LT(p.Group, 7);
        EXPECT_EQ(p.Drop, 60);
      } else {
        EXPECT_LT(p.Group, c.strength == 1 ? 2 : 5);
        EXPECT_EQ(p.Sway, 2 + 2 * p.Group);
        EXPECT_EQ(p.Drop, 60 + 10 * p.Group);
        // Anywhere in the band of 1200 x 800 around the view.
        EXPECT_GE(p.BaseX, 800);
        EXPECT_LT(p.BaseX, 2000);
        EXPECT_GE(p.BaseY, 1800);
        EXPECT_LT(p.BaseY, 2600);
      }
    }
  }
  w.Start(3, 2);
  for (const TW_WeatherElement &p : w.Particles) {
    EXPECT_GE(p.Period, 50u);
    EXPECT_LT(p.Period, 200u);
    EXPECT_GE(p.LandTime, 200u);
    EXPECT_LT(p.LandTime, 500u);
  }
  // Kind 1 at strength 0 keeps the particles it had; kind 0 empties them;
  // an unknown kind is only stored.
  w.Start(1, 0);
  EXPECT_EQ(w.Kind, 1);
  EXPECT_EQ(w.Particles.size(), 400u);
  EXPECT_EQ(w.Particles.front().Kind, 3);
  w.Start(12, 2);
  EXPECT_EQ(w.Kind, 12);
  EXPECT_EQ(w.Particles.size(), 400u);
  w.Start(0, 2);
  EXPECT_TRUE(w.Particles.empty());
}

TEST_F(Weather, RainFallsStraightAndSnowSwaysOneWavePerCycle) {
  const std::vector<double> ones(1001, 1.0);
  std::vector<double> sine(1001);
  for (int i = 0; i <= 1000; ++i)
    sine[static_cast<size_t>(i)] = std::sin(2 * 3.14159265358979 * i / 1000);
  const uint32_t t = zu_NowTime;
  TW_WeatherElement rain;
  rain.Kind = 3;
  rain.Strength = 2;
  rain.Group = 4;
  rain.Sway = 10;
  rain.Drop = 100;
  rain.Period = 100;
  rain.BaseX = rain.X = 1300;
  rain.BaseY = rain.Y = 2000;
  rain.StartTime = t;
  rain.Step(ones, 1000, 2000, t + 50, false);
  EXPECT_EQ(rain.X, 1310); // shifted right by its sway
  EXPECT_EQ(rain.Y, 2050);
  // A cycle over: the next starts where the drop left it.
  rain.Step(ones, 1000, 2000, t + 101, false);
  EXPECT_EQ(rain.StartTime, t + 101);
  EXPECT_EQ(rain.BaseY, 2050);
  EXPECT_EQ(rain.Y, 2050);

  TW_WeatherElement snow = rain;
  snow.Kind = 1;
  snow.Period = 3000;
  snow.BaseY = snow.Y = 2000;
  snow.StartTime = t;
  struct Case {
    uint32_t at;
    int32_t dx, dy;
  } cases[] = {{750, 10, 25}, {1500, 0, 50}, {2250, -10, 75}};
  for (const Case &c : cases) {
    snow.Step(sine, 1000, 2000, t + c.at, false);
    EXPECT_EQ(snow.X - snow.BaseX, c.dx) << c.at;
    EXPECT_EQ(snow.Y - snow.BaseY, c.dy) << c.at;
  }
  // Before its start a particle stands still.
  TW_WeatherElement later = rain;
  later.StartTime = t + 1000;
  later.Step(ones, 1000, 2000, t, false);
  EXPECT_EQ(later.X, rain.X);
  // In the snowfield battles the cycle loses 3000 ms at every step.
  snow.Period = 3400;
  snow.Step(sine, 1000, 2000, t + 10, true);
  EXPECT_EQ(snow.Period, 400u);
}

TEST_F(Weather, ParticlesLeavingTheBandComeBackOnTheOtherSide) {
  const std::vector<double> ones(1001, 1.0);
  struct Case {
    int32_t baseX, baseY;
    int32_t wrappedX, wrappedY;
  } cases[] = {{2001, 2000, 801, 2000}, {799, 2000, 1999, 2000}, {1500, 1799, 1500, 2599}, {2000, 1800, 2000, 1800}};
  for (const Case &c : cases) {
    TW_WeatherElement p;
    p.Kind = 3;
    p.Strength = 1;
    p.Period = 1000;
    p.BaseX = c.baseX;
    p.BaseY = c.baseY;
    p.StartTime = zu_NowTime;
    p.Step(ones, 1000, 2000, zu_NowTime, false);
    EXPECT_EQ(p.BaseX, c.wrappedX) << c.baseX;
    EXPECT_EQ(p.BaseY, c.wrappedY) << c.baseY;
  }
}

TEST_F(Weather, ALandingPlaysFourFramesThenStartsAgainAboveTheView) {
  struct Case {
    double p;
    uint8_t frame;
  } cases[] = {{0.0, 0}, {0.25, 0}, {0.3, 1}, {0.5, 1}, {0.55, 2}, {0.85, 2}, {0.9, 3}, {1.0, 3}};
  for (const Case &c : cases) {
    TW_WeatherElement p;
    p.Kind = 1;
    p.Landing = 1;
    p.LandTime = 1000;
    p.StartTime = zu_NowTime;
    p.Step({}, 1000, 2000, zu_NowTime + static_cast<uint32_t>(c.p * 1000), false);
    EXPECT_EQ(p.Frame, c.frame) << c.p;
    EXPECT_EQ(p.Landing, 1);
  }
  TW_WeatherElement p;
  p.Kind = 1;
  p.Landing = 1;
  p.LandTime = 1000;
  p.Frame = 3;
  p.StartTime = zu_NowTime;
  p.Step({}, 1000, 2000, zu_NowTime + 1001, false);
  EXPECT_EQ(p.Landing, 0);
  EXPECT_EQ(p.Frame, 0);
  EXPECT_GE(p.BaseX, 800);
  EXPECT_LT(p.BaseX, 2000);
  EXPECT_GT(p.BaseY, 1800);
  EXPECT_LE(p.BaseY, 2000);
  EXPECT_EQ(p.Y, p.BaseY);
  // Below its ground line a falling particle lands sooner or later; above
  // it, never.
  const std::vector<double> ones(1001, 1.0);
  TW_WeatherElement high, low;
  for (TW_WeatherElement *e : {&high, &low}) {
    e->Kind = 3;
    e->Strength = 2;
    e->Group = 0; // ground line 150
    e->Period = 1000000;
    e->BaseX = 1300;
    e->StartTime = zu_NowTime;
  }
  high.BaseY = 2000 + 100;
  low.BaseY = 2000 + 151;
  ASSERT_TRUE(StepUntil(
      [&] {
        high.Step(ones, 1000, 2000, zu_NowTime, false);
        low.Step(ones, 1000, 2000, zu_NowTime, false);
      },
      [&] { return low.Landing != 0; }, 2000, "the lower drop landing"));
  EXPECT_EQ(low.Landing, 1);
  EXPECT_EQ(high.Landing, 0);
}

TEST_F(Weather, TheSceneSnowFollowsTheSwitchThePeriodAndTheScene) {
  W_WeatherManager = std::make_unique<TW_WeatherManager>();
  TW_WeatherManager &w = *W_WeatherManager;
  scene().SceneNo = 1400;
  scene().WeatherOn = 1;
  w.SceneFlag = 1;
  // Period 2 does not snow; period 5 snows at the scene's strength.
  scene().Period = 2;
  w.RunFrame();
  EXPECT_EQ(w.Kind, 0);
  scene().Period = 5;
  w.RunFrame();
  EXPECT_EQ(w.Kind, 1);
  EXPECT_EQ(w.Particles.size(), 700u);
  // Switched off, the snow goes at the next frame; the manager stays. Not
  // in a mini-game.
  scene().WeatherOn = 0;
  scene().Kind = skMiniGame;
  w.RunFrame();
  EXPECT_EQ(w.Particles.size(), 700u);
  scene().Kind = skMap16;
  w.RunFrame();
  EXPECT_EQ(w.Kind, 0);
  EXPECT_TRUE(w.Particles.empty());
  // While a forced weather is saved, nothing starts or stops by itself.
  scene().WeatherOn = 1;
  scene().BattleWeather = 2;
  w.RunFrame();
  EXPECT_EQ(w.Kind, 0);
  w.Start(1, 2);
  scene().WeatherOn = 0;
  w.RunFrame();
  EXPECT_EQ(w.Particles.size(), 400u);
  // The server's weather (kind 3) is not stopped by the switch.
  scene().BattleWeather = 0;
  w.Start(3, 1);
  w.RunFrame();
  EXPECT_EQ(w.Kind, 3);
}

TEST_F(Weather, ApplyingASceneStartsStopsOrFreesTheSceneWeather) {
  scene().Period = 0;
  scene().WeatherOn = 1;
  ApplySceneWeather(2000);
  ASSERT_NE(W_WeatherManager, nullptr);
  EXPECT_EQ(W_WeatherManager->Kind, 1);
  EXPECT_EQ(W_WeatherManager->Particles.size(), 700u);
  // Switched off: the manager stays without particles.
  scene().WeatherOn = 0;
  ApplySceneWeather(2000);
  ASSERT_NE(W_WeatherManager, nullptr);
  EXPECT_EQ(W_WeatherManager->Kind, 0);
  EXPECT_TRUE(W_WeatherManager->Particles.empty());
  // Switched on but on a scene without weather: freed.
  scene().WeatherOn = 1;
  ApplySceneWeather(1);
  EXPECT_EQ(W_WeatherManager, nullptr);
  ApplySceneWeather(1);
  EXPECT_EQ(W_WeatherManager, nullptr);
}

TEST_F(Weather, PiecesWaitForABurstAndGoBelowTheScreenOrWhenTheirTimeIsOver) {
  W_PieceWeatherManager = std::make_unique<TW_WeatherManager>();
  TW_WeatherManager &w = *W_PieceWeatherManager;
  w.Start(10, 2);
  w.MoveAll();
  for (const TW_WeatherElement &p : w.Particles)
    EXPECT_EQ(p.Active, 0);
  w.Burst(2, 300, 400);
  for (size_t i = 0; i < w.Particles.size(); ++i) {
    const TW_WeatherElement &p = w.Particles[i];
    EXPECT_EQ(p.Active, i >= 100 ? 1 : 0) << i;
    if (i >= 100) {
      EXPECT_GE(p.BaseX, 300);
      EXPECT_LT(p.BaseX, 450);
      EXPECT_GT(p.BaseY, 330);
      EXPECT_LE(p.BaseY, 400);
    }
  }
  // A third group finds no pieces; other kinds take no bursts.
  w.Burst(3, 0, 0);
  TW_WeatherManager rain;
  rain.Start(3, 1);
  rain.Burst(1, 0, 0);
  for (const TW_WeatherElement &p : rain.Particles)
    EXPECT_EQ(p.Active, 1);
  // A piece ends below y 600, or when its life is over.
  TW_WeatherElement fall = w.Particles[100];
  fall.BaseY = 590;
  fall.Period = 1000;
  fall.LandTime = 100000;
  fall.StartTime = zu_NowTime;
  fall.Step(w.Curve, 0, 0, zu_NowTime + 500, false);
  EXPECT_EQ(fall.Active, 0);
  TW_WeatherElement old = w.Particles[100];
  old.BaseY = 0;
  old.LandTime = 100;
  old.StartTime = zu_NowTime;
  old.Step(w.Curve, 0, 0, zu_NowTime + 101, false);
  EXPECT_EQ(old.Active, 0);
}

TEST_F(Weather, TheParticlesAreDrawnWithTheirPicturesOverTheScene) {
  // One rain picture per group: a 2 x 6 streak of colour 0x7BFF.
  std::vector<MrgEntry> entries;
  for (int g = 0; g < 5; ++g)
    entries.push_back(
        {WeatherPictureName(3, g, 0), BuildPicture8(2, 6, 2, 6, {0, 0x7BFF}, std::vector<uint8_t>(12, 1))});
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/ItemNpc3.mrg", entries));
  // Other tests of this program draw on the frame pictures too: they stay.
  if (!ScenePicture || !LightMap)
    InitFramePictures();
  ScenePicture->Fill(0);
  W_WeatherManager = std::make_unique<TW_WeatherManager>();
  W_WeatherManager->Start(3, 3);
  scene().Kind = skMap16;
  scene().Draw();
  int32_t lit = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x)
      lit += ScenePicture->At(x, y) == 0x7BFF;
  // 700 streaks, about half of them inside the 800 x 600 view.
  EXPECT_GT(lit, 100 * 12);
  // In a battle the forced weather falls over the battle screen, on the
  // display surface; the scene picture is left alone.
  ScenePicture->Fill(0);
  scene().Kind = skFieldBattle;
  scene().BattleWeather = 1;
  TDirectDrawSurface screen(800, 600);
  scene().Draw(screen);
  int32_t onScreen = 0, onScene = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      onScreen += screen.Pixel(x, y) == 0x7BFF;
      onScene += ScenePicture->At(x, y) != 0;
    }
  EXPECT_GT(onScreen, 100 * 12);
  EXPECT_EQ(onScene, 0);
  EXPECT_FALSE(screen.Locked());
}

TEST(WeatherNames, ThePictureNamesOfEachKind) {
  struct Case {
    uint8_t kind;
    int group, frame;
    const char *name;
  } cases[] = {{1, 0, 0, "snow1_1"},    {2, 4, 3, "snow5_4"},    {3, 1, 0, "rain2"},    {3, 1, 2, "rain12"},
               {4, 0, 0, "leaf1"},      {4, 2, 5, "leaf35"},     {5, 0, 1, "flower11"}, {6, 4, 0, "maple5"},
               {7, 0, 4, "Ice14"},      {8, 2, 0, "Flame3"},     {9, 0, 0, "Twelve31"}, {9, 4, 3, "Twelve46"},
               {10, 6, 5, "Piece0705"}, {10, 0, 0, "Piece0100"}, {11, 0, 0, ""}};
  for (const Case &c : cases)
    EXPECT_EQ(WeatherPictureName(c.kind, c.group, c.frame), c.name) << int(c.kind);
}

} // namespace
} // namespace zu::test
