/*
 * Checks the behaviour profile of an NPC, a 32-byte record that decides how far it looks, reaches
 * and pursues and whether it may target. A profile is either built from type, table record, mode,
 * war kind and map, or loaded from a package when a scripted battle's scene loads. The battle
 * keeps one profile per slot and the fighter holds a copy, so a test that changes one by hand has
 * to keep both in step. A rebuild sets the decision values again but leaves the tail of a loaded
 * record alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "npc_fixture.h"
#include "support/data_root.h"
#include "support/error_log_capture.h"
#include "support/res_builders.h"

using namespace zu;
using namespace zu::test;

namespace {

class NpcProfile : public NpcSideTest {
protected:
  // The profile of a fresh NPC of the type in slot 0 after a build.
  const NpcAiProfile &Build(int32_t type, uint8_t mode = 0, uint8_t warKind = 1, int32_t map = 100) {
    // War kind and map go in first because Npc() already builds a profile. The mode can only be
    // set on the finished fighter, so a second build is needed to take it in. The returned
    // reference is to slot 0, and the next call overwrites it.
    f().WarKind = warKind;
    f().BattleMap = map;
    Human &h = Npc(0, type, 2, 10, 10);
    h.AiMode = mode;
    f().BuildNpcAiProfile(0);
    return f().AiProfiles[0];
  }
};

// One type record and the reach its profile must get.
struct ReachCase {
  const char *what;
  NpcTypeSpec spec;
  uint8_t reach;
};

TEST_F(NpcProfile, TheReachFollowsThePowerOrTheStrongTypesArtLevels) {
  // Power gives 2 from 10000 up and 1 below. A strong type needs attributes of 30 and an average
  // art level of 130, and then gets at least 5 even without power: 130 + 130 + 127 = 387 averages
  // 129 and misses, while 200 + 190 + 180 = 570 averages 190 and reaches 8.
  const ReachCase cases[] = {
      {"power 10000", {.type = 101, .power = 10000}, 2},
      {"power 9999", {.type = 102, .power = 9999}, 1},
      {"strong: attributes 30, arts 130", {.type = 103, .attribute = 30, .levels = {130, 130, 130}}, 5},
      {"attributes 29", {.type = 104, .power = 10000, .attribute = 29, .levels = {130, 130, 130}}, 2},
      {"arts 129 on average", {.type = 105, .attribute = 30, .levels = {130, 130, 127}}, 1},
      {"arts 180 and more", {.type = 106, .attribute = 40, .levels = {200, 190, 180}}, 8},
  };
  for (const ReachCase &c : cases) {
    Type(c.spec);
    EXPECT_EQ(Build(c.spec.type)[NpcAi::ActionReach], c.reach) << c.what;
  }
}

// The inputs of one build with the eight profile values it must give.
struct ProfileCase {
  const char *what;
  int32_t type;
  uint8_t mode, warKind;
  int32_t map;
  // search, wander, reach, stationary, passive, may target, gate, pursuit
  std::array<uint8_t, 8> expected;
  // Building can also change the fighter's mode: type 58120 goes from 0 to 8 in war kind 14, and
  // type 58140 from 5 to 0.
  uint8_t modeAfter;
};

TEST_F(NpcProfile, TypesWarKindsMapsAndModesAdjustTheDefaults) {
  // The first row is the baseline; the others show what a type, war kind, map or mode changes in
  // it.
  const ProfileCase cases[] = {
      {"defaults", 101, 0, 1, 100, {20, 1, 1, 0, 0, 1, 0, 20}, 0},
      {"war kind 14, type 58120: mode 8", 58120, 0, 14, 100, {20, 0, 0, 0, 1, 0, 0, 1}, 8},
      {"war kind 13, type 58066: mode 1", 58066, 0, 13, 100, {35, 1, 5, 0, 0, 1, 0, 30}, 1},
      {"war kind 13, type 57017 stands", 57017, 0, 13, 100, {1, 0, 1, 1, 1, 1, 0, 1}, 0},
      {"type 39036 moves two cells", 39036, 0, 1, 100, {20, 1, 1, 0, 0, 0, 1, 20}, 0},
      {"guard 44010", 44010, 0, 1, 100, {20, 1, 17, 1, 0, 1, 0, 20}, 0},
      {"type 40118 without owner", 40118, 0, 1, 100, {20, 1, 1, 0, 0, 1, 0, 20}, 0},
      {"type 60236 facing its own way", 60236, 0, 1, 100, {30, 1, 1, 0, 1, 1, 0, 20}, 0},
      {"type 50001 on map 990200", 50001, 0, 1, 990200, {25, 1, 25, 0, 0, 1, 0, 25}, 0},
      {"type 50001 elsewhere", 50001, 0, 1, 100, {20, 1, 1, 0, 0, 1, 0, 20}, 0},
      {"war kind 14, type 58140: mode 0, reach 8", 58140, 5, 14, 100, {20, 1, 8, 1, 0, 1, 0, 20}, 0},
      {"war kind 19, type 60880", 60880, 0, 19, 100, {1, 0, 0, 1, 1, 0, 0, 1}, 0},
      {"mode 2", 101, 2, 1, 100, {30, 1, 2, 0, 0, 1, 0, 30}, 2},
      {"mode 3", 101, 3, 1, 100, {5, 1, 1, 0, 0, 1, 0, 8}, 3},
      {"mode 4", 101, 4, 1, 100, {20, 1, 0, 0, 1, 1, 0, 20}, 4},
      {"mode 5", 101, 5, 1, 100, {4, 1, 1, 0, 0, 1, 0, 4}, 5},
      {"mode 6 on a stationary type", 39783, 6, 1, 100, {2, 1, 1, 0, 0, 1, 1, 2}, 6},
      {"mode 7", 101, 7, 1, 100, {20, 1, 0, 0, 1, 0, 0, 20}, 7},
      {"mode 9 changes nothing", 101, 9, 1, 100, {20, 1, 1, 0, 0, 1, 0, 20}, 9},
      {"war kind 29 in mode 8", 101, 8, 29, 100, {40, 0, 0, 0, 1, 0, 0, 40}, 8},
  };
  for (const ProfileCase &c : cases) {
    // Only type 101 gets a table record. The other types have table index 0, so their values
    // follow from the type number, mode, war kind and map.
    if (c.type == 101)
      Type({.type = 101});
    const NpcAiProfile &p = Build(c.type, c.mode, c.warKind, c.map);
    const std::array<uint8_t, 8> got = {p[NpcAi::SearchRange], p[NpcAi::MayWander],   p[NpcAi::ActionReach],
                                        p[NpcAi::Stationary],  p[NpcAi::Passive],     p[NpcAi::MayTarget],
                                        p[NpcAi::ActionGate],  p[NpcAi::PursuitRange]};
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_EQ(f().Npcs[0].AiMode, c.modeAfter) << c.what;
    EXPECT_EQ(p[12], 100) << c.what;
  }
  EXPECT_EQ(f().Npcs[0].MoveRange, 3);
  // Npc() gives every fighter a move range of 3, so the 2 read below was set by the build for this
  // type.
  Build(39035);
  EXPECT_EQ(f().Npcs[0].MoveRange, 2);
}

TEST_F(NpcProfile, AFacingLikeItsOwnerKeepsTheDefaultsOfType60236) {
  Type({.type = 60236, .power = 10000});
  Human &h = Npc(0, 60236, 2, 10, 10);
  // The flag has to be set on the finished fighter, whose first profile was built without it. The
  // rebuild must therefore take back the search range of 30 and the passive mark seen in the table
  // above.
  h.FaceLikeOwner = 1;
  f().BuildNpcAiProfile(0);
  EXPECT_EQ(f().AiProfiles[0][NpcAi::ActionReach], 2);
  EXPECT_EQ(f().AiProfiles[0][NpcAi::Passive], 0);
  EXPECT_EQ(f().AiProfiles[0][NpcAi::SearchRange], 20);
}

TEST_F(NpcProfile, Type38520ReachesAsFarAsTheOwnLevelOfTheLastSpecialArt) {
  zu_Role->SkillCount = 2;
  zu_Role->Skills[0].ArtId = 1201;
  zu_Role->Skills[0].Level = 90;
  zu_Role->Skills[1].ArtId = 1305;
  zu_Role->Skills[1].Level = 20;
  TableStructure &special = f().Commands[3];
  // The command's arts are counted from 1 and the role's skills from 0. The last art is 1305,
  // whose own level of 20 gives reach 5; the level 90 of art 1201 plays no part, and the power
  // alone would give 2.
  special.ArtCount = 2;
  special.Arts[1].ArtId = 1201;
  special.Arts[2].ArtId = 1305;
  Type({.type = 38520, .power = 10000});
  EXPECT_EQ(Build(38520)[NpcAi::ActionReach], 5);
}

TEST_F(NpcProfile, ARebuildIsTheSameAndKeepsTheLoadedTail) {
  Type({.type = 101, .power = 20000});
  Build(101, 3);
  NpcAiProfile &p = f().AiProfiles[0];
  // Marks the bytes from 13 on, which no build may touch.
  for (size_t k = 13; k < 32; ++k)
    p[k] = static_cast<uint8_t>(k);
  // Spoils one value that the build does own, to show that it is set again.
  p[NpcAi::MayTarget] = 0;
  const NpcAiProfile loaded = p;
  f().BuildNpcAiProfile(0);
  const NpcAiProfile once = p;
  f().BuildNpcAiProfile(0);
  EXPECT_EQ(p, once);
  EXPECT_EQ(p[NpcAi::MayTarget], 1);
  for (size_t k = 13; k < 32; ++k)
    EXPECT_EQ(p[k], loaded[k]);
}

TEST_F(NpcProfile, AScriptedBattleTakesItsRecordsFromTheBehaviourPackage) {
  TestDataRoot root;
  NpcAiProfile guard{};
  guard[NpcAi::SearchRange] = 6;
  guard[NpcAi::MayTarget] = 0;
  // A mark in the tail, read again at the end of the test to show that it outlives a rebuild.
  guard[20] = 77;
  NpcAiProfile hunter{};
  hunter[NpcAi::SearchRange] = 40;
  hunter[NpcAi::MayTarget] = 1;
  // Records lie back to back, and their position is the slot they belong to. The five extra bytes
  // are too few for a third record, so slot 2 stays zero.
  const std::string records = std::string(guard.begin(), guard.end()) + std::string(hunter.begin(), hunter.end());
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "rol/Beh.mrg", {{"100", records + "short"}}));
  f().WarKind = RO->WarKind = 3;
  RO->LoadBattleScene();
  EXPECT_EQ(f().AiProfiles[0], guard);
  EXPECT_EQ(f().AiProfiles[1], hunter);
  EXPECT_EQ(f().AiProfiles[2], NpcAiProfile{});

  // A loaded record that may not target keeps its NPC without a target
  // until a rebuild.
  Type({.type = 101});
  Human &n = Npc(0, 101, 2, 20, 21);
  // Npc() has just built over the loaded record in this slot, so it is put back, both in the
  // battle and in the fighter's copy.
  f().AiProfiles[0] = guard;
  n.AiProfile = guard;
  Roster();
  int32_t d = 0;
  EXPECT_EQ(f().ChooseNpcTarget(0, d), -1);
  f().BuildNpcAiProfile(0);
  n.AiProfile = f().AiProfiles[0];
  // The rebuild sets MayTarget to 1 again, and the own fighter on the next cell is chosen.
  EXPECT_EQ(f().ChooseNpcTarget(0, d), 0);
  EXPECT_EQ(n.AiProfile[20], 77);
}

// A damaged behaviour package is named in the error log and what it cannot
// give is left out: a cut record at the end of the map's entry, or the
// whole package when its index does not hold together.
TEST_F(NpcProfile, ADamagedBehaviourPackageIsNamed) {
  NpcAiProfile guard{};
  guard[NpcAi::SearchRange] = 6;
  const std::string record(guard.begin(), guard.end());
  const std::string whole = BuildMrgPackage({{"100", record + record}});
  // An empty logged text means that nothing at all may be logged.
  struct Case {
    const char *what;
    std::string package;
    bool guardLoaded;
    const char *logged;
  } cases[] = {
      {"whole", whole, true, ""},
      {"a cut record", BuildMrgPackage({{"100", record + "short"}}), true, "entry 100 is damaged: its 37 bytes"},
      {"zeroed", std::string(whole.size(), '\0'), false, "is damaged"},
      {"cut", whole.substr(0, whole.size() / 3), false, "is damaged"},
  };
  // The cut record's entry holds 32 + 5 = 37 bytes, so its first record still loads. A package
  // that is zeroed or cut to a third gives no record.
  for (const Case &c : cases) {
    TestDataRoot root;
    std::filesystem::create_directories(root.Folder() + "rol");
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before the loader opens it.
    std::ofstream(root.Folder() + "rol/Beh.mrg", std::ios::binary) << c.package;
    ErrorLogCapture capture;
    const std::vector<std::string> &log = capture.lines;
    // Clears what the previous case loaded; otherwise a failed load would still find the guard's
    // record in the slot.
    f().AiProfiles[0] = NpcAiProfile{};
    f().WarKind = RO->WarKind = 3;
    RO->LoadBattleScene();
    EXPECT_EQ(f().AiProfiles[0] == guard, c.guardLoaded) << c.what;
    std::string all;
    for (const std::string &l : log)
      all += l + "\n";
    if (*c.logged) {
      EXPECT_NE(all.find("Beh.mrg"), std::string::npos) << c.what << ": " << all;
      EXPECT_NE(all.find(c.logged), std::string::npos) << c.what << ": " << all;
    } else {
      EXPECT_EQ(all, "") << c.what;
    }
  }
}

} // namespace
