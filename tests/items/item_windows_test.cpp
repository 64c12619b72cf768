// The item feature windows: inlay and strengthening, code entry, the zodiac
// guessing windows and the region map, driven through their operations,
// clicks and the server messages that feed them.
#include <algorithm>
#include <cmath>

#include "base/le.h"
#include "data/settings/zu_gameset.h"
#include "features/growth/trav_studywugon.h"
#include "features/growth/zu_passcodes.h"
#include "features/services/world_map_services.h"
#include "gui/kits/thob_widgets.h"
#include "gui/kits/trav_grid.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "items/windows/item_windows.h"
#include "items/windows/thob_ballform.h"
#include "items/windows/thob_inlay.h"
#include "items/windows/thob_mapform.h"
#include "items/windows/thob_passform.h"
#include "items_fixture.h"
#include "platform/input.h"
#include "scene/tdul_mapform.h"
#include "scene/tw_weathermanager.h"
#include "support/step_until.h"

namespace zu::test {
namespace {

// Request and message bytes, written field by field.
struct Wire {
  // Holds the bytes built so far; the writers append to it and return the object, so a chained
  // call reads in the order of the fields on the wire.
  std::string s;
  Wire &u8(int v) {
    s += static_cast<char>(v);
    return *this;
  }
  // Low byte first: 61811 is 0xF173 and goes out as 73 f1.
  Wire &u16(int v) {
    PutU16LE(s, static_cast<uint16_t>(v));
    return *this;
  }
  // Lets a Wire be handed straight to the message handlers. Comparisons still need an explicit
  // std::string, because the string operators are templates and do not apply this conversion.
  operator std::string() const { return s; }
};

constexpr uint16_t kArmour = 61811; // class 4: strengthenable
constexpr uint16_t kStone1 = 44119, kStone2 = 44120, kStone3 = 44121;

// Gives the window tests their settings and scene controller and registers the armour and stones.
// The windows are reached through globals such as Hob_Inlay and Hob_PassForm, so a test that
// leaves one open relies on TearDown to remove it.
class ItemWindows : public ItemsTest {
protected:
  void SetUp() override {
    ItemsTest::SetUp();
    zu_GameSet = std::make_unique<Tzu_GameSet>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    for (uint16_t id : {kArmour, kStone1, kStone2, kStone3})
      SetKind(id, 34);
  }
  void TearDown() override {
    // Windows go first, and the frame after it lets the queued ones be destroyed while the
    // settings and scene controller still exist. Resetting those earlier would leave the last
    // frame without them.
    FreeItemFeatureWindows();
    Frame(); // windows queued for freeing go
    W_WeatherManager.reset();
    Rav_StudyWugon.reset();
    // The code table is global too; emptying it keeps one test's codes out of the next.
    LoadPassCodesFrom("");
    Dul_MapForm.reset();
    zu_SceneCtrl.reset();
    zu_GameSet.reset();
    ItemsTest::TearDown();
  }
  // A strengthening record: socket slot, attribute kind, maximum level and
  // the bonus of level k = 10 k.
  static void AddStone(uint16_t id, uint8_t socket, uint8_t kind, uint8_t maxLevel) {
    // Appends at the old count and raises it, so setting suitStoneCount back to 0 is enough to
    // start the table again.
    SuitStoneRecord &r = zu_ItemTable->suitStones[static_cast<size_t>(zu_ItemTable->suitStoneCount++)];
    r.clear();
    r.setU16(0, id);
    r.setU8(2, socket);
    r.setU8(3, kind);
    r.setU8(4, maxLevel);
    // Fifteen 4-byte bonuses start at offset 5: level 1 at 5, level 2 at 9, level 15 at 61. There
    // is no room for a level 16.
    for (int k = 1; k <= 15; ++k)
      r.setI32(5 + 4 * static_cast<size_t>(k - 1), 10 * k);
  }
  // Writes the cell directly, past the accept filters. A test that needs the state those filters
  // set has to call AcceptFirstCell as well.
  static void PutCell(TRav_Grid *grid, uint16_t id, uint16_t value, uint8_t extra = 0) {
    TGridCell &c = *grid->Cell(0, 0);
    c.itemId = id;
    c.value = value;
    c.extra = extra;
    c.shown = 1;
    c.movable = 1;
  }
  static THob_Inlay &Inlay() { return *Hob_Inlay; }
  // The equipment on `level` put in the strengthening window.
  THob_Inlay &StrengthenWindow(uint16_t level, uint8_t maxLevel = 12) {
    AddStone(kArmour, 0, 1, maxLevel);
    THob_Inlay &w = THob_Inlay::Open(4);
    // Accepting the equipment looks up its record and sets the maximum level, so the record must
    // already be in the table. Filling the cell afterwards supplies the id, level and extra byte
    // that Confirm sends.
    EXPECT_TRUE(w.AcceptFirstCell(kArmour, level));
    PutCell(w.EquipCell, kArmour, level, 7);
    return w;
  }
};

// ---- Inlay and strengthening ----

TEST_F(ItemWindows, TheStoneFollowsTheEquipmentsLevel) {
  struct Case {
    uint16_t level, accepted;
  };
  // The levels are the ends of the three bands: 0 to 2 take the first stone, 3 to 6 the second, 7
  // to 10 the third.
  for (const Case c :
       {Case{0, kStone1}, Case{2, kStone1}, Case{3, kStone2}, Case{6, kStone2}, Case{7, kStone3}, Case{10, kStone3}}) {
    THob_Inlay &w = StrengthenWindow(c.level);
    for (uint16_t stone : {kStone1, kStone2, kStone3})
      EXPECT_EQ(w.AcceptSecondCell(stone), stone == c.accepted) << c.level << " " << stone;
    // At levels 7 and 10 the last stone tried is accepted, so this line comes from the refusals
    // before it.
    EXPECT_EQ(LastLine(), "请放入强化石");
    // Empties the table so the next round's record for the same armour is not a duplicate.
    zu_ItemTable->suitStoneCount = 0;
  }
  // Level 11 is past the three bands, and the filter no longer picks: even 30001, which is none of
  // the stones, goes in.
  THob_Inlay &w = StrengthenWindow(11);
  EXPECT_TRUE(w.AcceptSecondCell(kStone1));
  EXPECT_TRUE(w.AcceptSecondCell(30001));
}

TEST_F(ItemWindows, AStoneWithoutEquipmentAndOtherPiecesAreRefused) {
  THob_Inlay &w = THob_Inlay::Open(4);
  EXPECT_FALSE(w.AcceptSecondCell(kStone1));
  EXPECT_EQ(LastLine(), "未放入武器防具,或武器防具不符");
  EXPECT_FALSE(w.AcceptFirstCell(kStone1, 0)); // a stone is no equipment (class 5)
}

TEST_F(ItemWindows, StrengtheningSendsEquipmentAndStoneAndTheWindowStays) {
  THob_Inlay &w = StrengthenWindow(4);
  PutCell(w.MaterialCell, kStone2, 1, 3);
  // Clears whatever setting up queued, so the count below concerns Confirm alone.
  TakeQueued();
  w.Confirm();
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  Wire want;
  // After the two leading bytes come id, value and extra byte of the equipment, then the same of
  // the stone: 12 bytes in total. The equipment's value is its level, 4.
  want.u8(0x9F).u8('8').u16(kArmour).u16(4).u8(7).u16(kStone2).u16(1).u8(3);
  EXPECT_EQ(sent[0], std::string(want));
  // A window queued for freeing would go in this frame, so the checks after it show that mode 4
  // really stays open.
  Frame();
  EXPECT_EQ(Hob_Inlay, &w);
  EXPECT_TRUE(w.Visible);
  // The level view: pips, this level and the next.
  EXPECT_EQ(w.CurrentText.Text, "4级:攻加40");
  EXPECT_EQ(w.NextText.Text, "5级:攻加50");
  // The text ends 16 pixels left of the middle at 201, with 8 pixels for each byte. "4级:攻加40" has
  // 13 bytes in UTF-8, which gives 201 - 16 - 104 = 81.
  EXPECT_EQ(w.CurrentText.X, 201 - 16 - 8 * static_cast<int32_t>(w.CurrentText.Text.size()));
  // Twelve pips of 21 pixels take 252 of the 402, leaving 75 on either side.
  EXPECT_EQ(w.PipsLeft, (402 - 21 * 12) / 2);
}

TEST_F(ItemWindows, AtTheTopLevelNothingIsSentAndNoNextLevelShows) {
  THob_Inlay &w = StrengthenWindow(12);
  PutCell(w.MaterialCell, kStone1, 1);
  TakeQueued();
  // Level 12 equals the record's maximum, so Confirm stops before anything is queued.
  w.Confirm();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(LastLine(), "已达强化上限");
  EXPECT_EQ(w.NextText.Text, "已达上限");
}

TEST_F(ItemWindows, EquipmentWithoutARecordIsTakenButOkRefusesWithALine) {
  THob_Inlay &w = THob_Inlay::Open(4);
  EXPECT_TRUE(w.AcceptFirstCell(kArmour, 2));
  // -1 means no record was found. Both cells are filled below, so the missing record is what makes
  // Confirm refuse, with the same line as for an empty cell.
  EXPECT_EQ(w.SuitStone, -1);
  PutCell(w.EquipCell, kArmour, 2);
  PutCell(w.MaterialCell, kStone1, 1);
  TakeQueued();
  w.Confirm();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(LastLine(), "未放入武器防具,或武器防具不符");
}

TEST_F(ItemWindows, EmptyCellsRefuseWithALineInEveryMode) {
  for (uint8_t mode : {1, 2, 3, 4}) {
    THob_Inlay &w = THob_Inlay::Open(mode);
    TakeQueued();
    w.Confirm();
    EXPECT_TRUE(TakeQueued().empty()) << int(mode);
    EXPECT_EQ(LastLine(), "未放入武器防具,或武器防具不符");
    // A refused Confirm keeps the window in modes 1 to 3 as well, where a successful one closes
    // it.
    EXPECT_EQ(Hob_Inlay, &w);
  }
}

TEST_F(ItemWindows, TheResultShowsTheNewLevelOrTheLoss) {
  THob_Inlay &w = StrengthenWindow(4);
  PutCell(w.MaterialCell, kStone2, 1);
  // Success uses up the stone, writes the new level into the equipment cell and rebuilds the two
  // level texts.
  w.StrengthenResult(1, 5);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"强化成功", "物品升级"}));
  EXPECT_EQ(w.MaterialCell->Cell(0, 0)->itemId, 0);
  EXPECT_EQ(w.EquipCell->Cell(0, 0)->value, 5);
  EXPECT_EQ(w.CurrentText.Text, "5级:攻加50");
  // A level beyond the record's top is shown as the top, never read past it.
  w.StrengthenResult(1, 200);
  EXPECT_EQ(w.EquipCell->Cell(0, 0)->value, 12);
  EXPECT_EQ(w.NextText.Text, "已达上限");
  // The success above emptied this cell; it is filled again so that the loss has both pieces to
  // remove.
  PutCell(w.MaterialCell, kStone3, 1);
  w.StrengthenResult(0, 0);
  EXPECT_EQ(LastLine(), "物品损毁");
  EXPECT_EQ(w.EquipCell->Cell(0, 0)->itemId, 0);
  EXPECT_EQ(w.MaterialCell->Cell(0, 0)->itemId, 0);
  // Other modes ignore results.
  THob_Inlay &other = THob_Inlay::Open(1);
  // Opening the other mode replaced the window, so w must not be used from here on.
  const size_t before = Lines().size();
  other.StrengthenResult(1, 3);
  EXPECT_EQ(Lines().size(), before);
}

TEST_F(ItemWindows, AFileLevelAboveFifteenIsCappedAtFifteen) {
  THob_Inlay &w = StrengthenWindow(40, 200);
  // A record holds 15 bonuses, so both the maximum of 200 and the level of 40 come down to 15,
  // whose bonus is 10 * 15 = 150.
  EXPECT_EQ(w.MaxLevel, 15);
  EXPECT_EQ(w.CurrentText.Text, "15级:攻加150");
  EXPECT_EQ(w.NextText.Text, "已达上限");
  Frame(); // the pips are drawn without reading past the record
}

TEST_F(ItemWindows, AttributeInlayRefusesFullSlotsOnly) {
  SetKind(12179, 5);
  THob_Inlay &w = THob_Inlay::Open(1);
  struct Case {
    uint16_t value;
    bool accepted;
  };
  // The refused values have something in both bytes, 0x1020 and 0xF1E0; 0x1000 and 0x0020 have one
  // byte at zero and still leave room.
  for (const Case c : {Case{0x1020, false}, Case{0x1000, true}, Case{0x0020, true}, Case{0xF1E0, false}}) {
    EXPECT_EQ(w.AcceptFirstCell(12179, c.value), c.accepted) << c.value;
    // Acceptance writes no line, so checking LastLine there would read an older refusal.
    if (!c.accepted) {
      EXPECT_EQ(LastLine(), "镶嵌格数已满");
    }
  }
  EXPECT_FALSE(w.AcceptFirstCell(kStone1, 0)); // a bag-4 item
  EXPECT_TRUE(w.AcceptSecondCell(kStone1));    // a bag-4 material
  SetKind(20001, 21);
  EXPECT_FALSE(w.AcceptSecondCell(20001));
}

TEST_F(ItemWindows, SocketInlayNeedsAFreeSocketOfTheStonesSlot) {
  AddStone(61831, 2, 2, 5); // fits socket 2
  SuitEntryRecord sockets;
  sockets.clear();
  sockets.setU16(0, 900);
  // Byte 5 of the entry is the number of sockets, and the stone fits socket 2, so one socket is
  // too few.
  sockets.setU8(5, 1); // one socket
  ASSERT_TRUE(AddSuitEntry(sockets));
  THob_Inlay &w = THob_Inlay::Open(3);
  EXPECT_FALSE(w.AcceptSecondCell(61831));
  EXPECT_EQ(LastLine(), "未放入武器防具,或武器防具不符");
  // The entry is found through the cell's value, 900, and not through the item id 12179.
  PutCell(w.EquipCell, 12179, 900);
  EXPECT_FALSE(w.AcceptSecondCell(61831));
  EXPECT_EQ(LastLine(), "请放入相对应之原料");
  // Two sockets, the second taken: still refused; freed: accepted.
  zu_ItemTable->suitEntries[0].setU8(5, 2);
  zu_ItemTable->suitEntries[0].setI32(14, 1);
  EXPECT_FALSE(w.AcceptSecondCell(61831));
  zu_ItemTable->suitEntries[0].setI32(14, 0);
  EXPECT_TRUE(w.AcceptSecondCell(61831));
  // Mode 3 takes no equipment: no item has a gem level.
  EXPECT_FALSE(w.AcceptFirstCell(12179, 900));
  // The entries are in the global item table, so they are taken out before the next test.
  ClearSuitEntries();
}

TEST_F(ItemWindows, EachModeSendsItsSubCodeAndTheFirstThreeClose) {
  SetKind(11186, 5);
  SetKind(37297, 21);
  struct Case {
    uint8_t mode;
    char sub;
    bool materialValue;
  };
  for (const Case c : {Case{1, '4', false}, Case{2, '5', false}, Case{3, '7', true}}) {
    // Set again for each mode, because mode 2 clears the first flag when it sends.
    Role().HammerFlags = {1, 1};
    THob_Inlay &w = THob_Inlay::Open(c.mode);
    PutCell(w.EquipCell, 11186, 0x1234, 9);
    PutCell(w.MaterialCell, 37297, 6, 2);
    TakeQueued();
    w.Confirm();
    Wire want;
    want.u8(0x9F).u8(c.sub).u16(11186).u16(0x1234).u8(9).u16(37297);
    // Mode 3 adds the material's value and extra byte; modes 1 and 2 end after its id.
    if (c.materialValue)
      want.u16(6).u8(2);
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string(want)}) << int(c.mode);
    // The global is null at once, while the object itself waits for the frame at the end of the
    // round.
    EXPECT_EQ(Hob_Inlay, nullptr);
    EXPECT_EQ(Role().HammerFlags[0], c.mode == 2 ? 0 : 1);
    Frame();
  }
}

TEST_F(ItemWindows, ItemsMoveByDragOnlyWhereTheFilterAgrees) {
  AddStone(kArmour, 0, 1, 12);
  Put(4, 0, kArmour, 3);
  Put(4, 1, kStone2, 1);
  THob_Inlay &w = THob_Inlay::Open(4);
  // Page 4 of the list holds both; it shows when its tab is pressed.
  w.ID = 3;
  // The tab handler takes the page from the window's ID, counted from 0, so 3 stands for page 4.
  w.ItemList->TabClicked();
  ASSERT_EQ(w.ItemList->CellCount(3), 2);
  // Drops are described by the cells' picture widgets, not by cell contents; this finds the one in
  // the first row of a column.
  auto image = [](TRav_Grid *g, int col) { return g->CellImages[static_cast<size_t>(col)][0]; };
  // The stone first: no equipment yet, it stays in the list.
  Frame();
  w.ItemList->CellDropped(image(w.ItemList, 1), image(w.MaterialCell, 0));
  EXPECT_EQ(w.MaterialCell->Cell(0, 0)->itemId, 0);
  EXPECT_EQ(w.ItemList->Cell(3, 1)->itemId, kStone2);
  Frame();
  w.ItemList->CellDropped(image(w.ItemList, 0), image(w.EquipCell, 0));
  EXPECT_EQ(w.EquipCell->Cell(0, 0)->itemId, kArmour);
  // The maximum is set by the filter, so 12 shows that the drop went through AcceptFirstCell and
  // not just a copy of the cell.
  EXPECT_EQ(w.MaxLevel, 12);
  Frame();
  // The same drop that failed before now works: the armour is at level 3, the start of the second
  // stone's band.
  w.ItemList->CellDropped(image(w.ItemList, 1), image(w.MaterialCell, 0));
  EXPECT_EQ(w.MaterialCell->Cell(0, 0)->itemId, kStone2);
  // Back into the list: onto an empty cell only.
  EXPECT_TRUE(w.AcceptBackInList(0));
  Frame();
  // List cell 0 has been empty since the armour left it, which makes it a valid target.
  w.MaterialCell->CellDropped(image(w.MaterialCell, 0), image(w.ItemList, 0));
  EXPECT_EQ(w.MaterialCell->Cell(0, 0)->itemId, 0);
  EXPECT_EQ(Role().Bags[4][1].ItemId, kStone2); // the bags never change
}

TEST_F(ItemWindows, CancelClosesAndTheNextOpenerReplacesTheWindow) {
  THob_Inlay &first = THob_Inlay::Open(4);
  EXPECT_EQ(mh().ModalForm, &first);
  THob_Inlay &second = THob_Inlay::Open(2);
  EXPECT_EQ(Hob_Inlay, &second);
  // The newer window takes over as the modal one; a modal form left pointing at the first would
  // refer to a replaced window.
  EXPECT_EQ(mh().ModalForm, &second);
  second.CancelButton->OnClick();
  EXPECT_EQ(Hob_Inlay, nullptr);
  EXPECT_EQ(mh().ModalForm, nullptr);
  Frame();
  // The window is gone after the frame, so its address is used here just as a key and must not be
  // followed.
  EXPECT_FALSE(mh().IsRegistered(&second));
}

// ---- Code entry ----

class CodeEntry : public ItemWindows {
protected:
  void SetUp() override {
    ItemWindows::SetUp();
    // 100 rows of 100 codes with 4 characters each make 40000 bytes. The code for row 1, column 2
    // starts at (0 * 100 + 1) * 4 = 4 and matches the default number 0x0102.
    std::string table(40000, 'x');
    table.replace(((1 - 1) * 100 + 2 - 1) * 4, 4, "aB0x");
    LoadPassCodesFrom(table);
  }
  static std::string Ask(uint8_t sub, uint16_t number = 0x0102) {
    Wire b;
    b.u8(sub).u16(number);
    HandlePassCodeMessage(b);
    return {};
  }
  // Needs an open window, since it goes through Hob_PassForm; after a right answer or a third
  // wrong one that pointer is null.
  void Answer(const std::string &text) {
    Hob_PassForm->Editor->SetText(text);
    Hob_PassForm->Submit();
  }
};

TEST_F(CodeEntry, ARightAnswerAtTheSecondTrySendsTheCodeAndCloses) {
  Rav_StudyWugon = std::make_unique<TRav_StudyWugon>();
  Ask(1);
  ASSERT_NE(Hob_PassForm, nullptr);
  EXPECT_TRUE(Hob_PassForm->Visible);
  EXPECT_EQ(mh().ModalForm, Hob_PassForm);
  Answer("ab0x"); // letter case counts
  EXPECT_EQ(LastLine(), "密码输入错误,请注意大小写...");
  EXPECT_TRUE(TakeQueued().empty());
  ASSERT_NE(Hob_PassForm, nullptr);
  Answer("aB0x");
  // The literal is split because a hex escape takes in all hex digits after it: "\x02aB0x" would
  // swallow the a, B and 0 of the code.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x31\xAB\x02"
                                                               "aB0x",
                                                               7)});
  EXPECT_EQ(Hob_PassForm, nullptr);
  EXPECT_NE(Rav_StudyWugon, nullptr);
}

TEST_F(CodeEntry, ThreeWrongAnswersCloseTheWindowAndTheLearningWindow) {
  Rav_StudyWugon = std::make_unique<TRav_StudyWugon>();
  Ask(1);
  Answer("1111");
  Answer("2222");
  // Two wrong answers leave the learning window open; the third closes both.
  EXPECT_NE(Rav_StudyWugon, nullptr);
  Answer("3333");
  EXPECT_EQ(Hob_PassForm, nullptr);
  EXPECT_EQ(Rav_StudyWugon, nullptr);
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(CodeEntry, CancelSendsNothingAndTheNextCodeReusesTheWindow) {
  Rav_StudyWugon = std::make_unique<TRav_StudyWugon>();
  Ask(1);
  THob_PassForm *form = Hob_PassForm;
  Answer("zzzz");
  EXPECT_EQ(form->Tries, 1);
  // Cancelling hides the window without freeing it and spares the learning window. The next
  // question gets the same object with its tries back at 0.
  form->CancelButton->LeftDown(0, 0, 0);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_NE(Rav_StudyWugon, nullptr);
  EXPECT_EQ(mh().ModalForm, nullptr);
  Ask(1, 0x0305);
  EXPECT_EQ(Hob_PassForm, form);
  EXPECT_EQ(form->Tries, 0);
}

TEST_F(CodeEntry, AZeroIsSlashedAndTheLetterOIsNot) {
  // Without a loaded font only the slash draws: pixels for "0", none for "O".
  THob_PassForm &form = EnsurePassForm();
  // Counts the non-zero pixels of one cell's picture.
  auto lit = [&](int cell) {
    int n = 0;
    for (const auto &row : form.Pixels[static_cast<size_t>(cell)])
      n += static_cast<int>(std::count_if(row.begin(), row.end(), [](uint16_t c) { return c != 0; }));
    return n;
  };
  form.Ask("p", "O", nullptr, 1, 3);
  EXPECT_EQ(lit(0), 0);
  form.Ask("p", "0", nullptr, 1, 3);
  // The slash runs down-left from columns 13..14 of row 8 to 9..10 of row
  // 15, each row pushed right by its wave shift (and cut at the edge).
  int expected = 0;
  for (int r = 8; r <= 15; ++r) {
    // The slash moves 0.625 columns left per row: nothing at row 8, 2.5 at row 12, which becomes
    // 2, and 4.375 at row 15, which becomes 4. std::round would give 3 at row 12 and miss the
    // drawn pixel.
    const int x = static_cast<int>(std::nearbyint((r - 8) * 0.625));
    const int shift = form.RowShift[static_cast<size_t>(r)];
    for (int c : {13 - x, 14 - x})
      if (c + shift < 24) {
        EXPECT_NE(form.Pixels[0][static_cast<size_t>(r)][static_cast<size_t>(c + shift)], 0) << r;
        ++expected;
      }
  }
  // Equal counts show that nothing besides the slash was lit.
  EXPECT_EQ(lit(0), expected);
  EXPECT_EQ(std::nearbyint(4 * 0.625), 2.0); // row 12: 2.5 rounds to even
}

TEST_F(CodeEntry, TheCodeIsDrawnAsPicturesAndNeverWrittenOut) {
  // With the game master flag on, the code must still stay out of the drawn texts.
  GameMasterFlag = true;
  Ask(1);
  Frame();
  EXPECT_EQ(canvas.memPictures.size(), 4u);
  for (const auto &t : canvas.texts)
    EXPECT_EQ(t.text.find("aB0x"), std::string::npos) << t.text;
  GameMasterFlag = false;
  // The cache's ageing frees the cell surfaces; the next frame remakes them.
  Hob_PassForm->AgeCells();
  EXPECT_EQ(Hob_PassForm->Cells[0].Surface, nullptr);
  // Without this the four pictures of the earlier frame would be counted again.
  canvas.Clear();
  Frame();
  EXPECT_EQ(canvas.memPictures.size(), 4u);
}

TEST_F(CodeEntry, AnEmptyCodeShowsFourEmptyCells) {
  THob_PassForm &form = EnsurePassForm();
  form.Ask("p", "", nullptr, 1, 3);
  Frame();
  EXPECT_TRUE(canvas.memPictures.empty());
}

TEST_F(CodeEntry, TheServerJudgesWhenTheTableDoesNotHoldTheCode) {
  // With no table there is nothing to compare with, so the first answer is sent as typed and no
  // try is lost.
  LoadPassCodesFrom("");
  Ask(1);
  ASSERT_NE(Hob_PassForm, nullptr);
  Answer("Q7pz");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x31\xAB\x02"
                                                               "Q7pz",
                                                               7)});
}

TEST_F(CodeEntry, NumbersOutsideTheTableOpenNothingAndTheOtherSubCodes) {
  // The two bytes are row and column, each from 1 to 100. The numbers break this with a high byte
  // of 0 or 101 (0x65), a low byte of 101, and both at 0.
  for (uint16_t number : {0x0001, 0x6501, 0x0165, 0x0000}) {
    Ask(1, number);
    EXPECT_FALSE(Hob_PassForm && Hob_PassForm->Visible) << number;
  }
  HandlePassCodeMessage(Wire().u8(3));
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x31\xAB\x01", 3)});
  Rav_StudyWugon = std::make_unique<TRav_StudyWugon>();
  // A verdict of 1 leaves the learning window open; 0 gives the line and closes it.
  HandlePassCodeMessage(Wire().u8(2).u8(1));
  EXPECT_NE(Rav_StudyWugon, nullptr);
  HandlePassCodeMessage(Wire().u8(2).u8(0));
  EXPECT_EQ(LastLine(), "密码错误");
  EXPECT_EQ(Rav_StudyWugon, nullptr);
}

// ---- Zodiac ----

TEST_F(ItemWindows, OkWithoutAChoiceSendsZeroAndTheWindowGoesAQuarterSecondLater) {
  // Exactly the least amount that opens the window; 19999 is refused in a later test.
  Role().Money = 20000;
  RunZodiacEvent(1);
  ASSERT_NE(Hob_SelBallForm, nullptr);
  THob_SelBallForm *w = Hob_SelBallForm;
  EXPECT_EQ(mh().ModalForm, w);
  w->OkButton->OnClick();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x31\xC0\x01\x00", 4)});
  // The wait has to exceed 250 milliseconds: at 250 the window is still there, one more lets it
  // close.
  Advance(250);
  Frame();
  EXPECT_EQ(Hob_SelBallForm, w);
  EXPECT_TRUE(w->Visible);
  Advance(1);
  Frame();
  // A second frame lets the window go once the first has started its closing.
  Frame();
  EXPECT_EQ(Hob_SelBallForm, nullptr);
  EXPECT_EQ(mh().ModalForm, nullptr);
}

TEST_F(ItemWindows, TheChosenSignStaysWhenTheListScrolls) {
  Role().Money = 50000;
  RunZodiacEvent(1);
  THob_SelBallForm &w = *Hob_SelBallForm;
  // Row 2 (the tiger) lies at (280 + 70, 50 + 85 + 60).
  HoverAt(360, 200);
  // The list starts at y = 135 with rows of 30 pixels, so (200 - 135) / 30 gives row 2.
  EXPECT_EQ(w.Hovered, 2);
  mh().MouseDown(mbLeft, 0, 360, 200);
  mh().MouseUp(mbLeft, 0, 360, 200);
  EXPECT_EQ(w.Selected, 2);
  w.List->ScrollDown();
  w.List->ScrollDown();
  HoverAt(360, 200);
  // Two rows scrolled by, so the same point is now over row 2 + 2 = 4.
  EXPECT_EQ(w.Hovered, 4);
  EXPECT_EQ(w.Selected, 2);
  w.Confirm();
  // Rows count from 0 but the message counts from 1, which leaves 0 free to mean no choice; row 2
  // is sent as 3.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x31\xC0\x01\x03", 4)});
}

TEST_F(ItemWindows, TheMapEventNeedsMoneyOrAsksForTheDraw) {
  Role().Money = 19999;
  RunZodiacEvent(1);
  EXPECT_EQ(Hob_SelBallForm, nullptr);
  EXPECT_EQ(LastLine(), "金钱不足");
  // The draw request does not depend on the money, which is still one short here.
  RunZodiacEvent(2);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x31\xC0\x02", 3)});
}

TEST_F(ItemWindows, ThePickIsConfirmedByTheServer) {
  HandleZodiacMessage(Wire().u8(1).u8(5));
  EXPECT_EQ(LastLine(), "签注:祥『龙』献瑞");
  HandleZodiacMessage(Wire().u8(1).u8(0));
  EXPECT_EQ(LastLine(), "签注失败或没有签注");
  const size_t before = Lines().size();
  // Signs run from 1 to 12. 13 is ignored in both messages, and 0, a failed pick in the first, is
  // ignored in the second.
  HandleZodiacMessage(Wire().u8(1).u8(13));
  HandleZodiacMessage(Wire().u8(2).u8(13));
  HandleZodiacMessage(Wire().u8(2).u8(0));
  EXPECT_EQ(Lines().size(), before);
  EXPECT_EQ(Hob_BallForm, nullptr);
}

TEST_F(ItemWindows, TheDrawSpinsThreeSecondsShowsTheSignAndAWinnerHearsOfThePrize) {
  Item(37915, "元宵礼包");
  // The win is announced before the draw, so it has to be remembered until the spin ends; showing
  // the prize line then clears bit 0 of PrizeFlags.
  HandleZodiacMessage(Wire().u8(3));
  HandleZodiacMessage(Wire().u8(2).u8(7));
  ASSERT_NE(Hob_BallForm, nullptr);
  Frame();
  EXPECT_TRUE(Hob_BallForm->Visible);
  EXPECT_EQ(Hob_BallForm->BallPic, Hob_BallForm->LuckPic);
  ASSERT_NE(W_WeatherManager, nullptr);
  EXPECT_EQ(W_WeatherManager->Kind, 10);
  // One millisecond past the three seconds. The next wait of the same length is how long the sign
  // stays before the band hides.
  Advance(3001);
  Frame();
  EXPECT_EQ(Hob_BallForm->SignPic, canvas.PictureIndex("Year_7"));
  EXPECT_EQ(LastLine(), "恭喜获得元宵礼包");
  EXPECT_EQ(Own().PrizeFlags & 1, 0);
  Advance(3001);
  Frame();
  Frame();
  EXPECT_FALSE(Hob_BallForm->Visible);
  EXPECT_EQ(W_WeatherManager, nullptr);
  // The next draw reuses the band and tells no prize again.
  const size_t before = Lines().size();
  HandleZodiacMessage(Wire().u8(2).u8(1));
  Frame();
  Advance(3001);
  Frame();
  // With effects on, a draw without a prize adds no line at all; the picture shows the result.
  EXPECT_EQ(Lines().size(), before);
}

TEST_F(ItemWindows, WithEffectsOffTheBandIsNotDrawnButTheResultIsTold) {
  zu_GameSet->ShowEffects = 0;
  HandleZodiacMessage(Wire().u8(2).u8(12));
  Frame();
  // Drops what the first frame drew, so the search below sees one frame of an already running
  // draw.
  canvas.Clear();
  Frame();
  EXPECT_TRUE(std::none_of(canvas.pictures.begin(), canvas.pictures.end(),
                           [&](const PictureCall &p) { return p.index == canvas.PictureIndex("Band"); }));
  Advance(3001);
  Frame();
  EXPECT_EQ(LastLine(), "元宵生肖猜猜乐:【『猪』事大吉】！");
  Advance(3001);
  Frame();
  Frame();
  EXPECT_FALSE(Hob_BallForm->Visible);
}

// ---- Region map ----

TEST_F(ItemWindows, RegionScenesAndTheirPlaces) {
  struct Case {
    int32_t scene;
    bool region;
  };
  // The regions are not unbroken ranges: 8199 is outside although 8198 and 8204 are inside, and
  // 3323 is followed by 3324, which has no place.
  for (const Case c : {Case{8, true}, Case{9, false}, Case{1300, true}, Case{1331, false}, Case{1369, false},
                       Case{2810, true}, Case{2815, false}, Case{3323, true}, Case{3324, false}, Case{3338, false},
                       Case{8173, false}, Case{8199, false}, Case{8198, true}, Case{8204, true}, Case{8206, false}})
    EXPECT_EQ(THob_MapForm::IsRegionMap(c.scene), c.region) << c.scene;
  THob_MapForm map;
  // A single spot: every position of scene 2810 shows at place 4.
  for (int32_t x : {0, 500, 3000}) {
    const auto p = map.MapToPicture(2, 2810, x, x);
    EXPECT_EQ(p.Region, 2);
    EXPECT_EQ(p.X, 470);
    EXPECT_EQ(p.Y, 50);
  }
  // Scene 1301 is drawn to scale from (28, 259); halves round to even.
  EXPECT_EQ(map.MapToPicture(2, 1301, 80, 240).X, 28 + 8);
  EXPECT_EQ(map.MapToPicture(2, 1301, 80, 240).Y, 259 + 26);
  // Region 0 is the answer for a scene without a place on the picture.
  EXPECT_EQ(map.MapToPicture(2, 3324, 10, 10).Region, 0);
}

TEST_F(ItemWindows, TheViewScrollsWithinTheRegionPicture) {
  THob_MapForm &map = EnsureMapForm();
  Own().Scene = 2801; // region 2, 820 wide
  Own().X = 0;
  Own().Y = 0;
  map.Open();
  EXPECT_EQ(map.RegionWidth, 820);
  EXPECT_EQ(map.ScrollX, 0);
  map.Scroll(1);
  EXPECT_EQ(map.ScrollX, 0);
  map.Arrows[1]->LeftDown(0, 0, 0);
  // The picture is 820 wide and the view stops at 20, so 800 pixels show at a time. One step
  // already reaches the end, and the next call changes nothing.
  EXPECT_EQ(map.ScrollX, 20);
  map.Scroll(2);
  EXPECT_EQ(map.ScrollX, 20);
  map.Scroll(4);
  EXPECT_EQ(map.ScrollY, 0); // 600 high: nothing to scroll
}

TEST_F(ItemWindows, TeamMarksAndTheFoundPlayerOnTheOwnRegionOnly) {
  Dul_MapForm = std::make_unique<TDul_MapForm>();
  Dul_MapForm->MarkCount = 3;
  Dul_MapForm->Marks[0] = {1305, 0, 0}; // region 1, a spot
  Dul_MapForm->Marks[1] = {2805, 0, 0}; // region 2
  Dul_MapForm->Marks[2] = {3330, 0, 0}; // no place
  zu_SceneCtrl->MarkerScene = 1310;
  Own().Scene = 1300;
  THob_MapForm &map = EnsureMapForm();
  map.Open();
  EXPECT_EQ(map.OwnRegion, 1);
  EXPECT_EQ(map.TeamMarks[0].X, 56);
  // A mark in the other region and one without a place both keep X at 0; just the team mate in
  // region 1 gets a position.
  EXPECT_EQ(map.TeamMarks[1].X, 0);
  EXPECT_EQ(map.TeamMarks[2].X, 0);
  EXPECT_EQ(map.PointX, 760); // scene 1310 lies at place 9
  // The marks blink: over a few frames each is drawn at its place.
  const int32_t team = canvas.PictureIndex("inf006");
  canvas.Clear();
  // One frame may fall in the dark half of the blinking, so up to 20 are tried.
  EXPECT_TRUE(StepUntil(
      [&] {
        // Cleared in each step so that the condition looks at the frame just drawn; the mark's x
        // is 56 less the current scroll.
        canvas.Clear();
        Frame();
      },
      [&] {
        return std::any_of(canvas.pictures.begin(), canvas.pictures.end(),
                           [&](const PictureCall &p) { return p.index == team && p.x == 56 - map.ScrollX; });
      },
      20, "the team mate's mark drawn at its place"));
}

TEST_F(ItemWindows, TheFullMapShowsTheRegionMapOnRegionScenesOnly) {
  zu_SceneCtrl->Kind = 1;
  TDul_MapForm full;
  Own().Scene = 1331;
  // State 1 keeps the full map and 2 shows the region map. The region window is created even when
  // the scene is not one of its own, but stays hidden.
  DecideSceneMap(full);
  EXPECT_EQ(full.SmallMapState, 1);
  ASSERT_NE(Hob_MapForm, nullptr);
  EXPECT_FALSE(Hob_MapForm->Visible);
  Own().Scene = 1301;
  DecideSceneMap(full);
  EXPECT_EQ(full.SmallMapState, 2);
  EXPECT_TRUE(Hob_MapForm->Visible);
  Own().Scene = 1000; // another group keeps the full map
  DecideSceneMap(full);
  EXPECT_EQ(full.SmallMapState, 1);
}

} // namespace
} // namespace zu::test
