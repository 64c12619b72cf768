/*
 * Feeds hand-built battle messages to the message handler and checks what they leave behind. The
 * first byte of a message is its sub code and the rest is the body, with numbers in little-endian
 * order. A role id leads to a seat in the global HeroSeats and from there to a fighter of the
 * battle form, so the tests often look at both for one message. Tests that need seated fighters
 * call SeatTwo first, which puts the own role in seat 1 and the mate in seat 8. Area effects, the
 * alarm clock and the role's flags are checked without going through a seat.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/errors.h"
#include "data/tables/zu_npctable.h"
#include "hero_fixture.h"
#include "hud/controlbar/zu_controlform.h"

using namespace zu;
using namespace zu::test;

using HeroMessage = HeroBattleTest;

// The four unknown codes carry a body, so it is the code that makes them do nothing and not a lack
// of bytes. An empty message has no code to read and throws.
TEST_F(HeroMessage, UnknownSubCodesChangeNothingAndAnEmptyMessageIsAnError) {
  HeroSeats[3].roleId = 5;
  for (int code : {0, 1, 55, 200})
    Hero(U8(static_cast<uint8_t>(code)) + I32(7));
  EXPECT_EQ(HeroSeats[3].roleId, 5);
  EXPECT_THROW(Hero(""), ERangeError);
  // Code 47 needs no body. After it role 5, still in seat 3 until here, is found in no seat;
  // FindHeroSeat answers 0 for that, which is free because the seats count from 1.
  Hero(U8(47));
  EXPECT_EQ(FindHeroSeat(5), 0);
}

TEST(HeroBattleStart, ThePayloadOfItsOwnMaking) {
  // The map number goes in as four little-endian bytes at offset 12: 1700100 is 0x19F104, so 04 F1
  // 19 00. The whole payload is 24 bytes.
  EXPECT_EQ(HeroBattleStartPayload(1700100),
            BytesOf({0, 0, 0, 0, 0, 0, 0, 1, 1, 0x13, 0, 1, 0x04, 0xF1, 0x19, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // A negative number is refused rather than written as a large unsigned one.
  EXPECT_THROW(HeroBattleStartPayload(-1), ERangeError);
}

TEST_F(HeroMessage, SeatListsAppendOrFillBothTeams) {
  // Mode 3 carries two lists, each a count byte followed by entries of role id and hero. The first
  // list fills from seat 1 and the second from seat 8, so two entries and one entry land in seats
  // 1, 2 and 8 and leave seat 3 empty.
  Hero(U8(3) + U8(3) + U8(2) + I32(11) + U8(5) + I32(12) + U8(6) + U8(1) + I32(13) + U8(7));
  EXPECT_EQ(HeroSeats[1].roleId, 11);
  EXPECT_EQ(HeroSeats[2].heroKind(), 6);
  EXPECT_EQ(HeroSeats[8].roleId, 13);
  EXPECT_EQ(HeroSeats[3].roleId, 0);
  // Appending takes the first free seats; with none left the rest is dropped.
  Hero(U8(3) + U8(1) + I32(14) + U8(9));
  // The search for a free seat starts at seat 1, so role 14 gets seat 3 although seat 8 is already
  // taken.
  EXPECT_EQ(HeroSeats[3].roleId, 14);
  for (int s = 1; s <= 14; ++s)
    HeroSeats[s].roleId = 100 + s;
  // Mode 4 also appends, here with two entries and no count before them. All 14 seats are taken,
  // so both roles are dropped without an error.
  Hero(U8(3) + U8(4) + I32(15) + U8(1) + I32(16) + U8(1));
  EXPECT_EQ(FindHeroSeat(15), 0);
  // A second team list running past seat 14 is a range error.
  ClearHeroSeats();
  // The first team is empty, and the second brings eight roles for the seven seats 8 to 14; the
  // eighth would need seat 15.
  std::string lists = U8(3) + U8(3) + U8(0) + U8(8);
  for (int k = 0; k < 8; ++k)
    lists += I32(30 + k) + U8(1);
  EXPECT_THROW(Hero(lists), ERangeError);
  // Entries are stored as they are read, so those before the error stay: seat 8 holds role 30 and
  // seat 14 holds 30 + 6 = 36.
  EXPECT_EQ(HeroSeats[14].roleId, 36);
}

TEST_F(HeroMessage, TheRosterSeatsTheFightersOfTheSeats) {
  SeatTwo();
  const Human &own = f().Players[0];
  EXPECT_EQ(own.HeroSeat, 1);
  EXPECT_EQ(own.FigureCode, HeroLook(2));
  EXPECT_EQ(own.Name, HeroName(2));
  EXPECT_EQ(own.CellY, 20);
  EXPECT_EQ(own.CellX, 20);
  EXPECT_EQ(own.Life, 80);
  EXPECT_EQ(own.InnerPower, 30);
  EXPECT_EQ(own.HeroSpeed, 4);
  EXPECT_EQ(own.ActionStep, 1);
  // The roster starts the action clock anew, at the value of the step plus at most a small
  // fraction; hence a range instead of an exact number.
  EXPECT_GE(own.ActionClock, 1.0);
  EXPECT_LT(own.ActionClock, 1.1);
  EXPECT_EQ(own.PosX, f().StandX(20, 20));
  const Human &mate = f().Players[1];
  EXPECT_EQ(mate.FighterId, kMateId);
  EXPECT_EQ(mate.HeroSeat, 8);
  // The mate's hero is number 41, yet the name expected is that of number 16: the name is not
  // looked up under the raw number sent.
  EXPECT_EQ(mate.Name, HeroName(16));
  // An occupied cell answers 99. Row 22 and column 24 differ, so this also pins down that the row
  // comes first in the position block.
  EXPECT_EQ(f().PresenceOf(22, 24, 1), 99);
  EXPECT_EQ(HeroSeats[1].gold(), 500);
  // An entry no seat holds is skipped whole: the next one is still read.
  Hero(U8(4) + U8(7) + I32(777) + StatusBlock(1, 1, 2, 1) + BarBlock(1, 1, 0, 0) + PositionBlock(5, 5) + I32(kMateId) +
       StatusBlock(2, 41, 1, 5) + BarBlock(60, 90, 0, 0) + PositionBlock(22, 24));
  // Level 2 comes from the second entry. It is only read rightly if the whole entry of role 777,
  // with status, bars and position, was stepped over.
  EXPECT_EQ(HeroSeats[8].level(), 2);
  // FindHeroPlayer answers -1 for no fighter, since 0 is the own fighter's index; FindHeroSeat
  // uses 0 for the same case.
  EXPECT_EQ(FindHeroPlayer(f(), 777, false), -1);
}

TEST_F(HeroMessage, SeatValuesAndTheWideBonusesOfTheLaterSubCodes) {
  SeatTwo();
  // The list has no count: pairs of role id and gold follow each other until the message ends.
  Hero(U8(10) + I32(kOwnId) + I32(1234) + I32(kMateId) + I32(7));
  EXPECT_EQ(HeroSeats[1].gold(), 1234);
  EXPECT_EQ(HeroSeats[8].gold(), 7);
  // Each entry of code 13 has two 16-bit values, and the armor bonus is taken from the first.
  Hero(U8(13) + I32(kOwnId) + U16(12) + U16(0xFFFF));
  EXPECT_EQ(HeroSeats[1].bonus(TVex_HeroSeat::kArmorBonus), 12);
  // 50-54 take the wire value and go on with the next entry.
  Hero(U8(50) + I32(kOwnId) + U16(40000) + U16(0) + I32(kMateId) + U16(3) + U16(0));
  // 40000 does not fit a signed 16-bit number, where its bits read 40000 - 65536 = -25536. The
  // cast compares the bits, whichever sign bonus() gives them.
  EXPECT_EQ(static_cast<uint16_t>(HeroSeats[1].bonus(TVex_HeroSeat::kStrengthBonus)), 40000);
  EXPECT_EQ(HeroSeats[8].bonus(TVex_HeroSeat::kStrengthBonus), 3);
  // The byte after the role id picks what was raised, then come its new value and the free points
  // left. Pick 5 is the all-stat points, so the level of skill 1 must stay 0; pick 6 is out of
  // range.
  Hero(U8(21) + I32(kOwnId) + U8(5) + U8(15) + U8(2));
  EXPECT_EQ(HeroSeats[1].allStatPoints(), 15);
  EXPECT_EQ(HeroSeats[1].freePoints(), 2);
  EXPECT_EQ(HeroSeats[1].skillLevel(1), 0);
  EXPECT_THROW(Hero(U8(21) + I32(kOwnId) + U8(6) + U8(1) + U8(0)), ERangeError);
  Hero(U8(9) + I32(kMateId) + I32(44));
  // Mana is kept twice, in the fighter's InnerPower and in the seat, and code 9 has to change
  // both.
  EXPECT_EQ(f().Players[1].InnerPower, 44);
  EXPECT_EQ(HeroSeats[8].mana(), 44);
}

// The blocks and values sent per role reach the role's seat and fighter;
// the entry of a role without a seat is read and passed over.
TEST_F(HeroMessage, PerRoleEntriesReachTheSeatAndTheFighter) {
  // This role has no seat. Its entry comes first in each message, so if it were skipped with a
  // wrong length the mate's or own entry behind it would be misread.
  constexpr int32_t kUnseated = 777;
  std::string items(18, '\0');
  // The first and the last of the 18 bytes are marked to show that the block is copied to its full
  // length.
  items[0] = 9;
  items[17] = 4;
  const struct {
    const char *what;
    uint8_t code;
    std::string unseated, seated;
    std::function<void()> check;
  } cases[] = {
      {"status", 5, I32(kUnseated) + StatusBlock(1, 1, 1, 1), I32(kMateId) + StatusBlock(2, 41, 2, 5),
       [this] {
         EXPECT_EQ(HeroSeats[8].level(), 2);
         EXPECT_EQ(f().Players[1].Camp, 2);
       }},
      {"bars", 7, I32(kUnseated) + BarBlock(1, 1, 0, 0), I32(kMateId) + BarBlock(60, 95, 0, 0),
       [this] {
         EXPECT_EQ(HeroSeats[8].life(), 60);
         EXPECT_EQ(f().Players[1].Life, 60);
         EXPECT_EQ(f().Players[1].MaxLife, 95);
       }},
      {"items", 11, I32(kUnseated) + std::string(18, '\1'), I32(kOwnId) + items,
       [] {
         EXPECT_EQ(HeroSeats[1].items[0], 9);
         EXPECT_EQ(HeroSeats[1].items[17], 4);
       }},
      {"speed", 19, I32(kUnseated) + U8(1), I32(kOwnId) + U8(7),
       [this] {
         const Human &own = f().Players[0];
         EXPECT_EQ(HeroSeats[1].speed(), 7);
         EXPECT_EQ(own.HeroSpeed, 7);
         // The speed clock starts at the new speed, 7, plus the small fraction that the action
         // clock has too.
         EXPECT_GE(own.SpeedClock, 7.0);
         EXPECT_LT(own.SpeedClock, 7.1);
       }},
      {"tempo", 20, I32(kUnseated) + U16(1), I32(kMateId) + U16(300),
       [this] {
         const Human &mate = f().Players[1];
         EXPECT_EQ(HeroSeats[8].actionTempo(), 300);
         // A new tempo starts the action over: step 1, nothing elapsed, and the clock and its copy
         // equal. The loop sets step 3 and elapsed 2 beforehand, so that this reset can be seen.
         EXPECT_EQ(mate.ActionStep, 1);
         EXPECT_GE(mate.ActionClock, 1.0);
         EXPECT_LT(mate.ActionClock, 1.1);
         EXPECT_EQ(mate.ActionElapsed, 0);
         EXPECT_EQ(mate.ActionClockCopy, mate.ActionClock);
       }},
  };
  // The seats are set up once for the whole table, so each case works on what the earlier ones
  // left.
  SeatTwo();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    f().Players[1].ActionStep = 3;
    f().Players[1].ActionElapsed = 2;
    Hero(U8(c.code) + c.unseated + c.seated);
    c.check();
    EXPECT_EQ(FindHeroSeat(kUnseated), 0);
    EXPECT_EQ(FindHeroPlayer(f(), kUnseated, false), -1);
  }
}

// The message brings the new life, and the damage is the difference to the old one: 50 to 40 gives
// 10, then 40 to 0 gives 40 and marks the fighter fallen.
TEST_F(HeroMessage, LifeChangesHurtOnceAndMarkTheFallen) {
  SeatTwo();
  Human &mate = f().Players[1];
  Hero(U8(8) + I32(kMateId) + I32(40));
  EXPECT_EQ(mate.LastDamage, 10);
  EXPECT_EQ(mate.HitFlag, 1);
  EXPECT_EQ(mate.Fallen, 0);
  Hero(U8(8) + I32(kMateId) + I32(0));
  EXPECT_EQ(mate.LastDamage, 40);
  EXPECT_EQ(mate.Fallen, 1);
  EXPECT_EQ(HeroSeats[8].life(), 0);
  // Both flags are cleared so that the next message alone accounts for them.
  mate.HitFlag = 0;
  f().FieldChanged = 0;
  Hero(U8(8) + I32(kMateId) + I32(30));
  // A fallen fighter is not brought back by a life message: life stays 0 and no hit is shown, but
  // the field is still marked as changed.
  EXPECT_EQ(mate.Life, 0);
  EXPECT_EQ(mate.HitFlag, 0);
  EXPECT_EQ(f().FieldChanged, 1);
}

TEST_F(HeroMessage, OutsideInputIsCheckedBeforeItIsUsed) {
  SeatTwo();
  // An NPC slot beyond the 250 fighters, a cell beyond the grid, a status
  // number beyond 74, an item slot beyond 6 and an item beyond the table.
  EXPECT_THROW(Hero(U8(8) + I32(NpcId(0, 0) + 300 * 100000) + I32(1)), ERangeError);
  // The row 22 and column 24 are the mate's own cell; it is the target row 251 that lies outside.
  EXPECT_THROW(Hero(U8(22) + I32(kMateId) + U16(22) + U16(24) + U16(251) + U16(3)), ERangeError);
  EXPECT_THROW(Hero(U8(43) + I32(NpcId(3, 50000)) + U8(75) + std::string(11, '\0')), ERangeError);
  EXPECT_THROW(Hero(U8(26) + I32(kOwnId) + U8(7) + U16(5) + U8(1)), ERangeError);
  EXPECT_THROW(Hero(U8(26) + I32(kOwnId) + U8(1) + U16(30001) + U8(1)), ERangeError);
  // A negative id belongs to neither a player nor an NPC slot.
  EXPECT_THROW(Hero(U8(8) + I32(-5) + I32(1)), ERangeError);
  // A heroKind outside the tables ends the roster.
  HeroSeats[2].roleId = 31;
  EXPECT_THROW(Hero(U8(4) + U8(7) + I32(31) + StatusBlock(1, 52, 1, 1) + BarBlock(1, 1, 0, 0) + PositionBlock(1, 1)),
               ERangeError);
}

// An NPC that enters takes its name from the NPC table row its type
// indexes; with no table loaded, or a row past the table's end, the message
// ends before anything of the fighter changes.
TEST_F(HeroMessage, AnEnteringNpcReadsItsTableRowOrEndsTheMessage) {
  SeatTwo();
  constexpr int32_t kType = 30123;
  const int32_t id = NpcId(1, kType);
  // The id, camp 2 on cell (30, 31), speed 3, no owner, life 70 of 90.
  const std::string enters = U8(35) + I32(id) + U8(2) + U8(30) + U8(31) + U8(0) + U8(0) + U8(3) + I32(0) + I32(70) +
                             I32(0) + I32(90) + std::string(8, '\0');
  // Whatever table an earlier test left loaded is put aside: without one the
  // message ends.
  std::unique_ptr<NpcTable> earlierTable = std::move(zu_NpcTable);
  // The index is moved out together with the table and filled again with 65536 zeros, one for each
  // possible 16-bit type, so that any type can be looked up.
  std::vector<uint16_t> earlierIndex = std::move(zu_NpcIdIndex);
  zu_NpcIdIndex.assign(65536, 0);
  zu_NpcIdIndex[kType] = 7;
  const Human &n = f().Npcs[static_cast<std::size_t>(HeroNpcSlot(id))];
  EXPECT_THROW(Hero(enters), ERangeError);
  zu_NpcTable = std::make_unique<NpcTable>();
  // Rows count from 0, so kNpcTableSlots is the first row past the end.
  zu_NpcIdIndex[kType] = kNpcTableSlots;
  EXPECT_THROW(Hero(enters), ERangeError);
  // Both refused messages named this slot, and it is still empty: the row is checked before the
  // fighter is written.
  EXPECT_EQ(n.Present, 0);
  zu_NpcIdIndex[kType] = 7;
  zu_NpcTable->records.at(7).setShortString(2, 20, "守卫");
  Hero(enters);
  EXPECT_EQ(n.Present, 1);
  EXPECT_EQ(n.NpcTableIndex, 7);
  EXPECT_EQ(n.Name, "守卫");
  EXPECT_EQ(n.MaxLife, 90);
  // Table and index are globals that outlive the test. A failed EXPECT does not leave the
  // function, so they are put back in that case too.
  zu_NpcTable = std::move(earlierTable);
  zu_NpcIdIndex = std::move(earlierIndex);
}

TEST_F(HeroMessage, ItemSlotsAndTheGround) {
  SeatTwo();
  // Item 0 empties the slot, and the count 5 sent with it is not kept.
  Hero(U8(26) + I32(kOwnId) + U8(2) + U16(0) + U8(5));
  EXPECT_EQ(HeroSeats[1].itemNumber(2), 0);
  EXPECT_EQ(HeroSeats[1].itemCount(2), 0);
  Hero(U8(26) + I32(kOwnId) + U8(3) + U16(120) + U8(200));
  // 200 is more than a signed byte holds, so the count has to be read as unsigned.
  EXPECT_EQ(HeroSeats[1].itemCount(3), 200);
  Hero(U8(27) + U16(120) + U16(10) + U16(11) + U8(2));
  EXPECT_EQ(f().Cell(10, 11).GroundItem, 120);
  EXPECT_EQ(f().Cell(10, 11).GroundItemByte, 2);
  f().PlayerCount = 2;
  // The mate picks the item up: the cell is emptied, and no system line is given for another
  // role's find.
  Hero(U8(28) + I32(kMateId) + U16(120) + U16(10) + U16(11));
  EXPECT_EQ(f().Cell(10, 11).GroundItem, 0);
  EXPECT_EQ(LastLine(), "");
}

// The skill number selects the effect's place: 4106 goes to place 2, 4158 to 4 and 4086 to 0. No
// seats are needed, as an effect belongs to no fighter.
TEST_F(HeroMessage, AreaEffectsStartEndAndReload) {
  Hero(U8(31) + U16(5) + U16(6) + U16(4106) + U8(3));
  EXPECT_EQ(RO->AreaEffects[2].Figure, 60270);
  EXPECT_EQ(RO->AreaEffects[2].Column, 6);
  EXPECT_EQ(RO->AreaEffects[2].Direction, 3);
  EXPECT_LT(RO->AreaPhase2, 30);
  Hero(U8(31) + U16(1) + U16(2) + U16(4158) + U8(0));
  // An effect is ended by its skill number alone: cell (99, 99) is not where 4158 was started, and
  // it ends all the same while 4106 goes on.
  Hero(U8(32) + U16(99) + U16(99) + U16(4158));
  EXPECT_EQ(RO->AreaEffects[4].Figure, 0);
  EXPECT_EQ(RO->AreaEffects[2].Figure, 60270);
  Hero(U8(39) + U16(1) + U16(1) + U16(4086) + U8(1));
  EXPECT_EQ(RO->AreaEffects[0].Figure, 60267);
  // Code 39 replaces the whole set, so the effect of 4106 is gone although the message never names
  // it.
  EXPECT_EQ(RO->AreaEffects[2].Figure, 0);
}

TEST_F(HeroMessage, CastsAndAttacksSetTheFightersAction) {
  SeatTwo();
  Hero(U8(24) + I32(kMateId) + U16(4090) + U16(1) + U16(2) + U16(3) + U16(4));
  const Human &mate = f().Players[1];
  // The art number is the skill number times 100 plus 1: 4090 gives 409001. The four numbers
  // behind the skill end with the second target column, 4.
  EXPECT_EQ(mate.ArtId, 409001);
  EXPECT_EQ(mate.ActionState, 3);
  EXPECT_EQ(mate.ActionPhase, 4);
  EXPECT_EQ(mate.TargetCellX2, 4);
  EXPECT_EQ(RO->ShotCounter, 1);
  Hero(U8(33) + I32(kMateId) + U16(7) + U16(8) + U8(5));
  EXPECT_EQ(mate.ArtId, 801201);
  EXPECT_EQ(mate.ActionPhase, 8);
  EXPECT_EQ(mate.Facing, 5);
}

// Who starts an action how: a player's waiting cast is seen and its action
// flag dropped (the own keeps its flag); an NPC's gauge starts again; an NPC
// slot holding another fighter is left alone.
TEST_F(HeroMessage, CastsAndAttacksStartThePlayersAndTheNpcsActions) {
  SeatTwo();
  const int32_t npcId = NpcId(4, 50000);
  // For kOtherNpc the slot holds npcId + 1 while the message names npcId. Both ids lead to slot 4,
  // so only a comparison of the full id tells them apart.
  enum Who { kOwn, kMate, kNpc, kOtherNpc };
  const struct {
    const char *name;
    Who who;
    uint8_t code; // 24 cast, 33 attack
    int32_t art;
    uint8_t state, phase, flag, seen, pending;
    int32_t gauge;
  } cases[] = {
      {"own cast", kOwn, 24, 409001, 3, 4, 1, 1, 1, 7},     {"mate cast", kMate, 24, 409001, 3, 4, 0, 1, 1, 7},
      {"mate attack", kMate, 33, 801201, 3, 8, 0, 1, 1, 7}, {"npc cast", kNpc, 24, 409001, 3, 4, 0, 0, 1, 0},
      {"npc attack", kNpc, 33, 801201, 2, 5, 0, 0, 1, 0},   {"another npc", kOtherNpc, 24, 0, 9, 0, 1, 0, 0, 7},
  };
  for (const auto &c : cases) {
    Human &h = c.who == kOwn ? f().Players[0] : c.who == kMate ? f().Players[1] : f().Npcs[4];
    h.FighterId = c.who == kOwn ? kOwnId : c.who == kMate ? kMateId : c.who == kNpc ? npcId : npcId + 1;
    h.Present = 1;
    // The start values differ from what an action sets, so each change shows; for the other NPC
    // the expected values are these very ones.
    h.ArtId = 0;
    h.ActionState = 9;
    h.ActionPhase = 0;
    h.ActionFlag = 1;
    h.CastFlag = 1;
    h.CastSeen = 0;
    h.PendingAction = 0;
    h.Gauge = 7;
    const int32_t id = c.who == kOwn ? kOwnId : c.who == kMate ? kMateId : npcId;
    if (c.code == 24)
      Hero(U8(24) + I32(id) + U16(4090) + U16(1) + U16(2) + U16(3) + U16(4));
    else
      Hero(U8(33) + I32(id) + U16(7) + U16(8) + U8(5));
    EXPECT_EQ(h.ArtId, c.art) << c.name;
    EXPECT_EQ(h.ActionState, c.state) << c.name;
    EXPECT_EQ(h.ActionPhase, c.phase) << c.name;
    EXPECT_EQ(h.ActionFlag, c.flag) << c.name;
    EXPECT_EQ(h.CastSeen, c.seen) << c.name;
    EXPECT_EQ(h.PendingAction, c.pending) << c.name;
    EXPECT_EQ(h.Gauge, c.gauge) << c.name;
  }
}

TEST_F(HeroMessage, AFighterLeavesAndTheOwnBecomesAWatcher) {
  SeatTwo();
  Hero(U8(30) + I32(kMateId));
  EXPECT_EQ(f().Players[1].Present, 0);
  // A fighter who leaves gives up id, owner and cell as well, so neither a search by id nor the
  // grid finds him afterwards.
  EXPECT_EQ(f().Players[1].FighterId, 0);
  EXPECT_EQ(f().Players[1].OwnerIndex, -1);
  EXPECT_EQ(f().PresenceOf(22, 24, 1), 0);
  // Code 48 has no body and concerns the own fighter, who loses his camp and goes on as a watcher
  // in join mode 6.
  Hero(U8(48));
  EXPECT_EQ(f().Players[0].WatchFlag, 1);
  EXPECT_EQ(f().Players[0].Camp, 0);
  EXPECT_EQ(f().JoinMode, 6);
}

// The kind depends on map and cell, and -1 means no shop. Row 74 is inside on map 17001 and row 75
// outside, the same cell on 17002 is nothing, and map 17129 has two shops of different kinds.
TEST(HeroShopSpots, TheSpotsOfEachMap) {
  const struct {
    int32_t scene, row, col, kind;
  } cases[] = {{17001, 74, 45, 0}, {17001, 75, 45, -1}, {17001, 73, 42, -1}, {17129, 74, 72, 3}, {17129, 75, 72, -1},
               {17129, 75, 52, 4}, {17128, 37, 75, 4},  {17339, 82, 44, 5},  {17341, 80, 42, 6}, {17002, 74, 45, -1}};
  for (const auto &c : cases)
    EXPECT_EQ(HeroShopSpotKind(c.scene, c.row, c.col), c.kind) << c.scene << " " << c.row << "," << c.col;
}

// The pause must be longer than 10000 ms: after the alarm at 20000 a hit at 30000 is still silent.
// At 31000 the time is up, but life rises from 2700 to 2800, so the next alarm comes with the hit
// at 40001.
TEST_F(HeroMessage, TheFirstBuildingsAlarmIsGivenAtMostEveryTenSeconds) {
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  Human &b = f().Npcs[5];
  b.Present = 1;
  b.FighterId = NpcId(5, 60328);
  b.TypeId = 60328;
  b.Life = b.MaxLife = 3000;
  const struct {
    uint32_t now;
    int32_t life;
    bool alarm;
  } steps[] = {{20000, 2900, true},
               {25000, 2800, false},
               {30000, 2700, false},
               {31000, 2800, false}, // a heal gives none
               {30001 + 10000, 2600, true}};
  for (const auto &s : steps) {
    zu_NowTime = s.now;
    Hero(U8(8) + I32(b.FighterId) + I32(s.life));
    EXPECT_EQ(LastLine() == "「总督府」遭受攻击！", s.alarm) << s.now;
  }
  EXPECT_EQ(zu_ControlForm->lastBuildingAlarm, 40001);
  zu_ControlForm.reset();
  zu_NowTime = 0;
}

TEST_F(HeroMessage, TheOwnChoiceOfAHeroIsKeptByTheRoleUntilTheFirstMapStarts) {
  SeatTwo();
  for (int32_t id : {kOwnId, kMateId})
    zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(id))->SetName("甲");
  Hero(U8(2) + I32(kMateId) + U8(5) + U8(5));
  // The mate's choice leaves the own role's flag alone.
  EXPECT_EQ(zu_Role->heroChosen, 0);
  Hero(U8(2) + I32(kOwnId) + U8(2) + U8(2));
  EXPECT_EQ(zu_Role->heroChosen, 1);
  // This roster has mode 1, which starts the map and drops the flag; the roster of SeatTwo has
  // mode 7 and starts nothing.
  Hero(U8(4) + U8(1) + I32(kOwnId) + StatusBlock(3, 2, 1, 4) + BarBlock(80, 100, 30, 60) + PositionBlock(20, 20));
  EXPECT_EQ(zu_Role->heroChosen, 0);
}

TEST_F(HeroMessage, AnItemCheckReportsOnlyWhenTheRoleAsksForIt) {
  SeatTwo();
  // The check names a slot and the item expected in it. Slot 2 holds 3001, so 3001 is silent with
  // either flag and 3002 gives the line only when the flag is 1.
  HeroSeats[1].setItem(2, 3001, 1);
  for (uint8_t flag : {0, 1}) {
    zu_Role->itemCheckFlag = flag;
    Hero(U8(23) + I32(kOwnId) + U8(2) + U16(3001));
    EXPECT_EQ(LastLine(), "");
    Hero(U8(23) + I32(kOwnId) + U8(2) + U16(3002));
    EXPECT_EQ(LastLine(), flag ? "物品号码不对" : "") << int(flag);
  }
}
