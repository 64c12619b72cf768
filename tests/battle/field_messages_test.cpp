// What the server says of the field: formations (226, 236, 238), items on
// cells (228, 232), the flight result (249), siege structures (240-243), fort
// objects (250, 251) and the countdown and lag query (244, 237); and the
// structures the headquarters battles take from the building layer.
#include <gtest/gtest.h>

#include "battle/tro_receive.h"
#include "battle_fixture.h"
#include "data/tables/zu_npctable.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "shell/stage/zu_stage.h"

using namespace zu;
using namespace zu::test;

namespace {

// The slot and the number share one decimal id: slot 1 with number 80 gives 200100080. The number
// must stay below 100000 or it would spill into the slot.
constexpr int32_t StructureId(int32_t slot, int32_t number) { return 200000000 + slot * 100000 + number; }

// The fixture supplies the globals the battle messages draw on: the building layer, the role and
// the NPC table with its index. The own fighter stands on (20, 20) in camp 1. A test fills the
// layer with Object, has the field take it over through LoadSiegeStructures or message 240, and
// then feeds in messages and reads the field back.
class FieldMessages : public SystemLinesTest {
protected:
  void SetUp() override {
    SystemLinesTest::SetUp();
    Connect();
    Dul_KBuildingNPC = std::make_unique<TDul_KBuildingNPC>();
    zu_Role = std::make_unique<Tzu_Role>();
    zu_NpcTable = std::make_unique<NpcTable>();
    // One entry for each 16-bit type, so a type can index it directly; the entry holds the type's
    // row in the table.
    zu_NpcIdIndex.assign(65536, 0);
    Stand(f().Players[0], kOwnId, 1, 20, 20);
    f().PlayerCount = 1;
    f().FighterCapacity = 2;
  }
  void TearDown() override {
    // The index goes together with its table, as its rows mean nothing without it.
    zu_NpcIdIndex.clear();
    zu_NpcTable.reset();
    zu_Role.reset();
    Dul_KBuildingNPC.reset();
    // Few tests make this table; resetting an empty pointer does nothing.
    zu_ItemTable.reset();
    SystemLinesTest::TearDown();
  }

  // A building-layer object in a display slot: kind 1..162, anchor (row,
  // column) and footprint.
  void Object(int32_t slot, uint16_t kind, uint16_t row, uint16_t col, int32_t rows = 1, int32_t cols = 1) {
    // The slot's State is not written here, so a test that reuses a slot after destroying its
    // object has to clear it.
    TFurnitureRec &r = Dul_KBuildingNPC->Display[static_cast<size_t>(slot)];
    r.Kind = kind;
    r.ItemCode = TDul_KBuildingNPC::ItemCodeOfKind(kind);
    r.Y = row;
    r.X = col;
    r.FootY = rows;
    r.FootX = cols;
    // The count only grows, so refilling a lower slot does not hide the higher ones.
    Dul_KBuildingNPC->DisplayCount = std::max(Dul_KBuildingNPC->DisplayCount, slot + 1);
  }

  // An NPC table row for a type, with its life maximum and step cost.
  void NpcType(uint16_t type, int32_t row, int32_t maxLife, uint8_t stepCost = 5) {
    NpcTableRecord &r = zu_NpcTable->records[static_cast<size_t>(row)];
    // The first argument of each setter is the field's offset in the raw record.
    r.setU16(0, type);
    r.setI32(37, maxLife);
    r.setU8(51, stepCost);
    zu_NpcIdIndex[type] = static_cast<uint16_t>(row);
  }

  Human &own() { return f().Players[0]; }

  // Takes the records waiting to be sent and keeps the first byte of each, the message id. The
  // cast matters because char may be signed, and an id such as 236 would then come out negative.
  std::vector<int> SentIds() {
    std::vector<int> ids;
    for (const std::string &r : Sent())
      ids.push_back(static_cast<uint8_t>(r[0]));
    return ids;
  }

  Human &Player(int32_t slot, int32_t id, uint8_t camp, uint8_t row, uint8_t col) {
    Human &h = Stand(f().Players[slot], id, camp, row, col);
    // Count and capacity are raised to cover the slot, but never lowered, so players can be added
    // in any order.
    f().PlayerCount = std::max<uint8_t>(f().PlayerCount, static_cast<uint8_t>(slot + 1));
    f().FighterCapacity = std::max<uint8_t>(f().FighterCapacity, static_cast<uint8_t>(slot + 1));
    return h;
  }
};

} // namespace

// Message 240 carries the camp and then records of an id and a life. It builds the structures from
// the layer first and applies the records afterwards: the tower's life of 0 destroys it, while the
// trap keeps its 35 because its record is skipped.
TEST_F(FieldMessages, StructuresAreSetUpFromTheLayerAndTheirRecordsApplyLife) {
  f().WarKind = 5;
  Object(0, 103, 30, 30, 2, 2); // a 45023 tower
  Object(1, 79, 35, 35);        // a 46001 trap
  f().LoadSiegeStructures();
  // The costs are written after the first load, because loading lays costs of its own. A footprint
  // runs from its anchor towards lower rows and columns, so the 2 by 2 tower at (30, 30) also
  // covers (29, 29).
  f().Ground(30, 30).StepCost = 30;
  f().Ground(29, 29).StepCost = 30;
  // The record of slot 1 names another number: skipped.
  HandleBattleMessage(240, U8(2) + I32(StructureId(0, 103)) + U8(0) + I32(StructureId(1, 80)) + U8(0));
  EXPECT_EQ(f().StructureCount, 2);
  const SiegeStructureRecord &tower = f().Structures[0], &trap = f().Structures[1];
  EXPECT_EQ(tower.Kind, 45023);
  EXPECT_EQ(tower.Camp, 2);
  EXPECT_EQ(tower.StructureId, StructureId(0, 103));
  EXPECT_EQ(tower.State, 2);
  // A destroyed structure opens all of its footprint: a cost of 1 can be walked.
  EXPECT_EQ(f().Ground(29, 29).StepCost, 1);
  EXPECT_EQ(Dul_KBuildingNPC->Display[0].State, 2);
  EXPECT_EQ(trap.Life, 35);
  EXPECT_EQ(trap.State, 0);
  EXPECT_EQ(f().CampsChanged, 1);
  // A one-byte message sets up and handles no record.
  HandleBattleMessage(240, U8(1));
  // Setting up again starts from full life, and the camp now follows the new first byte.
  EXPECT_EQ(f().Structures[0].Life, 35);
  EXPECT_EQ(f().Structures[0].Camp, 1);
}

// The stage controller's flags for the kinds 44005 and 44007 make those
// structures a cell larger, in sieges only.
TEST_F(FieldMessages, StageFlagsEnlargeTheirStructureKindsInSieges) {
  zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
  zu_StageCtrl->StructureFlag44005 = 1;
  struct Case {
    uint8_t warKind;
    uint16_t layerKind; // 95: 44005, 97: 44007
    int32_t footRows, anchorRow;
  } cases[] = {{5, 95, 3, 31}, {15, 95, 3, 31}, {3, 95, 2, 30}, {5, 97, 2, 30}};
  // The footprint grows by one cell and the anchor moves with it: rows 29 to 30 become 29 to 31,
  // hence anchor 31 with 3 rows. War kinds 5 and 15 are sieges and 3 is not; the last case stays
  // small because the flag for 44007 is still off.
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.warKind) << " " << c.layerKind);
    f().WarKind = c.warKind;
    Object(0, c.layerKind, 30, 30, 2, 2);
    f().LoadSiegeStructures();
    EXPECT_EQ(f().Structures[0].FootRows, c.footRows);
    EXPECT_EQ(f().Structures[0].FootCols, c.footRows);
    EXPECT_EQ(f().Structures[0].AnchorRow, c.anchorRow);
    EXPECT_EQ(f().Structures[0].AnchorCol, c.anchorRow);
  }
  // Slot 0 still holds the object of the last case, kind 97, so turning on its flag and loading
  // again is enough.
  zu_StageCtrl->StructureFlag44007 = 1;
  f().WarKind = 5;
  f().LoadSiegeStructures();
  EXPECT_EQ(f().Structures[0].FootRows, 3);
  zu_StageCtrl.reset();
}

// Message 242 sets a structure's life. The looks change at borders that depend on the kind: a life
// of 15 shows the light look on kind 99, and 16 shows none. At 0 a structure falls and opens its
// cells, but a trap goes to action state 2 and keeps its cost of 30.
TEST_F(FieldMessages, DamageShowsTheLookOfTheLifeLeftAndDestroysAllButTraps) {
  struct Case {
    uint16_t kind; // of the building layer
    int32_t life;
    uint8_t look; // the layer's state afterwards
    uint8_t state, actionState;
    uint16_t cost; // of the footprint cell afterwards
  } cases[] = {
      {100, 10, 4, 0, 0, 30},                        // 45025: 1-12 the heavy look
      {100, 20, 3, 0, 0, 30},                        // 13-25 the light look
      {100, 30, 0, 0, 0, 30}, {99, 15, 3, 0, 0, 30}, // 45029: 1-15
      {99, 16, 0, 0, 0, 30},                         //
      {100, 0, 2, 2, 0, 1},                          // destroyed: the cells open
      {79, 0, 0, 0, 2, 30},                          // a trap shows its action and stands
  };
  f().WarKind = 5;
  for (const Case &c : cases) {
    Object(0, c.kind, 30, 30);
    // All cases use slot 0, so the look left by the case before is cleared.
    Dul_KBuildingNPC->Display[0].State = 0;
    f().LoadSiegeStructures();
    // Loading has just laid its own cost on this cell; 30 is written over it so that an opened
    // cell stands out as 1.
    f().Ground(30, 30).StepCost = 30;
    HandleBattleMessage(240, U8(1));
    // Set after the set-up message, which counts the key structures itself.
    f().KeyStructuresLeft = 1;
    HandleBattleMessage(242, I32(StructureId(0, c.kind)) + U8(static_cast<uint8_t>(c.life)));
    const SiegeStructureRecord &s = f().Structures[0];
    EXPECT_EQ(s.Life, c.life) << c.kind << " " << c.life;
    EXPECT_EQ(Dul_KBuildingNPC->Display[0].State, c.look) << c.kind << " " << c.life;
    EXPECT_EQ(s.State, c.state) << c.kind << " " << c.life;
    EXPECT_EQ(s.ActionState, c.actionState) << c.kind << " " << c.life;
    EXPECT_EQ(f().Ground(30, 30).StepCost, c.cost) << c.kind << " " << c.life;
    // Only a key structure's fall counts down the key structures.
    EXPECT_EQ(f().KeyStructuresLeft, c.kind == 100 && c.life == 0 ? 0 : 1) << c.kind << " " << c.life;
  }
}

// A record whose slot lies outside its table ends the whole message, while the records before it
// stay applied. In the second case slot 0 takes its life of 20 and slot 1600 stops the reading; in
// the third fort object 3 is filled before slot 256 does the same.
TEST_F(FieldMessages, SlotsOutsideTheirTablesEndTheMessageAndKeepWhatCameBefore) {
  Object(0, 103, 30, 30);
  HandleBattleMessage(240, U8(1));
  struct Case {
    uint8_t id;
    std::string payload;
  } cases[] = {
      {243, I32(StructureId(1501, 1)) + BytesOf({2, 9, 9})},
      {242, I32(StructureId(0, 103)) + U8(20) + I32(StructureId(1600, 1)) + U8(0)},
      {250, I32(StructureId(3, 50024)) + BytesOf({2, 40}) + I32(StructureId(256, 50024)) + BytesOf({2, 40})},
      {251, I32(StructureId(300, 50024)) + U8(0)},
  };
  for (const Case &c : cases)
    HandleBattleMessage(c.id, c.payload);
  EXPECT_EQ(f().Structures[0].Life, 20);
  EXPECT_EQ(f().FortObjects[3].Present, 1);
  EXPECT_EQ(f().FortObjects[3].Life, 40);
  // A tower shot is taken for any present slot (the id is not compared).
  HandleBattleMessage(243, I32(StructureId(0, 999)) + BytesOf({2, 11, 12}));
  EXPECT_EQ(f().Structures[0].ActionState, 2);
  EXPECT_EQ(f().Structures[0].TargetRow, 11);
  EXPECT_EQ(f().Structures[0].TargetCol, 12);
  // Slot 5 holds no structure, so the shot is dropped.
  HandleBattleMessage(243, I32(StructureId(5, 1)) + BytesOf({2, 11, 12}));
  EXPECT_EQ(f().Structures[5].ActionState, 0);
}

// The siege base takes the place of the slot in a guarded structure's id. A base of 1501 is
// refused and leaves 0; 1500 is accepted.
TEST_F(FieldMessages, ASiegeBaseBeyondTheTableIsRefusedAndGuardIdsDoNotOverflow) {
  f().WarKind = 5;
  NpcType(44003, 7, 3500);
  Human &guard = f().Npcs[1];
  guard.TypeId = 44003;
  f().Npcs[0].TypeId = 101;
  // Both NPCs must be counted for the search for guards to reach them.
  f().NpcCount = 2;
  Object(4, 93, 40, 40); // kind 93 is the guarded 44003
  HandleBattleMessage(241, U16(1501));
  EXPECT_EQ(f().SiegeBase, 0);
  HandleBattleMessage(241, U16(1500));
  EXPECT_EQ(f().SiegeBase, 1500);
  HandleBattleMessage(240, U8(1));
  // This comes to 350000093, which fits 32 bits. The structure itself stays at its display slot,
  // 4, while id and guard carry the base, 1500.
  const int32_t id = 200000000 + 1500 * 100000 + 93;
  EXPECT_EQ(f().Structures[4].StructureId, id);
  EXPECT_EQ(guard.OwnerId, id);
  // The guard's link uses the number from the id, not the display slot.
  EXPECT_EQ(guard.OwnerIndex, 1500);
  EXPECT_EQ(f().LastGuardType, 44003);
  EXPECT_EQ(f().Npcs[0].OwnerId, 0); // only a guard type links
}

// Message 250 sets camp and life of fort objects, and message 251 sets the life alone. In both a
// life of 0 means destroyed, state 2 after the first message.
TEST_F(FieldMessages, FortObjectsTakeCampAndLifeAndFallByTheirRecords) {
  NpcType(50024, 3, 100);
  NpcType(50023, 4, 100);
  for (int32_t slot : {0, 1, 2}) {
    FortObjectRecord &o = f().FortObjects[slot];
    o.Present = 1;
    o.Kind = slot == 2 ? 50023 : 50024;
    o.ObjectId = StructureId(slot, o.Kind);
    o.NpcRecordIndex = slot == 2 ? 4 : 3;
    // The element number decides what happens to the cells when the object falls, so each slot
    // gets a different one.
    o.ElementNumber = slot == 0 ? 101 : slot == 1 ? 107 : 201;
    o.AnchorRow = o.AnchorCol = 30 + 5 * slot;
    o.FootRows = o.FootCols = 1;
    f().Ground(o.AnchorRow, o.AnchorCol).StepCost = 99;
  }
  // The ids carry number 1 instead of the object's kind and are still accepted, so here the slot
  // alone picks the object.
  HandleBattleMessage(250, I32(StructureId(0, 1)) + BytesOf({2, 0}) + I32(StructureId(1, 1)) + BytesOf({2, 80}));
  EXPECT_EQ(f().FortObjects[0].State, 2);
  EXPECT_EQ(f().FortObjects[1].Camp, 2);
  EXPECT_EQ(f().FortObjects[1].State, 0);
  struct Case {
    int32_t slot;
    uint8_t life, state;
  } cases[] = {{1, 51, 0}, {1, 50, 1}, {0, 51, 0}};
  f().FortObjects[0].State = 0;
  for (const Case &c : cases) {
    f().FortObjects[c.slot].State = 0;
    HandleBattleMessage(251, I32(f().FortObjects[c.slot].ObjectId) + U8(c.life));
    EXPECT_EQ(f().FortObjects[c.slot].State, c.state) << c.slot << " " << int(c.life);
  }
  // Element 107 falls but keeps its cells; element 201 opens them.
  HandleBattleMessage(251, I32(f().FortObjects[1].ObjectId) + U8(0) + I32(f().FortObjects[2].ObjectId) + U8(0));
  EXPECT_EQ(f().Element107Destroyed, 1);
  EXPECT_EQ(f().Ground(35, 35).StepCost, 99);
  EXPECT_EQ(f().Ground(40, 40).StepCost, 1);
}

// A second message 244 changes the kind of a running countdown but not its start, although half a
// second has passed between the two.
TEST_F(FieldMessages, TheCountdownStartsOnceAndTheLagQueryIsAnswered) {
  HandleBattleMessage(244, U8(3));
  EXPECT_EQ(f().CountdownRunning, 1);
  EXPECT_EQ(f().CountdownKind, 3);
  EXPECT_EQ(f().MessageSeen, 0);
  const double started = f().ReportClock.Start;
  clock.Advance(500);
  HandleBattleMessage(244, U8(4));
  EXPECT_EQ(f().CountdownKind, 4);
  EXPECT_EQ(f().ReportClock.Start, started);
  // The query has no payload and is answered with a record of the same id.
  HandleBattleMessage(237, "");
  EXPECT_EQ(SentIds(), std::vector<int>{237});
}

// A record of message 226 is the fighter's id followed by kind, progress and a value. Kind 2 gives
// art 412801 and counts one effect on the fighter's cell, at index 1; kind 3 gives 412901; kind 0
// cancels.
TEST_F(FieldMessages, FormationEffectsAreLaidOnceAndCancelled) {
  Human &mate = Player(1, 10002, 1, 30, 30);
  Player(2, 10003, 2, 40, 40); // of another camp: not searched
  const std::string kind2 = I32(10002) + BytesOf({2, 0, 0});
  HandleBattleMessage(226, kind2 + I32(10003) + BytesOf({2, 0, 0}));
  EXPECT_EQ(mate.ItemEffectArt, 412801);
  EXPECT_EQ(f().Cell(30, 30).FormationEffects[1], 1);
  EXPECT_EQ(f().Players[2].ItemEffectArt, 0);
  HandleBattleMessage(226, kind2);
  // The repeated record leaves the count at 1. If it added a second effect, the single cancel
  // below would leave one behind.
  EXPECT_EQ(f().Cell(30, 30).FormationEffects[1], 1);
  HandleBattleMessage(226, I32(10002) + BytesOf({0, 0, 0}));
  EXPECT_EQ(mate.ItemEffectArt, 0);
  EXPECT_EQ(f().Cell(30, 30).FormationEffects[1], 0);
  // The own cancel without an effect is skipped and the next record still
  // counts; progress 9 completes the formation, cancel record or not.
  HandleBattleMessage(226, I32(kOwnId) + BytesOf({0, 9, 0}) + I32(kOwnId) + BytesOf({3, 9, 0}));
  EXPECT_EQ(own().ItemEffectArt, 412901);
  EXPECT_EQ(own().FormationComplete, 1);
  EXPECT_EQ(LastLine(), "阵型成立");
  HandleBattleMessage(226, I32(kOwnId) + BytesOf({0, 9, 7}));
  // The cancel keeps the last real kind, here 3, although the effect itself is gone.
  EXPECT_EQ(own().LastFormationKind, 3);
  EXPECT_EQ(own().ItemEffectArt, 0);
  EXPECT_EQ(own().FormationComplete, 1);
  EXPECT_EQ(own().FormationValue, 7);
  // LastLine has emptied the list before, so these two lines both come from the last message: the
  // cancel is told first, then the completion.
  ASSERT_EQ(note->systemLines.size(), 2u);
  EXPECT_EQ(note->systemLines[0].text, "取消布阵");
  EXPECT_EQ(note->systemLines[1].text, "阵型成立");
}

// After the fighter's id message 238 carries five words. The first goes to bonus slot 2 and the
// fourth to slot 11, where 3800 is stored as 2307 and 3801 as it came. The last becomes the member
// art: 1019 * 100 + 1 = 101901.
TEST_F(FieldMessages, FormationArtsComeWithTheirBonusWords) {
  struct Case {
    uint16_t slot11;
    int16_t stored;
  } cases[] = {{3800, 2307}, {3801, 3801}};
  for (const Case &c : cases) {
    HandleBattleMessage(238, I32(kOwnId) + U16(1201) + U16(1301) + U16(1401) + U16(c.slot11) + U16(1019));
    EXPECT_EQ(own().FormationBonus[11], c.stored);
  }
  EXPECT_EQ(own().FormationBonus[2], 1201);
  EXPECT_EQ(own().FormationMember, 101901);
  EXPECT_TRUE(SentIds().empty());
  // An own formation the new arts no longer allow is dropped.
  own().FormationArt = 111301;
  HandleBattleMessage(238, I32(kOwnId) + U16(0) + U16(0) + U16(0) + U16(0) + U16(1019));
  EXPECT_EQ(own().FormationArt, 0);
  // Dropping the formation is also reported, with a record 236.
  EXPECT_EQ(SentIds(), std::vector<int>{236});
}

// Message 236 names a fighter and its formation art, with 0 to take the formation up. The own
// fighter is on (20, 20), so (19, 19) and (19, 21) are diagonal neighbours that this formation
// needs when it faces 6.
TEST_F(FieldMessages, TheOwnFormationIsLaidOrFailsForWantOfSpace) {
  own().Facing = 6;
  HandleBattleMessage(236, I32(kOwnId) + I32(101901));
  EXPECT_EQ(LastLine(), "布阵成功");
  EXPECT_EQ(f().Cell(19, 19).FormationPresent, 1);
  EXPECT_EQ(f().FieldChanged, 1);
  HandleBattleMessage(236, I32(kOwnId) + I32(0));
  EXPECT_EQ(f().Cell(19, 19).FormationPresent, 0);
  // Discards what was sent so far, so the last check sees the failure's record alone.
  Sent();
  // One unusable position is enough to fail the whole formation, which also clears the art.
  f().Ground(19, 21).Walkable = 0; // a position off the field
  HandleBattleMessage(236, I32(kOwnId) + I32(101901));
  EXPECT_EQ(LastLine(), "空间不足,布阵失败");
  EXPECT_EQ(own().FormationArt, 0);
  EXPECT_EQ(SentIds(), std::vector<int>{236});
}

// Message 228 lays items down as row, column and item id; message 232 names who picked up from
// which cell. The cell is emptied in both pick-up cases, whether or not a line is shown.
TEST_F(FieldMessages, ItemsLieOnCellsUntilPickedUp) {
  zu_ItemTable = std::make_unique<ItemTable>();
  for (auto [index, id, name] : {std::tuple{1, 40423, "虎符"}, std::tuple{2, 301, "金创药"}}) {
    ItemTableRecord &r = zu_ItemTable->records[static_cast<size_t>(index)];
    r.setShortString(0, 129, name);
    // Offset 130 is the id the index is built from; the byte at 173 is copied to the cell, where
    // the test finds the 60 again.
    r.setU16(130, static_cast<uint16_t>(id));
    r.setU8(173, 60);
  }
  zu_ItemTable->count = 2;
  BuildItemIndex();
  // A row beyond the grid ends the message after the first item.
  HandleBattleMessage(228, BytesOf({30, 31}) + U16(301) + BytesOf({251, 2}) + U16(301));
  EXPECT_EQ(f().Cell(30, 31).GroundItem, 301);
  EXPECT_EQ(f().Cell(30, 31).GroundItemByte, 60);
  HandleBattleMessage(228, BytesOf({32, 33}) + U16(40423));
  EXPECT_EQ(f().GroundItemsChanged, 1);
  Human &mate = Player(1, 10002, 1, 30, 30);
  mate.Name = "侠客";
  struct Case {
    uint8_t warKind;
    int32_t picker;
    uint8_t row, col;
    // In war kind 11 the pick-up of 40423 is told to everyone, under a different word than the
    // item's name in the table.
    std::string line;
  } cases[] = {
      {11, 10002, 32, 33, "侠客 捡到 守护神"}, {3, 10002, 30, 31, ""}, // another player's pick-up elsewhere is not told
  };
  for (const Case &c : cases) {
    f().WarKind = c.warKind;
    HandleBattleMessage(232, I32(c.picker) + BytesOf({c.row, c.col}));
    EXPECT_EQ(LastLine(), c.line) << int(c.warKind);
    EXPECT_EQ(f().Cell(c.row, c.col).GroundItem, 0);
  }
  // The second case has picked this item up, so it is put back for the own fighter, whose line
  // uses the name from the table.
  f().Cell(30, 31).GroundItem = 301;
  HandleBattleMessage(232, I32(kOwnId) + BytesOf({30, 31}));
  EXPECT_EQ(LastLine(), "捡到金创药");
}

// The text of a failure depends on the cell: off a flee point it says so, on one it says that the
// flight failed. The answer 222 depends on the fighter's action state instead: 7 and 8 send it, 0
// does not.
TEST_F(FieldMessages, AFailedFlightSaysWhyAndAFledOneEndsTheBattleForTheOwnFighter) {
  struct Case {
    uint8_t escape;
    uint8_t actionState;
    std::string line;
    std::vector<int> sent;
  } cases[] = {
      {0, 0, "此处非逃离点", {}},
      {0, 7, "此处非逃离点", {222}},
      {1, 8, "逃离失败", {222}},
  };
  for (const Case &c : cases) {
    f().Ground(20, 20).Escape = c.escape;
    own().ActionState = c.actionState;
    HandleBattleMessage(249, U8(0));
    EXPECT_EQ(LastLine(), c.line);
    EXPECT_EQ(SentIds(), c.sent) << c.line;
  }
  // A practised light foot blames itself off the flee points.
  f().Ground(20, 20).Escape = 0;
  zu_Role->LightFootValue = 20;
  HandleBattleMessage(249, U8(0));
  EXPECT_EQ(LastLine(), "使用轻功逃离失败");
  zu_Role->LightFootValue = 0;
  // Fled: the own state becomes 6 and the outcome check takes it at once.
  HandleBattleMessage(249, U8(1));
  EXPECT_EQ(f().Fled, 1);
  EXPECT_NE(f().OwnBattleState, 0);
  EXPECT_TRUE(LastLine().empty());
  // Cleared by hand so that the next message has to set it again.
  f().OwnBattleState = 0;
  HandleBattleMessage(249, U8(2)); // another value keeps the flight result
  EXPECT_NE(f().OwnBattleState, 0);
}

// ---- the structures of the building layer at scene load ----

TEST_F(FieldMessages, LoadingTakesTheLayersObjectsWithTheirCosts) {
  // The first object is 2 rows by 4 columns from anchor (30, 30), so it covers rows 29 to 30 and
  // columns 27 to 30. Its outer columns get a cost of 30, while the two in the middle stay open at
  // 1. The second has no cost in the table and gets 99 instead.
  f().WarKind = 5;
  NpcType(45019, 8, 35, 5);
  NpcType(45006, 9, 35, 0);
  Object(0, 75, 30, 30, 2, 4); // 45019 of camp 1, the own camp
  Object(1, 12, 40, 40);       // 45006: a key structure whose table cost is 0
  f().LoadSiegeStructures();
  EXPECT_EQ(f().StructureCount, 2);
  EXPECT_EQ(f().KeyStructuresLeft, 1);
  EXPECT_EQ(f().Structures[0].Height, 10);
  EXPECT_EQ(f().Structures[1].Height, 8);
  // Just the range is checked, 0 to 2.
  EXPECT_LT(f().Structures[0].PictureVariant, 3);
  struct Case {
    int32_t row, col;
    uint8_t cost;
  } cases[] = {{30, 30, 30}, {30, 29, 1}, {29, 28, 1}, {30, 27, 30}, {40, 40, 99}};
  for (const Case &c : cases)
    EXPECT_EQ(f().Ground(c.row, c.col).StepCost, c.cost) << c.row << "," << c.col;
}

// One point of the structure stands for 100 of the guard's life, rounded down: 3499 gives 34. A
// guard still alive never takes its structure to 0, so 99 and 1 both give 1.
TEST_F(FieldMessages, AGuardsLifeIsItsStructuresLife) {
  f().WarKind = 5;
  Object(0, 93, 30, 30);
  f().LoadSiegeStructures();
  Human &guard = f().Npcs[0];
  guard.TypeId = 44003;
  // This index leads from the guard to its structure in slot 0.
  guard.OwnerIndex = 0;
  guard.MaxLife = 3500;
  struct Case {
    int32_t life, structureLife;
  } cases[] = {{100, 1}, {99, 1}, {1, 1}, {200, 2}, {3500, 35}, {3499, 34}};
  for (const Case &c : cases) {
    f().SyncGuardedStructure(0, c.life);
    EXPECT_EQ(f().Structures[0].Life, c.structureLife) << c.life;
  }
  f().Ground(30, 30).StepCost = 30;
  // The guard's death destroys the structure and decides the battle; the cells open and the
  // building layer is told as well.
  f().SyncGuardedStructure(0, 0);
  EXPECT_EQ(f().Structures[0].State, 2);
  EXPECT_EQ(f().HqBattleDecided, 1);
  EXPECT_EQ(f().Ground(30, 30).StepCost, 1);
  EXPECT_EQ(Dul_KBuildingNPC->Display[0].State, 2);
}

// A fifth of 1004 is 200 in whole numbers, so a life of 201 changes nothing and 200 switches the
// mode.
TEST_F(FieldMessages, Type60393TurnsToModeSevenOnceAtAFifthOfItsLife) {
  Human &n = f().Npcs[2];
  n.TypeId = 60393;
  n.MaxLife = 1004;
  n.Life = 201;
  f().CheckNpcLowLife(2);
  EXPECT_EQ(n.AiMode, 0);
  n.Life = 200;
  f().CheckNpcLowLife(2);
  EXPECT_EQ(n.AiMode, 7);
  EXPECT_EQ(n.AiProfile, f().AiProfiles[2]);
  // A mark in the copied profile: if the second call loaded the profile again, the 77 would be
  // overwritten.
  n.AiProfile[0] = 77;
  n.Life = 100;
  f().CheckNpcLowLife(2);
  EXPECT_EQ(n.AiProfile[0], 77);
}

TEST_F(FieldMessages, FortFootprintsBlockUnlessDestroyedAndLargeFightersStartOnTheirCells) {
  // The state has to be set before the footprint is laid, as it decides between an open cost of 1
  // and a blocking 99.
  f().FortObjects[1].State = 2;
  f().SetFortFootprint(1, 30, 30, 2, 2);
  EXPECT_EQ(f().Ground(29, 29).StepCost, 1);
  f().SetFortFootprint(0, 30, 30, 2, 2);
  EXPECT_EQ(f().Ground(29, 29).StepCost, 99);
  EXPECT_EQ(f().FortObjects[0].FootCols, 2);
  // With slot -1 there is no object to block for, and the cell has a cost of 1.
  f().SetFortFootprint(-1, 10, 10, 1, 1);
  EXPECT_EQ(f().Ground(10, 10).StepCost, 1);
  // The start cell follows from map, type and slot together: type 50002 in map 990200 starts on
  // (35, 37) from slot 0 and on (35, 45) from slot 5.
  struct Case {
    int32_t map, type, slot, row, col;
  } cases[] = {
      {990200, 50001, 4, 68, 53}, {990300, 50003, 4, 53, 54}, {990200, 50002, 0, 35, 37}, {990300, 50002, 1, 53, 48},
      {990300, 50002, 6, 53, 52}, {990200, 50002, 5, 35, 45}, {990200, 50002, 9, 7, 7}, // no start cell: stays
      {990000, 50001, 4, 7, 7},
  };
  for (const Case &c : cases) {
    f().BattleMap = c.map;
    Human &h = f().Npcs[c.slot];
    h.TypeId = c.type;
    // (7, 7) is the start for no listed combination, so finding it afterwards means the fighter
    // was not moved.
    h.CellY = h.CellX = 7;
    f().PlaceLargeFighter(c.slot);
    EXPECT_EQ(h.CellY, c.row) << c.map << " " << c.type << " " << c.slot;
    EXPECT_EQ(h.CellX, c.col) << c.map << " " << c.type << " " << c.slot;
  }
}
