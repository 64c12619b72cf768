// The festival effects over the map: firework sprites, text fireworks laid
// out from the font's glyph dots, and the gift bursts whose gifts land as
// ground items.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <tuple>
#include <utility>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "text/charset.h"
#include "text/zu_tpu_chin.h"
#include "world/map/trav_cashgift.h"
#include "world/map/trav_fire.h"
#include "world/map/zu_gditem.h"

namespace zu::test {
namespace {

class FestivalEffects : public ::testing::Test {
protected:
  void SetUp() override {
    zu_NowTime = 1000000;
    RandSeed = 7;
    Clear();
  }
  void TearDown() override {
    Clear();
    SmallGlyphFont.clear();
    TextRenderer.reset();
    FillCharsetTables(); // the tables the program starts with
    Rav_LetCashGift.reset();
    zu_GdItemManager.reset();
  }
  static void Clear() {
    for (auto &f : CharFireSlots.Fires)
      f.reset();
    CharFireSlots.TextLengths = {};
    CharFireSlots.Active = false;
  }
  // Every glyph of the small font fully set: each character is a block of
  // dots.
  static void SolidFont() {
    SmallGlyphFont.assign(3840 + 30 * 13910, 0xFF);
    TextRenderer = std::make_unique<Tzu_Chinese>();
  }
  static TRav_LetCharFire &Fire(int slot) { return *CharFireSlots.Fires.at(static_cast<std::size_t>(slot)); }
};

TEST_F(FestivalEffects, RocketsStartFromTheirMotionRow) {
  for (int i = 0; i < 20; ++i) {
    TRav_Fire slow(1, 1, 100, 200), steady(1, 4, 100, 200);
    EXPECT_GE(slow.Speed, 0);
    EXPECT_LE(slow.Speed, 4);
    EXPECT_EQ(steady.Speed, 0);
    EXPECT_EQ(steady.SpeedBonus, 15);
    EXPECT_EQ(slow.SpeedBonus, 1);
    EXPECT_GE(slow.StartX, 100);
    EXPECT_LE(slow.StartX, 101);
    EXPECT_GE(slow.StartY, 200);
    EXPECT_LE(slow.StartY, 209);
  }
  TRav_Fire bouncing(2, 2, 0, 0);
  EXPECT_EQ(bouncing.Mode, 1);
  EXPECT_EQ(bouncing.FirstFall, 300);
  EXPECT_EQ(bouncing.Gravity, 1);
}

TEST_F(FestivalEffects, TheLastFrameShowsFromAge91AndASpeedlessRocketStays) {
  TRav_Fire f(3, 4, 500, 500);
  for (int age = 91; age <= 99; ++age) {
    zu_NowTime += 31;
    f.Update(age);
    EXPECT_EQ(f.Frame, 15) << age;
  }
  EXPECT_EQ(f.Source, Rect(15 * 20, 0, 16 * 20, 20));
  // Speed 0: the motion does nothing at all.
  EXPECT_EQ(f.X, f.StartX);
  EXPECT_EQ(f.Y, f.StartY);
  // Not again within 30 ms.
  f.Frame = 3;
  zu_NowTime += 30;
  f.Update(95);
  EXPECT_EQ(f.Frame, 3);
}

TEST_F(FestivalEffects, ABouncingRocketFirstFallsBelowItsStart) {
  TRav_Fire f(2, 2, 500, 500);
  f.Speed = 10;
  f.Lift = 0;
  f.Direction = 0; // cos 0 = 1, sin 0 = 0: no depth shift
  const int32_t startY = f.StartY;
  bool bounced = false;
  for (int step = 0; step < 200 && !bounced; ++step) {
    f.MoveBounce();
    bounced = !f.First;
  }
  ASSERT_TRUE(bounced);
  EXPECT_EQ(f.Y, startY + 300);
  EXPECT_EQ(f.StartY, startY + 300);
  EXPECT_EQ(f.Speed, 5);
  EXPECT_EQ(f.T, 0);
}

TEST_F(FestivalEffects, TextLinesHoldEightBytes) {
  const struct {
    std::string text;
    int lines;
    std::vector<int16_t> widths;
  } cases[] = {
      {"ABCDEFGH", 1, {80}},
      {"ABCDEFGHI", 2, {80, 10}},
      {std::string(96, 'A'), 12, std::vector<int16_t>(12, 80)},
      {"新年快乐", 1, {72}},
      // A half-width character and four full-width ones: the fourth opens
      // line 2 (bytes 8 and 9).
      {"A新年快乐", 2, {64, 18}},
  };
  // Every Chinese pair has a Big5 glyph.
  GbToBig5Table.fill(0xA440);
  for (const auto &c : cases) {
    Clear();
    ASSERT_TRUE(StartTextFirework(1, 1000, 1000, c.text, 3)) << c.text;
    EXPECT_EQ(Fire(0).LineCount, c.lines) << c.text;
    EXPECT_EQ(Fire(0).LineWidths, c.widths) << c.text;
  }
  // A longer text is cut at 96 bytes.
  Clear();
  ASSERT_TRUE(StartTextFirework(1, 1000, 1000, std::string(200, 'A'), 3));
  EXPECT_EQ(CharFireSlots.TextLengths[0], 96);
  EXPECT_EQ(Fire(0).LineCount, 12);
}

TEST_F(FestivalEffects, LayoutsByMode) {
  ASSERT_TRUE(StartTextFirework(1, 1000, 1000, "AB", 3));
  EXPECT_EQ(Fire(0).OriginX, 815);
  EXPECT_EQ(Fire(0).OriginY, 740);
  EXPECT_EQ(Fire(0).Colour, 3);
  // Mode 2 ignores the colour; in the map's corner the point itself is the
  // origin.
  ASSERT_TRUE(StartTextFirework(2, 100, 1000, "AB", 3));
  EXPECT_EQ(Fire(1).OriginX, 100);
  EXPECT_EQ(Fire(1).OriginY, 700);
  EXPECT_EQ(Fire(1).Colour, 5);
  EXPECT_EQ(Fire(1).Slot, 2);
  // Ten places: the eleventh start finds none.
  for (int i = 2; i < 10; ++i)
    ASSERT_TRUE(StartTextFirework(1, 0, 0, "X", 1));
  EXPECT_FALSE(StartTextFirework(1, 0, 0, "X", 1));
}

TEST_F(FestivalEffects, ALaunchPointOutsideAnyMapIsRefused) {
  SolidFont();
  for (const auto &[x, y] : {std::pair{INT32_MIN, 0}, std::pair{0, INT32_MAX}, std::pair{-1, 5}})
    EXPECT_FALSE(StartTextFirework(1, x, y, "AAAA", 2));
  EXPECT_EQ(CharFireSlots.Fires[0], nullptr);
  EXPECT_TRUE(StartTextFirework(1, 0, 0, "AAAA", 2));
}

TEST_F(FestivalEffects, ATextWithoutDotsEndsAtOnce) {
  SolidFont();
  ASSERT_TRUE(StartTextFirework(1, 1000, 1000, "A", 1));
  EXPECT_GT(Fire(0).Particles.size(), 0u);
  SmallGlyphFont.assign(SmallGlyphFont.size(), 0);
  ASSERT_TRUE(StartTextFirework(1, 1000, 1000, "        ", 1));
  EXPECT_TRUE(Fire(1).Particles.empty());
  RunTextFireworks();
  EXPECT_NE(CharFireSlots.Fires[0], nullptr);
  EXPECT_EQ(CharFireSlots.Fires[1], nullptr);
  EXPECT_TRUE(CharFireSlots.Active);
}

TEST_F(FestivalEffects, ATextFireworkLaunchesShowsItsLinesAndDissolves) {
  SolidFont();
  // Three lines of one half-width character each: 15 x 8 dots a line.
  ASSERT_TRUE(StartTextFirework(1, 1000, 1000, "AAAAAAAABBBBBBBBC", 2));
  TRav_LetCharFire &f = Fire(0);
  ASSERT_EQ(f.LineCount, 3);
  EXPECT_EQ(f.LineEnds, (std::vector<int32_t>{8 * 15 * 8 - 1, 2 * 8 * 15 * 8 - 1, 2 * 8 * 15 * 8 + 15 * 8 - 1}));
  EXPECT_EQ(f.LaunchOrder.size(), static_cast<std::size_t>(8 * 15 * 8));
  // The first line waits at the launch point; the others at their places,
  // hidden.
  EXPECT_EQ(f.Particles[0]->X, f.OriginX + 170);
  EXPECT_TRUE(f.Particles[0]->Visible);
  EXPECT_FALSE(f.Particles.back()->Visible);
  // Nothing happens in the first two seconds.
  zu_NowTime += 1999;
  RunTextFireworks();
  EXPECT_EQ(f.Particles[0]->State, 1);
  EXPECT_FALSE(f.Settled);
  std::vector<int32_t> shown;
  for (int frame = 0; frame < 20000 && CharFireSlots.Fires[0]; ++frame) {
    zu_NowTime += 20;
    const int32_t before = f.Settled ? f.CurrentLine : -2;
    const int32_t cycles = f.CycleCount;
    RunTextFireworks();
    if (CharFireSlots.Fires[0] && cycles < f.DisplayCycles() && f.CurrentLine != before && before != -2)
      shown.push_back(f.CurrentLine);
  }
  EXPECT_EQ(CharFireSlots.Fires[0], nullptr) << "finished and freed";
  EXPECT_FALSE(CharFireSlots.Active);
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0}));
}

TEST_F(FestivalEffects, GiftsFlyInAndLandAsGroundItems) {
  zu_GdItemManager = std::make_unique<Tzu_GdItemManager>();
  std::vector<TCashGiftRecord> records = {{40001, 300, 900}, {40002, 500, 200}, {40003, 700, 1000}, {40004, 100, 800}};
  StartCashGiftBurst(5, records); // mode 5 counts as 1
  ASSERT_NE(Rav_LetCashGift, nullptr);
  TRav_LetCashGift &burst = *Rav_LetCashGift;
  ASSERT_EQ(burst.GiftCount, 4);
  std::vector<int32_t> kinds;
  for (const auto &g : burst.Gifts)
    kinds.push_back(g->Kind);
  EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2, 3, 1}));
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TRav_CashGift &g = *burst.Gifts[i];
    EXPECT_EQ(g.ItemId, records[i].ItemId);
    EXPECT_EQ(g.TargetX, records[i].X);
    EXPECT_EQ(g.TargetY, records[i].Y);
    // 600 above some record's spot, never above the map's top.
    EXPECT_GE(g.Y, 0);
  }
  // A second burst while this one runs is ignored.
  StartCashGiftBurst(1, {{1, 1, 1}});
  EXPECT_EQ(Rav_LetCashGift->GiftCount, 4);
  for (int frame = 0; frame < 2000 && Rav_LetCashGift; ++frame) {
    zu_NowTime += 20;
    RunCashGiftBurst(0, 0);
  }
  EXPECT_EQ(Rav_LetCashGift, nullptr);
  std::vector<std::tuple<int, int, int, int>> landed;
  for (int i = 0; i < zu_GdItemManager->usedCount; ++i)
    if (const Tzu_GroundItem *item = zu_GdItemManager->Get(i))
      landed.emplace_back(item->ItemId, item->X, item->Y, item->Quality);
  std::sort(landed.begin(), landed.end());
  EXPECT_EQ(landed,
            (std::vector<std::tuple<int, int, int, int>>{
                {40001, 300, 900, 200}, {40002, 500, 200, 200}, {40003, 700, 1000, 200}, {40004, 100, 800, 200}}));
}

TEST_F(FestivalEffects, ThrownGiftsLandOnTheirSpotAndAnEmptyBurstEnds) {
  zu_GdItemManager = std::make_unique<Tzu_GdItemManager>();
  StartCashGiftBurst(2, {{40010, 1000, 1000}, {40011, 1200, 1100}});
  ASSERT_NE(Rav_LetCashGift, nullptr);
  EXPECT_EQ(Rav_LetCashGift->Gifts[0]->Kind, 4);
  EXPECT_EQ(Rav_LetCashGift->Gifts[1]->Kind, 5);
  EXPECT_EQ(Rav_LetCashGift->Gifts[0]->LandingX, 1000);
  for (int frame = 0; frame < 3000 && Rav_LetCashGift; ++frame) {
    zu_NowTime += 20;
    RunCashGiftBurst(0, 0);
  }
  EXPECT_EQ(Rav_LetCashGift, nullptr);
  int n = 0;
  for (int i = 0; i < zu_GdItemManager->usedCount; ++i)
    if (const Tzu_GroundItem *item = zu_GdItemManager->Get(i)) {
      ++n;
      EXPECT_EQ(item->X, item->ItemId == 40010 ? 1000 : 1200);
    }
  EXPECT_EQ(n, 2);
  StartCashGiftBurst(1, {});
  ASSERT_NE(Rav_LetCashGift, nullptr);
  RunCashGiftBurst(0, 0);
  EXPECT_EQ(Rav_LetCashGift, nullptr);
}

// A burst holds at most 60 gifts: the records past them are dropped.
TEST_F(FestivalEffects, ABurstKeepsSixtyGifts) {
  zu_GdItemManager = std::make_unique<Tzu_GdItemManager>();
  std::vector<TCashGiftRecord> records;
  for (int i = 0; i < 70; ++i)
    records.push_back({static_cast<uint16_t>(40001 + i), static_cast<uint16_t>(100 + 10 * i), 900});
  StartCashGiftBurst(1, records);
  ASSERT_NE(Rav_LetCashGift, nullptr);
  EXPECT_EQ(Rav_LetCashGift->GiftCount, TRav_LetCashGift::kMaxGifts);
  ASSERT_EQ(Rav_LetCashGift->Gifts.size(), 60u);
  EXPECT_EQ(Rav_LetCashGift->Gifts.back()->ItemId, 40060);
  Rav_LetCashGift.reset();
}

// A dot sent from one end of the coordinates to the other (a hostile
// message's origin) flies without overflowing, stays between its start and
// its target, and a near one rests on its target.
TEST_F(FestivalEffects, ADotFlyingAcrossTheWholeRangeStaysOnItsWay) {
  struct Case {
    std::pair<int32_t, int32_t> from, to;
  };
  const Case cases[] = {
      {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX - 1}},
      {{INT32_MAX, 0}, {INT32_MIN, 0}},
      {{1000, 1000}, {1000, 1300}},
  };
  for (const Case &c : cases) {
    TRav_CharFire dot(1, 1);
    dot.StartX = dot.X = c.from.first;
    dot.StartY = dot.Y = c.from.second;
    dot.TargetX = c.to.first;
    dot.TargetY = c.to.second;
    dot.LaunchTime = zu_NowTime;
    dot.State = 2;
    for (uint32_t step : {100u, 10000u, 0x7FFF0000u}) {
      zu_NowTime = dot.LaunchTime + step;
      dot.Fly();
      EXPECT_GE(int64_t{dot.X}, std::min<int64_t>(c.from.first, c.to.first));
      EXPECT_LE(int64_t{dot.X}, std::max<int64_t>(c.from.first, c.to.first));
      EXPECT_GE(int64_t{dot.Y}, std::min<int64_t>(c.from.second, c.to.second));
      EXPECT_LE(int64_t{dot.Y}, std::max<int64_t>(c.from.second, c.to.second));
    }
  }
  // 300 pixels at 120 pixels in two seconds: there after five seconds.
  TRav_CharFire near(1, 1);
  near.StartX = near.X = near.TargetX = 1000;
  near.StartY = near.Y = 1000;
  near.TargetY = 1300;
  near.LaunchTime = zu_NowTime;
  near.State = 2;
  zu_NowTime += 5001;
  near.Fly();
  EXPECT_EQ(near.Y, 1300);
  EXPECT_EQ(near.State, 1);
}

} // namespace
} // namespace zu::test
