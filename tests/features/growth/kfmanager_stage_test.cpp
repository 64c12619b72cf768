// The effect stage of a martial art at a level: the own variant counts
// started tens of the own learnt level, the other full tens of a given level.
#include <gtest/gtest.h>

#include "features/growth/tqi_kfmanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

struct StageCase {
  int32_t art;
  int32_t level;
  int32_t own;     // GetOwnArtStage with the art learnt at that level
  int32_t atLevel; // GetArtStageAtLevel
};

class ArtStages : public ::testing::TestWithParam<StageCase> {
protected:
  void SetUp() override { zu_Role = std::make_unique<Tzu_Role>(); }
  void TearDown() override { zu_Role.reset(); }
};

TEST_P(ArtStages, FollowTheArtsLadder) {
  const StageCase &c = GetParam();
  zu_Role->Skills[0].ArtId = static_cast<uint16_t>(c.art);
  zu_Role->Skills[0].Level = static_cast<uint16_t>(c.level);
  zu_Role->SkillCount = 1;
  EXPECT_EQ(TQI_KFManager::GetOwnArtStage(c.art), c.own);
  EXPECT_EQ(TQI_KFManager::GetArtStageAtLevel(c.art, c.level), c.atLevel);
}

INSTANTIATE_TEST_SUITE_P(Groups, ArtStages,
                         ::testing::Values(
                             // Three stages; the own thresholds lie ten levels lower.
                             StageCase{1027, 39, 1, 1}, StageCase{1027, 40, 2, 1}, StageCase{1027, 50, 2, 2},
                             StageCase{3989, 70, 3, 2}, StageCase{5400, 80, 3, 3},
                             // Five stages every twenty levels.
                             StageCase{1206, 19, 1, 1}, StageCase{1206, 20, 2, 1}, StageCase{2307, 30, 2, 2},
                             StageCase{3898, 80, 5, 4}, StageCase{3898, 200, 5, 5},
                             // A sixth stage above the five.
                             StageCase{2709, 89, 5, 4}, StageCase{2709, 90, 6, 5}, StageCase{2709, 100, 6, 6},
                             // Two stages at fifty for both variants; 2618 and 1335 differ.
                             StageCase{1050, 49, 1, 1}, StageCase{3613, 50, 2, 2}, StageCase{2618, 50, 2, 1},
                             StageCase{2618, 60, 2, 2}, StageCase{1335, 50, 1, 2},
                             // Long ladders every ten levels with their caps.
                             StageCase{1511, 9, 1, 1}, StageCase{1511, 10, 2, 1}, StageCase{3703, 70, 8, 7},
                             StageCase{3703, 150, 8, 8}, StageCase{1022, 170, 18, 17}, StageCase{1022, 180, 18, 18},
                             StageCase{2308, 60, 7, 6}, StageCase{2308, 70, 7, 7},
                             // Two stages above level 100.
                             StageCase{4071, 100, 1, 1}, StageCase{4071, 101, 2, 2},
                             // Arts without a ladder, and a level of 0.
                             StageCase{1101, 200, 1, 1}, StageCase{1027, 0, 1, 1}));

TEST(OwnArtStage, AnUnlearntArtIsAtItsFirstStage) {
  zu_Role = std::make_unique<Tzu_Role>();
  EXPECT_EQ(TQI_KFManager::GetOwnArtStage(3898), 1);
  zu_Role.reset();
  EXPECT_EQ(TQI_KFManager::GetOwnArtStage(3898), 1);
}

TEST(ArtStageAtLevel, AnActionIdCountsAsItsArt) {
  EXPECT_EQ(TQI_KFManager::GetArtStageAtLevel(389801, 90), 5);
  EXPECT_EQ(TQI_KFManager::GetArtStageAtLevel(389801, 90), TQI_KFManager::GetArtStageAtLevel(3898, 90));
}

} // namespace
