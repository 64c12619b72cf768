// The donation and storage window: what is laid, taken back, counted and
// sent in its four layouts, and the refusals of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/clock.h"
#include "data/tables/zu_itemtable.h"
#include "features/social/trav_itemform.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_fixture.h"
#include "support/item_cell_tips.h"

using namespace zu;
using namespace zu::test;

namespace {

std::string Req(std::initializer_list<int> v) {
  std::string s;
  for (int b : v)
    s.push_back(static_cast<char>(b));
  return s;
}

class DonationFormTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(10001);
    zu_NowTime = 50000;
    zu_Role->MedicineChestLoaded = 1;
  }
  void TearDown() override {
    if (Rav_ItemForm) {
      mh().SetModal(false, Rav_ItemForm.get());
      mh().UnregisterForm(Rav_ItemForm.get());
      Rav_ItemForm.reset();
    }
    mh().ProcessQueues();
    HudTest::TearDown();
  }
  // An item record with the type byte, the poison target byte and the
  // required level the window reads.
  static void Item(uint16_t id, const char *name, uint8_t type = 2, uint8_t poisonTarget = 0, uint16_t level = 0) {
    if (!zu_ItemTable)
      zu_ItemTable = std::make_unique<ItemTable>();
    ItemRecordFields f;
    f.name = name;
    f.id = id;
    f.storageClass = type;
    f.byte172 = poisonTarget;
    ItemTableRecord r = MakeItemRecord(f);
    r.setU16(160, level);
    const uint16_t index = static_cast<uint16_t>(zu_ItemTable->count + 1);
    zu_ItemTable->records[index] = r;
    zu_ItemTable->idIndex[id] = index;
    zu_ItemTable->count = index;
  }
  static void Bag(int32_t bag, std::initializer_list<TRoleItemEntry> entries) {
    int32_t i = 0;
    for (const TRoleItemEntry &e : entries)
      zu_Role->Bags[bag][i++] = e;
    zu_Role->UsedCount[bag] = i;
  }
  static TRav_ItemForm &Open(uint8_t layout, const std::string &data = std::string()) {
    OpenRavItemForm(layout, data);
    return *Rav_ItemForm;
  }
  static std::vector<std::string> Sent() { return TakeQueued(); }
  static bool Said(const std::string &line) {
    const std::vector<std::string> lines = SystemTexts();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static void Answer(int32_t typed) {
    ASSERT_TRUE(zu_TextInputForm->Visible);
    if (typed < 0) {
      zu_TextInputForm->CancelPrompt();
      return;
    }
    zu_TextInputForm->Editor->SetText(std::to_string(typed));
    zu_TextInputForm->ConfirmPrompt();
  }
  static int32_t Filled(const TRav_ItemForm &f) {
    return static_cast<int32_t>(
        std::count_if(f.DropCells.begin(), f.DropCells.end(), [](const TRav_PutOnImage *c) { return c->Filled(); }));
  }
};

TEST(ItemFormDonations, UnitValuesFollowTheMaterialTable) {
  struct Case {
    uint16_t id;
    int32_t kind, unit;
  } cases[] = {{44151, 0, 60},  {44156, 0, 1},  {44001, 1, 60}, {44007, 1, 1},   {44008, 2, 60},
               {44015, 2, 200}, {44021, 2, 4},  {44157, 3, 10}, {44161, 3, 300}, {44168, 3, 300},
               {44150, -1, 0},  {44022, -1, 0}, {44162, -1, 0}, {44167, -1, 0}};
  for (const Case &c : cases) {
    EXPECT_EQ(DonationKindOf(c.id), c.kind) << c.id;
    EXPECT_EQ(DonationUnitOf(c.id), c.unit) << c.id;
  }
}

TEST_F(DonationFormTest, TheHeadquartersMessageOpensTheDonationWindowAndLaterOnlyRefreshesTheAmounts) {
  Item(44151, "木材");
  Bag(4, {{44151, 1, 0, 1, 0}, {0}, {44151, 1, 0, 1, 0}});
  TRav_ItemForm &f = Open(1, Req({10, 0, 0, 0, 20, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1}));
  EXPECT_TRUE(f.Visible);
  EXPECT_TRUE(mh().IsRegistered(&f));
  EXPECT_EQ(f.Amounts, (std::array<uint32_t, 4>{10, 20, 0xFFFFFFFFu, 0}));
  // The bag is compacted before it is copied.
  ASSERT_EQ(f.List(4).Count(), 2);
  EXPECT_EQ(f.List(4).Entries[1].ItemId, 44151);
  f.SetAmounts(Req({7, 0, 0, 0}));
  EXPECT_EQ(f.Amounts[0], 7u);
  EXPECT_EQ(f.Amounts[1], 20u);
}

TEST_F(DonationFormTest, LayingWoodAddsItsUnitValueAndTakingItBackRemovesIt) {
  Item(44151, "木材");
  Bag(4, {{44151, 1, 3, 1, 0}});
  TRav_ItemForm &f = Open(1);
  TRav_ItemImage &cell = *f.Cells[0];
  ASSERT_TRUE(cell.ShowsItem());
  cell.LeftDown({}, 0, 0);
  cell.LeftUp({}, 0, 0);
  ASSERT_TRUE(f.DropCells[0]->Filled());
  EXPECT_EQ(f.Donations[0], 60);
  EXPECT_FALSE(cell.ShowsItem()); // laid entries leave the grid
  f.DropCells[0]->LeftUp({}, 0, 0);
  EXPECT_FALSE(f.DropCells[0]->Filled());
  EXPECT_EQ(f.Donations[0], 0);
  EXPECT_TRUE(cell.ShowsItem());
}

// A grid cell paints its entry at its corner with the item's tooltip after
// a rest, nothing while it is dragged, and an empty cell once the entry is
// laid; the drop cell then paints the laid item the same way until it is
// taken back.
TEST_F(DonationFormTest, GridAndDropCellsPaintWhatTheyHold) {
  Item(44151, "木材");
  Bag(4, {{44151, 1, 3, 1, 0}});
  TRav_ItemForm &f = Open(1);
  TRav_ItemImage &cell = *f.Cells[0];
  TRav_PutOnImage &drop = *f.DropCells[0];
  auto paintsItem = [&](Tzu_Image &c) {
    canvas.Clear();
    c.Paint();
    const TRect r = c.ScreenRect();
    return !c.Empty && c.Picture == 44151 &&
           canvas.icons == std::vector<std::pair<int32_t, TPoint>>{{44151, {r.Left, r.Top}}};
  };
  auto paintsEmpty = [&](Tzu_Image &c) {
    canvas.Clear();
    c.Paint();
    return c.Empty && c.Picture == 0 && canvas.icons.empty();
  };
  ExpectTooltipAfterRest(cell, 44151, [&] { cell.Paint(); });
  EXPECT_TRUE(paintsItem(cell));
  EXPECT_TRUE(paintsEmpty(drop));

  // The pointer carries a dragged cell's icon: the cell draws nothing and
  // keeps what it was.
  cell.Dragging = true;
  canvas.Clear();
  cell.Paint();
  EXPECT_TRUE(canvas.icons.empty());
  EXPECT_FALSE(cell.Empty);
  EXPECT_EQ(cell.Picture, 44151);
  cell.Dragging = false;

  f.LayItem(4, 0);
  ASSERT_TRUE(drop.Filled());
  EXPECT_TRUE(paintsEmpty(cell));
  ExpectTooltipAfterRest(drop, 44151, [&] { drop.Paint(); });
  EXPECT_TRUE(paintsItem(drop));

  drop.LeftUp({}, 0, 0);
  EXPECT_TRUE(paintsEmpty(drop));
  EXPECT_TRUE(paintsItem(cell));
}

TEST_F(DonationFormTest, TwoCharcoalsConfirmedSendBothRecordsOnceASecond) {
  Item(44168, "炭火");
  Bag(4, {{44168, 5, 9, 1, 0}, {44168, 5, 9, 1, 0}, {44168, 5, 9, 1, 0}});
  TRav_ItemForm &f = Open(1);
  zu_NowTime += 1000;
  f.LayItem(4, 0);
  f.LayItem(4, 1);
  EXPECT_EQ(f.Donations[3], 600);
  f.ConfirmClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Req({147, 2, 0x88, 0xAC, 5, 0, 9, 0x88, 0xAC, 5, 0, 9})});
  EXPECT_EQ(Filled(f), 0);
  EXPECT_EQ(f.Donations[3], 600);
  EXPECT_EQ(f.List(4).Entries[0].Availability, 4);
  // Within a second of the send the button does nothing; an empty window
  // sends nothing either.
  f.LayItem(4, 2);
  f.ConfirmClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Filled(f), 1);
  f.ResetClick();
  zu_NowTime += 1000;
  f.ConfirmClick();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(DonationFormTest, ADropOnAnOccupiedCellGivesItsItemBack) {
  Item(44151, "木材");
  Item(44001, "石头");
  Bag(4, {{44151, 1, 0, 1, 0}, {44001, 1, 0, 1, 0}});
  TRav_ItemForm &f = Open(1);
  TRav_PutOnImage &target = *f.DropCells[5];
  f.ItemDropped(f.Cells[0], &target);
  f.LayItem(4, 0);
  ASSERT_EQ(target.ItemId, 44151);
  f.ItemDropped(f.Cells[1], &target);
  f.LayItem(4, 1);
  EXPECT_EQ(target.ItemId, 44001);
  EXPECT_EQ(Filled(f), 1);
  EXPECT_EQ(f.Donations[0], 0);
  EXPECT_EQ(f.Donations[1], 60);
  EXPECT_EQ(f.List(4).Entries[0].Availability, 1);
}

TEST_F(DonationFormTest, RefusedDonationsAndTheCountPromptOfTheDonations) {
  Item(44151, "木材");
  Item(44152, "木材", 9);
  Item(30001, "木头");
  Item(44153, "木材", 4);
  Bag(4, {{44151, 1, 0, 1, 0},
          {44151, 1, 0, 1, 0},
          {44151, 2, 0, 1, 0},
          {44151, 1, 0, 1, 0x15},
          {44152, 1, 0, 1, 0},
          {30001, 1, 0, 1, 0},
          {44153, 1, 0, 1, 0}});
  TRav_ItemForm &f = Open(1);
  // Type 9 and ids outside the list are refused when laid.
  for (int32_t index : {4, 5, 6}) {
    note().SystemQueue.clear();
    f.LayItem(4, index);
    EXPECT_TRUE(Said("此物品不能捐")) << index;
  }
  EXPECT_EQ(Filled(f), 0);
  // The prompt refuses other ids and bound types, but takes type 9.
  f.ItemRightClick(*f.Cells[5]);
  EXPECT_FALSE(zu_TextInputForm->Visible);
  f.ItemRightClick(*f.Cells[6]);
  EXPECT_FALSE(zu_TextInputForm->Visible);
  f.ItemRightClick(*f.Cells[4]);
  Answer(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{Req({147, 14, 0x78, 0xAC, 1, 0, 0, 1})});

  // 255 marks only the free entries equal to the selection (value and
  // quality included; the blocked one stays) and reports how many.
  f.ItemRightClick(*f.Cells[0]);
  EXPECT_NE(zu_TextInputForm->Prompt.find("木材"), std::string::npos);
  Answer(255);
  EXPECT_EQ(Sent(), std::vector<std::string>{Req({147, 14, 0x77, 0xAC, 1, 0, 0, 2})});
  EXPECT_EQ(f.Donations[0], 150);
  EXPECT_EQ(f.List(4).Entries[2].Availability, 1);
  EXPECT_EQ(f.List(4).Entries[3].Availability, 3);
  // 256 is too many, 0 and a cancel mark and send nothing.
  struct Case {
    int32_t typed;
    bool tooMany;
  } cases[] = {{256, true}, {0, false}, {-1, false}};
  for (const Case &c : cases) {
    note().SystemQueue.clear();
    f.ItemRightClick(*f.Cells[2]);
    Answer(c.typed);
    EXPECT_TRUE(Sent().empty()) << c.typed;
    EXPECT_EQ(Said("数量过多"), c.tooMany) << c.typed;
    EXPECT_EQ(f.List(4).Entries[2].Availability, 1) << c.typed;
  }
}

TEST_F(DonationFormTest, TheMedicineBoxCountsEqualMedicinesIntoOneRecord) {
  Item(55004, "当归");
  Item(20001, "金创药");
  Bag(3, {{55004, 1, 0, 1, 0}, {20001, 1, 0, 1, 0}, {55004, 1, 0, 1, 0}});
  Bag(4, {{55004, 1, 0, 1, 0}, {40805, 1, 0, 1, 0}});
  Item(40805, "人参");
  zu_Role->MedicineChestLoaded = 0;
  TRav_ItemForm &f = Open(3);
  ASSERT_EQ(f.List(4).Count(), 4); // bag 3's medicines, then bag 4's
  EXPECT_EQ(f.List(4).Entries[3].ItemId, 40805);
  zu_NowTime += 1000;
  for (int32_t i : {0, 1, 3, 2})
    f.LayItem(4, i);
  f.ConfirmClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Req({152, 151}), Req({152, 152, 0xDC, 0xD6, 3, 0, 0x65, 0x9F, 1, 0})}));
  // Once the box's contents are known the query is left out; a count
  // answer sends the id and the number marked.
  zu_Role->MedicineChestLoaded = 1;
  Bag(3, {{55004, 1, 0, 1, 0}});
  Bag(4, {});
  OpenRavItemForm(3, std::string());
  TRav_ItemForm &g = *Rav_ItemForm;
  g.ItemRightClick(*g.Cells[0]);
  EXPECT_NE(zu_TextInputForm->Prompt.find("(1..1)"), std::string::npos);
  Answer(5);
  EXPECT_EQ(Sent(), std::vector<std::string>{Req({152, 152, 0xDC, 0xD6, 1})});
  EXPECT_EQ(mh().ModalForm, &g);
}

TEST_F(DonationFormTest, PoisonsPairOnlyWithTheirOwnClass) {
  zu_Role->AdvSkills[8].Level = 30;
  Item(12010, "短刀", 1, 1);
  Item(31010, "铁蒺藜", 2, 2);
  Item(46001, "断肠散", 2, 0, 30);
  Item(46002, "鹤顶红", 2, 0, 31);
  Item(43001, "七步倒", 2, 0, 10);
  Item(12011, "长刀", 1, 0);
  Bag(1, {{12010, 100, 0, 1, 0}, {12011, 100, 0, 1, 0}});
  Bag(3, {{31010, 1, 0, 1, 0}, {46001, 1, 0, 1, 0}, {46002, 1, 0, 1, 0}, {43001, 1, 0, 1, 0}});
  TRav_ItemForm &f = Open(2);
  EXPECT_EQ(f.List(1).Count(), 1); // no poison target: not coatable
  EXPECT_EQ(f.List(2).Count(), 1); // above the poison skill: left out
  EXPECT_EQ(f.List(3).Count(), 1);
  EXPECT_EQ(f.List(4).Count(), 1);
  zu_NowTime += 1000;
  f.TabClick(3);
  f.LayItem(3, 0);
  ASSERT_EQ(f.DropCells[0]->ItemId, 31010);
  f.TabClick(2);
  f.LayItem(2, 0);
  EXPECT_FALSE(f.DropCells[1]->Filled());
  f.ConfirmClick(); // one cell only: nothing
  EXPECT_TRUE(Sent().empty());
  f.ResetClick();
  f.LayItem(1, 0);
  f.LayItem(2, 0);
  ASSERT_EQ(Filled(f), 2);
  f.ConfirmClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Req({152, 2, 0xEA, 0x2E, 100, 0, 0, 0xB1, 0xB3, 1, 0, 0})});
  mh().ProcessQueues();
  EXPECT_EQ(Rav_ItemForm, nullptr);
}

TEST_F(DonationFormTest, SchoolItemsAreCountedIntoTheCurrentBag) {
  Item(47050, "镖银");
  Item(20001, "金创药");
  Bag(3, {{47050, 1, 0, 1, 0}, {20001, 5, 2, 1, 0}, {20001, 5, 2, 1, 0}, {20001, 5, 2, 1, 0}});
  TRav_ItemForm &f = Open(4);
  f.TabClick(3);
  EXPECT_FALSE(f.Cells[0]->ShowsItem()); // escort goods never show
  EXPECT_TRUE(f.Cells[1]->ShowsItem());
  f.LayItem(3, 1);
  EXPECT_TRUE(Said("按右键可输入数量"));
  f.ItemRightClick(*f.Cells[1]);
  EXPECT_NE(zu_TextInputForm->Prompt.find("(1..3)"), std::string::npos);
  Answer(9); // cut to the three there are
  EXPECT_EQ(Sent(), std::vector<std::string>{Req({161, 17, 0x21, 0x4E, 5, 0, 2, 3, 0})});
  EXPECT_EQ(mh().ModalForm, &f);
  // Nothing left: the next answer sends nothing.
  f.ItemRightClick(*f.Cells[1]);
  Answer(1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(DonationFormTest, ScrollRangesFollowTheCurrentList) {
  Item(20001, "金创药");
  for (int32_t i = 0; i < 12; ++i)
    zu_Role->Bags[2][i] = {20001, 1, 0, 1, 0};
  zu_Role->UsedCount[2] = 12;
  TRav_ItemForm &f = Open(4);
  EXPECT_EQ(f.List(2).LastRow, 2);
  EXPECT_EQ(f.List(1).LastRow, 0);
  f.TabClick(2);
  EXPECT_EQ(f.ScrollBar->Max, 2);
  f.ScrollBar->SetPosition(2);
  f.ScrollChanged();
  EXPECT_EQ(f.Cells[0]->EntryIndex(), 10);
  EXPECT_TRUE(f.Cells[1]->ShowsItem());
  EXPECT_FALSE(f.Cells[2]->ShowsItem());
  f.TabClick(1);
  EXPECT_EQ(f.ScrollBar->Max, 0);
  EXPECT_TRUE(f.Tabs[1]->Selected);
  EXPECT_FALSE(f.Tabs[2]->Selected);
}

} // namespace
