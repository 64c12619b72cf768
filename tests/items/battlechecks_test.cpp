// Use refusals by battle kind, the battle modes and the worn-item updates.
#include "battle/fighter_flags.h"
#include "battle/tro.h"
#include "items/rules/zu_battlechecks.h"
#include "items_fixture.h"

namespace zu::test {
namespace {

// Runs battle-dependent item rules against a global RO_Fight that the helpers build for a case,
// then reads the outcome from the return value, the system lines or the role and fighter records.
// A null RO_Fight is itself a case, meaning no battle, so TearDown drops the battle before the
// base fixture goes and the table-driven tests drop it between rows. BattleWithPlayer adds a
// fighter that the flag and status functions must find by role id.
class BattleChecksTest : public ItemsTest {
protected:
  void TearDown() override {
    RO_Fight.reset();
    ItemsTest::TearDown();
  }
  static void Battle(uint8_t kind) {
    // A fresh object replaces the earlier battle, so its fighters and flags do not carry over into
    // the next case.
    RO_Fight = std::make_unique<TRO_Fight>();
    RO_Fight->WarKind = kind;
  }
  // A battle of kind 3 whose last player fighter, at `index`, is present
  // with the role id.
  static Human &BattleWithPlayer(int32_t index, int32_t roleId) {
    Battle(3);
    // PlayerCount is a count, so it must be index + 1 for the slot to be covered. With index 1,
    // slot 0 keeps its initial state and the search has to go past it.
    RO_Fight->PlayerCount = index + 1;
    Human &h = RO_Fight->Players[index];
    h.Present = 1;
    h.FighterId = roleId;
    return h;
  }
};

TEST_F(BattleChecksTest, RefusalsByBattleKind) {
  struct Case {
    int battle; // -1 outside a battle
    uint8_t kind;
    bool refused;
    const char *line;
  };
  // Kind 3 outside a battle is refused with an empty line, so an empty line does not mean
  // permission; the return value decides.
  const Case cases[] = {
      {-1, 0, true, "非战斗中,无法使用"},
      {3, 0, false, ""},
      {-1, 1, false, ""},
      {6, 1, true, "武林大会,无法使用"},
      {10, 1, true, "门派比武,无法使用"},
      {32, 1, true, "模拟比武,无法使用"},
      {18, 1, false, ""},
      {-1, 2, false, ""},
      {5, 2, false, ""},
      {6, 2, true, "非总坛战,无法使用"},
      {-1, 3, true, ""},
      {3, 3, false, ""},
      {6, 4, true, "武林大会,无法使用"},
      {18, 4, false, ""},
      {6, 9, false, ""},
  };
  for (const Case &c : cases) {
    // Without this, a row with battle -1 would run inside the previous row's battle.
    RO_Fight.reset();
    if (c.battle >= 0)
      Battle(static_cast<uint8_t>(c.battle));
    // An old line left here could hide that a row expecting "" had said something, or pass for a
    // new refusal.
    note.systemLines.clear();
    EXPECT_EQ(RefuseUseByBattleKind(c.kind), c.refused) << int(c.kind) << " in " << c.battle;
    EXPECT_EQ(LastLine(), c.line) << int(c.kind) << " in " << c.battle;
  }
}

TEST_F(BattleChecksTest, FlagLinesInConferenceKinds) {
  ApplyFlag3ToFighter(4242, 1);
  EXPECT_TRUE(Lines().empty()); // no battle
  // Kind 18 gets the conference line here, although RefuseUseByBattleKind lets use kinds 1 and 4
  // through in it. The two checks treat battle kinds differently.
  Battle(18);
  ApplyFlag3ToFighter(4242, 1);
  EXPECT_EQ(LastLine(), "武林大会,无法使用");
  Battle(32);
  MarkFlag3Spent();
  EXPECT_EQ(LastLine(), "模拟比武,无法使用");
}

TEST_F(BattleChecksTest, SynchronisedModeNeedsTheFlagAndAnotherKindThan11) {
  struct Case {
    uint8_t flag;
    int battle; // -1 outside a battle
    bool sync;
  };
  // No battle counts as a kind other than 11, so the flag alone is enough there.
  for (const Case c : {Case{1, 3, true}, Case{1, -1, true}, Case{1, 11, false}, Case{0, 3, false}}) {
    RO_Fight.reset();
    if (c.battle >= 0)
      Battle(static_cast<uint8_t>(c.battle));
    Role().SpecialWar = c.flag;
    EXPECT_EQ(IsSyncBattleMode(), c.sync) << int{c.flag} << " " << c.battle;
  }
}

TEST_F(BattleChecksTest, WeatherOfTheBattleBeingEntered) {
  EXPECT_EQ(BattleWeatherKind(), 0); // no controller
  RO = std::make_unique<TRO>();
  struct Case {
    uint8_t kind;
    int32_t map;
    int32_t weather;
  };
  // Weather 3 covers maps 5625 to 5640, both ends included, and needs kind 3: map 5630 lies inside
  // the range but gives 0 in kind 2.
  for (const Case c : {Case{3, 5624, 0}, Case{3, 5625, 3}, Case{3, 5640, 3}, Case{3, 5641, 0}, Case{2, 5630, 0}}) {
    RO->WarKind = c.kind;
    RO->BattleMap = c.map;
    EXPECT_EQ(BattleWeatherKind(), c.weather) << int{c.kind} << " " << c.map;
  }
  RO.reset();
}

TEST_F(BattleChecksTest, WornRadius) {
  EXPECT_EQ(WornItemRadius(), 0);
  Role().Worn[3] = {45307, 1, 1, 0};
  EXPECT_EQ(WornItemRadius(), 6);
}

TEST_F(BattleChecksTest, BrokenKiteLeavesTheCharacter) {
  Item(45100);
  Role().Worn[3] = {45100, 7, 9, 0};
  Own().EquipLook[2] = {45100, 7, 9};
  // A one-byte payload holding zero; writing it as the plain literal "\0" would give an empty
  // string instead.
  ReplaceKite(std::string(1, '\0'));
  EXPECT_EQ(Role().Worn[3].ItemId, 0);
  EXPECT_EQ(Own().EquipLook[2].itemId, 0) << "the figure no longer shows it";
  EXPECT_EQ(LastLine(), "风筝已损坏");
}

TEST_F(BattleChecksTest, NewMusketIsWornAtOnce) {
  Item(14901);
  Item(14902);
  Role().Worn[6] = {14901, 5, 1, 0};
  // old 14901 (5, 1), new 14902 (6, 2)
  const std::string payload("\x35\x3a\x05\x00\x01\x36\x3a\x06\x00\x02", 10);
  // Five bytes per item, low byte first: 35 3a is 0x3a35 = 14901, 05 00 is the value 5, and one
  // more byte follows. The explicit length keeps the embedded zeros.
  ReplaceMusket(payload);
  EXPECT_EQ(Role().Worn[6].ItemId, 14902);
  EXPECT_EQ(Own().EquipLook[3].itemId, 14902) << "the figure shows the new musket";
  EXPECT_EQ(Role().Worn[6].Value, 6);
  EXPECT_EQ(Role().Worn[6].State, 0);
  EXPECT_TRUE(Lines().empty());
  ReplaceMusket(payload.substr(0, 9)); // short payloads change nothing
  EXPECT_EQ(Role().Worn[6].ItemId, 14902);
}

TEST_F(BattleChecksTest, StatusSlotsIgnoreShortAndOutOfRangeEntries) {
  Battle(3);
  // An NPC index above 249 and a cut entry must not fail.
  std::string payload("\x01\xff\xc9\x9a\x3b\x05\x00\x00\x00\x02\x01", 11);
  // The first nine bytes are kind 1, fighter 0x3b9ac9ff = 999999999 and value 5; the last two
  // start an entry that lacks seven bytes.
  EXPECT_NO_THROW(SetFighterStatusSlots(payload));
}

TEST_F(BattleChecksTest, FlagsAndConditionsReachThePlayerFighter) {
  Human &a = BattleWithPlayer(1, 4242);
  ApplyFlag3ToFighter(4242, 1);
  EXPECT_EQ(a.Kind3Flag, 1);
  // Spending turns 1 into 2 but leaves 0 alone, as the second call below shows.
  MarkFlag3Spent();
  EXPECT_EQ(a.Kind3Flag, 2);
  ApplyFlag3ToFighter(4242, 2); // 2 is stored as off
  EXPECT_EQ(a.Kind3Flag, 0);
  MarkFlag3Spent();
  EXPECT_EQ(a.Kind3Flag, 0);
  ApplyFlagToFighterCondition(4242, 1, 23);
  EXPECT_EQ(a.Status[23], 1);
  // A value other than 1, here 7, is stored as 0 rather than copied.
  ApplyFlagToFighterCondition(4242, 7, 23);
  EXPECT_EQ(a.Status[23], 0);
  // A contest keeps the flag as it is.
  RO_Fight->WarKind = 10;
  ApplyFlag3ToFighter(4242, 1);
  EXPECT_EQ(a.Kind3Flag, 0);
  EXPECT_EQ(LastLine(), "门派比武,无法使用");
}

TEST_F(BattleChecksTest, StatusSlotsByKindAndTheNpcsFirstSlot) {
  Human &p = BattleWithPlayer(0, 4242);
  Human &npc = RO_Fight->Npcs[3];
  npc.Present = 1;
  npc.FighterId = 100300007;
  const auto entry = [](uint8_t kind, int32_t fighter, int32_t value) {
    std::string e(1, static_cast<char>(kind));
    for (int32_t v : {fighter, value})
      for (int b = 0; b < 4; ++b)
        e.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * b)) & 0xFF));
    return e;
  };
  // The entry of kind 5 stands in the middle, so an unknown kind has to be passed over without
  // losing the NPC's entry after it.
  SetFighterStatusSlots(entry(24, 4242, 90) + entry(5, 4242, 1) + entry(7, 100300007, 12));
  const Human::TimedStatus s = p.TimedStatuses[3];
  EXPECT_EQ(s.EffectCode, 59);
  EXPECT_EQ(s.StatusKind, 24);
  EXPECT_EQ(s.Active, 1);
  EXPECT_EQ(s.Value, 90);
  EXPECT_EQ(s.Value2, 90);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(p.TimedStatuses[static_cast<size_t>(k)].EffectCode, 0) << k; // kind 5 has no slot
  // The player's entry went to slot 3 and became active; the NPC's goes to slot 0 and leaves
  // Active at 0.
  EXPECT_EQ(npc.TimedStatuses[0].EffectCode, 33);
  EXPECT_EQ(npc.TimedStatuses[0].StatusKind, 7);
  EXPECT_EQ(npc.TimedStatuses[0].Active, 0);
  EXPECT_EQ(npc.TimedStatuses[0].Value, 12);
}

} // namespace
} // namespace zu::test
