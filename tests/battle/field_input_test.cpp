// The battle field's input and the own action: clicks on the command bar, on
// move and skill cells, the right click, the dragging of command buttons,
// the hovered cell, and the reach, area and shape of the own action.
#include <gtest/gtest.h>

#include "battle/protocol/battle_sender.h"
#include "battle_fixture.h"
#include "data/tables/zu_itemtable.h"
#include "features/pets/tty_mercenaryform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/zu_noteform.h"
#include "platform/input.h"
#include "world/role/zu_role.h"

using namespace zu;
using namespace zu::test;

namespace {

// Each test starts with the own fighter alone on cell (20, 20) in camp 1, with a move range of 3
// and a full gauge of 43. Tests drive the field through its mouse and key handlers, then compare
// the field's state with the records that Sent() hands over. Sent() also empties the queue, so a
// second call shows just what was sent since the first.
class FieldInput : public SystemLinesTest {
protected:
  void SetUp() override {
    SystemLinesTest::SetUp();
    Connect();
    zu_Role = std::make_unique<Tzu_Role>();
    // The sender's state is global, so it is cleared here and again in TearDown; otherwise one
    // test's last action could affect the next.
    BattleActionSender = BattleActionSenderState{};
    Human &own = Stand(f().Players[0], kOwnId, 1, 20, 20);
    own.MoveRange = 3;
    own.Gauge = 43;
    f().PlayerCount = 1;
    // The view is scrolled, so screen points differ from field points; PointX and PointY add this
    // offset.
    f().ViewX = -300;
    f().ViewY = -200;
  }
  void TearDown() override {
    zu_Role.reset();
    BattleActionSender = BattleActionSenderState{};
    SystemLinesTest::TearDown();
  }

  Human &own() { return f().Players[0]; }

  // The screen point in the middle of a cell.
  int32_t PointX(int32_t row, int32_t col) { return f().Cell(row, col).BaseX + f().ViewX + 48; }
  // A cell is 96 by 32 pixels, so its middle lies 48 right of and 16 below its base.
  int32_t PointY(int32_t row, int32_t col) { return f().Cell(row, col).BaseY + f().ViewY + 16; }

  // One whole left click. The move comes first because it sets the hovered cell, and the release
  // comes last so that no pressed button carries over into the next click. The last argument of
  // HandleFieldClick is 0 for the left button and 1 for the right.
  void LeftClickOn(int32_t row, int32_t col) {
    f().HandleFieldMouseMove(PointX(row, col), PointY(row, col));
    f().HandleFieldClick(PointX(row, col), PointY(row, col), 0);
    f().HandleFieldMouseUp();
  }

  // The command bar open at stage 1, the pointer on the command's button.
  void ChooseCommand(uint8_t c) {
    // The button's corner is at (100, 520) and the pointer goes to (110, 530), ten pixels inside
    // it. Hovering writes the command to PendingPath; the click then makes it the current one in
    // CurrentPath.
    f().Commands[c].Enabled = 1;
    f().Commands[c].ButtonX = 100;
    f().Commands[c].ButtonY = 520;
    f().CurrentCommand.ChoiceOpen = 1;
    f().CurrentCommand.ChoiceStage = 1;
    f().HandleFieldMouseMove(110, 530);
    // A failed ASSERT leaves this helper but not the calling test, which runs on without the
    // command.
    ASSERT_EQ(f().CurrentCommand.PendingPath[0], c);
    f().HandleFieldClick(110, 530, 0);
    f().HandleFieldMouseUp();
  }

  std::vector<int> SentIds() {
    std::vector<int> ids;
    for (const std::string &r : Sent())
      ids.push_back(static_cast<uint8_t>(r[0]));
    return ids;
  }
};

TEST_F(FieldInput, CtrlArmsTheContinuousActionAndShiftAGathersForce) {
  // The hovered cell is written directly instead of by a mouse move, and the skill mark is put on
  // that same cell.
  f().MouseCellY = f().MouseCellX = 22;
  f().Cell(22, 22).SkillMark = 1;
  RO->OnKeyDown(VK_CONTROL, 0);
  EXPECT_EQ(f().RepeatArmed, 1);
  f().RepeatArmed = 0;
  zu_Role->Worn[6].ItemId = 14905; // a gun fires shot by shot
  RO->OnKeyDown(VK_CONTROL, 0);
  EXPECT_EQ(f().RepeatArmed, 0);
  EXPECT_TRUE(Sent().empty());
  // The second argument tells whether shift is held: with 1 the key sends the two bytes 245 and 1,
  // with 0 it sends nothing.
  RO->OnKeyDown('A', 1);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\xF5\x01", 2));
  RO->OnKeyDown('A', 0);
  EXPECT_TRUE(Sent().empty());
}

} // namespace

// The full path of a move: choosing command 1 marks the cells in reach, the click on a marked cell
// sends record 211, and the field is updated at once without waiting for an answer. Cell (21, 22)
// is one row and two columns away, inside the range of 3.
TEST_F(FieldInput, TheMoveCommandAndAClickInRangeMoveTheOwnFighter) {
  ChooseCommand(1);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 1);
  EXPECT_EQ(f().Cell(21, 22).MoveMark, 1);
  LeftClickOn(21, 22);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The record starts with its id, then the target row and column and a zero; whatever follows is
  // not compared.
  EXPECT_EQ(sent[0].substr(0, 4), U8(211) + U8(21) + U8(22) + U8(0));
  EXPECT_EQ(own().CellY, 21);
  EXPECT_EQ(own().CellX, 22);
  // The fighter already counts as standing on the new cell, while the cell it left is kept in
  // SavedCellY and SavedCellX.
  EXPECT_EQ(own().SavedCellY, 20);
  EXPECT_EQ(own().SavedCellX, 20);
  EXPECT_EQ(own().Standing, 0);
  EXPECT_EQ(own().Action, 1);
  // Acting spends the whole gauge, from 43 down to 0.
  EXPECT_EQ(own().Gauge, 0);
  EXPECT_EQ(own().DestX, f().StandX(21, 22));
  EXPECT_EQ(f().OwnMoveStarted, 1);
  EXPECT_EQ(f().FieldChanged, 1);
  // The command is used up by the move, so another click needs a new choice.
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);
  // The camp's presence moved with the fighter.
  EXPECT_GE(f().PresenceOf(21, 22, 1), 99);
  EXPECT_LT(f().PresenceOf(20, 20, 1), 99);
}

// Each case breaks one condition of a move and keeps the others: the target is the fighter's own
// cell, or seven columns away against a range of 3, or the gauge is 42, one short of full.
TEST_F(FieldInput, ClicksThatDoNotMove) {
  struct Case {
    const char *what;
    int32_t row, col;
    uint8_t gauge;
  } cases[] = {
      {"the own cell", 20, 20, 43},
      {"a cell out of range", 20, 27, 43},
      {"a gauge not yet full", 21, 21, 42},
  };
  for (const Case &c : cases) {
    // The fixture is rebuilt by hand so that each case begins with a fresh field and an empty send
    // queue. The pairs stay balanced: the first TearDown closes the framework's SetUp, and the
    // framework's TearDown closes the last SetUp here.
    TearDown();
    SetUp();
    ChooseCommand(1);
    // The gauge is changed after the command was chosen, so it is the click on the cell that gets
    // refused, not the choice.
    own().Gauge = c.gauge;
    LeftClickOn(c.row, c.col);
    EXPECT_TRUE(Sent().empty()) << c.what;
    EXPECT_EQ(own().CellY, 20) << c.what;
    EXPECT_EQ(own().CellX, 20) << c.what;
  }
}

TEST_F(FieldInput, AConfusedFighterDoesNotAct) {
  ChooseCommand(1);
  // Status 10 is the confusion. It is set once the command is current, and the cell clicked is
  // within range, so nothing else stands in the way of the move.
  own().Status[10] = 1;
  LeftClickOn(21, 21);
  EXPECT_TRUE(Sent().empty());
}

// Command 2 marks the cells the basic attack can reach, and a click on a marked cell sends record
// 215. The checks pick out its fields by offset: kind and phase at 5 and 6, the art at 7 to 10,
// the aimed row and column at 12 and 13, and the same pair masked at 14 and 15.
TEST_F(FieldInput, AClickOnASkillCellFiresTheAttack) {
  ChooseCommand(2);
  ASSERT_EQ(f().CurrentCommand.CurrentPath[0], 2);
  // The enemy joins camp 2 on the cell that is about to be clicked; NpcCount must cover its slot
  // for the field to count it.
  Human &enemy = Stand(f().Npcs[0], 100000000 + 501, 2, 21, 21);
  f().NpcCount = 1;
  ASSERT_EQ(f().Cell(21, 21).SkillMark, 1);
  LeftClickOn(21, 21);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 29u);
  EXPECT_EQ(sent[0][0], static_cast<char>(215));
  EXPECT_EQ(sent[0].substr(5, 2), U8(2) + U8(2)); // the basic attack, phase 2
  EXPECT_EQ(sent[0].substr(7, 4), I32(801201));
  EXPECT_EQ(sent[0].substr(12, 2), U8(21) + U8(21));
  // The second copy of the aim is XORed with a value that depends on the fighter's id, one mask
  // for the row and another for the column. The test computes the masks with the same function, so
  // it checks that they are applied, not what they are.
  const uint8_t maskY = static_cast<uint8_t>(BattleMaskValue(kAimMaskY, kOwnId, 0));
  const uint8_t maskX = static_cast<uint8_t>(BattleMaskValue(kAimMaskX, kOwnId, 0));
  EXPECT_EQ(sent[0].substr(14, 2), U8(21 ^ maskY) + U8(21 ^ maskX));
  EXPECT_EQ(own().TargetCellY, 21);
  EXPECT_EQ(own().Gauge, 0);
  EXPECT_EQ(own().CellY, 20); // an attack does not move
  (void)enemy;
}

// A special attack item, ready at once, strikes the cell it is aimed at as
// a cure (action kind 6 of art 801001); once it has gone out no command is
// left current, so the command bar opens again when the gauge has filled:
// a command left behind kept it shut for the rest of the battle.
TEST_F(FieldInput, ASpecialAttackItemFiresAndTheCommandBarComesBack) {
  for (const uint16_t item : {28267, 28268, 28271, 28272, 28331}) {
    TearDown();
    SetUp();
    zu_ItemTable = std::make_unique<ItemTable>();
    ItemRecordFields pill;
    // A minimal record in row 1 of the table; the index entry below leads from the item's id to
    // that row.
    pill.id = item;
    pill.kind = 18;
    zu_ItemTable->records[1] = MakeItemRecord(pill);
    zu_ItemTable->count = 1;
    zu_ItemTable->idIndex[item] = 1;
    f().UseShortcutItem(item, 1, 0);
    // Using the item makes command 3 current and marks the cells by itself, with no click on the
    // command bar.
    ASSERT_EQ(f().CurrentCommand.CurrentPath[0], 3) << item;
    ASSERT_EQ(f().Cell(21, 20).SkillMark, 1) << item;
    LeftClickOn(21, 20);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << item;
    EXPECT_EQ(sent[0][0], static_cast<char>(215));
    EXPECT_EQ(sent[0][5], 6) << item; // a cure
    EXPECT_EQ(sent[0].substr(7, 4), I32(801001)) << item;
    // The item's id travels at offset 17 as a 16-bit number.
    EXPECT_EQ(sent[0].substr(17, 2), U16(item));
    EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0) << item;
    // The gauge is filled by hand and the ready flag cleared, so a single step of the players has
    // to raise the flag again. It does so because no command is current.
    own().Gauge = 43;
    f().CommandBarReady = 0;
    f().StepPlayers();
    EXPECT_EQ(f().CommandBarReady, 1) << item;
  }
  zu_ItemTable.reset();
}

TEST_F(FieldInput, TheRightClickCancelsTheCommandAndDropsTheMarks) {
  ChooseCommand(1);
  ASSERT_EQ(f().CurrentCommand.CurrentPath[0], 1);
  f().HandleFieldClick(PointX(21, 21), PointY(21, 21), 1);
  f().HandleFieldMouseUp();
  // The same cell would have taken the move before the right click; with the command and the marks
  // gone the click sends nothing.
  LeftClickOn(21, 21);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);
  EXPECT_EQ(f().CommandBarReady, 1);
}

// Three tries, each removing one obstacle: first the fighter has no companion (index -1), then it
// has one in NPC slot 3 but is confused, and finally it is free to act. The mode ends at the third
// try, and a system line says so.
TEST_F(FieldInput, AutomaticFightingIsCancelledOnlyForTheCompanionsOwner) {
  f().AutoMode = 1;
  own().CompanionIndex = -1;
  f().CancelAutoByRightClick();
  EXPECT_EQ(f().AutoMode, 1);
  own().CompanionIndex = 3;
  f().Npcs[3].TypeId = 38179;
  own().Status[10] = 1; // confused
  f().CancelAutoByRightClick();
  EXPECT_EQ(f().AutoMode, 1);
  own().Status[10] = 0;
  f().CancelAutoByRightClick();
  EXPECT_EQ(f().AutoMode, 0);
  EXPECT_EQ(note->systemLines.back().text, "自动功能取消");
}

TEST_F(FieldInput, ADraggedButtonFollowsThePointerAboveTheBarOnly) {
  f().Commands[5].Enabled = 1;
  f().Commands[5].ButtonX = 100;
  f().Commands[5].ButtonY = 300;
  f().CurrentCommand.ChoiceOpen = 1;
  f().CurrentCommand.ChoiceStage = 1;
  f().HandleFieldMouseMove(110, 310);
  // The right button over a command button starts the drag. The button's corner jumps to 24 pixels
  // left of and above the pointer, 110 - 24 = 86, and keeps that distance: at (300, 400) it is
  // (276, 376).
  f().HandleFieldClick(110, 310, 1);
  ASSERT_EQ(f().DraggingButton, 1);
  EXPECT_EQ(f().Commands[5].ButtonX, 86);
  f().HandleFieldMouseMove(300, 400);
  EXPECT_EQ(f().Commands[5].ButtonX, 276);
  EXPECT_EQ(f().Commands[5].ButtonY, 376);
  f().HandleFieldMouseMove(320, 520); // over the bar: it stays
  EXPECT_EQ(f().Commands[5].ButtonX, 276);
  // The drag goes on over the bar although the button stays put; it is the release of the mouse
  // that ends it.
  EXPECT_EQ(f().DraggingButton, 1);
  f().HandleFieldMouseUp();
  EXPECT_EQ(f().DraggingButton, 0);
  EXPECT_EQ(f().MouseDown, 0);
}

TEST_F(FieldInput, TheHoveredCellIsKeptWithinFifteenPixels) {
  f().HandleFieldMouseMove(PointX(21, 21), PointY(21, 21));
  EXPECT_EQ(f().LastHoverCellY, 21);
  EXPECT_EQ(f().LastHoverCellX, 21);
  // The middle of the cell becomes the marker from which the next mouse moves are measured.
  EXPECT_EQ(f().HoverPointX, PointX(21, 21));
  // Within 15 pixels of the marker nothing is recomputed, even over the
  // next cell.
  f().HandleFieldMouseMove(PointX(21, 21) + 15, PointY(21, 21) + 15);
  EXPECT_EQ(f().LastHoverCellY, 21);
  EXPECT_EQ(f().LastHoverCellX, 21);
  // This point is farther than 15 pixels from the marker, so the cell is worked out anew.
  f().HandleFieldMouseMove(PointX(22, 22), PointY(22, 22));
  EXPECT_EQ(f().LastHoverCellY, 22);
  EXPECT_EQ(f().LastHoverCellX, 22);
}

// The same click is tried twice at the top of the screen. While the battle state is 0 it is
// ignored; once an outcome is set it requests the leave.
TEST_F(FieldInput, TheLeaveStripEndsADecidedBattle) {
  f().HandleFieldClick(400, 10, 0);
  EXPECT_EQ(f().LeaveRequested, 0);
  f().SetOwnBattleState(1);
  f().HandleFieldClick(400, 10, 0);
  EXPECT_EQ(f().LeaveRequested, 1);
}

// The rows sit on the borders between tiers. On scale 0 level 2 still gives tier 1 and level 3
// gives 2, while 128 gives 7 and 129 gives 8. On scale 1 the step from 2 to 3 comes at level 70
// and the one from 7 to 8 at level 180.
TEST(OwnActionShape, ReachTiers) {
  struct Case {
    int32_t level;
    uint8_t scale, tier;
  } cases[] = {{0, 0, 1}, {2, 0, 1}, {3, 0, 2},  {16, 0, 4}, {128, 0, 7}, {129, 0, 8},
               {0, 1, 1}, {1, 1, 2}, {69, 1, 2}, {70, 1, 3}, {179, 1, 7}, {180, 1, 8}};
  for (const Case &c : cases)
    EXPECT_EQ(TRO_Fight::ReachTier(c.level, c.scale), c.tier) << c.level << " scale " << int(c.scale);
}

// PrepareOwnAction derives reach, area and shape from the art, its level and the current command.
// A level-20 art reaches 5: the area blow doubles that to 10, and the inner-power command halves
// it, rounded up, to 3.
TEST_F(FieldInput, TheOwnActionsReachAndArea) {
  struct Case {
    const char *what;
    uint8_t command;
    int32_t art;
    uint16_t level;
    uint16_t pendingItem;
    int32_t clay;
    int32_t reach, area, shape;
  } cases[] = {
      {"a level-20 art", 5, 110101, 20, 0, 0, 5, 1, 0},
      {"a level-8 art", 5, 110101, 8, 0, 0, 3, 0, 0},
      {"an item pending skips the area rules", 5, 110101, 20, 28001, 0, 5, 0, 0},
      {"an area blow doubles its reach", 3, 101901, 20, 0, 0, 10, 4, 5},
      {"the inner-power command halves the tier", 19, 110101, 20, 0, 0, 3, 0, 0},
      {"a clay doll forces tier 8 and shape 0", 5, 110101, 1, 0, 58604, 8, 1, 0},
  };
  // The cases share one field, so each input is written anew. RangeShape goes back to 0 because
  // the area blow leaves 5 in it. The clay doll has to stay the last case, since the checks after
  // the loop read what it left behind.
  for (const Case &c : cases) {
    own().PendingItem = c.pendingItem;
    own().ArtId = c.art;
    own().ArtLevel = c.level;
    own().RangeShape = 0;
    f().ClayFigureEffect = c.clay;
    f().CurrentCommand.CurrentPath[0] = c.command;
    f().PrepareOwnAction(0, 0);
    EXPECT_EQ(own().ArtRange, c.reach) << c.what;
    EXPECT_EQ(own().ArtArea, c.area) << c.what;
    EXPECT_EQ(own().RangeShape, c.shape) << c.what;
  }
  // The doll's own action and level.
  EXPECT_EQ(own().ArtId, 550001);
  EXPECT_EQ(own().ArtLevel, 250);
  // The doll's action replaces the chosen art, which is kept here.
  EXPECT_EQ(f().DollSavedArt, 110101);
}

TEST_F(FieldInput, AGunReachesItsOwnDistance) {
  // With this weapon worn, the art chosen below gives way to the gun's own art at level 1, with a
  // reach of 8.
  zu_Role->Worn[6].ItemId = 14903;
  own().ArtId = 110101;
  f().CurrentCommand.CurrentPath[0] = 3;
  f().PrepareOwnAction(0, 0);
  EXPECT_EQ(own().ArtId, 397601);
  EXPECT_EQ(own().ArtLevel, 1);
  EXPECT_EQ(own().ArtRange, 8);
}

// The mode is 0 without a command, 1 under command 18, and 2 under the same command once art 1005
// is equipped in slot 7.
TEST_F(FieldInput, TheLeapModeFollowsTheLightFootArt) {
  EXPECT_EQ(f().GetLeapMode(), 0);
  f().CurrentCommand.CurrentPath[0] = 18;
  EXPECT_EQ(f().GetLeapMode(), 1);
  zu_Role->EquippedArts[7] = 1005;
  EXPECT_EQ(f().GetLeapMode(), 2);
}

// A click is given as an offset into the small map and turned into a zone number. The cases lie
// close to the zone borders: at column 5 row 137 is zone 3 and row 138 zone 1, and at row 100 or
// so columns 5 and 40 fall into different zones.
TEST_F(FieldInput, AClickOnTheHeroBattlesSmallMapNamesItsZone) {
  f().WarKind = 19;
  own().FighterId = kOwnId;
  struct Case {
    int32_t dx, dy, zone;
  } cases[] = {{5, 1, 23},   {31, 13, 24}, {30, 14, 21}, {5, 100, 9},
               {40, 101, 8}, {5, 137, 3},  {5, 138, 1},  {5, 190, 1}};
  for (const Case &c : cases) {
    f().SendHeroMapClick(c.dx, c.dy, 4089);
    const std::vector<std::string> sent = Sent();
    // Each click sends two records: the fighter's id, the map number and its cell written twice,
    // then the zone in a single byte.
    ASSERT_EQ(sent.size(), 2u);
    const std::string where =
        std::string("\xD1\x07", 2) + I32(kOwnId) + U16(4089) + U16(20) + U16(20) + U16(20) + U16(20);
    EXPECT_EQ(sent[0], where);
    ASSERT_EQ(sent[1].size(), 3u);
    EXPECT_EQ(sent[1].substr(0, 2), std::string("\xD1\x0E", 2));
    // The zone times four, less a draw below 4.
    const int32_t b = static_cast<uint8_t>(sent[1][2]);
    // The byte is reversed by rounding up. Zone 23 is sent as 89 to 92, and (89 + 3) / 4 and (92 +
    // 3) / 4 both give 23.
    EXPECT_EQ((b + 3) / 4, c.zone) << c.dy << " " << b;
  }
  // Under another war kind the same click sends nothing.
  f().WarKind = 1;
  f().SendHeroMapClick(5, 1, 4089);
  EXPECT_TRUE(Sent().empty());
}

// A double click on the own mercenary's cell opens the action-mode picker
// and orders the mercenary (151/26); on any other cell it does nothing.
TEST_F(FieldInput, ADoubleClickOnTheOwnMercenarysCellOpensThePicker) {
  zu_Role->Mercenaries[1].Id = 43001;
  zu_Role->Mercenaries[1].Present = 1;
  zu_Role->SelectedMercenary = 1;
  Stand(f().Npcs[7], 43001, 1, 20, 21);
  // The fighter refers to its mercenary by NPC slot, while the role refers to it by its place in
  // Mercenaries; the id 43001 ties the two together.
  own().MercenarySlot = 7;
  // Frees the form however the test ends, also when an ASSERT returns early. The form is taken out
  // of the menu handler before it is deleted, so the handler keeps no pointer to freed memory.
  struct FreeMercenaryForm {
    ~FreeMercenaryForm() {
      if (ty_MercenaryForm && zu_MenuHandler)
        zu_MenuHandler->UnregisterForm(ty_MercenaryForm);
      delete ty_MercenaryForm;
    }
  } freeForm;
  // One row below the mercenary, who stands on row 20, column 21.
  RO->OnDoubleClick(PointX(21, 21), PointY(21, 21));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ty_MercenaryForm, nullptr);
  f().Npcs[7].Fallen = 1;
  RO->OnDoubleClick(PointX(20, 21), PointY(20, 21));
  EXPECT_TRUE(Sent().empty()) << "a fallen mercenary takes no orders";
  f().Npcs[7].Fallen = 0;
  RO->OnDoubleClick(PointX(20, 21), PointY(20, 21));
  ASSERT_NE(ty_MercenaryForm, nullptr);
  EXPECT_TRUE(ty_MercenaryForm->Picker->Visible);
  EXPECT_FALSE(ty_MercenaryForm->Visible) << "in a battle only the picker opens";
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x97\x1A", 2));
}
