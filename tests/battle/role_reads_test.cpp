// What the battle reads of and writes into the own character's record: the
// equipped arts, skills and hand weapon behind the commands, the flee charm,
// the escort loot, the mercenary, the clay doll and weapon-skill effects,
// the bags, the own fighter's set-up values and the last fallen NPC.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "battle/protocol/battle_sender.h"
#include "battle_fixture.h"
#include "data/tables/zu_itemtable.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/zu_noteform.h"
#include "items/rules/zu_actiontiming.h"
#include "shell/stage/zu_stage.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

// Each test writes to the character's record through role(), drives the battle through f() or the
// free adapter functions, and checks the result in the fighter, the record, the queued requests or
// the last shown line.
class BattleRoleReads : public zu::test::OwnFighterTest {
protected:
  // Looks the global up on every call, so it follows a record rebuilt by SetUp. It must not be
  // called after zu_Role.reset(), which would leave a null pointer to dereference.
  Tzu_Role &role() { return *zu_Role; }

  // The ids of the requests queued so far.
  std::vector<int> SentIds() {
    std::vector<int> ids;
    // Takes the first byte of each request as its id. The cast to uint8_t matters where char is
    // signed: id 249 would otherwise come out as -7 and never match. A request must hold at least
    // one byte.
    for (const std::string &r : Sent())
      ids.push_back(static_cast<uint8_t>(r[0]));
    return ids;
  }

  // A learned art in record i.
  void Learn(int32_t i, uint16_t art, uint16_t level) {
    role().Skills[i].ArtId = art;
    role().Skills[i].Level = level;
    // The count grows to cover record i and never shrinks: Learn(0, ...) then Learn(1, ...) gives
    // at least 2, and repeating Learn(0, ...) keeps it. The explicit int32_t is needed because the
    // two arguments have different types.
    role().SkillCount = static_cast<uint8_t>(std::max<int32_t>(role().SkillCount, i + 1));
  }
};

} // namespace

TEST_F(BattleRoleReads, TheCommandAdaptersReadTheRecord) {
  role().EquippedArts[7] = 1801;
  role().EquippedArts[14] = 2202;
  Learn(0, 1801, 35);
  // Worn slot 6 is the one the hand-weapon adapters read: the first value comes back as the weapon
  // id, the second as its word.
  role().Worn[6] = TRoleEquipSlot{14903, 0x0C, 0, 0};
  EXPECT_EQ(RoleEquippedArt(7), 1801);
  EXPECT_EQ(RoleEquippedArt(14), 2202);
  EXPECT_EQ(RoleEquippedArt(15), 0); // no such slot
  EXPECT_EQ(RoleEquippedArt(-1), 0);
  EXPECT_EQ(RoleSkillLevel(1801), 35);
  EXPECT_EQ(RoleSkillLevel(2202), 0); // equipped but not learned
  EXPECT_EQ(RoleHandWeapon(), 14903);
  EXPECT_EQ(RoleHandWeaponWord(), 0x0C);
  // The school comes from the player object in the manager's slot 0, not from the character's
  // record.
  zu_ManManager->slots[0]->Player->schoolId = 19;
  EXPECT_EQ(RoleSchoolId(), 19);

  // A special art anywhere among the fifty records counts as known.
  EXPECT_FALSE(RoleKnowsArtIn(5500, 5529));
  // Written directly rather than through Learn, so SkillCount is not raised to cover record 30;
  // the search has to look past the counted records.
  role().Skills[30].ArtId = 5529;
  EXPECT_TRUE(RoleKnowsArtIn(5500, 5529));
  // The range includes both ends: 5529 is found with 5529 as the upper bound and missed with 5528.
  EXPECT_FALSE(RoleKnowsArtIn(5500, 5528));

  // Without a record the adapters must answer 0 or false instead of dereferencing it.
  zu_Role.reset();
  EXPECT_EQ(RoleEquippedArt(7), 0);
  EXPECT_EQ(RoleSkillLevel(1801), 0);
  EXPECT_EQ(RoleHandWeapon(), 0);
  EXPECT_FALSE(RoleKnowsArtIn(5500, 5529));
}

TEST_F(BattleRoleReads, RecountingListsTheEquippedArtsWithTheirLevels) {
  // Slot 6 lists under command 19 with bare hands; slot 0 needs a weapon of
  // its kind and stays out.
  role().EquippedArts[6] = 1101;
  role().EquippedArts[0] = 1102;
  Learn(0, 1101, 42);
  // Both arts are learned, so a missing level cannot be what keeps 1102 off its command.
  Learn(1, 1102, 17);
  f().RecountSkillCommands();
  ASSERT_EQ(f().Commands[19].ArtCount, 1);
  // The list is filled from index 1, so with an ArtCount of 1 the sole entry is Arts[1].
  EXPECT_EQ(f().Commands[19].Arts[1].ArtId, 1101);
  EXPECT_EQ(f().Commands[19].Arts[1].Level, 42);
  EXPECT_EQ(f().Commands[3].ArtCount, 0);
}

TEST_F(BattleRoleReads, FleeingNeedsAnEscapeCellTheCharmOrTheLightFootArt) {
  Connect();
  struct Case {
    const char *what;
    std::function<void()> arrange;
    // True expects request 249 and no message; false expects the refusal line and no such request.
    bool flees;
  } cases[] = {
      {"nothing helps", [] {}, false},
      {"the charm in the last worn slot", [this] { role().Worn[9].ItemId = 26029; }, true},
      {"the charm in another slot", [this] { role().Worn[8].ItemId = 26029; }, false},
      {"light-foot art at level 20",
       [this] {
         // The art has to be both equipped in slot 7 and learned at level 20 or more; the two
         // cases after this one each break one of those conditions.
         role().EquippedArts[7] = 1801;
         Learn(0, 1801, 20);
       },
       true},
      {"light-foot art at level 19",
       [this] {
         role().EquippedArts[7] = 1801;
         Learn(0, 1801, 19);
       },
       false},
      {"a level-20 art in another slot",
       [this] {
         role().EquippedArts[6] = 1801;
         Learn(0, 1801, 20);
       },
       false},
  };
  for (Case &c : cases) {
    // Every case starts from a fresh fixture. Without this the charm put in slot 9 by the second
    // case would still let the third one flee. The lambdas call role() only when run, so they
    // write to the new record.
    TearDown();
    SetUp();
    Connect();
    c.arrange();
    Run(10);
    const std::vector<int> ids = SentIds();
    const bool sent249 = std::find(ids.begin(), ids.end(), 249) != ids.end();
    EXPECT_EQ(sent249, c.flees) << c.what;
    EXPECT_EQ(LastLine(), c.flees ? "" : "此处非逃离点") << c.what;
  }
}

TEST_F(BattleRoleReads, AnEscortRobberWithTheLootCannotFlee) {
  Connect();
  // The escape cell is open throughout, so a refusal below can come only from the loot.
  f().Ground(20, 20).Escape = 1;
  role().Bags[5][1].ItemId = 51323;
  // A used count of 2 covers entries 0 and 1, which makes the loot in entry 1 count as carried.
  role().UsedCount[5] = 2;
  Run(10); // no robbery: the loot is just carried
  EXPECT_EQ(LastLine(), "");

  // The gauge is set again after the accepted flee; the refused one below needs no such step
  // before the next Run.
  own().Gauge = 43;
  f().EscortRobbery = 1;
  Run(10);
  EXPECT_EQ(LastLine(), "你太逊了吧,有没有搞错呀,劫镖者还想逃亡,休想!");

  // An entry past the bag's used count is not carried.
  role().UsedCount[5] = 1;
  // EscortRobbery is still set and the item id still stands in entry 1, but a used count of 1
  // covers entry 0 alone, so the flee goes through.
  Run(10);
  EXPECT_EQ(LastLine(), "");
}

TEST_F(BattleRoleReads, TheClayDollAndTheWeaponSkillEffectsRefuseTheirCommands) {
  f().ClayFigureEffect = 58603;
  // Check gives a pair: whether the command is allowed, and the message shown when it is not.
  EXPECT_EQ(Check(4), std::make_pair(false, std::string("绝学泥偶效用仍在,不得使用此指令")));
  EXPECT_EQ(Check(2), std::make_pair(true, std::string())); // a plain attack is not hindered
  f().ClayFigureEffect = 0;

  // Entry 2 blocks command 31 while command 30 stays usable, so the effects are judged one by one
  // and not as a whole.
  f().AttributeWeaponEffects[2] = 1;
  EXPECT_EQ(Check(31), std::make_pair(false, std::string("功效尚未结束无法使用")));
  EXPECT_EQ(Check(30), std::make_pair(true, std::string()));
  EXPECT_TRUE(WeaponSkillEffectRunning(f(), 2));
  EXPECT_FALSE(WeaponSkillEffectRunning(f(), 1));
  EXPECT_FALSE(WeaponSkillEffectRunning(f(), 0));
  EXPECT_FALSE(WeaponSkillEffectRunning(f(), 5));
}

TEST_F(BattleRoleReads, TheMercenaryCommandSetsTheSelectedMercenarysMode) {
  EXPECT_EQ(Check(21), std::make_pair(false, std::string("你没有携带佣兵")));

  role().SelectedMercenary = 2;
  EXPECT_EQ(Check(21), std::make_pair(true, std::string()));
  Human &stranger = Stand(f().Npcs[0], 100000000 + 501, 1, 5, 5);
  stranger.OwnerId = 777;
  Human &mine = Stand(f().Npcs[1], 100100000 + 502, 1, 6, 6);
  mine.OwnerId = kOwnId;
  // The count must cover both NPCs, so that the stranger is left alone because of its owner and
  // not because it lies outside the list.
  f().NpcCount = 2;
  f().Commands[21].ArtCount = 10;
  // The first path element tells RunChosenOption which command the option belongs to. It is
  // cleared once the option has run, so it has to be set again before the next choice.
  f().CurrentCommand.CurrentPath[0] = 21;
  f().RunChosenOption(4);
  // Option 4 gives mode 3, one below the option number. It is written both to the selected
  // mercenary's record and to the NPC on the field whose owner is the own character.
  EXPECT_EQ(role().Mercenaries[2].ActionMode, 3);
  EXPECT_EQ(role().Mercenaries[1].ActionMode, 0);
  EXPECT_EQ(mine.AiMode, 3);
  EXPECT_EQ(stranger.AiMode, 0);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);

  // An option past the list cancels the command and changes no mode.
  f().CurrentCommand.CurrentPath[0] = 21;
  f().RunChosenOption(10);
  EXPECT_EQ(role().Mercenaries[2].ActionMode, 3);
  EXPECT_EQ(f().CommandBarReady, 1);
}

TEST_F(BattleRoleReads, CancellingAPendingCommandOpensTheBarUnlessWatching) {
  f().CurrentCommand.CurrentPath[0] = 5;
  f().CurrentCommand.PendingPath[0] = 5;
  f().CurrentCommand.ChoiceStage = 2;
  f().PendingObject = 58031;
  zu_Role->BattleCommandFlag = 1;
  f().CancelPendingCommand();
  EXPECT_EQ(zu_Role->BattleCommandFlag, 0);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);
  EXPECT_EQ(f().CurrentCommand.PendingPath[0], 5); // the hovered button stays
  EXPECT_EQ(f().CurrentCommand.ChoiceStage, 0);
  EXPECT_EQ(f().PendingObject, 0);
  EXPECT_EQ(f().CommandBarReady, 1);

  // The first cancel left the bar at 1. It is put back to 0 so that the last check can tell
  // whether the watcher's cancel opened it.
  f().CommandBarReady = 0;
  f().JoinMode = 6;
  f().CurrentCommand.CurrentPath[0] = 5;
  f().CancelPendingCommand();
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);
  EXPECT_EQ(f().CommandBarReady, 0);
}

TEST_F(BattleRoleReads, AnUnfiredMedicineGoesBackToTheBagOncePerCount) {
  Items({{28001, 18}});
  own().PendingItem = 28001;
  own().PendingItemValue = 3;
  own().PendingItemQuality = 7;
  own().PendingItemKind = 18;
  // The count decides how many pieces are put back: 2 here, so CountItem gives 2. Value and
  // quality travel with them into the entry's Value and Extra.
  own().PendingItemCount = 2;
  f().CurrentCommand.CurrentPath[0] = 6;
  f().ReturnPendingItem();
  EXPECT_EQ(role().CountItem(28001), 2);
  EXPECT_EQ(role().Bags[3][0].Value, 3);
  EXPECT_EQ(role().Bags[3][0].Extra, 7);
  EXPECT_EQ(role().Bags[3][0].StateOnly(), 0);
  EXPECT_EQ(own().PendingItem, 0);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);

  // A thrown item of its own kind 6 is not returned, nor are 16050/16051.
  own().PendingItem = 16050;
  // Kind 18 is the kind of the medicine returned above, so the kind cannot be what keeps this item
  // out of the bag.
  own().PendingItemKind = 18;
  own().PendingItemCount = 1;
  f().ReturnPendingItem();
  EXPECT_EQ(role().CountItem(16050), 0);
}

TEST_F(BattleRoleReads, TheInventoryCommandClosesTheBagGaps) {
  Items({{11001, 1}});
  role().AddItem(11001, 1, 0, 0);
  role().AddItem(11001, 2, 0, 0);
  // Removes the piece with value 1 and leaves a gap at the front of bag 1, with the piece of value
  // 2 behind it.
  role().RemoveItemAt(1, 0);
  // Removal alone must not close the gap, or the command would have nothing left to show. After
  // Run(12) the count is 1 and the piece of value 2 has moved to entry 0.
  ASSERT_EQ(role().UsedCount[1], 2);
  Run(12);
  EXPECT_EQ(role().UsedCount[1], 1);
  EXPECT_EQ(role().Bags[1][0].Value, 2);
}

TEST_F(BattleRoleReads, TheOwnFighterStartsWithTheRolesMoneyOrganisationAndConditions) {
  role().Money = 123456;
  role().Conditions[0] = 9; // no status of its own
  role().Conditions[8] = 3;
  role().Conditions[27] = -2;
  zu_ManManager->slots[0]->Player->orgId = 31;
  f().SetUpOnSceneLoad();
  EXPECT_EQ(own().StartMoney, 123456);
  EXPECT_EQ(own().OrgId, 31);
  EXPECT_EQ(own().Status[0], 0);
  EXPECT_EQ(own().Status[8], 3);
  // Conditions are signed, and a negative one must arrive with its sign.
  EXPECT_EQ(own().Status[27], -2);

  // The hero battle keeps the server's record: no conditions.
  f().WarKind = 19;
  f().SetUpOnSceneLoad();
  // Status 8 was 3 after the first set-up, so 0 means that the second one cleared it, not merely
  // that it skipped the copy.
  EXPECT_EQ(own().Status[8], 0);
}

TEST_F(BattleRoleReads, TheLastFallenNpcIsRememberedAboveABeginnersExperience) {
  struct Case {
    const char *what;
    uint32_t exp;
    uint8_t camp;
    int32_t owner;
    bool remembered;
  } cases[] = {
      {"an enemy with experience 501", 501, 2, 0, true},
      {"an enemy with experience 500", 500, 2, 0, false},
      {"an NPC of the own camp", 501, 1, 0, false},
      {"an owned NPC", 501, 2, 4444, false},
  };
  for (const Case &c : cases) {
    // Forgets the NPC remembered by an earlier case, which would otherwise make the following
    // cases look remembered.
    f().AddNpc = AddNpcRd{};
    role().CombatExp = c.exp;
    Human &npc = Stand(f().Npcs[0], 100000000 + 777, c.camp, 9, 9);
    npc.Name = "山贼";
    npc.TypeId = 777;
    npc.OwnerId = c.owner;
    // The NPC has no life left but is not yet marked as fallen, the state in which MarkFighterDown
    // meets a fighter that has just been beaten.
    npc.Fallen = 0;
    npc.Life = 0;
    f().NpcCount = 1;
    f().MarkFighterDown(0, 2);
    EXPECT_EQ(f().AddNpc.LastFallenType, c.remembered ? 777 : 0) << c.what;
    EXPECT_EQ(f().AddNpc.Text, c.remembered ? "山贼" : "") << c.what;
  }
  // The high units of the experience count too.
  zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
  // With the low part at 0 the experience would fail the limit of more than 500, so the NPC can be
  // remembered only if the high part is counted.
  zu_StageCtrl->CombatExpHigh = 1;
  role().CombatExp = 0;
  f().AddNpc = AddNpcRd{};
  Human &npc = Stand(f().Npcs[0], 100000000 + 777, 2, 9, 9);
  npc.TypeId = 777;
  npc.OwnerId = 0;
  npc.Fallen = 0;
  npc.Life = 0;
  f().MarkFighterDown(0, 2);
  EXPECT_EQ(f().AddNpc.LastFallenType, 777);
}

TEST_F(BattleRoleReads, TheTournamentItemIsPickedUpOnlyOnce) {
  Items({{58994, 40}});
  f().WarKind = 14;
  f().BattleMap = 1739700;
  EXPECT_TRUE(BattleItemPickupAllowed());
  role().AddItem(58994, 1, 0, 0);
  EXPECT_FALSE(BattleItemPickupAllowed());
  // The item is still held; on another map it no longer blocks the pickup.
  f().BattleMap = 1739701;
  EXPECT_TRUE(BattleItemPickupAllowed());
}

// The end of a battle sends request 49/15 when the event reply's value is
// at least 10000 and item 58494 is held.
TEST_F(BattleRoleReads, TheBattleEndAsksForTheEventRewardWithItsItem) {
  Connect();
  Items({{58494, 18}});
  struct Case {
    uint16_t value;
    bool item;
    bool sent;
  };
  for (const Case c : {Case{10000, true, true}, Case{9999, true, false}, Case{10000, false, false}}) {
    RO_Fight = std::make_unique<TRO_Fight>();
    role().EventReplyValue = c.value;
    // The record lives through all three passes, so the item added in the first is still there in
    // the second and is not added twice. The third pass takes it away.
    if (c.item && !role().CompareItemCount(58494, 0, 1))
      role().AddItem(58494, 1, 0, 0);
    if (!c.item)
      role().RemoveItem(58494, 1, 0, 0);
    ASSERT_EQ(role().CompareItemCount(58494, 0, 1), c.item);
    // Empties the queue, so that the count below sees only what the end of this battle sends.
    Sent();
    // Destroying the battle object is what ends the battle and sends the request, so the reply
    // value and the item must be in place before it.
    RO_Fight.reset();
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string("\x31\x0F")), c.sent ? 1 : 0) << c.value << c.item;
  }
  // The last pass leaves RO_Fight empty; a new battle is put back for whatever runs after the
  // loop.
  RO_Fight = std::make_unique<TRO_Fight>();
}

TEST_F(BattleRoleReads, SpecialArtsJoinTheirCommandWithTheirWeapon) {
  struct Case {
    uint16_t art;
    uint16_t weapon; // 0 bare hands
    uint8_t kind;    // the weapon's item kind (2: weapon kind 12, 5: 15)
    bool joins;
  };
  // Weapon id and kind both matter: art 5509 joins with 15905 of kind 5, but not with 15905 of
  // kind 0 nor with 15901 of kind 5. Art 5500 also joins with bare hands, while 5501 and 5506 do
  // not.
  for (const Case &c :
       {Case{5501, 14200, 2, true}, Case{5501, 15904, 0, true}, Case{5501, 0, 0, false}, Case{5506, 14200, 2, false},
        Case{5506, 0, 0, false}, Case{5509, 14500, 5, true}, Case{5509, 15905, 5, true}, Case{5509, 15901, 5, false},
        Case{5509, 15905, 0, false}, Case{5500, 0, 0, true}, Case{5500, 15901, 3, true}, Case{5500, 14500, 5, false},
        Case{5522, 15903, 0, true}, Case{5510, 15906, 0, true}, Case{5507, 15902, 0, true}}) {
    // Registers the weapon anew for each case, which lets the same id appear with different kinds.
    Items({{c.weapon, c.kind}});
    role().Worn[6].ItemId = c.weapon;
    role().EquippedArts[0] = c.art;
    f().RecountSkillCommands();
    const TableStructure &e = f().Commands[27];
    // The art must be the command's sole entry, so one left over from the previous case would fail
    // a joining case.
    EXPECT_EQ(e.ArtCount == 1 && e.Arts[1].ArtId == c.art, c.joins) << c.art << " with " << c.weapon;
  }
}

TEST_F(BattleRoleReads, AGhostPetGoesToTheCellAndLeavesTheSelectedShortcutSlot) {
  Connect();
  zu_Cursor = std::make_unique<Tzu_Cursor>();
  zu_Cursor->ShortcutSlot = 2;
  role().Shortcut[2] = TShortcutSlot{.ItemId = 58028, .Value = 4, .Extra = 6, .Filled = 1, .Page = 3};
  f().CurrentCommand.CurrentPath[0] = 5;
  f().PendingObject = 58028;
  own().PendingItem = 58028;
  own().PendingItemValue = 4;
  own().PendingItemQuality = 6;
  // The bag no longer holds the item: the slot is emptied on its page.
  f().FireOwnAction(22, 21);
  EXPECT_EQ(f().PendingObject, 0);
  EXPECT_EQ(f().GhostPetSent, 1);
  // Everything in the slot is cleared except its page, which stays 3.
  EXPECT_EQ(role().Shortcut[2], TShortcutSlot{.Page = 3});
  // The request carries 151 and 45, then the item's id, value and quality. The cell follows in the
  // reverse order of the FireOwnAction arguments: 21, then 22.
  EXPECT_EQ(Sent(), std::vector<std::string>{zu::test::U8(151) + zu::test::U8(45) + zu::test::U16(58028) +
                                             zu::test::U16(4) + zu::test::U8(6) + zu::test::U8(21) + zu::test::U8(22)});
  // The cursor is a global, so it is removed here to keep it from reaching later tests.
  zu_Cursor.reset();
}

TEST_F(BattleRoleReads, TheOwnActionLastsByTheTimingTableAndTheSpeedClass) {
  struct Case {
    const char *what;
    bool swift; // the role knows art 3004
    int32_t action, level;
    int32_t ms;
  };
  // Arts without a timing row play for 300 ms; 105001 never slows down.
  const int32_t unslowed = ActionDurationMs(105001, 0);
  // The duration is the art's base time plus 500 ms divided by a speed divisor, in whole numbers.
  // Art 3004 gives a divisor of 2 at level 20 (300 + 250 = 550) and 11 at level 300 (300 + 45 =
  // 345). Without it even level 300 gets the full 500, while 105001 gets the divisor 11 at level
  // 1.
  for (const Case &c :
       {Case{"a plain art", false, 110102, 300, 300 + 500}, Case{"swift at level 20", true, 110102, 20, 300 + 500 / 2},
        Case{"swift at level 300", true, 110102, 300, 300 + 500 / 11},
        Case{"an art never slowed", false, 105001, 1, unslowed + 500 / 11}}) {
    // Writing 0 takes the art away again, so a swift case does not speed up the one after it.
    role().Skills[5].ArtId = c.swift ? 3004 : 0;
    own().ArtId = c.action;
    own().ArtLevel = c.level;
    f().DurationActionId = c.action;
    EXPECT_EQ(f().OwnActionDurationMs(), c.ms) << c.what;
  }
  // The own art is still 105001, so the action being timed no longer matches it and the duration
  // is 0.
  f().DurationActionId = 1;
  EXPECT_EQ(f().OwnActionDurationMs(), 0);
}
