// The game calendar and the day and night lighting.
#include "scene_fixture.h"

#include "base/errors.h"
#include "battle/tro.h"
#include "features/sea/trav_buildship.h"

namespace zu::test {
namespace {

using ClockTest = SceneTest;

// The quarter count the calendar shows, from its parts.
uint64_t Shown(const Tzu_SceneCtrl &s) {
  return uint64_t{s.Year} * 34560 + s.Month * 2880u + s.Day * 96u + s.Period * 8u + s.Quarter;
}

TEST_F(ClockTest, SetGameTimeDropsTheOddQuartersAndCountsThemLocally) {
  scene().SetGameTime(1001);
  EXPECT_EQ(GameKe, 1000u);
  EXPECT_EQ(scene().ClockBase, kStart - 75000);
  EXPECT_EQ(Shown(scene()), 1001u);
  zu_NowTime += 75000;
  scene().UpdateCalendar();
  EXPECT_EQ(Shown(scene()), 1002u);
}

TEST_F(ClockTest, LocalAdvanceStopsAfterThreeQuarters) {
  scene().SetGameTimeExact(800);
  const struct {
    uint32_t elapsed;
    uint64_t shown;
  } cases[] = {{0, 800},      {74999, 800},  {75000, 801},  {149999, 801},
               {224999, 802}, {299999, 803}, {300000, 803}, {3000000, 803}};
  for (const auto &c : cases) {
    zu_NowTime = kStart + c.elapsed;
    scene().UpdateCalendar();
    EXPECT_EQ(Shown(scene()), c.shown) << c.elapsed;
  }
}

TEST_F(ClockTest, CalendarPartsAtTheYearsEdge) {
  scene().SetGameTimeExact(34559);
  scene().UpdateCalendar();
  EXPECT_EQ(scene().Year, 0);
  EXPECT_EQ(scene().Month, 11);
  EXPECT_EQ(scene().Day, 29);
  EXPECT_EQ(scene().Period, 11);
  EXPECT_EQ(scene().Quarter, 7);
  scene().SetGameTimeExact(34560);
  scene().UpdateCalendar();
  EXPECT_EQ(scene().Year, 1);
  EXPECT_EQ(scene().Month, 0);
  EXPECT_EQ(scene().Day, 0);
  EXPECT_EQ(scene().Period, 0);
  EXPECT_EQ(scene().Quarter, 0);
}

TEST_F(ClockTest, NegativeExactTimeAndAnOversizedYearAreRefused) {
  EXPECT_THROW(scene().SetGameTimeExact(-1), ERangeError);
  EXPECT_THROW(scene().SetGameTime(65536u * 34560), ERangeError) << "a year past 16 bits";
  scene().SetGameTime(65536u * 34560 - 4);
  EXPECT_EQ(scene().Year, 65535);
}

TEST_F(ClockTest, MinuteOfDayIsNotWrapped) {
  scene().SetGameTimeExact(95); // the last quarter of a day: 23:45
  EXPECT_EQ(scene().GetMinuteOfDay(), 95 * 15);
  zu_NowTime += 5000 * 20;
  EXPECT_EQ(scene().GetMinuteOfDay(), 95 * 15 + 20);
}

// The clock at the start of a quarter of a period: GameKe and the base so
// that the calendar's edge is `into` ms behind now.
void SetAt(Tzu_SceneCtrl &s, uint32_t period, uint32_t quarter, uint32_t into) {
  s.SetGameTimeExact(static_cast<int32_t>(96 * 40 + period * 8 + quarter));
  s.ClockBase = zu_NowTime - into;
  s.UpdateCalendar();
  s.UpdateLighting();
}

TEST_F(ClockTest, FirstQuarterBlendsInFromThePreviousPeriod) {
  scene().Kind = skMap16;
  scene().SceneNo = 1000;
  SetAt(scene(), 6, 0, 0); // noon
  EXPECT_EQ(scene().Brightness, (72 * 75000 + 68 * 75000) / 150000);
  EXPECT_EQ(scene().Brightness, 70);
  zu_NowTime += 74999;
  scene().UpdateCalendar();
  scene().UpdateLighting();
  EXPECT_EQ(scene().Quarter, 0);
  EXPECT_EQ(scene().Brightness, 71);
  // Period 0 blends from period 11 (26): 22 and 26 meet at 24, tint from
  // 0x0045 and 0x0065.
  SetAt(scene(), 0, 0, 0);
  EXPECT_EQ(scene().Brightness, 24);
  EXPECT_EQ(scene().Tint, 2 * 32 + 5);
}

TEST_F(ClockTest, ABattleOfKindFiveKeepsTheLightNeutral) {
  scene().Kind = skMap16;
  scene().SceneNo = 1000;
  SetAt(scene(), 0, 0, 0);
  ASSERT_EQ(scene().Brightness, 24);
  RO_Fight = std::make_unique<TRO_Fight>(5, 0);
  scene().UpdateLighting();
  EXPECT_EQ(scene().Brightness, 64);
  EXPECT_EQ(scene().Tint, 0);
  RO_Fight->WarKind = 4;
  scene().UpdateLighting();
  EXPECT_EQ(scene().Brightness, 24);
  RO_Fight.reset();
}

TEST_F(ClockTest, TheShipBuilderKeepsItsSceneNeutral) {
  scene().Kind = skShipBuilding;
  scene().SceneNo = 2216; // a lit scene: night unless the builder is there
  SetAt(scene(), 0, 3, 0);
  EXPECT_EQ(scene().Brightness, 22) << "no builder: the period's light";
  Rav_BuildShip = std::make_unique<TRav_BuildShip>();
  scene().UpdateLighting();
  EXPECT_EQ(scene().Brightness, 64);
  EXPECT_EQ(scene().Tint, 0);
  scene().Kind = skMap16; // the builder alone does not light a map
  scene().UpdateLighting();
  EXPECT_EQ(scene().Brightness, 22);
  Rav_BuildShip.reset();
}

TEST_F(ClockTest, LastQuarterBlendsOutTowardTheNextPeriod) {
  scene().Kind = skMap16;
  scene().SceneNo = 1000;
  SetAt(scene(), 11, 7, 0); // 75 s before the edge: the period's own value
  EXPECT_EQ(scene().Brightness, 26);
  zu_NowTime += 75000; // at the edge: the mean with period 0
  scene().UpdateLighting();
  EXPECT_EQ(scene().Brightness, 24);
  zu_NowTime += 10000; // past the edge stays at the mean
  scene().UpdateLighting();
  EXPECT_EQ(scene().Brightness, 24);
}

TEST_F(ClockTest, MiddleQuartersTakeThePeriodsTable) {
  scene().Kind = skMap16;
  scene().SceneNo = 1000;
  const int32_t level[12] = {22, 48, 58, 62, 65, 68, 72, 68, 64, 58, 48, 26};
  const int32_t tint[12] = {0x65, 0x65, 4, 3, 2, 1, 0, 0, 0x1000, 0x0800, 0, 0x45};
  for (uint32_t p = 0; p < 12; ++p) {
    SetAt(scene(), p, 3, 0);
    EXPECT_EQ(scene().Brightness, level[p]) << p;
    EXPECT_EQ(scene().Tint, tint[p]) << p;
  }
}

TEST_F(ClockTest, WhichScenesAreLit) {
  const struct {
    const char *name;
    uint8_t kind;
    uint16_t scene;
    bool lit;
  } cases[] = {
      {"a 20-pixel scene off the list", skScene20, 1000, false},    {"the same number as a map", skMap16, 1000, true},
      {"a listed 20-pixel scene", skScene20, 2216, true},           {"a house interior", skScene20, 21777, true},
      {"headquarters scenes, listed or not", skMap16, 9605, false}, {"the dice table", skDiceTable, 1000, false},
      {"headquarters layout", skHeadquartersLayout, 1000, false},
  };
  for (const auto &c : cases) {
    scene().Kind = c.kind;
    scene().SceneNo = c.scene;
    SetAt(scene(), 0, 3, 0); // midnight: level 22 when lit
    EXPECT_EQ(scene().Brightness, c.lit ? 22 : 64) << c.name;
    EXPECT_EQ(scene().Tint, c.lit ? 0x65 : 0) << c.name;
  }
}

TEST_F(ClockTest, ThunderstormFlickersInBurstsThenThunders) {
  scene().Kind = skMap16;
  scene().SceneNo = 1000;
  SetAt(scene(), 6, 3, 0);
  scene().Lightning = 1;
  scene().LightningTime = zu_NowTime;
  // Within a frame of the last step nothing flashes: each step counts.
  for (int i = 0; i < 30; ++i) {
    scene().UpdateLighting();
    EXPECT_EQ(scene().Brightness, 72);
  }
  EXPECT_EQ(scene().FlashCount, 30);
  // A pause of 301 ms or more flashes and starts the next step from now.
  scene().FlashCount = 0;
  zu_NowTime += 301;
  scene().UpdateLighting();
  EXPECT_EQ(scene().Brightness, 78);
  EXPECT_EQ(scene().LightningTime, zu_NowTime);
  // After a burst the storm waits 38 s, then thunders and starts again.
  scene().FlashCount = 30;
  zu_NowTime += 38000;
  scene().UpdateLighting();
  EXPECT_EQ(scene().FlashCount, 30);
  zu_NowTime += 1;
  scene().UpdateLighting();
  EXPECT_EQ(scene().FlashCount, 0);
  EXPECT_EQ(scene().LightningTime, zu_NowTime);
}

TEST_F(ClockTest, PeriodAndQuarterChangesAreSeenOnce) {
  scene().SetGameTimeExact(8 * 5 + 2);
  scene().UpdateCalendar();
  EXPECT_EQ(scene().Period, 5);
  EXPECT_EQ(scene().Quarter, 2);
  // The edge of quarter 7 is the end of that quarter.
  scene().SetGameTimeExact(8 * 5 + 7);
  scene().UpdateCalendar();
  EXPECT_EQ(scene().QuarterEdgeTime, kStart + 75000);
  scene().SetGameTimeExact(8 * 6);
  scene().UpdateCalendar();
  EXPECT_EQ(scene().QuarterEdgeTime, kStart);
}

} // namespace
} // namespace zu::test
