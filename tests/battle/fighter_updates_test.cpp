// The server's small fighter updates: cell markers (210), action states
// (222), shown values (224), status values (225), placement (227), joint
// attacks (229), leaving (230), facings (231), state codes (239), the tiger
// tally (245) and refusals (246); and the companion links they move.
#include <gtest/gtest.h>

#include "battle/tro_receive.h"
#include "battle_fixture.h"
#include "features/growth/tvex_cooperatelight.h"
#include "world/role/zu_role.h"

using namespace zu;
using zu::test::BytesOf;
using zu::test::I32;
using zu::test::NpcId;
using zu::test::U16;
using zu::test::U8;

namespace {

constexpr int32_t kOther = 10002;

// Fixture for tests that hand raw message bodies to HandleBattleMessage and then read the
// resulting fighter, marker and flag state. SetUp stands three fighters: the own player in slot 0
// (camp 1, row 20, column 20), another player in slot 1 (camp 2, row 22, column 24) and an NPC in
// slot 3 (camp 2, row 30, column 30). Expected values in the tests are built on these slots, camps
// and cells.
class FighterUpdates : public zu::test::SystemLinesTest {
protected:
  void SetUp() override {
    SystemLinesTest::SetUp();
    f().FighterCapacity = 50;
    Stand(f().Players[0], kOwnId, 1, 20, 20);
    Stand(f().Players[1], kOther, 2, 22, 24);
    f().PlayerCount = 2;
    Human &n = Stand(f().Npcs[3], NpcId(3, 101), 2, 30, 30);
    n.TypeId = 101;
    // The NPC stands in slot 3, so the count must be 4 to span slots 0 to 3, although the slots
    // below it are empty here.
    f().NpcCount = 4;
    // Pixel positions must match the cells, because facings are worked out from PosX and PosY. The
    // links start at -1 since 0 is a real slot, the own player's. Presence is added here so that
    // the placement and leaving tests have something to take away from the old cell.
    for (Human *h : {&f().Players[0], &f().Players[1], &f().Npcs[3]}) {
      h->PosX = f().StandX(h->CellY, h->CellX);
      h->PosY = f().StandY(h->CellY, h->CellX);
      h->OwnerIndex = h->CompanionIndex = -1;
      f().AddCampPresence(1, h->CellY, h->CellX, h->Camp, 0);
    }
  }
  // Some tests create the global role. Dropping it here keeps its Conditions from reaching the
  // next test.
  void TearDown() override {
    zu_Role.reset();
    SystemLinesTest::TearDown();
  }

  Human &own() { return f().Players[0]; }
  Human &other() { return f().Players[1]; }
  Human &npc() { return f().Npcs[3]; }
  int32_t Markers(int32_t table) { return f().MarkerCounts[table]; }
  const CellMarker &Marker(int32_t table, int32_t i) { return f().MarkerTables[table][i]; }
};

// ---- cell markers ----

TEST_F(FighterUpdates, MarkerSubCodesAddAndRemoveMarkers) {
  // The bytes after sub code 1 are row, then column. The second marker sits on the mirrored cell,
  // so a swap of the two would show up in the checks below.
  HandleBattleMessage(210, BytesOf({1, 32, 35}));
  HandleBattleMessage(210, BytesOf({1, 35, 32}));
  ASSERT_EQ(Markers(1), 2);
  EXPECT_EQ(Marker(1, 0).Value, 41131);
  EXPECT_EQ(Marker(1, 0).Row, 32);
  EXPECT_EQ(Marker(1, 0).Column, 35);
  EXPECT_EQ(Marker(1, 1).Value, 41132);

  // Sub code 2 takes the top left cell of a 4 by 4 block. Entry i lies at row 10 + i / 4 and
  // column 20 + i % 4, so entry 15 is row 13, column 23.
  HandleBattleMessage(210, BytesOf({2, 10, 20}));
  ASSERT_EQ(Markers(2), 16);
  EXPECT_EQ(Marker(2, 0).Row, 10);
  EXPECT_EQ(Marker(2, 0).Column, 20);
  EXPECT_EQ(Marker(2, 1).Column, 21) << "columns inner";
  EXPECT_EQ(Marker(2, 15).Row, 13);
  EXPECT_EQ(Marker(2, 15).Column, 23);
  EXPECT_EQ(Marker(2, 15).Value, 5);

  // Flag 1 adds with value 0, any other flag removes that cell's marker.
  HandleBattleMessage(210, BytesOf({3, 40, 41, 1, 32, 35, 0}));
  // One marker came and one went, so the count is 2 again. FindCellMarker takes the two cell bytes
  // in the reverse of their message order: 40, 41 is looked up as 41, 40.
  ASSERT_EQ(Markers(1), 2);
  EXPECT_EQ(f().FindCellMarker(1, 35, 32), -1);
  const int32_t added = f().FindCellMarker(1, 41, 40);
  ASSERT_GE(added, 0);
  EXPECT_EQ(Marker(1, added).Value, 0);
}

TEST_F(FighterUpdates, TheThirdTableTakesUpToFourValues) {
  // Every field starts non-zero, so both the cleared value and the untouched cell can be seen
  // afterwards.
  f().MarkerTables[3][1] = CellMarker{1, 9, 7, 8};
  f().MarkerCounts[3] = 2;
  // Only -5 is a full four-byte value; the two bytes behind it are too short for a second one.
  // Entry 0 takes -5 and entries 1 to 3 are set to 0, even those past the count of 2.
  HandleBattleMessage(210, U8(4) + I32(-5) + BytesOf({1, 2}));
  EXPECT_EQ(Marker(3, 0).Value, -5);
  for (int32_t k = 1; k <= 3; ++k)
    EXPECT_EQ(Marker(3, k).Value, 0) << k;
  EXPECT_EQ(Marker(3, 1).Column, 7) << "the entry keeps its cell";
  EXPECT_EQ(Markers(3), 2) << "the count stays";
}

TEST_F(FighterUpdates, MarkersStayOnTheGridAndWithinTheTable) {
  // A block at row 250 keeps its first row; 7 blocks would pass 100.
  HandleBattleMessage(210, BytesOf({2, 250, 0}));
  // Row 250 is the last on the grid, so rows 251 to 253 of the block are dropped and one row of 4
  // markers is left.
  EXPECT_EQ(Markers(2), 4);
  // Seven blocks would add 112 markers to the 4 already there. Only 96 fit, which is exactly six
  // blocks. The sixth starts at row 20, so the last entry, 99, lies in row 23 and the block at row
  // 24 adds nothing.
  HandleBattleMessage(210, BytesOf({2, 0, 0, 4, 0, 8, 0, 12, 0, 16, 0, 20, 0, 24, 0}));
  EXPECT_EQ(Markers(2), 100);
  EXPECT_EQ(Marker(2, 99).Row, 23);
  // A missing byte ends the message; an empty one changes nothing.
  HandleBattleMessage(210, BytesOf({1, 5}));
  HandleBattleMessage(210, "");
  EXPECT_EQ(Markers(1), 0);
}

TEST_F(FighterUpdates, SubCode5SetsTheLifeMaximumOfEveryPlayerWithTheId) {
  // Slot 5 lies beyond the PlayerCount of 2, so this also shows that the search by id does not
  // stop at the count or at the first match.
  Stand(f().Players[5], kOther, 2, 1, 1);
  HandleBattleMessage(210, U8(5) + I32(kOther) + I32(777));
  EXPECT_EQ(other().MaxLife, 777);
  EXPECT_EQ(f().Players[5].MaxLife, 777);
  EXPECT_EQ(own().MaxLife, 100);
  HandleBattleMessage(210, U8(5) + I32(npc().FighterId) + I32(777));
  EXPECT_EQ(npc().MaxLife, 100) << "NPC ids change nothing";
}

// ---- small fighter updates ----

TEST_F(FighterUpdates, ActionStatesAndShownValuesGoToTheFighterNamed) {
  HandleBattleMessage(222, I32(kOther) + U8(7));
  HandleBattleMessage(222, I32(npc().FighterId) + U8(9));
  EXPECT_EQ(other().ActionState, 7);
  EXPECT_EQ(npc().ActionState, 9);
  // Records are eight bytes, an id and a value. The unknown id 4242 is skipped without ending the
  // message, so the NPC's record after it still counts, and the single byte left at the end is
  // ignored.
  HandleBattleMessage(224, I32(kOwnId) + I32(-12) + I32(4242) + I32(1) + I32(npc().FighterId) + I32(33) + U8(1));
  EXPECT_EQ(own().ExtraValue, -12);
  EXPECT_EQ(npc().ExtraValue, 33);
  // An NPC slot above 249 ends the message; the record before it stays.
  HandleBattleMessage(224, I32(kOther) + I32(5) + I32(100000000 + 260 * 100000) + I32(6) + I32(kOwnId) + I32(6));
  EXPECT_EQ(other().ExtraValue, 5);
  // The own record stood behind the bad NPC id, so its 6 was never applied and the earlier -12
  // remains.
  EXPECT_EQ(own().ExtraValue, -12);
  // 217 reads its values and keeps none.
  HandleBattleMessage(217, U8(0) + I32(kOther) + I32(99));
  EXPECT_EQ(other().ExtraValue, 5);
}

TEST_F(FighterUpdates, AStatusCode11TurnsTowardTheNamedFighterAndReportsTheFacing) {
  Connect();
  own().Facing = 0;
  // Code 12 does nothing.
  f().TurnTowardFighter(0, 12, I32(kOwnId) + U8(12) + I32(kOther), 0);
  EXPECT_EQ(own().Facing, 0);
  EXPECT_TRUE(Sent().empty());
  // Code 11 is followed by a second id, the fighter to turn toward, so its record takes nine bytes
  // where a plain state code takes five.
  HandleBattleMessage(239, I32(kOwnId) + U8(11) + I32(kOther));
  EXPECT_EQ(own().Facing, TRO_Fight::DirectionBetween(other().PosX, other().PosY, own().PosX, own().PosY, 0));
  EXPECT_NE(own().Facing, 0);
  // Sent() hands over what was sent since the last call, so reading it here leaves the later
  // checks with only the NPC's reports.
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], U8(231) + I32(kOwnId) + U8(own().Facing));

  // An NPC turning reports its own facing, and only while this client runs
  // the NPC side.
  Human &mate = Stand(f().Npcs[1], NpcId(1, 102), 2, 30, 20);
  // SetUp placed only its own three fighters in pixels. Without these two lines the direction
  // toward this NPC would be taken from the wrong point.
  mate.PosX = f().StandX(30, 20);
  mate.PosY = f().StandY(30, 20);
  const uint8_t toward = TRO_Fight::DirectionBetween(mate.PosX, mate.PosY, npc().PosX, npc().PosY, 0);
  // A direction of 0 could not be told apart from a facing that was never changed, so the chosen
  // cells must give another one.
  ASSERT_NE(toward, 0);
  HandleBattleMessage(239, I32(npc().FighterId) + U8(11) + I32(mate.FighterId));
  EXPECT_EQ(npc().Facing, toward);
  EXPECT_TRUE(Sent().empty());
  f().ClientAi = 1;
  // Back to 0, so that the second message has to turn the NPC again and not merely find it turned.
  npc().Facing = 0;
  HandleBattleMessage(239, I32(npc().FighterId) + U8(11) + I32(mate.FighterId));
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], U8(231) + I32(npc().FighterId) + U8(toward));
}

// ---- status values ----

TEST_F(FighterUpdates, StatusValuesAreTheWordLess30000) {
  zu_Role = std::make_unique<Tzu_Role>();
  struct Case {
    int32_t id;
    uint8_t index;
    uint16_t word;
    int16_t value;
  };
  // The cases cover both ends of the index range, 0 and 27, and of the word: 0 gives -30000, and
  // 62767 gives 32767, the largest value an int16_t holds.
  for (const Case &c : {Case{kOther, 3, 30000, 0}, Case{kOther, 27, 0, -30000}, Case{kOther, 0, 62767, 32767},
                        Case{kOwnId, 5, 30007, 7}}) {
    // Cleared for each case, so every single player record has to raise it again.
    f().LifeReported = 0;
    HandleBattleMessage(225, I32(c.id) + U8(c.index) + U16(c.word));
    Human &h = c.id == kOwnId ? own() : other();
    EXPECT_EQ(h.Status[c.index], c.value) << c.word;
    EXPECT_EQ(f().LifeReported, 1);
  }
  EXPECT_EQ(zu_Role->Conditions[5], 7) << "the own role keeps the own values";
  // Index 3 was set on the other player only, so the own role must not have picked it up.
  EXPECT_EQ(zu_Role->Conditions[3], 0);
  // An index above 27 or a word that does not fit ends the message after
  // the records before it.
  HandleBattleMessage(225, I32(kOther) + U8(1) + U16(30001) + I32(kOther) + U8(28) + U16(30002) + I32(kOther) + U8(2) +
                               U16(30002));
  // 62768 less 30000 is 32768, one more than an int16_t can hold, so the record is refused and not
  // wrapped to a negative value.
  HandleBattleMessage(225, I32(kOther) + U8(4) + U16(62768));
  EXPECT_EQ(other().Status[1], 1);
  EXPECT_EQ(other().Status[2], 0);
  EXPECT_EQ(other().Status[4], 0);
}

TEST_F(FighterUpdates, NpcStatusValuesSkipWarKind9AndTheFixedTypes) {
  HandleBattleMessage(225, I32(npc().FighterId) + U8(2) + U16(30005));
  EXPECT_EQ(npc().Status[2], 5);
  // Unlike a player's record, an NPC's does not raise LifeReported.
  EXPECT_EQ(f().LifeReported, 0);
  // 57010 is one of the fixed types. The word 30009 would store 9, so a status still at 5 proves
  // the record was skipped.
  npc().TypeId = 57010;
  HandleBattleMessage(225, I32(npc().FighterId) + U8(2) + U16(30009));
  EXPECT_EQ(npc().Status[2], 5);
  // An ordinary type again, so that only the war kind can hold back the next record.
  npc().TypeId = 101;
  f().WarKind = 9;
  HandleBattleMessage(225, I32(npc().FighterId) + U8(2) + U16(30009));
  EXPECT_EQ(npc().Status[2], 5);
}

TEST_F(FighterUpdates, TheEndOfConfusionGivesTheOwnCampBackToTheOwnCompanionsOwner) {
  Connect();
  Human &mate = Stand(f().Npcs[2], NpcId(2, 38179), 1, 20, 21);
  mate.TypeId = 38179;
  // The link is set by hand and not through LinkCompanion, which would also hide the own fighter.
  own().CompanionIndex = 2;
  own().SavedCamp = 1;
  own().Camp = 3;
  f().AutoMode = 1;
  // The word 30000 brings status 10 to 0. The record names the other player, yet it is the own
  // fighter whose camp goes from 3 back to the saved 1.
  HandleBattleMessage(225, I32(kOther) + U8(10) + U16(30000));
  EXPECT_EQ(own().Camp, 1);
  EXPECT_EQ(f().AutoMode, 0);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Only the message number, the own id and the camp are compared; the bytes after them are left
  // open.
  EXPECT_EQ(sent[0].substr(0, 6), U8(214) + I32(kOwnId) + U8(1));
}

// ---- placement, leaving, facings ----

TEST_F(FighterUpdates, APlacedFighterMovesItsPresenceToTheNewCell) {
  f().FieldChanged = f().RosterChanged = f().CampsChanged = 0;
  other().Hidden = 1;
  // After the id come row, column and facing, one byte each.
  HandleBattleMessage(227, I32(kOther) + BytesOf({25, 26, 5}));
  EXPECT_EQ(other().Hidden, 0);
  EXPECT_EQ(other().CellY, 25);
  EXPECT_EQ(other().CellX, 26);
  EXPECT_EQ(other().Facing, 5);
  EXPECT_EQ(other().PosX, f().StandX(25, 26));
  EXPECT_EQ(other().DestY, f().StandY(25, 26));
  // Presence is kept per cell and camp, so the old cell has to give up camp 2 before the fighter's
  // row and column are overwritten.
  EXPECT_EQ(f().PresenceOf(22, 24, 2), 0);
  EXPECT_GT(f().PresenceOf(25, 26, 2), 0);
  EXPECT_EQ(f().FieldChanged + f().RosterChanged + f().CampsChanged, 3);

  // A fallen fighter moves without presence; an NPC is present again.
  own().Fallen = 1;
  HandleBattleMessage(227, I32(kOwnId) + BytesOf({10, 11, 0}));
  EXPECT_EQ(own().CellY, 10);
  EXPECT_EQ(f().PresenceOf(10, 11, 1), 0);
  npc().Present = 1;
  HandleBattleMessage(227, I32(npc().FighterId) + BytesOf({31, 32, 2}));
  EXPECT_EQ(npc().CellX, 32);
  EXPECT_GT(f().PresenceOf(31, 32, 2), 0);
}

TEST_F(FighterUpdates, APlacementOffTheGridOrCutShortLeavesTheFighterWhereItStood) {
  f().FieldChanged = 0;
  // Row 251 is one past the grid. The next message lacks its facing byte. Neither may move the
  // fighter or raise a flag.
  HandleBattleMessage(227, I32(kOther) + BytesOf({251, 26, 5}));
  HandleBattleMessage(227, I32(kOther) + BytesOf({25, 26}));
  EXPECT_EQ(other().CellY, 22);
  EXPECT_GT(f().PresenceOf(22, 24, 2), 0);
  EXPECT_EQ(f().FieldChanged, 0);
  // An unknown fighter still raises the flags.
  HandleBattleMessage(227, I32(4711) + BytesOf({25, 26, 5}));
  EXPECT_EQ(f().FieldChanged, 1);
}

TEST_F(FighterUpdates, TheOwnFighterLeavingEndsTheBattleOrStaysToWatch) {
  zu_Role = std::make_unique<Tzu_Role>();
  own().TigerTally = 1;
  HandleBattleMessage(230, I32(kOwnId));
  EXPECT_EQ(f().EndCode, 1);
  EXPECT_EQ(own().Present, 0);
  EXPECT_EQ(own().TigerTally, 0);
  EXPECT_EQ(RO->SavedOwnFighter.FighterId, kOwnId);
  EXPECT_EQ(RO->SavedOwnFighter.CellY, 20) << "saved before it leaves its cell";
  EXPECT_EQ(f().SendStateNow, 1);

  // Leaving took the fighter and its presence away, and Stand does not add presence, so both are
  // set up again for the second half.
  Stand(own(), kOwnId, 1, 20, 20);
  f().AddCampPresence(1, 20, 20, 1, 0);
  f().EndCode = 0;
  // With state 11 set and a zero byte after the id, message 230 keeps the fighter as a hidden
  // watcher in camp 0 and the battle goes on.
  f().SetOwnBattleState(11);
  HandleBattleMessage(230, I32(kOwnId) + U8(0));
  EXPECT_EQ(f().EndCode, 0);
  EXPECT_EQ(own().Present, 1);
  EXPECT_EQ(own().Hidden, 1);
  EXPECT_EQ(own().Camp, 0);
  EXPECT_EQ(f().JoinMode, 6);
  EXPECT_EQ(f().OwnBattleState, 0);
  EXPECT_EQ(own().CellY + own().CellX + own().PosX + own().PosY, 0);
  // Camp and cell are both zeroed for a watcher, so the presence has to be taken out while the old
  // values, camp 1 at row 20, column 20, are still known.
  EXPECT_EQ(f().PresenceOf(20, 20, 1), 0) << "the watcher's old camp leaves its cell";
}

TEST_F(FighterUpdates, ALeavingNpcIsRecountedAndItsCompanionLinkEnds) {
  Human &mate = Stand(f().Npcs[2], NpcId(2, 38179), 2, 22, 24);
  mate.TypeId = 38179;
  mate.OwnerId = kOther;
  // LinkCompanion finds the owner through OwnerId and sets the link on both sides, so leaving has
  // to clear both as well.
  f().LinkCompanion(2);
  ASSERT_EQ(other().CompanionIndex, 2);
  f().RecountFighters();
  HandleBattleMessage(230, I32(mate.FighterId));
  EXPECT_EQ(mate.Present, 0);
  EXPECT_EQ(other().CompanionIndex, -1);
  EXPECT_EQ(mate.OwnerIndex, -1);
  EXPECT_EQ(mate.OwnerId, 0);
  EXPECT_EQ(mate.CellY, 0);
  HandleBattleMessage(230, I32(npc().FighterId));
  EXPECT_EQ(npc().Present, 0);
  EXPECT_EQ(f().PresenceOf(30, 30, 2), 0);
  // Both NPCs are gone by now, so the recount comes down from 4 to 0.
  EXPECT_EQ(f().NpcCount, 0) << "recounted";
}

TEST_F(FighterUpdates, FacingsJointAttacksAndTheTigerTally) {
  // Nine bytes: one record, the rest ignored.
  HandleBattleMessage(231, I32(kOther) + U8(4) + I32(kOwnId));
  EXPECT_EQ(other().Facing, 4);
  HandleBattleMessage(231, I32(npc().FighterId) + U8(3) + I32(kOwnId) + U8(2));
  EXPECT_EQ(npc().Facing, 3);
  EXPECT_EQ(own().Facing, 2);

  HandleBattleMessage(229, I32(kOther) + U16(512) + BytesOf({7, 9}));
  // The art number 512 becomes 512 * 100 + 1 = 51201.
  EXPECT_EQ(other().CoopArt, 51201);
  EXPECT_EQ(other().CoopParam1, 7);
  EXPECT_EQ(other().CoopParam2, 9);
  // The light of the first joint attack plays on through a second one.
  ASSERT_NE(VEX_CooperateLight, nullptr);
  // A light that was created anew or restarted would not still stand at frame 5 after the second
  // message.
  VEX_CooperateLight->Frame = 5;
  HandleBattleMessage(229, I32(kOther) + U16(512) + BytesOf({7, 9}));
  EXPECT_EQ(VEX_CooperateLight->Frame, 5);
  // The light is global, so it is released here and not left for later tests.
  VEX_CooperateLight.reset();

  HandleBattleMessage(245, I32(kOther));
  EXPECT_EQ(other().TigerTally, 1);
  HandleBattleMessage(245, I32(npc().FighterId));
  EXPECT_EQ(npc().TigerTally, 0) << "NPCs are not looked up";
}

// ---- state codes and refusals ----

TEST_F(FighterUpdates, StateCodesStartFloatingTextsAndSetTheStateBytes) {
  // Each row names the fighter kind, the code, the text slot with its offset from the fighter's
  // position, and the state byte that must hold the code. The byte is a pointer to member, so one
  // loop can check a different field per row; nullptr leaves that check out. Code 19 shows why the
  // kind matters: it lands in StateCodeA on a player and in StateCodeC on an NPC.
  struct Case {
    bool npc;
    uint8_t code;
    int32_t slot; // floating text slot, 0 none
    int32_t dx, dy;
    uint8_t Human::*state;
  };
  const Case cases[] = {
      {false, 19, 1, 110, -12, &Human::StateCodeA},
      {true, 19, 1, 110, -12, &Human::StateCodeC},
      {false, 17, 1, 110, -12, &Human::StateCodeA},
      {true, 17, 1, 110, -12, &Human::StateCodeA},
      {false, 18, 1, 110, -12, &Human::EffectCounter1},
      {false, 73, 0, 0, 0, &Human::StateCodeE},
      {false, 47, 3, 100, 30, nullptr},
      {false, 50, 4, 120, 30, nullptr},
      {false, 70, 2, 110, -12, nullptr},
      {false, 82, 2, 110, -12, nullptr},
      {false, 71, 5, 120, 0, nullptr},
      {false, 25, 0, 0, 0, &Human::StateCodeA},
      {false, 60, 0, 0, 0, &Human::StateCodeA},
      {true, 50, 0, 0, 0, nullptr},
  };
  for (const Case &c : cases) {
    Human &h = c.npc ? npc() : other();
    // A blank fighter for each row, or texts from an earlier code would still fill slots that must
    // be empty.
    h = Human{};
    Stand(h, c.npc ? NpcId(3, 101) : kOther, 2, 22, 24);
    h.PosX = 300;
    h.PosY = 200;
    HandleBattleMessage(239, I32(h.FighterId) + U8(c.code));
    const std::string *texts[] = {&h.FloatText1, &h.FloatText2, &h.FloatText3, &h.FloatText4, &h.FloatText5};
    const int32_t xs[] = {h.FloatText1X, h.FloatText2X, h.FloatText3X, h.FloatText4X, h.FloatText5X};
    const int32_t ys[] = {h.FloatText1Y, h.FloatText2Y, h.FloatText3Y, h.FloatText4Y, h.FloatText5Y};
    const uint8_t counters[] = {h.FloatText1Counter, h.FloatText2Counter, h.FloatText3Counter, h.FloatText4Counter,
                                h.FloatText5Counter};
    // Slots count from 1 and the arrays from 0. A row with slot 0 matches no turn of the loop, so
    // all five texts must then be empty.
    for (int32_t s = 1; s <= 5; ++s) {
      if (s != c.slot) {
        EXPECT_TRUE(texts[s - 1]->empty()) << int(c.code) << " slot " << s;
        continue;
      }
      // The codes that use slot 1 share the text "Miss"; the other slots show the text of their
      // own code.
      EXPECT_EQ(*texts[s - 1], c.slot == 1 ? std::string("Miss") : StateCodeText(c.code)) << int(c.code);
      EXPECT_FALSE(texts[s - 1]->empty()) << int(c.code);
      EXPECT_LE(texts[s - 1]->size(), 30u);
      EXPECT_EQ(xs[s - 1], 300 + c.dx) << int(c.code);
      EXPECT_EQ(ys[s - 1], 200 + c.dy) << int(c.code);
      EXPECT_EQ(counters[s - 1], 1) << int(c.code);
    }
    if (c.state) {
      EXPECT_EQ(h.*c.state, c.code) << int(c.code);
    }
  }
  EXPECT_EQ(StateCodeText(73), "");
  EXPECT_EQ(StateCodeText(79).substr(0, 8), StateCodeText(82).substr(0, 8)) << "one art, two effects";
}

TEST_F(FighterUpdates, Code20ClearsTheTwinHitToggleOnPlayersAndNpcs) {
  other().TwinHitToggle = npc().TwinHitToggle = 1;
  HandleBattleMessage(239, I32(kOther) + U8(20) + I32(npc().FighterId) + U8(20));
  EXPECT_EQ(other().TwinHitCode, 20);
  EXPECT_EQ(npc().TwinHitCode, 20);
  // The toggles are unsigned bytes, so a sum of 0 means both are cleared.
  EXPECT_EQ(other().TwinHitToggle + npc().TwinHitToggle, 0);
}

TEST_F(FighterUpdates, StrengtheningCodesAreSystemLines) {
  for (uint8_t code : {44, 45, 46}) {
    HandleBattleMessage(239, I32(kOther) + U8(code));
    ASSERT_FALSE(note->systemLines.empty()) << int(code);
    EXPECT_EQ(note->systemLines.back().kind, 2);
    const std::string line = LastLine();
    const std::string effect = code == 44 ? "回补精气神" : code == 45 ? "强化防御效果" : "强化攻击力";
    // Only the end of the line is compared, a full stop and the effect; the one extra byte in the
    // offset is for the stop.
    EXPECT_EQ(line.substr(line.size() - effect.size() - 1), "." + effect);
    EXPECT_EQ(other().StateCodeE, code);
  }
}

TEST_F(FighterUpdates, StateCodesForHorsesAndUnknownFighters) {
  // Code 0 and unknown fighters are skipped; the next record still counts.
  HandleBattleMessage(239, I32(kOther) + U8(0) + I32(4711) + U8(19) + I32(kOwnId) + U8(19));
  EXPECT_TRUE(other().FloatText1.empty());
  EXPECT_EQ(own().FloatText1, "Miss");
  // This type makes the NPC a horse, for which code 14 shows the line about the full stable and
  // code 13 sets it fleeing.
  npc().TypeId = 40120;
  HandleBattleMessage(239, I32(npc().FighterId) + U8(14));
  EXPECT_EQ(LastLine(), "拥有马的数量己达上限,无法再捕捉");
  HandleBattleMessage(239, I32(npc().FighterId) + U8(13));
  EXPECT_EQ(npc().Fleeing, 1);
}

TEST_F(FighterUpdates, RefusalsShowTheirLineAndRaiseNoRebuild) {
  const std::pair<int, const char *> cases[] = {{1, "精不足,无法使用"},
                                                {2, "气不足,无法使用"},
                                                {3, "神不足,无法使用"},
                                                {4, "内力不足,无法使用"},
                                                {5, "使用药品失败"},
                                                {0, ""},
                                                {6, ""}};
  // Codes 1 to 5 have a line. 0 and 6, just outside that range, must give an empty one.
  for (const auto &[code, line] : cases) {
    HandleBattleMessage(246, U8(static_cast<uint8_t>(code)));
    EXPECT_EQ(LastLine(), line) << code;
    EXPECT_EQ(f().MessageSeen, 0);
  }
}

// ---- companions ----

TEST_F(FighterUpdates, UnlinkingTheOwnCompanionShowsTheOwnFighterInItsPlace) {
  Human &mate = Stand(f().Npcs[2], NpcId(2, 38179), 1, 20, 20);
  mate.TypeId = 38179;
  mate.OwnerId = kOwnId;
  f().LinkCompanion(2);
  // While linked, the companion is shown in the owner's place, which is why unlinking has to swap
  // the two Hidden flags.
  ASSERT_EQ(own().Hidden, 1);
  mate.CellY = 27;
  mate.CellX = 28;
  mate.Facing = 6;
  mate.Gauge = 17;
  // 111 and 222 are set apart from the cell on purpose: afterwards PosX must be the companion's
  // own pixel position, while DestX is worked out from its cell.
  mate.PosX = 111;
  mate.PosY = 222;
  f().UnlinkCompanion(2);
  EXPECT_EQ(own().Hidden, 0);
  EXPECT_EQ(mate.Hidden, 1);
  EXPECT_EQ(own().CellY, 27);
  EXPECT_EQ(own().CellX, 28);
  EXPECT_EQ(own().Facing, 6);
  EXPECT_EQ(own().Gauge, 17);
  EXPECT_EQ(own().PosX, 111);
  EXPECT_EQ(own().DestX, f().StandX(27, 28));
  EXPECT_GT(f().PresenceOf(27, 28, 1), 0);
  EXPECT_EQ(own().CompanionIndex, -1);
  EXPECT_EQ(mate.OwnerIndex, -1);
  EXPECT_EQ(mate.OwnerId, 0);
}

TEST_F(FighterUpdates, ACompanionFollowsItsOwnerUnlessTheSlotChangedHands) {
  Human &mate = Stand(f().Npcs[2], NpcId(2, 38179), 2, 22, 24);
  mate.TypeId = 38179;
  mate.OwnerId = kOther;
  f().LinkCompanion(2);
  other().CellY = 12;
  other().CellX = 13;
  other().Facing = 2;
  // The argument is the owner's player slot, not the companion's NPC slot.
  f().MoveCompanionToOwner(1);
  EXPECT_EQ(mate.CellY, 12);
  EXPECT_EQ(mate.CellX, 13);
  EXPECT_EQ(mate.Facing, 2);
  EXPECT_EQ(mate.DestX, f().StandX(12, 13));
  EXPECT_EQ(mate.Action, 1);
  EXPECT_EQ(mate.Standing, 0);
  // The slot now holds another type while the player's link still points at it. The owner's move
  // to row 40 must not drag this NPC along, so it stays at row 12.
  mate.TypeId = 101;
  other().CellY = 40;
  f().MoveCompanionToOwner(1);
  EXPECT_EQ(mate.CellY, 12);
  // A player without a companion moves nobody.
  f().MoveCompanionToOwner(0);
}

} // namespace
