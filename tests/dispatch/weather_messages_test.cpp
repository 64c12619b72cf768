// Message 188 sub-code 64: the server's weather report starts, changes or
// stops the scene weather, or lights the sky.
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "support/data_root.h"
#include "world/registries/tzu_playermanager.h"
#include "world_messages_fixture.h"

namespace zu::test {
namespace {

class WeatherMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->SceneNo = 1000; // every kind but the server's snow falls here
    CurrentWeather = {};
  }
  void TearDown() override {
    W_WeatherManager.reset();
    CurrentWeather = {};
    zu_SceneCtrl.reset();
    WorldMessagesTest::TearDown();
  }
  bool Report(int code, int strength) { return Dispatch(188, Bytes().u8(64).u8(code).u8(strength)); }
  TestDataRoot root;
};

// Sub-codes 63 and 96 of the same message list players who opened their
// meridians or did their third turn: a known player's name plate takes the
// mark's colour and the own character keeps the flag.
TEST_F(WeatherMessages, TheMeridianAndThirdTurnMarksFollowTheLists) {
  Tzu_Player &five = Known(5, "阿五");
  Tzu_Player &six = Known(6, "阿六");
  EXPECT_TRUE(Dispatch(188, Bytes().u8(63).i32(5).i32(kOwnId).u8(1)));
  EXPECT_EQ(zu_Role->MeridiansOpened, 1);
  EXPECT_EQ(zu_Role->ThirdTurnDone, 0);
  EXPECT_EQ(five.listFlags, (std::array<uint8_t, 2>{1, 0}));
  EXPECT_EQ(six.listFlags, (std::array<uint8_t, 2>{0, 0}));
  EXPECT_TRUE(Dispatch(188, Bytes().u8(96).i32(5).u8(0).u8(0).u8(0)));
  EXPECT_EQ(zu_Role->ThirdTurnDone, 0) << "a cut id is not read";
  EXPECT_EQ(five.listFlags, (std::array<uint8_t, 2>{1, 1}));
  EXPECT_TRUE(Dispatch(188, Bytes().u8(96).i32(kOwnId).i32(6).i32(77)));
  EXPECT_EQ(zu_Role->ThirdTurnDone, 1);
  EXPECT_EQ(six.listFlags, (std::array<uint8_t, 2>{0, 1}));
}

TEST_F(WeatherMessages, EachCodeSetsAKindAndTheStrengthCountsDown) {
  struct Case {
    int code, strength;
    uint8_t kind, setStrength;
    size_t particles; // 0: the manager keeps none (not allowed here)
  } cases[] = {
      {2, 1, 3, 3, 700}, {2, 3, 3, 1, 200}, {4, 2, 4, 2, 25}, {3, 1, 5, 3, 50},
      {5, 3, 6, 1, 8},   {1, 2, 2, 2, 0},   {7, 1, 2, 3, 0},  {2, 9, 3, 3, 700}, // an unknown strength keeps the last
  };
  for (const Case &c : cases) {
    W_WeatherManager.reset();
    EXPECT_TRUE(Report(c.code, c.strength)) << c.code;
    EXPECT_EQ(CurrentWeather.Kind, c.kind) << c.code;
    EXPECT_EQ(CurrentWeather.Strength, c.setStrength) << c.code;
    ASSERT_NE(W_WeatherManager, nullptr);
    EXPECT_EQ(W_WeatherManager->Particles.size(), c.particles) << c.code;
    if (c.particles) {
      EXPECT_EQ(W_WeatherManager->Kind, c.kind);
    }
  }
  // On a snowing scene the server's snow falls too.
  zu_SceneCtrl->SceneNo = 1400;
  EXPECT_TRUE(Report(7, 1));
  EXPECT_EQ(W_WeatherManager->Kind, 2);
  EXPECT_EQ(W_WeatherManager->Particles.size(), 700u);
}

TEST_F(WeatherMessages, CodeZeroStopsTheWeatherAndTheLightning) {
  ASSERT_TRUE(Report(2, 1));
  zu_SceneCtrl->Lightning = 1;
  EXPECT_TRUE(Report(0, 1));
  EXPECT_EQ(CurrentWeather.Kind, 0);
  EXPECT_EQ(CurrentWeather.Strength, 0);
  EXPECT_EQ(zu_SceneCtrl->Lightning, 0);
  EXPECT_EQ(W_WeatherManager->Kind, 0);
  EXPECT_TRUE(W_WeatherManager->Particles.empty());
}

TEST_F(WeatherMessages, CodeSixLightsTheSkyOverTheWeatherItKeeps) {
  ASSERT_TRUE(Report(2, 2));
  zu_NowTime = 777000;
  EXPECT_TRUE(Report(6, 0));
  EXPECT_EQ(zu_SceneCtrl->Lightning, 1);
  EXPECT_EQ(zu_SceneCtrl->LightningTime, 777000u);
  EXPECT_EQ(CurrentWeather.Kind, 3);
  EXPECT_EQ(W_WeatherManager->Particles.size(), 400u);
  // Not where the scene lets no such weather fall.
  zu_SceneCtrl->Lightning = 0;
  zu_SceneCtrl->SceneNo = 1;
  EXPECT_TRUE(Report(6, 0));
  EXPECT_EQ(zu_SceneCtrl->Lightning, 0);
}

TEST_F(WeatherMessages, AnUnknownCodeOrAShortReportChangesNothing) {
  EXPECT_FALSE(Report(8, 1));
  EXPECT_FALSE(Dispatch(188, Bytes().u8(64).u8(2)));
  EXPECT_EQ(CurrentWeather.Kind, 0);
  EXPECT_EQ(W_WeatherManager, nullptr);
  // Other sub-codes wait for their handlers.
  EXPECT_TRUE(Dispatch(188, Bytes().u8(65).i32(1)));
}

} // namespace
} // namespace zu::test
