// The conditions the client checks against the own role's record, the
// hunters' attribute checks, the hiding rings, the encounter areas and the
// NPC refused to a role whose bags are full.
#include <functional>

#include "base/pascal_random.h"
#include "data/tables/zu_npctable.h"
#include "hud/chat/tzu_noteform.h"
#include "res/zu_file.h"
#include "scene/tdul_check.h"
#include "scene_fixture.h"
#include "support/data_root.h"
#include "support/event_builders.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_playermanager.h"

namespace zu::test {
namespace {

// Sets up the managers that the conditions read and gives the character and the role record the
// same id, which the school cases compare with the officer table.
class EventConditions : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    Dul_objArray = std::make_unique<TDul_objArray>();
    zu_FactionManager = std::make_unique<Tzu_FactionManager>();
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    own().RoleId = 4242;
    zu_Role->RoleId = 4242;
  }
  void TearDown() override {
    // The character points to a player held by the manager, so the pointer is cleared before the
    // manager is destroyed.
    own().Player = nullptr;
    zu_PlayerManager.reset();
    zu_FactionManager.reset();
    Dul_objArray.reset();
    SceneTest::TearDown();
  }

public:
  // The helpers are public because the case functions reach them through a reference to this
  // class. The role is replaced for each case, so fetch it anew and do not keep the reference.
  Tzu_Role &role() { return *zu_Role; }
  // Adds a player with the character's id and links the two; until then the character has no
  // player to take a school from.
  void SetSchool(uint16_t school) {
    Tzu_Player &p = *zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(own().RoleId));
    p.schoolId = school;
    own().Player = &p;
  }
  // The count grows to cover the record and never shrinks. Learning in record 7 makes it 8 at
  // least, with the records between left as they were.
  void Learn(int32_t record, uint16_t art, uint16_t level) {
    role().Skills[record].ArtId = art;
    role().Skills[record].Level = level;
    role().SkillCount = static_cast<uint8_t>(std::max<int32_t>(role().SkillCount, record + 1));
  }
  // Only fills the place n; which pet is selected is set separately through SelectedPet.
  void AddPet(int32_t n, int32_t species) {
    role().Pets[n].Present = 1;
    role().Pets[n].Species = species;
  }

protected:
  TestDataRoot root;
};

// The function in set runs last, after the role and the condition are prepared, so it names only
// the fields its case needs and may change the role too.
struct ConditionCase {
  const char *what;
  uint8_t kind;
  std::function<void(EventConditions &, TDul_Condition &)> set;
  bool holds;
};

// Each row starts from a fresh role: level 10, art 1001 at level 50, item
// 777 worn in slot 2, the pets 52004 (selected, tameness 60) and 52012,
// state value 3 set, life skill (group 2, skill 4) at level 12.
TEST_F(EventConditions, TheOwnRoleDecidesTheConditions) {
  using C = TDul_Condition;
  using E = EventConditions;
  const std::vector<ConditionCase> cases = {
      {"attribute at least", 1,
       [](E &, C &c) {
         // Attribute 74 follows the role's Level, here 10. Kind 1 asks for at least the value, 2
         // for below, 3 for equal and 4 for not equal, so 10 and 11 test both sides.
         c.AttrChecks = {{74, 10}};
       },
       true},
      {"attribute at least, too high", 1,
       [](E &, C &c) {
         c.AttrChecks = {{74, 11}};
       },
       false},
      {"attribute below", 2,
       [](E &, C &c) {
         c.AttrChecks = {{74, 11}};
       },
       true},
      {"attribute equal", 3,
       [](E &, C &c) {
         c.AttrChecks = {{74, 10}};
       },
       true},
      {"attribute not equal", 4,
       [](E &, C &c) {
         c.AttrChecks = {{74, 10}};
       },
       false},
      {"unknown attribute", 1,
       [](E &, C &c) {
         // At least 0 would hold for any level, so the failure comes from the unknown number.
         c.AttrChecks = {{9999, 0}};
       },
       false},
      {"art at least", 1,
       [](E &, C &c) {
         c.SkillChecks = {{1001, 50, 0}};
       },
       true},
      {"art not learned, at least", 1,
       [](E &, C &c) {
         c.SkillChecks = {{1007, 1, 0}};
       },
       false},
      {"art not learned, below", 2,
       [](E &, C &c) {
         // An art that is not learned counts as level 0, so below 1 holds where at least 1 failed.
         c.SkillChecks = {{1007, 1, 0}};
       },
       true},
      {"worn item counts", 1,
       [](E &, C &c) {
         // The item is only worn and lies in no bag, yet it counts as one.
         c.ItemChecks = {{777, 1}};
       },
       true},
      {"item missing", 1,
       [](E &, C &c) {
         c.ItemChecks = {{778, 1}};
       },
       false},
      {"all must hold: attribute fails", 1,
       [](E &, C &c) {
         c.AttrChecks = {{74, 99}};
         c.SkillChecks = {{1001, 1, 0}};
       },
       false},
      {"one must hold: art holds", 11,
       [](E &, C &c) {
         // The same two checks as in the case before. Kind 11 needs one of them, so the art at 50
         // is enough although the attribute fails.
         c.AttrChecks = {{74, 99}};
         c.SkillChecks = {{1001, 1, 0}};
       },
       true},
      {"one must hold: none", 11,
       [](E &, C &c) {
         c.AttrChecks = {{74, 99}};
       },
       false},
      {"one must hold: item", 12,
       [](E &, C &c) {
         // Kind 12 asks for below: the role has none of item 778, and 0 is less than 1.
         c.ItemChecks = {{778, 1}};
       },
       true},
      {"worn: position 6 is slot 2", 5, [](E &, C &c) { c.Worn[6] = 777; }, true},
      {"worn: position 0 is slot 1", 5, [](E &, C &c) { c.Worn[0] = 777; }, false},
      {"worn: slot 1 empty", 5, [](E &, C &c) { c.Worn[0] = 1; }, true},
      {"worn: slot 2 not empty", 5, [](E &, C &c) { c.Worn[6] = 1; }, false},
      {"a pet selected", 20, [](E &, C &c) { c.SubKind = 1; }, true},
      {"the selected pet's species", 20, [](E &, C &c) { c.SubKind = 52004; }, true},
      {"another species", 20, [](E &, C &c) { c.SubKind = 52012; }, false},
      {"state value set", 21,
       [](E &, C &c) {
         // Value picks the state and Value2 is what it must be. The cases that leave Value2 at its
         // cleared 0 ask for a state that is not set.
         c.Value = 3;
         c.Value2 = 1;
       },
       true},
      {"state value set, asked clear", 21, [](E &, C &c) { c.Value = 3; }, false},
      {"state value clear", 21, [](E &, C &c) { c.Value = 4; }, true},
      {"state value 0 is outside", 21, [](E &, C &c) { c.Value = 0; }, false},
      {"two pets", 22,
       [](E &, C &c) {
         // SubKind 1 counts every pet, a species number only its own kind. Compare 3 means equal,
         // so the two pets match 2.
         c.SubKind = 1;
         c.Compare = 3;
         c.Value = 2;
       },
       true},
      {"one pet of a kind", 22,
       [](E &, C &c) {
         c.SubKind = 52012;
         c.Compare = 3;
         c.Value = 1;
       },
       true},
      {"fewer than two of a kind", 22,
       [](E &, C &c) {
         // Compare 2 means below: one pet of this species is fewer than 2.
         c.SubKind = 52012;
         c.Compare = 2;
         c.Value = 2;
       },
       true},
      {"unknown compare code", 22,
       [](E &, C &c) {
         c.SubKind = 1;
         c.Compare = 5;
       },
       false},
      {"pet tameness at least", 23,
       [](E &, C &c) {
         // Entry 1 of the pet's attributes is its tameness, 60 here, so at least 60 holds and
         // below 60 fails.
         c.AttrChecks = {{1, 60}};
       },
       true},
      {"pet tameness below", 24,
       [](E &, C &c) {
         c.AttrChecks = {{1, 60}};
       },
       false},
      {"pet tameness not equal", 26,
       [](E &, C &c) {
         c.AttrChecks = {{1, 61}};
       },
       true},
      {"no pet selected", 23,
       [](E &e, C &c) {
         // At least 0 would hold for any selected pet, so the missing selection alone decides.
         e.role().SelectedPet = 0;
         c.AttrChecks = {{1, 0}};
       },
       false},
      {"fifty arts", 31,
       [](E &e, C &c) {
         // Only the count is raised and no records are filled, since the count is what this
         // condition reads.
         e.role().SkillCount = 50;
         c.SubKind = 2;
       },
       true},
      {"not fifty arts", 31, [](E &, C &c) { c.SubKind = 2; }, false},
      {"a high art at 300", 31,
       [](E &e, C &c) {
         // Art 5507 at level 300 just meets the condition. The next two cases miss it by one level
         // and by one art number.
         e.Learn(7, 5507, 300);
         c.SubKind = 13;
       },
       true},
      {"a high art below 300", 31,
       [](E &e, C &c) {
         e.Learn(7, 5507, 299);
         c.SubKind = 13;
       },
       false},
      {"5506 is no high art", 31,
       [](E &e, C &c) {
         e.Learn(7, 5506, 300);
         c.SubKind = 13;
       },
       false},
      {"life skill level", 32,
       [](E &, C &c) {
         c.SubKind = 4;
         // The thousands digit names the group, so 22003 asks for group 2, 21003 for group 1 and
         // 20003 for any. Mode 1 means at least, and level 12 meets 12.
         c.Value = 22003;
         c.Mode = 1;
         c.Value2 = 12;
       },
       true},
      {"life skill of another group", 32,
       [](E &, C &c) {
         c.SubKind = 4;
         c.Value = 21003;
         c.Mode = 1;
         c.Value2 = 1;
       },
       false},
      {"life skill of any group", 32,
       [](E &, C &c) {
         c.SubKind = 4;
         c.Value = 20003;
         c.Mode = 3;
         // Mode 3 means equal. The role has skill 4 in group 3 too, at level 0, but the 12 of
         // group 2 is enough.
         c.Value2 = 12;
       },
       true},
      {"life skill, unknown compare code", 32,
       [](E &, C &c) {
         c.SubKind = 4;
         c.Value = 22003;
         c.Mode = 0;
       },
       false},
      {"school holder", 32,
       [](E &e, C &c) {
         e.SetSchool(25);
         // The table is indexed by the place SchoolIndexOf gives for the school, not by its id.
         // Place 3 holds the role's own id and matches Compare2.
         zu_FactionManager->specialOfficers[SchoolIndexOf(25)][3] = 4242;
         c.SubKind = 1;
         c.Compare2 = 3;
         c.Value = 25;
         c.Mode = 1;
         c.Value2 = 2;
       },
       true},
      {"school holder of another school", 32,
       [](E &e, C &c) {
         e.SetSchool(25);
         zu_FactionManager->specialOfficers[SchoolIndexOf(25)][3] = 4242;
         c.SubKind = 1;
         c.Compare2 = 3;
         // The role still holds its place in school 25, but the condition asks about 36.
         c.Value = 36;
         c.Mode = 1;
         c.Value2 = 2;
       },
       false},
      {"not a holder, mode 4", 32,
       [](E &e, C &c) {
         e.SetSchool(25);
         c.SubKind = 1;
         c.Value = 25;
         // No officer is entered in this case, so the role holds no place, and mode 4 asks for
         // just that.
         c.Mode = 4;
         c.Value2 = 1;
       },
       true},
      {"without a school", 32,
       [](E &, C &c) {
         c.SubKind = 1;
         c.Mode = 0;
         c.Value2 = 1;
       },
       false},
      {"rank outside 1..7", 32,
       [](E &e, C &c) {
         e.SetSchool(25);
         c.SubKind = 1;
         c.Mode = 0;
         c.Value2 = 8;
       },
       false},
  };
  TDul_Condition &c = *Dul_Event->CurrentCondition;
  for (const ConditionCase &k : cases) {
    // A fresh role and a fresh faction manager keep the arts, counts and officers of one case out
    // of the next.
    zu_Role = std::make_unique<Tzu_Role>();
    zu_Role->RoleId = 4242;
    own().Player = nullptr;
    zu_FactionManager = std::make_unique<Tzu_FactionManager>();
    role().Level = 10;
    Learn(0, 1001, 50);
    role().Worn[2].ItemId = 777;
    AddPet(1, 52004);
    AddPet(2, 52012);
    role().SelectedPet = 1;
    role().Pets[1].Tameness = 60;
    role().Conditions[3] = 1;
    role().HighLifeSkills[5] = {2, 4, 12, 0};
    role().HighLifeSkills[6] = {3, 4, 0, 0};
    c.Clear();
    c.Kind = k.kind;
    // Runs after Clear and after Kind is set, since clearing later would wipe out what the case
    // fills in.
    k.set(*this, c);
    EXPECT_EQ(Dul_Check->Evaluate(), k.holds) << k.what;
  }
}

TEST_F(EventConditions, HuntersCheckTheRoleAndRingsHideIt) {
  TDul_Object &h = Dul_objArray->Item(4);
  role().Level = 10;
  EXPECT_TRUE(h.HunterAllowed()) << "no check";
  // The selector names the same attribute 74, so level 10 meets the value 10 here and misses 11
  // further down. A selector of 0 switches its check off.
  h.Check1Selector = 74;
  h.Check1Mode = 0;
  h.Check1Value = 10;
  EXPECT_TRUE(h.HunterAllowed());
  h.Check2Selector = 74;
  h.Check2Mode = 2;
  h.Check2Value = 11;
  EXPECT_FALSE(h.HunterAllowed()) << "the second check fails";
  h.Check2Mode = 1;
  EXPECT_TRUE(h.HunterAllowed());
  h.Check1Value = 11;
  EXPECT_FALSE(h.HunterAllowed()) << "the first check fails";
  h.Check1Selector = 0;
  EXPECT_TRUE(h.HunterAllowed()) << "only the second check";
  for (const auto &[ring, hidden] :
       std::vector<std::pair<uint16_t, bool>>{{23045, true}, {23046, true}, {23047, false}}) {
    // The attribute check passes throughout this loop, so only the ring changes the answer.
    role().Worn[8].ItemId = ring;
    EXPECT_EQ(h.HunterAllowed(), !hidden) << ring;
  }
  role().Worn[7].ItemId = 23045;
  role().Worn[8].ItemId = 0;
  EXPECT_TRUE(h.HunterAllowed()) << "only the eighth slot hides";
}

TEST_F(EventConditions, EncounterAreasGateOnTheWalkedDistance) {
  // Object 2 is an encounter area that always engages; its event has no
  // condition.
  ScriptBuilder b;
  b.Event({}, {0}).Effect(ScriptBuilder::Dialogue({7}));
  const std::string body = b.Body();
  ASSERT_TRUE(Dul_Event->ReadScript(std::vector<uint8_t>(body.begin(), body.end())));
  TDul_Object &o = Dul_objArray->Item(2);
  o.objType = 1;
  o.Number = 3;
  o.Chance = 100;
  o.Events = {0};
  own().Scene = 1000;
  // The encounter draws random numbers, so a fixed seed makes the test run the same way each time.
  RandSeed = 1;

  // The first encounter needs a distance of 800. One short is refused, and the distance walked so
  // far is kept.
  role().EncounterDistance = 799;
  EXPECT_FALSE(Dul_Event->Happen(2, nullptr)) << "not walked far enough";
  EXPECT_FLOAT_EQ(role().EncounterDistance, 799);

  role().EncounterDistance = 800;
  role().HorseKind = 1;
  own().MountHorse(1);
  EXPECT_FALSE(Dul_Event->Happen(2, nullptr)) << "a first-kind horse outruns it";
  // The gate was passed, so the escape counts as a miss and uses up the distance.
  EXPECT_EQ(role().EncounterMissed, 1);
  EXPECT_FLOAT_EQ(role().EncounterDistance, 0);
  own().RemoveHorse();
  role().HorseKind = 0;

  role().EncounterDistance = 49;
  EXPECT_FALSE(Dul_Event->Happen(2, nullptr)) << "after a miss the gate is 50";
  role().EncounterDistance = 50;
  // The distance of 50 now passes the lower gate, so the refusal comes from the charm. It adds no
  // miss.
  role().Worn[3].ItemId = 27068;
  scene().Period = 2;
  EXPECT_FALSE(Dul_Event->Happen(2, nullptr)) << "the charm in the third slot wards off by day";
  EXPECT_EQ(role().EncounterMissed, 1);

  role().EncounterMissed = 2; // no gate at all
  // The charm is still worn, but it does not ward off in period 3.
  scene().Period = 3;
  RandSeed = 7;
  bool engaged = false;
  for (int32_t n = 0; n < 50 && !engaged; ++n) {
    // Cleared before each try, so that a flag left by the last one cannot decide the next.
    Dul_Event->Busy = false;
    engaged = Dul_Event->Happen(2, nullptr);
  }
  EXPECT_TRUE(engaged) << "an unguarded role meets the encounter half the time";
}

TEST_F(EventConditions, AnNpcIsRefusedWhileTheBagsAreFull) {
  TDul_Object &o = Dul_objArray->Item(5);
  o.objType = 2;
  o.Number = 6;
  own().Scene = 1000;
  // The counters say the bags are full: 286 entries in bags 1..4 and 100
  // in bag 5.
  role().ItemCount[1] = 286;
  role().ItemCount[5] = 100;
  EXPECT_FALSE(Dul_Event->Happen(5, nullptr));
  EXPECT_FALSE(Dul_Event->Happen(5, nullptr));
  int32_t shown = 0;
  // Counts just the lines with this text, so other system lines in the queue do not disturb the
  // result.
  for (const SystemLineEntry &l : zu_NoteForm->SystemQueue)
    shown += l.text == "身上物品已满" ? 1 : 0;
  EXPECT_EQ(shown, 1) << "the line is queued once";
}

} // namespace
} // namespace zu::test
