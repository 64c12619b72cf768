// The special arts' weapon kinds and what they cost in a field battle.
#include "battle/tro.h"
#include "items/rules/zu_artweapons.h"
#include "items_fixture.h"

namespace zu::test {
namespace {

class SpecialArtsTest : public ItemsTest {
protected:
  void TearDown() override {
    SpecialArtContestFlags = {};
    SpecialArtHighLevel = 0;
    RO_Fight.reset();
    ItemsTest::TearDown();
  }
  // A field battle whose own fighter has the force; the character has the
  // aura.
  static void Battle(int32_t force, int32_t aura) {
    RO_Fight = std::make_unique<TRO_Fight>();
    RO_Fight->Players[0].InnerPower = force;
    Role().KillingAura = aura;
  }
  static std::string Check(int32_t art, int32_t level) {
    std::string message = "stale";
    CheckSpecialArtCost(art, level, message);
    return message;
  }
};

TEST_F(SpecialArtsTest, WeaponKindsOfTheSpecialArts) {
  struct Case {
    int32_t art, kind;
  };
  // 99 stands for the kind the caller gave.
  const Case cases[] = {{5500, 11}, {5501, 2}, {5506, 99}, {5507, 0},  {5509, 3},  {5510, 4},  {5517, 0},
                        {5521, 4},  {5522, 1}, {5528, 3},  {5529, 11}, {5499, 99}, {5530, 99}, {3001, 99}};
  for (const Case &c : cases) {
    int32_t kind = 99;
    SpecialArtWeaponKind(kind, c.art);
    EXPECT_EQ(kind, c.kind) << c.art;
  }
}

TEST_F(SpecialArtsTest, CostsGrowWithTheLevel) {
  struct Case {
    int32_t art, level, force, aura;
    const char *message;
  };
  const Case cases[] = {
      {5500, 0, 1000, 99999, "等级不符"}, // 0 is not raised to 150
      {5500, 100, 200, 2000, ""},         // taken as 150: force 200, aura 2000
      {5500, 100, 199, 2000, "内力不足"},
      {5500, 100, 200, 1999, "杀气不足"},
      {5500, 100, 0, 0, "杀气不足"}, // both short: the aura's line wins
      {5500, 200, 250, 6000, ""},    // 50 levels above the minimum
      {5500, 200, 249, 6000, "内力不足"},
      {5508, 300, 325, 15000, ""}, // without the high-level flag
      {5508, 300, 324, 15000, "内力不足"},
      {5512, 599, 99999, 99999, "等级不符"},
      {5512, 600, 0, 0, ""}, // arts without a cost always pass
      {3001, 600, 0, 0, ""},
  };
  for (const Case &c : cases) {
    Battle(c.force, c.aura);
    EXPECT_EQ(Check(c.art, c.level), c.message) << c.art << " at " << c.level;
  }
}

TEST_F(SpecialArtsTest, OutsideAFieldBattleEveryArtPasses) { EXPECT_EQ(Check(5500, 0), ""); }

TEST_F(SpecialArtsTest, AContestFlagDividesTheCostsByTen) {
  SpecialArtContestFlags[1] = 1;
  Battle(25, 600);
  EXPECT_EQ(Check(5500, 200), "");
  Battle(24, 600);
  EXPECT_EQ(Check(5500, 200), "内力不足");
  Battle(25, 599);
  EXPECT_EQ(Check(5500, 200), "杀气不足");
}

TEST_F(SpecialArtsTest, AboveLevel250TheHighLevelFlagFixesTheCosts) {
  SpecialArtHighLevel = 1;
  Battle(75, 11000);
  EXPECT_EQ(Check(5508, 300), "");
  Role().Conditions[23] = 1; // a twentieth more force: 78
  EXPECT_EQ(Check(5508, 300), "内力不足");
  Battle(78, 11000);
  EXPECT_EQ(Check(5508, 300), "");
  Role().Conditions[23] = 0;
  SpecialArtContestFlags[0] = 1;
  Battle(8, 1100);
  EXPECT_EQ(Check(5508, 300), "");
  SpecialArtContestFlags[0] = 0;
  // At level 250 the ordinary rule still holds; arts of no group pass.
  Battle(300, 9999);
  EXPECT_EQ(Check(5500, 250), "杀气不足");
  Battle(0, 0);
  EXPECT_EQ(Check(5512, 601), "");
}

} // namespace
} // namespace zu::test
