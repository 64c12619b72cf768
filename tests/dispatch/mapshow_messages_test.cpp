// Message 177: fireworks at a map point, text fireworks and timed shows.
#include "base/pascal_random.h"
#include "scene/tparticlesystem.h"
#include "world/map/trav_fire.h"
#include "world/map/zu_mapctrl.h"
#include "world_messages_fixture.h"

namespace zu::test {
namespace {

// Each test feeds a raw payload to the dispatcher and then reads what the handler left in
// zu_MapCtrl, CharFireSlots or ParticleSystem. The text firework places are global and outlive a
// test, so they are emptied both before and after each one.
class MapShowMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    // The rockets' spread is drawn from the process-wide generator: each
    // test starts it from the same seed, whatever ran before.
    RandSeed = 0;
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->ViewX = 200;
    zu_MapCtrl->ViewY = 100;
    for (auto &f : CharFireSlots.Fires)
      f.reset();
  }
  void TearDown() override {
    for (auto &f : CharFireSlots.Fires)
      f.reset();
    zu_MapCtrl.reset();
    WorldMessagesTest::TearDown();
  }
};

TEST_F(MapShowMessages, ASingleFireworkAtAMapPoint) {
  // A leftover pattern, so that the 0 below shows that the message cleared it.
  zu_MapCtrl->FireworkPattern = 3;
  EXPECT_TRUE(Dispatch(177, Bytes().u8(1).i32(500).i32(400).u8(4).u8(2)));
  const Tzu_MapCtrl &v = *zu_MapCtrl;
  EXPECT_EQ(v.FireworkPattern, 0);
  EXPECT_EQ(v.ShowRunning, 1);
  EXPECT_EQ(v.ShowStep, 1000);
  EXPECT_EQ(v.Fireworks[0].Kind, 4);
  EXPECT_EQ(v.Fireworks[0].RocketCount, 40);
  // X may be off by one because of the random spread; Y is exact.
  EXPECT_NEAR(v.Fireworks[0].Rockets.front()->X, 500, 1);
  EXPECT_EQ(v.Fireworks[0].Rockets.front()->Y, 400);
}

TEST_F(MapShowMessages, ShowsFromTheFirstStepWithTheirPattern) {
  struct Case {
    std::string payload;
    // Sub-code 5 carries its pattern in the last byte, here 2; sub-code 4 has no fields and gives
    // pattern 0.
    int pattern;
  } cases[] = {
      {Bytes().u8(4), 0},
      {Bytes().u8(5).i32(0).i32(0).u8(0).u8(2), 2},
  };
  for (const Case &c : cases) {
    // Step 40 stands for a show under way, which each message must restart from 0.
    zu_MapCtrl->ShowStep = 40;
    EXPECT_TRUE(Dispatch(177, c.payload));
    EXPECT_EQ(zu_MapCtrl->ShowStep, 0);
    EXPECT_EQ(zu_MapCtrl->ShowRunning, 1);
    EXPECT_EQ(zu_MapCtrl->FireworkPattern, c.pattern);
  }
  // Sub-code 6 names no pattern, so only the range 1 to 3 can be checked.
  EXPECT_TRUE(Dispatch(177, Bytes().u8(6)));
  EXPECT_GE(zu_MapCtrl->FireworkPattern, 1);
  EXPECT_LE(zu_MapCtrl->FireworkPattern, 3);
}

TEST_F(MapShowMessages, TextFireworksTakeTheFirstFreePlace) {
  // Place 0 is taken beforehand, so the first text must land in place 1 and the next in place 2.
  CharFireSlots.Fires[0] = std::make_unique<TRav_LetCharFire>();
  EXPECT_TRUE(Dispatch(177, Bytes().u8(2).i32(640).i32(320).u8(3).u8(0).raw("新年快乐")));
  ASSERT_NE(CharFireSlots.Fires[1], nullptr);
  EXPECT_EQ(CharFireSlots.Fires[1]->Text, "新年快乐");
  EXPECT_EQ(CharFireSlots.Fires[1]->Colour, 3);
  // The length counts two per Chinese character: four characters give 8.
  EXPECT_EQ(CharFireSlots.TextLengths[1], 8);
  EXPECT_TRUE(Dispatch(177, Bytes().u8(3).raw("恭喜")));
  ASSERT_NE(CharFireSlots.Fires[2], nullptr);
  // Sub-code 3 carries only text, so this position and colour 5 come from the handler.
  EXPECT_EQ(CharFireSlots.Fires[2]->X, 400);
  EXPECT_EQ(CharFireSlots.Fires[2]->Colour, 5);
}

TEST_F(MapShowMessages, TextFireworksBurstRocketsByTheirTextsLength) {
  ParticleSystem = std::make_unique<TParticleSystem>();
  // For sub-code 3 the expected count is 8 * (length / 32 + 1) in whole numbers: 31 gives 8, 32
  // gives 16, 95 gives 24 and 96 gives 32. Sub-code 2 stays at 8 even with 100 letters.
  struct Case {
    std::string payload;
    uint32_t rockets;
  } cases[] = {
      {Bytes().u8(2).i32(640).i32(320).u8(3).u8(0).raw(std::string(100, 'a')), 8},
      {Bytes().u8(3).raw(std::string(31, 'a')), 8},
      {Bytes().u8(3).raw(std::string(32, 'a')), 16},
      {Bytes().u8(3).raw(std::string(95, 'a')), 24},
      {Bytes().u8(3).raw(std::string(96, 'a')), 32},
  };
  for (const Case &c : cases) {
    for (auto &f : CharFireSlots.Fires)
      f.reset();
    // Particles of the case before would otherwise be added to this count.
    ParticleSystem->Clear();
    EXPECT_TRUE(Dispatch(177, c.payload));
    EXPECT_EQ(ParticleSystem->ParticleCount, c.rockets) << c.payload.size();
  }
  // With all ten places taken nothing bursts.
  for (auto &f : CharFireSlots.Fires)
    f = std::make_unique<TRav_LetCharFire>();
  ParticleSystem->Clear();
  EXPECT_TRUE(Dispatch(177, Bytes().u8(3).raw("a")));
  EXPECT_EQ(ParticleSystem->ParticleCount, 0u);
  // The fixture does not free this global, so the test that made it does.
  ParticleSystem.reset();
}

} // namespace
} // namespace zu::test
