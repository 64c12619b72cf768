/*
 * Places fighters, fort objects and structures on the field, triggers a report and checks the
 * bytes that go out. Each test fills the battle's records, calls a send method or
 * SendBattleCommand, and then reads the result through Sent() or Reports(). Reading takes the
 * records away, so every check sees just what was sent since the last one. Hit reports carry
 * masked ids and a masked count, while structure reports carry plain ids. The second fixture
 * builds on the first and adds structures.
 */
#include <gtest/gtest.h>

#include "base/le.h"
#include "npc_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class HitReport : public NpcSideTest {
protected:
  void SetUp() override {
    NpcSideTest::SetUp();
    Connect();
    Type({.type = 101});
    Type({.type = 44010});
    Type({.type = 38179});
    f().Seed = 4321;
    // The sender state is a global shared by all tests. It is reset here and in TearDown so that a
    // refusal or an attempt time left by one test cannot suppress the reports of the next.
    BattleActionSender = BattleActionSenderState{};
    // Both masks derive from the seed, so they are computed after Seed is set. A test that changed
    // Seed later would unmask to wrong ids and counts.
    idMask = BattleMaskValue(kIdMask, kOwnId, f().Seed);
    countMask = BattleMaskValue(kCountMask, kOwnId, f().Seed);
  }
  void TearDown() override {
    BattleActionSender = BattleActionSenderState{};
    NpcSideTest::TearDown();
  }

  struct Report {
    int id = 0;
    int32_t attacker = 0;
    std::vector<int32_t> targets;
  };
  // The hit reports sent so far, unmasked.
  std::vector<Report> Reports() {
    std::vector<Report> out;
    for (const std::string &r : Sent()) {
      const auto *b = reinterpret_cast<const uint8_t *>(r.data());
      Report rep;
      rep.id = b[0];
      // XOR with the same mask undoes the masking.
      rep.attacker = static_cast<int32_t>(GetU32LE(b + 1)) ^ idMask;
      const int count = b[5] ^ countMask;
      // One id byte, five bytes of attacker and count, four per target and five closing bytes:
      // three targets make 23 bytes, none makes 11.
      EXPECT_EQ(r.size(), 1u + 5u + 4u * static_cast<size_t>(count) + 5u) << "count " << count;
      // A failed EXPECT does not stop the helper, so the loop also checks the length: target k
      // needs bytes 6 + 4k to 9 + 4k.
      for (int k = 0; k < count && 6u + 4u * static_cast<size_t>(k) + 4u <= r.size(); ++k)
        rep.targets.push_back(static_cast<int32_t>(GetU32LE(b + 6 + 4 * k)) ^ idMask);
      out.push_back(rep);
    }
    return out;
  }

  // The NPC in slot 0 strikes with a reach of 3 from (20, 23).
  Human &Striker() {
    Human &n = Npc(0, 101, 2, 20, 23);
    n.Action = 2;
    n.AiProfile[NpcAi::ActionReach] = 3;
    return n;
  }

  int32_t idMask = 0, countMask = 0;
};

// The own fighter, three columns away, is exactly at the reach and still counts. The hidden player
// is two columns away, so only Hidden keeps it out. Players are listed before NPCs.
TEST_F(HitReport, AnNpcBlowListsTheEnemiesItReaches) {
  Striker();
  Stand(f().Players[1], 20002, 1, 20, 24);            // in reach
  Stand(f().Players[2], 20003, 1, 20, 28);            // too far
  Stand(f().Players[3], 20004, 2, 20, 22);            // its own camp
  Stand(f().Players[4], 20005, 1, 20, 25).Hidden = 1; // watching
  Npc(1, 44010, 1, 21, 23);                           // a guard: never hit by NPCs
  Human &c = Npc(2, 38179, 1, 19, 23);                // a companion: under its owner's id
  c.OwnerId = 20009;
  Roster();
  f().SendNpcHitReport(0);
  const std::vector<Report> sent = Reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 223);
  EXPECT_EQ(sent[0].attacker, f().Npcs[0].FighterId);
  EXPECT_EQ(sent[0].targets, (std::vector<int32_t>{kOwnId, 20002, 20009}));
}

TEST_F(HitReport, AnNpcBlowThatHitsNobodySendsNothing) {
  Striker();
  own().CellX = 40;
  Roster();
  f().SendNpcHitReport(0);
  EXPECT_TRUE(Sent().empty());
  // Nor in the war kinds whose server computes the hits itself.
  own().CellX = 21;
  Roster();
  // The own fighter is back within reach, two columns away, so only the war kind can explain the
  // silence.
  f().WarKind = 19;
  f().SendNpcHitReport(0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(HitReport, ACompanionStrikesUnderItsOwnersId) {
  Stand(f().Players[1], 20002, 2, 30, 30);
  Human &c = Npc(0, 38179, 2, 20, 22);
  c.Action = 2;
  c.AiProfile[NpcAi::ActionReach] = 3;
  // As attacker, the companion is named through OwnerIndex, the owner's slot in Players; as a
  // target it went by OwnerId.
  c.OwnerIndex = 1;
  Roster();
  f().SendNpcHitReport(0);
  const std::vector<Report> sent = Reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].attacker, 20002);
  // Without its owner linked it names nobody.
  c.OwnerIndex = -1;
  f().SendNpcHitReport(0);
  EXPECT_TRUE(Sent().empty());
}

// Unlike an NPC's blow, the own one is reported with a count of 0 when nobody is hit.
TEST_F(HitReport, TheOwnReportGoesOutEvenEmptyUnlessTheActionWasRefused) {
  own().Action = 2;
  Npc(0, 101, 2, 20, 21);
  Roster();
  f().Cell(20, 21).SkillMark = 1;
  own().ActionCellY = own().TargetCellY2 = 20;
  own().ActionCellX = own().TargetCellX2 = 21;
  f().SendOwnHitReport();
  std::vector<Report> sent = Reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].attacker, kOwnId);
  EXPECT_EQ(sent[0].targets, std::vector<int32_t>{f().Npcs[0].FighterId});
  // The NPC still stands on the cell; clearing the mark alone takes it off the list.
  f().Cell(20, 21).SkillMark = 0;
  f().SendOwnHitReport();
  sent = Reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].targets.empty());
  BattleActionSender.ActionRefused = 1;
  f().SendOwnHitReport();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(HitReport, AnOwnBlowReportIsDroppedTooSoonAfterTheActionStarted) {
  own().Action = 2;
  Roster();
  f().LastActionDurationMs = 1000;
  struct Case {
    int64_t afterMs;
    bool sent;
  } cases[] = {{200, false}, {600, true}};
  for (const Case &c : cases) {
    // The start time is set anew in each round; otherwise the second case would be 800 ms old, not
    // 600.
    BattleActionSender.LastAttempt = BattleNow();
    clock.Advance(c.afterMs);
    SendBattleCommand(216, 0, 0);
    EXPECT_EQ(Reports().size(), c.sent ? 1u : 0u) << c.afterMs;
  }
}

TEST_F(HitReport, AHealingItemReportsExactlyOneFighter) {
  own().Action = 6;
  own().LastItem = 28055;
  Roster();
  f().SendOwnHitReport();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][5]) ^ countMask, 1);
  // Sending the report also clears the remembered item.
  EXPECT_EQ(own().LastItem, 0);
}

TEST_F(HitReport, FortObjectsAreListedSixAtMostAndStructureStatesGoOutBare) {
  own().Action = 2;
  f().FortObjectCount = 8;
  for (int32_t k = 0; k < 8; ++k) {
    FortObjectRecord &o = f().FortObjects[k];
    o.Present = 1;
    o.ObjectId = 500 + k;
    o.Camp = 2;
    o.AreaHit = 1;
  }
  SendBattleCommand(246, 0, 0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // All eight objects qualify, but six are listed: 34 bytes instead of 42.
  EXPECT_EQ(sent[0].size(), 1u + 9u + 6u * 4u);
  f().WarKind = 12;
  SendBattleCommand(243, 3, 0);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 1u);
}

} // namespace

namespace {

class StructureReport : public HitReport {
protected:
  SiegeStructureRecord &Structure(int32_t slot, uint16_t kind, uint8_t camp) {
    SiegeStructureRecord &s = f().Structures[slot];
    s.Present = 1;
    s.Kind = kind;
    s.Camp = camp;
    s.Number = 1;
    // The slot keeps ids distinct even for equal kinds: slot 3 with kind 45001 gives 200345001.
    s.StructureId = 200000000 + slot * 100000 + kind;
    // The count covers the highest slot used, so a test may fill slot 3 alone and get a count of
    // 4.
    f().StructureCount = std::max(f().StructureCount, slot + 1);
    return s;
  }
  std::vector<int32_t> Ids(const std::string &r, size_t from) {
    std::vector<int32_t> ids;
    // The ids run to the end of the record, with no closing bytes as in a hit report.
    for (size_t at = from; at + 4 <= r.size(); at += 4)
      ids.push_back(I32At(r, at));
    return ids;
  }
};

TEST_F(StructureReport, ATowersShotNamesAtMostTheOneFighterOnItsTargetCell) {
  f().WarKind = 5;
  SiegeStructureRecord &tower = Structure(3, 45001, 2);
  tower.ActionState = 2;
  tower.TargetRow = 20;
  tower.TargetCol = 20;
  // The own fighter shares this cell (20, 20), so two enemies qualify and only the own one is
  // named.
  Stand(f().Players[1], 20002, 1, 20, 20);
  Roster();
  SendBattleCommand(241, 5, 3);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(I32At(sent[0], 1), tower.StructureId);
  EXPECT_EQ(Ids(sent[0], 10), std::vector<int32_t>{kOwnId});
  // In the war kinds whose server decides these hits nothing goes out.
  f().WarKind = 13;
  SendBattleCommand(241, 5, 3);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(StructureReport, GuardLinkedStructuresComeFirstAndTrapsNever) {
  f().WarKind = 5;
  own().Action = 2;
  Structure(0, 45001, 2).AreaHit = 1;
  Structure(1, 46001, 2).AreaHit = 1; // a trap
  Structure(2, 44016, 2).AreaHit = 1; // guard-linked
  Structure(3, 45002, 1).AreaHit = 1; // the own camp's
  Structure(4, 45003, 2);             // not in the area
  SendBattleCommand(242, 0, 0);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Slot 2 precedes slot 0, so the order follows the kind of structure and not the slot.
  EXPECT_EQ(Ids(sent[0], 10), (std::vector<int32_t>{f().Structures[2].StructureId, f().Structures[0].StructureId}));
  // An NPC's blow on structures is reported only while the client runs the
  // NPC side.
  f().ClientAi = 0;
  SendBattleCommand(242, 1, 0);
  EXPECT_TRUE(Sent().empty());
}

} // namespace
