// How long a battle move of the own fighter lasts.
#include <gtest/gtest.h>

#include "features/growth/tqi_kfmanager.h"
#include "items/rules/zu_actiontiming.h"
#include "world/role/zu_role.h"

namespace zu {
namespace {

// Checks the whole table for order and bounds, then samples single rows through the lookup.
// Strictly rising ids also rule out duplicates, and a hit frame may equal the frame count but not
// pass it.
TEST(ActionTimingTest, TableHasItsShapeAndTellingRows) {
  int32_t count = 0;
  const TActionTiming *rows = ActionTimingRows(count);
  ASSERT_EQ(count, 1870);
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) {
      ASSERT_LT(rows[i - 1].actionId, rows[i].actionId);
    }
    ASSERT_LE(rows[i].frameCount, 79);
    ASSERT_LE(rows[i].hitFrame, rows[i].frameCount) << rows[i].actionId;
  }
  // Expected frame count, pace and hit frame for one action id.
  struct Row {
    int32_t id;
    int f, p, h;
  };
  for (const Row &r :
       {Row{100601, 19, 25, 9}, Row{100704, 38, 100, 27}, Row{150401, 25, 1, 13}, Row{230506, 79, 12, 41},
        Row{230410, 76, 15, 66}, Row{330306, 19, 15, 9}, Row{110807, 0, 40, 0}, Row{510091, 28, 100, 11},
        Row{550001, 20, 15, 10}, Row{550915, 20, 15, 10}, Row{800101, 7, 15, 0}, Row{900004, 13, 200, 0}}) {
    const TActionTiming t = LookupActionTiming(r.id);
    EXPECT_EQ(t.frameCount, r.f) << r.id;
    EXPECT_EQ(t.pace, r.p) << r.id;
    EXPECT_EQ(t.hitFrame, r.h) << r.id;
  }
  // 100600 lies just below the listed 100601, so a miss has to give zeros and not the nearest row.
  const TActionTiming none = LookupActionTiming(100600);
  EXPECT_EQ(none.frameCount + none.pace + none.hitFrame, 0);
}

TEST(ActionTimingTest, DurationsOfOrdinaryArts) {
  // At class 0 this is 19 frames times the frame time of 19, 361; class 10 adds 320 to the same
  // move.
  EXPECT_EQ(ActionDurationForFrame(100601, 0, 19), 361);
  EXPECT_EQ(ActionDurationForFrame(100601, 10, 19), 681);
  for (int32_t cls : {0, 5, 10}) {
    EXPECT_EQ(ActionDurationForFrame(100600, cls, 19), 300); // not in the table
    EXPECT_EQ(ActionDurationForFrame(250901, cls, 19), 300); // forced art 2509
  }
  EXPECT_EQ(ActionDurationForFrame(110807, 5, 19), 0); // no frames
  // 79 frames of 1000 would already make 79000, so the result stops at 65500.
  EXPECT_EQ(ActionDurationForFrame(230506, 10, 1000), 65500);
}

TEST(ActionTimingTest, SelfCreatedArts) {
  QI_KFManager = std::make_unique<TQI_KFManager>();
  // The frame counts below are worked out from these entries, so the manager must be filled first.
  QI_KFManager->SelfCreatedArts = {{10001, {80, 80, 10, 0}, ""}, {10002, {81, 10, 10, 10}, ""}};
  EXPECT_EQ(SelfCreatedArtFrames(10001), 24);
  EXPECT_EQ(SelfCreatedArtFrames(10002), 30);
  EXPECT_EQ(SelfCreatedArtFrames(10003), 0);
  // Action 1000101 belongs to art 10001: class 10 lengthens each of its 24 frames by 30, while art
  // 10002 gets no such addition.
  EXPECT_EQ(ActionDurationForFrame(1000101, 10, 19), (19 + 30) * 24);
  EXPECT_EQ(ActionDurationForFrame(1000201, 10, 19), 19 * 30);
  // An unknown self-created art has no frames and lasts 0, unlike the 300 of an unlisted ordinary
  // move.
  EXPECT_EQ(ActionDurationForFrame(1000301, 10, 19), 0);
  QI_KFManager.reset();
}

TEST(ActionTimingTest, SpeedClassesAndExemptMoves) {
  struct Case {
    int32_t level, cls;
  };
  // The pairs sit on band edges; the class falls as the level rises, but 601 jumps back to 10.
  for (const Case &c : {Case{-1, 10}, Case{19, 10}, Case{20, 9}, Case{59, 8}, Case{60, 6}, Case{99, 4}, Case{100, 2},
                        Case{299, 2}, Case{300, 0}, Case{600, 0}, Case{601, 10}})
    EXPECT_EQ(SpeedClassForLevel(c.level), c.cls) << c.level;
  EXPECT_TRUE(SkillIgnoresSpeedPenalty(550115));
  EXPECT_TRUE(SkillIgnoresSpeedPenalty(105001));
  EXPECT_FALSE(SkillIgnoresSpeedPenalty(105101));

  // Without a role object the answer is false.
  EXPECT_FALSE(KnowsArt3004());
  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->Skills[49].ArtId = 3004; // unused entries count too
  EXPECT_TRUE(KnowsArt3004());
  zu_Role.reset();
}

} // namespace
} // namespace zu
