// The martial-art list and the recovery tick of the own character.
#include <gtest/gtest.h>

#include <vector>

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "features/services/tmox_highlevelskill.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

// Checks the learnt-art list, the school rules for equipped arts, the recovery tick and book
// reading. Tests set the fields of Role() directly, run one method and compare the fields, the
// notice lines or the queued requests. Requests are read with Sent(), which also empties the
// queue, so each call shows only what was queued since the one before. Recovery has its own
// fixture because its tests need a fed character and queue no requests.
class RoleSkills : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    MakeItemTable({});
    StartSender();
  }
  // The fight and the high-level skill object are globals that single tests create, so they are
  // dropped here even when a test stops early on a failed assertion.
  void TearDown() override {
    RO_Fight.reset();
    mox_HighLevelSkill.reset();
    RoleFixture::TearDown();
  }
};

TEST_F(RoleSkills, SetAddAndRemoveKeepTheListPacked) {
  Role().SetSkill(1201, 5, 10);
  Role().SetSkill(1202, 7, 0);
  Role().EquippedArts[3] = 1201;
  EXPECT_EQ(Role().SkillCount, 2);
  // Removing 1201 moves 1202 into record 0, zeroes the freed record and also empties equipped slot
  // 3, which held the art.
  Role().SetSkill(1201, 0, 0); // both zero: the art goes
  EXPECT_EQ(Role().SkillCount, 1);
  EXPECT_EQ(Role().Skills[0].ArtId, 1202);
  EXPECT_EQ(Role().Skills[1].ArtId, 0);
  EXPECT_EQ(Role().EquippedArts[3], 0);

  // 7 - 10 would be -3 and is held at 0, while the proficiency rises from 0 to 5.
  Role().AddToSkill(1202, -10, 5); // the level stops at 0
  EXPECT_EQ(Role().Skills[0].Level, 0);
  EXPECT_EQ(Role().Skills[0].Exp, 5);
  Role().AddToSkill(1300, 2, 3); // a new art is appended
  EXPECT_EQ(Role().SkillCount, 2);
  EXPECT_EQ(Role().Skills[1].Level, 2);

  // 65535 is the highest level that fits in 16 bits. One more must throw instead of wrapping to 0.
  EXPECT_THROW(Role().SetSkill(1400, 65536, 1), ERangeError);
}

TEST_F(RoleSkills, AFullListTakesNoNewArt) {
  for (int i = 0; i < 50; ++i)
    Role().SetSkill(2000 + i, 1, 0);
  // Both ways of adding an art are tried at the limit of 50, and both must drop the new art
  // silently.
  Role().SetSkill(3000, 1, 0);
  Role().AddToSkill(3001, 1, 0);
  EXPECT_EQ(Role().SkillCount, 50);
  EXPECT_FALSE(Role().HasSkill(3000));
  EXPECT_FALSE(Role().HasSkill(3001));
}

TEST_F(RoleSkills, ScalingForgetsLowAndListedArts) {
  Role().SetSkill(1201, 1, 9);  // 1/2 -> 0: removed
  Role().SetSkill(1202, 3, 9);  // -> 1
  Role().SetSkill(5510, 90, 9); // forgotten on scaling
  Role().SetSkill(1203, 8, 9);  // -> 4
  Role().AdvSkills[2].Level = 9;
  // Levels become level * 1 / 2 in whole numbers and proficiency is cleared. 5510 goes although
  // half of 90 is well above 0.
  Role().ScaleSkills(1, 2);
  EXPECT_EQ(Role().SkillCount, 2);
  EXPECT_EQ(Role().Skills[0].ArtId, 1202);
  EXPECT_EQ(Role().Skills[0].Level, 1);
  EXPECT_EQ(Role().Skills[0].Exp, 0);
  EXPECT_EQ(Role().Skills[1].ArtId, 1203);
  EXPECT_EQ(Role().Skills[1].Level, 4);
  EXPECT_EQ(Role().Skills[2].ArtId, 0);
  // The advanced skills are scaled by the same rule: 9 / 2 gives 4.
  EXPECT_EQ(Role().AdvSkills[2].Level, 4);
}

TEST_F(RoleSkills, FourFifthsOfEveryLevelAndTheForgottenArts) {
  struct Case {
    uint16_t art, level;
    int32_t after; // -1: the art is gone
  };
  // Each result is level * 4 / 5 rounded down: 7 gives 28 / 5 = 5, and 1 gives 0, which removes
  // the art. 65535 * 4 does not fit in 16 bits, so the product needs a wider type to reach 52428.
  // Ids 5500, 5529, 1050 and 3615 go at any level, while their neighbours 5530 and 3616 stay with
  // 72.
  const std::vector<Case> cases = {{1201, 0, -1},  {1202, 1, -1},        {1203, 2, 1},   {1204, 5, 4},
                                   {1205, 7, 5},   {1206, 65535, 52428}, {5500, 90, -1}, {5529, 90, -1},
                                   {5530, 90, 72}, {1050, 90, -1},       {3615, 90, -1}, {3616, 90, 72}};
  for (const Case &c : cases)
    Role().SetSkill(c.art, c.level, 7); // level 0 with proficiency stays listed
  // Proves that all twelve arts were listed, the level-0 one included, before scaling removes some
  // of them.
  ASSERT_EQ(Role().SkillCount, cases.size());
  // A forgotten art must also leave its equipped slot, while 1205, which only drops to level 5,
  // stays equipped.
  Role().EquippedArts[11] = 5500;
  Role().EquippedArts[4] = 1205;
  Role().AdvSkills[0].Level = 7;
  Role().AdvSkills[0].Exp = 9;
  Role().AdvSkills[14].Level = 1;
  Role().ScaleSkills(4, 5);
  // Counts the arts that stay and is also the record index where the next one is expected.
  std::size_t kept = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.art);
    if (c.after < 0) {
      EXPECT_FALSE(Role().HasSkill(c.art));
      continue;
    }
    // The arts that stay keep their order, packed from the first record.
    EXPECT_EQ(Role().Skills[kept].ArtId, c.art);
    EXPECT_EQ(Role().Skills[kept].Level, c.after);
    EXPECT_EQ(Role().Skills[kept].Exp, 0);
    ++kept;
  }
  EXPECT_EQ(Role().SkillCount, kept);
  EXPECT_EQ(Role().Skills[kept].ArtId, 0);
  EXPECT_EQ(Role().EquippedArts[11], 0);
  EXPECT_EQ(Role().EquippedArts[4], 1205);
  EXPECT_EQ(Role().AdvSkills[0].Level, 5);
  EXPECT_EQ(Role().AdvSkills[0].Exp, 0);
  EXPECT_EQ(Role().AdvSkills[14].Level, 0);
}

TEST_F(RoleSkills, ScalingAFullListAndANullDenominator) {
  // Levels alternate between 1 and 10, so every second art drops to 0 and goes. A scan that shifts
  // records down but still moves on would skip the neighbour of each removed art and leave it at
  // level 10.
  for (int i = 0; i < 50; ++i)
    Role().SetSkill(2000 + i, i % 2 == 0 ? 1 : 10, 3);
  Role().ScaleSkills(1, 2);
  EXPECT_EQ(Role().SkillCount, 25);
  EXPECT_EQ(Role().Skills[0].ArtId, 2001);
  EXPECT_EQ(Role().Skills[24].ArtId, 2049);
  EXPECT_EQ(Role().Skills[24].Level, 5);
  EXPECT_EQ(Role().Skills[25].ArtId, 0);
  // A denominator of 0 leaves the list as it was instead of dividing by it.
  Role().ScaleSkills(4, 0);
  EXPECT_EQ(Role().SkillCount, 25);
  EXPECT_EQ(Role().Skills[24].Level, 5);
  EXPECT_EQ(Role().Skills[24].Exp, 0);
}

TEST_F(RoleSkills, LevelTests) {
  Role().SetSkill(1201, 5, 1);
  Role().SetSkill(12001, 201, 1);
  struct Case {
    int art, level, mode;
    bool expected;
  };
  // Mode 1 asks whether the art is below the level, and an unlearnt art counts as below. Mode 2
  // asks whether it has reached the level. Mode 3 accepts 1201 at level 5 but refuses 12001 at
  // 201, and the unknown mode 4 gives false.
  for (const Case &c : std::vector<Case>{{1201, 6, 1, true},
                                         {1201, 5, 1, false},
                                         {9999, 5, 1, true}, // not learned
                                         {1201, 5, 2, true},
                                         {9999, 1, 2, false},
                                         {12001, 5, 3, false}, // above 200
                                         {1201, 5, 3, true},
                                         {1201, 1, 4, false}}) {
    SCOPED_TRACE(::testing::Message() << c.art << "/" << c.level << "/" << c.mode);
    EXPECT_EQ(Role().TestSkillLevel(c.art, c.level, c.mode), c.expected);
  }
  EXPECT_EQ(Role().CountSkillsAtLeast(200), 1);
  // 1201 at level 5 reaches the limit too, but its id is too low to count.
  EXPECT_EQ(Role().CountSkillsAtLeast(1), 1); // only ids above 9999 count
}

TEST_F(RoleSkills, SchoolRulesForEquippedArts) {
  // An art's school is its id divided by 100, so 3201 belongs to school 32 and 1050 to school 10.
  Role().SetFactionId(32);
  Role().EquippedArts[1] = 1050; // school 10: emptied, the scan goes on
  Role().EquippedArts[2] = 3831; // barred: emptied, the scan stops
  Role().EquippedArts[5] = 1099; // school 10, after the stop
  Role().EquippedArts[6] = 3201; // own school
  Role().ClearForeignArts();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u); // slots 1 and 2, not 5
  // The art id fills the last two bytes of each request.
  for (const std::string &r : sent)
    EXPECT_EQ(r.substr(r.size() - 2), std::string(2, '\0')); // art 0: the slot empties

  EXPECT_TRUE(Role().CanSelectArt(3201));
  EXPECT_TRUE(Role().CanSelectArt(0));
  EXPECT_FALSE(Role().CanSelectArt(3839));
  EXPECT_FALSE(Role().CanSelectArt(2501)); // school 25
  EXPECT_TRUE(Role().CanSelectArt(2701));  // school 27 is not guarded
  // The answer for 2701 depends on the character's own school: 32 may select it, 23 may not
  // outside a contest, and 19 may not even during one.
  Role().SetFactionId(23);
  EXPECT_TRUE(Role().CanSelectArt(3800));
  EXPECT_FALSE(Role().CanSelectArt(2701));
  RO_Fight = std::make_unique<TRO_Fight>();
  RO_Fight->WarKind = 10;
  EXPECT_TRUE(Role().CanSelectArt(2701)); // school contest
  Role().SetFactionId(19);
  EXPECT_FALSE(Role().CanSelectArt(2701));
}

// Starts with satiety and hydration at 50, because a character with no satiety does not recover at
// all.
class RoleRecovery : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    Role().Satiety = 50;
    Role().Hydration = 50;
  }
};

TEST_F(RoleRecovery, VitalsRecoverWhileFed) {
  Role().JingMax = 100;
  Role().Jing = 99;
  Role().QiMax = 200;
  Role().Qi = 100;
  Role().ShenMax = 100;
  Role().Shen = 0;
  Role().NeiliMax = 3; // N(9) div 10 = 0, raised to 1
  Role().Neili = 0;
  Role().RefillUseCount = 7;
  // A tick restores three tenths of the maximum. Jing would reach 129 and is capped at 100; Qi
  // gains 60 and Shen 30.
  Role().RecoveryTick();
  EXPECT_EQ(Role().Jing, 100);
  EXPECT_EQ(Role().Qi, 160);
  EXPECT_EQ(Role().Shen, 30);
  EXPECT_EQ(Role().Neili, 1);
  EXPECT_EQ(Role().RefillUseCount, 0);
  EXPECT_EQ(Role().Satiety, 50); // CombatExp 100 or less: no hunger
}

TEST_F(RoleRecovery, SlowingHalvesAllButNeiliAndHungerStopsIt) {
  Role().JingMax = 100;
  Role().NeiliMax = 100;
  // Condition 7 halves the gain of Jing from 30 to 15, but Neili still gets its full 30.
  Role().Conditions[7] = 1;
  Role().RecoveryTick();
  EXPECT_EQ(Role().Jing, 15);
  EXPECT_EQ(Role().Neili, 30);

  Role().Satiety = 0;
  // One point above the limit of 100, so this tick also costs 4 points of hydration. Jing stays at
  // 15 because satiety is 0.
  Role().CombatExp = 101;
  Role().RecoveryTick();
  EXPECT_EQ(Role().Jing, 15);
  EXPECT_EQ(Role().Hydration, 46);
}

TEST_F(RoleRecovery, SchoolFactorAndHolds) {
  Role().SetFactionId(26);
  Role().SchoolSkill = 50; // 1.05
  Role().JingMax = 1000;
  Role().CombatExp = 500;
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  mox_HighLevelSkill->hungerHold = 1;
  Role().RecoveryTick();
  // Three tenths of 1000 is 300, and the school factor 1.05 makes it 315.
  EXPECT_EQ(Role().Jing, 315);
  // The hold protects satiety only; hydration still falls by 4.
  EXPECT_EQ(Role().Satiety, 50);
  EXPECT_EQ(Role().Hydration, 46);
  mox_HighLevelSkill.reset();
}

TEST_F(RoleRecovery, ConditionLossesAndComa) {
  struct Case {
    const char *name;
    long condition;
    int16_t value;
    int32_t qi, qiAfter;
  };
  // None of these rows shows the usual gain of 30. Condition 5 takes 30 from 20 and stops at 0,
  // condition 2 takes 100 / 10, and the coma leaves Qi unchanged.
  for (const Case &c : std::vector<Case>{{"condition 5 of -30", 5, -30, 20, 0},
                                         {"condition 2: a tenth of the maximum", 2, 1, 50, 40},
                                         {"condition 12 by its value", 12, 7, 50, 43},
                                         {"coma 25", 9, 25, 50, 50}}) {
    SCOPED_TRACE(c.name);
    // Gives each row a fresh role, so no condition carries over to the next row.
    SetUp();
    Role().QiMax = 100;
    Role().Qi = c.qi;
    Role().Conditions[c.condition] = c.value;
    Role().RecoveryTick();
    EXPECT_EQ(Role().Qi, c.qiAfter);
    TearDown();
  }
  // The loop ended with a TearDown, so the fixture is built again for the rest of the test and for
  // the framework's own TearDown.
  SetUp();
  Role().Conditions[9] = 25;
  Role().RecoveryTick();
  // The coma falls by 20 a tick and stops at 0: 25, 5, 0.
  EXPECT_EQ(Role().Conditions[9], 5);
  Role().RecoveryTick();
  EXPECT_EQ(Role().Conditions[9], 0);

  // With a maximum of 0 there is nothing to regain, so the drop from 10 to 8 is the poison loss
  // alone.
  Role().QiMax = 0;
  Role().Qi = 10;
  Role().Conditions[14] = 3; // poison points
  Role().Conditions[13] = -2;
  Role().Constitution = 16; // divisor 0 + 1 + 2
  Role().RecoveryTick();
  EXPECT_EQ(Role().Qi, 8);
}

TEST_F(RoleSkills, ReadingABookAsksForItsVitalsAndSkills) {
  // The fields each case starts from: enough of everything.
  struct Vitals {
    uint16_t shen = 40, jing = 40, reading = 10;
    int32_t aura = 5;
    uint16_t learning = 10;
    uint8_t skills = 3, insight = 0;
    int32_t art1007 = 0; // its level; 0 not learnt
  };
  struct Case {
    const char *what;
    uint16_t book;
    Vitals v;
    const char *refusal; // nullptr: the read request goes out
    bool fullRequest;    // the value and extra go with it
  };
  // Copies the defaults and applies one change, so each row names just the fields that differ.
  const auto with = [](auto change) {
    Vitals v;
    change(v);
    return v;
  };
  // The rows sit around the limits. For 35052 an art level of 29 passes and 30 is refused. For the
  // other books Shen and insight are added: 10 + 19 = 29 is refused and 10 + 20 = 30 passes, but
  // Shen 1 is refused even with insight 40.
  const Case cases[] = {
      {"35041 reads", 35041, {}, nullptr, true},
      {"35041 shen 14", 35041, with([](Vitals &v) { v.shen = 14; }), "神不足", false},
      {"35041 read through", 35041, with([](Vitals &v) { v.reading = 51; }), "此书已阅读完毕", false},
      {"35048 shen 19", 35048, with([](Vitals &v) { v.shen = 19; }), "神不足", false},
      {"35048 no aura", 35048, with([](Vitals &v) { v.aura = 0; }), "杀气已除", false},
      {"35048 reads", 35048, {}, nullptr, true},
      {"35052 jing 19", 35052, with([](Vitals &v) { v.jing = 19; }), "精不足", false},
      {"35052 no points", 35052, with([](Vitals &v) { v.learning = 0; }), "学习点数不足", false},
      {"35052 art at 30", 35052, with([](Vitals &v) { v.art1007 = 30; }), "武功等级过高，无法再练", false},
      {"35052 art at 29", 35052, with([](Vitals &v) { v.art1007 = 29; }), nullptr, true},
      {"other list full", 35001, with([](Vitals &v) { v.skills = 50; }), "可以学习的特殊武功已经满了", false},
      {"other shen 1", 35001, with([](Vitals &v) { v.shen = 1, v.insight = 40; }), "神不足", false},
      {"other shen and insight 19", 35001, with([](Vitals &v) { v.shen = 10, v.insight = 19; }), "神不足", false},
      {"other shen and insight 20", 35001, with([](Vitals &v) { v.shen = 10, v.insight = 20; }), nullptr, false},
  };
  for (const Case &c : cases) {
    // A new role for each row, so that art 1007 learnt in one row is not known in the next.
    zu_Role = std::make_unique<Tzu_Role>();
    note.systemLines.clear();
    Role().Shen = c.v.shen;
    Role().Jing = c.v.jing;
    Role().ReadingLevel = c.v.reading;
    Role().KillingAura = c.v.aura;
    Role().LearningPoints = c.v.learning;
    Role().Insight = c.v.insight;
    if (c.v.art1007 != 0)
      Role().SetSkill(1007, c.v.art1007, 0);
    // Must follow SetSkill. Set earlier, the count would make SetSkill append art 1007 after empty
    // records and raise the count by one.
    Role().SkillCount = c.v.skills;
    Role().ReadBook(c.book, 0x0102, 7);
    const std::vector<std::string> sent = Sent();
    if (c.refusal) {
      EXPECT_EQ(LastLine(), c.refusal) << c.what;
      EXPECT_TRUE(sent.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << c.what;
    // The book id goes low byte first, as does the value 0x0102, which is sent as 02 01. Books
    // without the full request send three zero bytes in place of the value and extra.
    std::string expected{'\x60', static_cast<char>(c.book & 0xFF), static_cast<char>(c.book >> 8)};
    expected += c.fullRequest ? std::string{'\x02', '\x01', '\x07'} : std::string(3, '\0');
    EXPECT_EQ(sent[0], expected) << c.what;
  }
}

} // namespace
} // namespace zu::test
