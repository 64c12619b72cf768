// Formations: the patterns turned by facing, the cells a player lays out,
// the layout check, who stands in formation, dissolving, the formation
// command's requests, and the formation effect cells.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "battle_fixture.h"
#include "world/role/zu_role.h"

using namespace zu;
using zu::test::I32;
using zu::test::U8;

namespace {

constexpr int32_t kFormation1 = 101901; // three positions, art number 10

class Formations : public zu::test::OwnFighterTest {
protected:
  void SetUp() override {
    OwnFighterTest::SetUp();
    Connect();
  }

  // The cells of the player's pattern as (row offset, column offset).
  std::set<std::pair<int, int>> Pattern(int32_t slot) {
    std::set<std::pair<int, int>> out;
    const Human &h = f().Players[slot];
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (f().IsInFormationPattern(h.CellY + dy, h.CellX + dx, slot))
          out.insert({dy, dx});
    return out;
  }

  std::set<std::pair<int, int>> LaidCells() {
    std::set<std::pair<int, int>> out;
    for (int r = 0; r <= f().GridMax; ++r)
      for (int c = 0; c <= f().GridMax; ++c)
        if (f().Cell(r, c).FormationPresent)
          out.insert({r, c});
    return out;
  }
};

TEST_F(Formations, FacingTurnsThePattern) {
  struct Case {
    uint8_t facing;
    std::set<std::pair<int, int>> cells;
  };
  own().FormationArt = kFormation1;
  // Row 1 holds positions in columns 1 and 3; the centre is the player.
  for (const Case &c : {Case{6, {{-1, -1}, {-1, 1}, {0, 0}}}, Case{7, {{-1, -1}, {-1, 1}, {0, 0}}},
                        Case{0, {{-1, -1}, {1, -1}, {0, 0}}}, Case{2, {{1, -1}, {1, 1}, {0, 0}}},
                        Case{4, {{1, 1}, {-1, 1}, {0, 0}}}, Case{8, {}}}) {
    own().Facing = c.facing;
    EXPECT_EQ(Pattern(0), c.cells) << int(c.facing);
  }
  own().FormationArt = 0;
  own().Facing = 6;
  EXPECT_TRUE(Pattern(0).empty());
}

TEST_F(Formations, LayingMarksThePatternAndMovingDropsIt) {
  own().FormationArt = kFormation1;
  own().Facing = 6;
  f().MarkActionRange(4, 0);
  EXPECT_EQ(LaidCells(), (std::set<std::pair<int, int>>{{19, 19}, {19, 21}, {20, 20}}));
  const BattleCell &cell = f().Cell(19, 19);
  EXPECT_EQ(cell.FormationArt, kFormation1);
  EXPECT_EQ(cell.FormationCamp, 1);
  EXPECT_EQ(cell.FormationSize, 3);
  EXPECT_EQ(cell.FormationArtNumber, 10);
  EXPECT_EQ(cell.FormationSlotA, 3);
  EXPECT_EQ(f().OneFormationPerCamp, 1);
  EXPECT_EQ(f().FormationNoSpace, 0);
  f().CheckOwnFormationLayout();
  EXPECT_EQ(f().FormationNoSpace, 0);

  Sent();
  f().DropOwnFormationOnMove();
  EXPECT_EQ(own().FormationArt, 0);
  EXPECT_TRUE(LaidCells().empty());
  EXPECT_EQ(f().Cell(19, 19).FormationSlotA, 10);
  EXPECT_EQ(Sent(), std::vector<std::string>{U8(236) + I32(0) + U8(0)});
}

TEST_F(Formations, ATakenOrBlockedPositionLeavesNoSpace) {
  own().FormationArt = kFormation1;
  own().Facing = 6;
  // Another camp's formation already holds one of the positions.
  f().Cell(19, 21).FormationPresent = 1;
  f().Cell(19, 21).FormationCamp = 2;
  f().MarkActionRange(4, 0);
  EXPECT_EQ(f().FormationNoSpace, 1);
  EXPECT_EQ(f().Cell(19, 21).FormationCamp, 2);

  f().Cell(19, 21) = BattleCell{};
  f().FormationNoSpace = 0;
  // A lake cell nobody can reach cannot take a position either.
  f().Cell(19, 21).MoveCost = 99;
  f().Cell(19, 21).TerrainKind = 4;
  f().MarkActionRange(4, 0);
  EXPECT_EQ(f().FormationNoSpace, 1);
}

TEST_F(Formations, TheLayoutCheckCountsOnlyCellsOutsideTheSafeZone) {
  own().FormationArt = kFormation1;
  own().Facing = 6;
  f().MarkActionRange(4, 0);
  // On battle maps 9601-9603 no cell counts outside the zoned war kinds.
  f().WarKind = 12;
  f().BattleMap = 9602;
  f().CheckOwnFormationLayout();
  EXPECT_EQ(f().FormationNoSpace, 1);
  f().FormationNoSpace = 0;
  f().WarKind = 11;
  f().CheckOwnFormationLayout();
  EXPECT_EQ(f().FormationNoSpace, 0);
}

class FormationMembers : public Formations {
protected:
  void SetUp() override {
    Formations::SetUp();
    // Three players of camp 1 with formation 1 laid by the own fighter.
    own().FormationArt = kFormation1;
    own().Facing = 6;
    zu_Role->EquippedArts[10] = 1019;
    zu_Role->EquippedArts[3] = 1001; // the sword slot carries an art of number 10
    AddWorldCharacter(kOwnId + 1, "甲", 1, 1, 100);
    AddWorldCharacter(kOwnId + 2, "乙", 1, 1, 100);
    Stand(f().Players[1], kOwnId + 1, 1, 19, 19);
    Stand(f().Players[2], kOwnId + 2, 1, 19, 21);
    f().PlayerCount = 3;
    for (int32_t j = 1; j <= 2; ++j) {
      f().Players[j].FormationMember = kFormation1;
      f().Players[j].FormationBonus[3] = 1001;
    }
    f().MarkActionRange(4, 0);
    // Everyone holds a sword (item kind 5: weapon kind 15, bonus slot 3).
    Items({{kSword, 5}});
    for (int32_t j = 0; j < 3; ++j)
      zu_ManManager->GetMan(j)->EquipLook[3].itemId = kSword;
    zu_Role->Worn[6].ItemId = kSword;
    Sent();
  }

  static constexpr uint16_t kSword = 14001;
};

TEST_F(FormationMembers, ACampIsInFormationWhenItsMembersFillThePattern) {
  f().EvaluateFormations();
  EXPECT_EQ(own().FormationMember, kFormation1);
  for (int32_t j = 0; j < 3; ++j) {
    EXPECT_EQ(f().Players[j].FormationCount, 3) << j;
    EXPECT_EQ(f().Players[j].InFormation, 1) << j;
  }
  // The own fighter came into formation: the members go out.
  EXPECT_EQ(Sent(), std::vector<std::string>{U8(232) + U8(1) + U8(0) + I32(kOwnId + 1) + I32(kOwnId + 2)});
}

TEST_F(FormationMembers, NobodyCountsTwiceOnACellAndTooManyBreakIt) {
  f().EvaluateFormations();
  Sent();
  // A second player steps onto the own cell: neither of the two counts.
  f().Players[2].CellY = 20;
  f().Players[2].CellX = 20;
  f().EvaluateFormations();
  EXPECT_EQ(own().FormationCount, 1);
  EXPECT_EQ(own().InFormation, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{U8(232) + U8(0) + U8(0)});
}

TEST_F(FormationMembers, AnotherWeaponKeepsAPlayerOut) {
  zu_ManManager->GetMan(1)->EquipLook[3].itemId = 0;
  f().EvaluateFormations();
  EXPECT_EQ(own().FormationCount, 2);
  EXPECT_EQ(own().InFormation, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(FormationMembers, DissolvingClearsTheCampAndItsCells) {
  f().EvaluateFormations();
  Sent();
  f().DissolveFormation(0);
  EXPECT_TRUE(LaidCells().empty());
  EXPECT_EQ(f().OneFormationPerCamp, 0);
  for (int32_t j = 0; j < 3; ++j) {
    EXPECT_EQ(f().Players[j].InFormation, 0) << j;
    EXPECT_EQ(f().Players[j].FormationMember, 0) << j;
    EXPECT_EQ(f().Players[j].FormationBonus[3], 0) << j;
  }
  EXPECT_EQ(Sent(), std::vector<std::string>{U8(232) + U8(0) + U8(0)});
}

TEST_F(Formations, InFormationTheFormationsArtReplacesAMatchingArt) {
  zu_Role->Skills[0] = TRoleSkill{.Level = 77, .ArtId = 1019};
  zu_Role->SkillCount = 1;
  own().FormationArt = kFormation1;
  own().Facing = 6;
  f().MarkActionRange(4, 0);
  own().InFormation = 1;
  f().FormationArtFor(1055);
  EXPECT_EQ(own().ArtId, 101901);
  EXPECT_EQ(own().ArtLevel, 77);
  f().FormationArtFor(1201);
  EXPECT_EQ(own().ArtId, 120101);
  own().InFormation = 0;
  own().ArtId = 5;
  f().FormationArtFor(1055);
  EXPECT_EQ(own().ArtId, 5);
}

TEST_F(Formations, TheFormationCommandSendsItsRequests) {
  struct Case {
    const char *what;
    int32_t art;           // the last art of command 16
    int32_t formationArt;  // the own formation before
    int32_t itemEffectArt; // the own formation effect before
    std::vector<std::string> sent;
    int32_t formationAfter;
  };
  const std::string facing = U8(231) + I32(kOwnId) + U8(0);
  const auto art236 = [](int32_t v) { return U8(236) + I32(v) + U8(0); };
  for (const Case &c : {
           Case{"a formation art", 1019, 0, 0, {facing, art236(101901)}, 101901},
           Case{"another formation art", 1019, 111301, 0, {facing, art236(0), art236(101901)}, 101901},
           Case{"with an effect running", 1019, 0, 412701, {art236(0), facing, art236(101901)}, 101901},
           Case{"an effect kind", 4128, 101901, 0, {art236(0), art236(412801)}, 0},
           Case{"the running effect kind", 4128, 0, 412801, {art236(0)}, 0},
           Case{"another effect kind", 4128, 0, 412701, {art236(0), art236(412801)}, 0},
       }) {
    f().Commands[16].ArtCount = 1;
    f().Commands[16].Arts[1].ArtId = c.art;
    own().FormationArt = c.formationArt;
    own().ItemEffectArt = c.itemEffectArt;
    f().RunFormationCommand();
    EXPECT_EQ(Sent(), c.sent) << c.what;
    EXPECT_EQ(own().FormationArt, c.formationAfter) << c.what;
  }
}

TEST_F(Formations, EffectCellsInsideTheGridAreCountedAndLifted) {
  Stand(f().Players[1], kOwnId + 1, 1, 5, 0);
  f().PlayerCount = 2;
  Human &p = f().Players[1];
  p.ItemEffectArt = 412901; // kind 3
  f().LayFormationEffect(1, 3);
  // Column 0: the cells two and one columns to the left stay off the grid.
  EXPECT_EQ(f().Cell(5, 0).FormationEffects[2], 1);
  EXPECT_EQ(f().Cell(6, 1).FormationEffects[2], 1);
  EXPECT_EQ(f().Cell(7, 1).FormationEffects[2], 1);
  // A second player's effect on the corner cell must survive the lift.
  f().Cell(0, 0).FormationEffects[2] = 1;
  f().LiftFormationEffect(1);
  EXPECT_EQ(f().Cell(5, 0).FormationEffects[2], 0);
  EXPECT_EQ(f().Cell(6, 1).FormationEffects[2], 0);
  EXPECT_EQ(f().Cell(7, 1).FormationEffects[2], 0);
  EXPECT_EQ(f().Cell(0, 0).FormationEffects[2], 1);
  EXPECT_EQ(p.ItemEffectArt, 0);
}

TEST_F(Formations, ALayAtTheEdgeForgetsTheCellsOfAnEarlierLay) {
  // The player's effect lay around (5, 5); after a move its counters were
  // lowered and the effect is laid anew at the grid's edge.
  Stand(f().Players[1], kOwnId + 1, 1, 5, 5);
  f().PlayerCount = 2;
  Human &p = f().Players[1];
  p.ItemEffectArt = 412901; // kind 3
  f().LayFormationEffect(1, 3);
  for (const Human::ZoneCell &z : p.ZoneCells)
    --f().Cell(z.CellY, z.CellX).FormationEffects[2];
  p.CellX = 0;
  f().LayFormationEffect(1, 3);
  // Another player's effect covers a cell of the first lay left off now.
  f().Cell(3, 3).FormationEffects[2] = 1;
  f().LiftFormationEffect(1);
  EXPECT_EQ(f().Cell(3, 3).FormationEffects[2], 1);
  EXPECT_EQ(f().Cell(5, 0).FormationEffects[2], 0);
}

} // namespace
