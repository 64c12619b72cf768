/*
 * Feeds battle messages about NPCs straight into the handler and checks the slot each one fills or
 * changes. Messages 233 and 234 bring an NPC in, 247 and 248 change its mode or level, and 235
 * switches the client's own running of NPCs. The id in a message carries both the slot and the
 * type, and the type must be in the NPC table beforehand. A join also resets the slot, may link an
 * owner, rebuilds the behaviour profile and, when the client had to choose the cell, sends a
 * placement request.
 */
#include <gtest/gtest.h>

#include "battle/tro_receive.h"
#include "npc_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class NpcJoin : public NpcSideTest {
protected:
  void SetUp() override {
    NpcSideTest::SetUp();
    Connect();
    Type({.type = 101, .power = 20000});
    Type({.type = 58130});
    Type({.type = 58090});
    Type({.type = 38520});
    Type({.type = 38179});
    Type({.type = 120});
    // Camp 2's start area: rows 30-31, columns 5-6 (the first cell row-major
    // is (30, 5)).
    for (int32_t r = 30; r <= 31; ++r)
      for (int32_t c = 5; c <= 6; ++c)
        f().Ground(r, c).StartArea = 2;
    f().RecountFighters();
  }

  // Message 233: id, camp, row, column, facing, interval, range, owner.
  static std::string Join(int32_t id, uint8_t camp, uint8_t row, uint8_t col, int32_t owner = 0, uint8_t facing = 3) {
    // Interval 25 and range 4 are fixed, so a test that sees other values knows they came from a
    // rule and not from the message.
    return I32(id) + U8(camp) + U8(row) + U8(col) + U8(facing) + U8(25) + U8(4) + I32(owner);
  }
  // Message 234: id, interval, range, owner, level, life, mode.
  static std::string OwnedJoin(int32_t id, int32_t owner, uint16_t level, uint8_t mode) {
    return I32(id) + U8(25) + U8(4) + I32(owner) + U16(level) + I32(300) + U8(mode);
  }
  // Fetching empties the list of sent requests, so each call reports just what was sent since the
  // last fetch; requests other than 227 are dropped along the way.
  std::vector<std::string> Placements() {
    std::vector<std::string> out;
    for (const std::string &r : Sent())
      if (static_cast<uint8_t>(r[0]) == 227)
        out.push_back(r);
    return out;
  }
};

TEST_F(NpcJoin, AJoiningNpcTakesItsSlotCellValuesAndAFreshProfile) {
  // The slot is filled with leftovers of an earlier occupant, which the join has to clear.
  Human &old = f().Npcs[3];
  old.AiProfile.fill(7);
  old.TargetIndex = 5;
  old.TargetKind = 2;
  old.Status[4] = 1;
  HandleBattleMessage(233, Join(NpcId(3, 101), 2, 12, 14));
  const Human &h = f().Npcs[3];
  EXPECT_EQ(h.Present, 1);
  EXPECT_EQ(h.TypeId, 101);
  EXPECT_EQ(h.Name, "npc101");
  EXPECT_EQ(h.Life, 100);
  EXPECT_EQ(h.Camp, 2);
  EXPECT_EQ(h.CellY, 12);
  EXPECT_EQ(h.CellX, 14);
  EXPECT_EQ(h.Facing, 3);
  EXPECT_EQ(h.ActionInterval, 25);
  EXPECT_EQ(h.MoveRange, 4);
  EXPECT_EQ(h.TargetIndex, -1);
  EXPECT_EQ(h.TargetKind, 0);
  EXPECT_EQ(h.OwnerIndex, -1);
  EXPECT_EQ(h.Status[4], 0);
  EXPECT_EQ(h.PosX, f().StandX(12, 14));
  // The fighter carries its own copy of the profile the battle keeps for the slot, and the two
  // must agree after a join.
  EXPECT_EQ(h.AiProfile, f().AiProfiles[3]);
  // The power of 20000 given to type 101 in SetUp raises the reach from 1 to 2.
  EXPECT_EQ(h.AiProfile[NpcAi::ActionReach], 2);
  // One NPC in slot 3 gives a count of 4: the count reaches up to the last used slot and is not
  // the number of NPCs present.
  EXPECT_EQ(f().NpcCount, 4);
  EXPECT_TRUE(f().RosterChanged && f().FieldChanged && f().CampsChanged);
  // The message named a cell, so there is no choice of the client's to report.
  EXPECT_TRUE(Placements().empty());
}

TEST_F(NpcJoin, AnNpcOnCellZeroIsPlacedOnItsCampsFirstStartCellAndReported) {
  // Row 0 with column 0 means that no cell was given and the client has to pick one.
  HandleBattleMessage(233, Join(NpcId(0, 101), 2, 0, 0));
  EXPECT_EQ(f().Npcs[0].CellY, 30);
  EXPECT_EQ(f().Npcs[0].CellX, 5);
  EXPECT_EQ(Placements().size(), 1u);
  // Camp 3 has no start area: the NPC stays on (0, 0) and nothing is sent.
  HandleBattleMessage(233, Join(NpcId(1, 101), 3, 0, 0));
  EXPECT_EQ(f().Npcs[1].CellY, 0);
  EXPECT_EQ(f().Npcs[1].CellX, 0);
  EXPECT_TRUE(Placements().empty());
}

TEST_F(NpcJoin, ContestBossesOfWarKind13GetTheirFixedValues) {
  f().WarKind = 13;
  struct Case {
    int32_t type, life;
    uint8_t range, artRange;
  } cases[] = {{58130, 70000, 6, 7}, {58090, 15000, 5, 5}};
  // Both types use slot 2 in turn. Their table life is 100 and the message's range is 4, so the
  // values expected here come from the war kind's own rule.
  for (const Case &c : cases) {
    HandleBattleMessage(233, Join(NpcId(2, c.type), 2, 12, 14));
    const Human &h = f().Npcs[2];
    EXPECT_EQ(h.Life, c.life) << c.type;
    EXPECT_EQ(h.MaxLife, c.life) << c.type;
    EXPECT_EQ(h.MoveRange, c.range) << c.type;
    EXPECT_EQ(h.ArtRange, c.artRange) << c.type;
  }
}

TEST_F(NpcJoin, OwnersAreLinkedOnlyAmongThePlayers) {
  Stand(f().Players[1], 20002, 2, 25, 25).MaxLife = 900;
  // Counts the new player in before a join names it as owner.
  f().RecountFighters();
  HandleBattleMessage(233, Join(NpcId(0, 101), 2, 12, 14, 20002));
  EXPECT_EQ(f().Npcs[0].OwnerIndex, 1);
  // No player has this id, so the link stays at -1.
  HandleBattleMessage(233, Join(NpcId(1, 101), 2, 12, 14, 200000000));
  EXPECT_EQ(f().Npcs[1].OwnerIndex, -1);
  // A body double takes its owner's life maximum.
  HandleBattleMessage(233, Join(NpcId(2, 38520), 2, 12, 14, 20002));
  // The owner's 900 replaces the 100 from the type's table record.
  EXPECT_EQ(f().Npcs[2].Life, 900);
  EXPECT_EQ(f().Npcs[2].Present, 1);
}

TEST_F(NpcJoin, TheOwnCompanionTakesTheOwnPlaceAndHidesTheOwnFighter) {
  // Interval and range differ from the message's 25 and 4, which shows that the companion copies
  // them from its owner.
  own().ActionInterval = 33;
  own().MoveRange = 6;
  HandleBattleMessage(233, Join(NpcId(4, 38179), 1, 12, 14, kOwnId));
  const Human &c = f().Npcs[4];
  EXPECT_EQ(c.OwnerIndex, 0);
  // The link is kept on both sides: the companion knows its owner's index and the owner knows the
  // companion's slot.
  EXPECT_EQ(own().CompanionIndex, 4);
  // The owner's row 20 wins over the row 12 in the message.
  EXPECT_EQ(c.CellY, 20);
  EXPECT_EQ(c.ActionInterval, 33);
  EXPECT_EQ(c.MoveRange, 6);
  EXPECT_EQ(own().Hidden, 1);
  EXPECT_EQ(c.Hidden, 0);
}

TEST_F(NpcJoin, AnNpcWhoseOwnerIsMissingIsLeftOffTheFieldWithoutAStaleProfile) {
  // The slot's earlier occupant had a profile of its own.
  f().Npcs[5].AiProfile.fill(9);
  HandleBattleMessage(233, Join(NpcId(5, 38520), 2, 12, 14, 777));
  EXPECT_EQ(f().Npcs[5].Present, 0);
  // Marked present beforehand, so the message has to clear the flag and not merely leave it alone.
  f().Npcs[6].Present = 1;
  HandleBattleMessage(234, OwnedJoin(NpcId(6, 120), 777, 3, 2));
  EXPECT_EQ(f().Npcs[6].Present, 0);
  EXPECT_TRUE(Placements().empty());
}

TEST_F(NpcJoin, AnOwnedNpcJoinsItsOwnersCampNearItAndFacesIt) {
  // Message 234 carries neither camp nor cell: the camp comes from the owner, and the cell is
  // looked for in that camp's start area, given here as (22, 7) and (22, 8).
  f().Ground(30, 5).StartArea = 0;
  for (int32_t c = 7; c <= 8; ++c)
    f().Ground(22, c).StartArea = 1;
  HandleBattleMessage(234, OwnedJoin(NpcId(7, 120), kOwnId, 4, 2));
  const Human &h = f().Npcs[7];
  EXPECT_EQ(h.Present, 1);
  EXPECT_EQ(h.Camp, 1);
  EXPECT_EQ(h.Level, 4);
  EXPECT_EQ(h.MaxLife, 300);
  EXPECT_EQ(h.Life, 300);
  EXPECT_EQ(h.AiMode, 2);
  EXPECT_EQ(h.CellY, 22);
  EXPECT_EQ(h.CellX, 7);
  EXPECT_EQ(own().MercenarySlot, 7);
  const BattleCell &o = f().Cell(20, 20), &n = f().Cell(22, 7);
  // The owner's cell goes in first and the NPC's second, so the result points from the NPC towards
  // its owner.
  EXPECT_EQ(h.Facing, TRO_Fight::DirectionBetween(o.PixelX, o.PixelY, n.PixelX, n.PixelY, own().Facing));
  EXPECT_EQ(h.AiProfile[NpcAi::SearchRange], 30); // mode 2
  EXPECT_EQ(Placements().size(), 1u);
}

TEST_F(NpcJoin, ModeMessagesRebuildTheProfileOfTheNamedSlot) {
  HandleBattleMessage(233, Join(NpcId(0, 101), 2, 12, 14));
  HandleBattleMessage(247, I32(NpcId(0, 101)) + U8(5));
  EXPECT_EQ(f().Npcs[0].AiMode, 5);
  EXPECT_EQ(f().Npcs[0].AiProfile[NpcAi::SearchRange], 4);
  // Another fighter's id changes no mode; the slot's profile is still
  // rebuilt.
  f().AiProfiles[0][NpcAi::SearchRange] = 99;
  HandleBattleMessage(247, I32(NpcId(0, 120)) + U8(3));
  EXPECT_EQ(f().Npcs[0].AiMode, 5);
  EXPECT_EQ(f().AiProfiles[0][NpcAi::SearchRange], 4);
  // 248: 7-byte records; a 13-byte message handles one and ignores the rest.
  HandleBattleMessage(248, I32(NpcId(0, 101)) + U16(6) + U8(2) + BytesOf({1, 2, 3, 4, 5, 6}));
  // The 13 bytes hold one whole record of 7 and 6 left over, too few for a second.
  EXPECT_EQ(f().Npcs[0].Level, 6);
  EXPECT_EQ(f().Npcs[0].MaxLife, 400);
  EXPECT_EQ(f().Npcs[0].AiProfile[NpcAi::SearchRange], 30);
}

TEST_F(NpcJoin, TheClientAiFlagClearsTheNpcsKeptTargetsAndActions) {
  HandleBattleMessage(233, Join(NpcId(0, 101), 2, 12, 14));
  Human &h = f().Npcs[0];
  h.TargetIndex = 3;
  h.TargetKind = 1;
  h.Action = 2;
  h.ActionPhase = 1;
  // SetUp has switched the flag on, so it is cleared first to make the message a real change.
  f().ClientAi = 0;
  HandleBattleMessage(235, U8(1));
  EXPECT_EQ(f().ClientAi, 1);
  EXPECT_EQ(h.TargetIndex, -1);
  EXPECT_EQ(h.TargetKind, 0);
  EXPECT_EQ(h.Action, 0);
  // Only the value 1 switches the flag on; 2 switches it off.
  HandleBattleMessage(235, U8(2));
  EXPECT_EQ(f().ClientAi, 0);
  HandleBattleMessage(235, "");
  EXPECT_EQ(f().ClientAi, 0);
}

TEST_F(NpcJoin, BadIdsEndTheMessage) {
  // The id is 100000000 plus slot * 100000 plus type, so this one names slot 250.
  HandleBattleMessage(233, Join(100000000 + 250 * 100000 + 101, 2, 12, 14));
  // Type 70000 lies beyond the 65536 entries of the type index, so the join ends before the cell
  // is taken over.
  HandleBattleMessage(233, Join(NpcId(1, 70000), 2, 12, 14));
  EXPECT_EQ(f().Npcs[1].CellY, 0);
  // The message is cut after the camp: what was read before the cut stays, and the cell remains 0.
  HandleBattleMessage(233, I32(NpcId(2, 101)) + U8(2));
  EXPECT_EQ(f().Npcs[2].Camp, 2);
  EXPECT_EQ(f().Npcs[2].CellY, 0);
}

} // namespace
