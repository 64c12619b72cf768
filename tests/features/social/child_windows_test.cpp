// The own child's window (status, skills, equipment, transfers and check
// lists), its command menu's pages and the child visit window.
#include <gtest/gtest.h>

#include "features/growth/tmox_cutbbinfoform.h"
#include "features/social/trav_childmenu.h"
#include "features/social/trav_kidsmenu.h"
#include "features/social/trav_viewchild.h"
#include "gui/kits/trav_grid.h"
#include "hud/hud_fixture.h"
#include "world/children/trav_childmanager.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr int32_t kChildTestOwnId = 500;

// Each test runs against an own role, a child manager and a small item table, opens a window
// through the same functions the game calls, drives the window's methods directly and compares the
// bytes TakeQueued returns. SetUp ends with TakeQueued so that nothing queued while the role is
// made shows up in a test's first comparison.
class ChildWindowsTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(kChildTestOwnId);
    Rav_ChildManager = std::make_unique<TRav_ChildManager>();
    // Kinds: 1 a tool (bag 1), 40 a resource (bag 3).
    AddItem(44151, "松木", 40);
    AddItem(44152, "杉木", 40);
    AddItem(28101, "金创药", 40);
    AddItem(58413, "大背篓", 40);
    AddItem(58415, "小背篓", 40);
    AddItem(58404, "奇石", 40);
    // An id that already has a record keeps it: ItemIndexOf gives 0 for an id without one, and
    // just those ids get the filler name. Without the check a named item above could be added
    // twice.
    for (uint16_t id : ChildPickUpTable)
      if (ItemIndexOf(id) == 0)
        AddItem(id, "杂物", 40);
    TakeQueued();
  }
  // A failed ASSERT leaves a test with its window still open, so the windows are closed here,
  // while the child manager still exists, and the queues are processed before it goes. The window
  // pointers are globals and would otherwise reach into the next test.
  void TearDown() override {
    if (Rav_ChildMenu)
      Rav_ChildMenu->Close();
    if (Rav_ViewChild)
      Rav_ViewChild->Close();
    if (mox_CutBBInfoForm)
      mox_CutBBInfoForm->Cancel();
    mh().ProcessQueues();
    Rav_ChildManager.reset();
    HudTest::TearDown();
  }
  // Builds an expected child request: the byte 164, the sub number, then the data. The cast to
  // char may make 164 negative, but the byte stays 0xA4.
  static std::string Child(int sub, const std::string &data = std::string()) {
    return std::string(1, static_cast<char>(164)) + static_cast<char>(sub) + data;
  }
  // One item takes five bytes: id and value with the low byte first, then the quality. Item 28101
  // (0x6DC5) with value 1 and quality 9 becomes C5 6D 01 00 09.
  static std::string Entry(uint16_t id, uint16_t value, uint8_t quality) {
    std::string e;
    PutU16LE(e, id);
    PutU16LE(e, value);
    e += static_cast<char>(quality);
    return e;
  }
};

// The capacity is 50 without a carrier. Carrier 58413 at quality 200 brings it to 300 and 58415 to
// 200, while 58413 at quality 150 leaves it at 50, so the item id alone does not decide.
TEST_F(ChildWindowsTest, TheChildsLoadFollowsItsCarriers) {
  const struct {
    uint16_t id;
    uint8_t quality;
    int32_t capacity;
  } cases[] = {{58413, 200, 300}, {58415, 200, 200}, {58413, 150, 50}, {0, 0, 50}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.capacity);
    // Emptied each round, or the carrier of the round before would still count. The last case puts
    // nothing in and so measures the bare capacity.
    Rav_ChildManager->ClearBags();
    if (c.id)
      Rav_ChildManager->Bags[2][0] = {c.id, 1, c.quality, 0};
    EXPECT_EQ(TRav_ChildMenu::LoadCapacity(), c.capacity);
  }
  // Slots 5 and 6 share cell 4, which shifts what follows: slot 5 gives 5 - 1 = 4, but slot 9
  // gives 9 - 2 = 7. Code that has a slot number must convert it before it indexes the equipment
  // cells.
  EXPECT_EQ(TRav_ChildMenu::CellOfSlot(1), 0);
  EXPECT_EQ(TRav_ChildMenu::CellOfSlot(5), 4);
  EXPECT_EQ(TRav_ChildMenu::CellOfSlot(6), 4);
  EXPECT_EQ(TRav_ChildMenu::CellOfSlot(9), 7);
}

// Command numbers and page numbers differ, as command 2 opens page 3 and command 10 page 7, so
// neither can stand in for the other. The window has to be closed in each round because an open
// one blocks the next opening.
TEST_F(ChildWindowsTest, TheCommandMenuOpensTheChildPages) {
  const struct {
    int32_t command;
    uint8_t page;
  } cases[] = {{1, 1}, {2, 3}, {3, 4}, {5, 5}, {10, 7}, {11, 6}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.command);
    TRav_KidsMenu::RunCommand(c.command);
    ASSERT_NE(Rav_ChildMenu, nullptr);
    EXPECT_EQ(Rav_ChildMenu->Page, c.page);
    EXPECT_EQ(mh().ModalForm, Rav_ChildMenu);
    // A second opening while the window stands opens nothing.
    TRav_ChildMenu *open = Rav_ChildMenu;
    TRav_KidsMenu::RunCommand(1);
    EXPECT_EQ(Rav_ChildMenu, open);
    Rav_ChildMenu->Close();
    mh().ProcessQueues();
  }
}

TEST_F(ChildWindowsTest, PageTwoViewsAndItsArrows) {
  // The tests fill KeepList from entry 1, not 0.
  Rav_ChildManager->KeepList[1] = 44151;
  OpenChildMenu(2);
  TRav_ChildMenu &w = *Rav_ChildMenu;
  EXPECT_EQ(w.KeptNames, std::vector<std::string>{"松木"});
  EXPECT_FALSE(w.LeftArrow->Visible);
  // Two steps lead to view 3, the last one, where the right arrow disappears. The left arrow is
  // hidden at the opening because no view comes before the first.
  w.NextView();
  w.NextView();
  EXPECT_EQ(w.View, 3);
  EXPECT_TRUE(w.LeftArrow->Visible);
  EXPECT_FALSE(w.RightArrow->Visible);
}

TEST_F(ChildWindowsTest, PlacingOwnItemsChecksQualityCountAndLoad) {
  for (long i = 0; i < 3; ++i)
    zu_Role->Bags[3][i] = {28101, 1, 5, 1, 0, 0};
  zu_Role->Bags[3][3] = {28101, 1, 9, 1, 0, 0};
  OpenChildMenu(5);
  TRav_ChildMenu &w = *Rav_ChildMenu;
  // The grid is refilled by hand so that the places are known: 0 to 2 hold quality 5 and 3 holds
  // quality 9. The third argument of MoveToTransferList below is such a place.
  w.SourceGrid->EmptyCells();
  for (int i = 0; i < 3; ++i)
    w.SourceGrid->AppendItemToPage(3, 28101, 1, 5, 1);
  w.SourceGrid->AppendItemToPage(3, 28101, 1, 9, 1);
  w.SourceGrid->ID = 2;
  // Quality 9: one entry moves at once.
  w.MoveToTransferList(28101, 1, 3, 9);
  EXPECT_EQ(w.CountInTransferList(28101, 9), 1);
  // Quality 5: three, so the count prompt asks; 4 is more than there are.
  w.MoveToTransferList(28101, 1, 0, 5);
  EXPECT_EQ(w.Available, 3);
  w.OnMoveCount(true, 4);
  EXPECT_EQ(LastSystemText(), "请输入正确数量");
  // A cancelled prompt moves nothing, whatever number comes with it: after the confirmed 2 below,
  // the list holds two of quality 5, not four.
  w.OnMoveCount(false, 2);
  EXPECT_EQ(LastSystemText(), "请输入正确数量");
  w.OnMoveCount(true, 2);
  EXPECT_EQ(w.CountInTransferList(28101, 5), 2);
  EXPECT_EQ(w.CountInTransferList(28101, 9), 1);
  EXPECT_EQ(w.CountInSourceGrid(28101, 5), 1);
  // The request lists units in the order they were moved, quality 9 first. There is no count
  // field; two units of quality 5 are simply two equal five-byte entries.
  w.ConfirmTransfer();
  EXPECT_EQ(TakeQueued(),
            std::vector<std::string>{Child(8, Entry(28101, 1, 9) + Entry(28101, 1, 5) + Entry(28101, 1, 5))});
}

TEST_F(ChildWindowsTest, TakingOutChecksTheOwnBagsRoomAndTheScene) {
  OpenChildMenu(6);
  TRav_ChildMenu &w = *Rav_ChildMenu;
  w.SourceGrid->EmptyCells();
  for (int i = 0; i < 5; ++i)
    w.SourceGrid->AppendItemToPage(3, 44151, 1, 0, 1);
  w.SourceGrid->AppendItemToPage(3, 58404, 1, 0, 1);
  w.SourceGrid->ID = 2;
  // Scene 1710 refuses item 58404 before any count is asked. The scene is set back to 1 below so
  // that the next refusals come from the room check.
  zu_SceneCtrl->SceneNo = 1710;
  w.MoveToTransferList(58404, 1, 5, 0);
  EXPECT_EQ(LastSystemText(), "特殊场景,不能取出此物品");
  zu_SceneCtrl->SceneNo = 1;
  // The limit lies at 300 entries. With 297 at the opening, taking 4 would make 301 and is
  // refused, while 3 make exactly 300 and pass.
  w.EntriesAtOpen = 297;
  w.MoveToTransferList(44151, 1, 0, 0);
  EXPECT_EQ(w.Available, 5);
  w.OnMoveCount(true, 4);
  EXPECT_EQ(LastSystemText(), "空间不足");
  w.OnMoveCount(true, 3);
  EXPECT_EQ(w.CountInTransferList(44151, 0), 3);
  // Back into the child's grid, two of the three.
  w.MoveBackFromTransferList(44151, 1, 0, 0);
  EXPECT_EQ(w.BackCount, 3);
  w.OnMoveBackCount(true, 2);
  EXPECT_EQ(w.CountInTransferList(44151, 0), 1);
  // Cancelling empties the transfer list but leaves the window open. Confirming the empty list
  // then sends no request and still closes the window.
  w.CancelTransfer();
  EXPECT_EQ(w.CountInTransferList(44151, 0), 0);
  w.ConfirmTransfer();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(Rav_ChildMenu, nullptr);
}

TEST_F(ChildWindowsTest, KeepListMarksAreLimitedAndSentTabByTab) {
  const auto &table = ChildKeepResourceTable();
  // The lists are counted from 0 and the tabs from 1, so table[3] belongs to tab 4. Its 23 filter
  // ids are the 23 names that the own filter page shows on that tab.
  EXPECT_EQ(table[3].KeepIds.size(), 18u);
  EXPECT_EQ(table[3].FilterIds.size(), 23u);
  for (long e = 1; e <= 10; ++e)
    Rav_ChildManager->KeepList[e] = table[2].KeepIds[static_cast<std::size_t>(e - 1)];
  OpenChildMenu(7);
  TRav_ChildMenu &w = *Rav_ChildMenu;
  EXPECT_EQ(w.MarkedCount, 10);
  // All ten marks lie on tab 3, yet a click on tab 1 is refused: the limit of ten holds across the
  // tabs. Unmarking one row of tab 3 makes room for this same click later.
  w.ClickRow(0);
  EXPECT_EQ(LastSystemText(), "最多只能设定10项");
  EXPECT_EQ(w.Marks[0][0], 0);
  w.SelectTab(3);
  w.ClickRow(9); // unmarks the tenth of tab 3
  w.SelectTab(1);
  w.ClickRow(0);
  EXPECT_EQ(w.MarkedCount, 10);
  w.ConfirmKeepList();
  // The ids go out in tab order, not in the order of the clicks, so the row of tab 1 marked last
  // comes first, before the nine left on tab 3.
  std::string block;
  PutU16LE(block, table[0].KeepIds[0]);
  for (std::size_t i = 0; i < 9; ++i)
    PutU16LE(block, table[2].KeepIds[i]);
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{Child(25, "\x02"), Child(18, block)}));
  // Confirming also writes the new list into the child manager, without waiting for an answer from
  // the server.
  EXPECT_EQ(Rav_ChildManager->KeepList[1], table[0].KeepIds[0]);
}

TEST_F(ChildWindowsTest, PickListPutsUnknownIdsFirstAndTypedNamesOnTop) {
  Rav_ChildManager->PickList[1] = 44152;
  Rav_ChildManager->PickList[2] = ChildPickUpTable[4];
  OpenChildMenu(8);
  TRav_ChildMenu &w = *Rav_ChildMenu;
  // Item 44152 is put in front of the table's rows, so entry 4 of ChildPickUpTable moves down to
  // row 5, where its mark is expected.
  EXPECT_EQ(w.Names.size(), 91u);
  EXPECT_EQ(w.Ids[0][0], 44152);
  EXPECT_EQ(w.Marks[0][0], 1);
  EXPECT_EQ(w.Marks[0][5], 1);
  EXPECT_EQ(w.MarkedCount, 2);
  // A typed name that belongs to an item is added on top as row 0, unmarked, which makes 92 rows.
  // A name without an item adds none, so the count stays at 92.
  w.OnItemNameEntered(true, "松木");
  EXPECT_EQ(w.Names[0], "松木");
  EXPECT_EQ(w.Marks[0][0], 0);
  w.OnItemNameEntered(true, "不存在");
  EXPECT_EQ(w.Names.size(), 92u);
  w.ClearPickList();
  EXPECT_EQ(w.MarkedCount, 0);
  // An empty pick list is still sent in full length: ten two-byte ids of zero, 20 bytes.
  w.ConfirmPickList();
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{Child(26, "\x02"), Child(19, std::string(20, '\0'))}));
}

TEST_F(ChildWindowsTest, TheOwnFilterWritesShownAndHiddenFlags) {
  // Starting from all ones shows which flags the confirmation clears and which it leaves alone.
  zu_GameSet->discardFlags.fill(1);
  OpenChildMenu(9);
  TRav_ChildMenu &w = *Rav_ChildMenu;
  w.SelectTab(4);
  EXPECT_EQ(w.Names.size(), 23u);
  // Clearing the tab and clicking row 0 leaves one mark, so flag 150 is 1 and its neighbour 151 is
  // 0. Flag 0 lies outside this tab and keeps its 1.
  w.ClearTab();
  w.ClickRow(0);
  w.ConfirmOwnFilter();
  EXPECT_EQ(zu_GameSet->discardFlags[150], 1);
  EXPECT_EQ(zu_GameSet->discardFlags[151], 0);
  EXPECT_EQ(zu_GameSet->discardFlags[500], 0); // tab 4's hidden entries too
  EXPECT_EQ(zu_GameSet->discardFlags[0], 1);
  EXPECT_EQ(LastSystemText(), "设定技能要保留的资源 完成");
}

TEST_F(ChildWindowsTest, EquipRequestsAreGatedAndDisguisesOpenTheirList) {
  ItemRecordFields f;
  f.name = "童衣";
  f.id = 12001;
  f.kind = 1;
  f.category = 3;
  // New records go in at count + 1, which keeps index 0 free to mean an unknown item.
  const uint16_t index = static_cast<uint16_t>(zu_ItemTable->count + 1);
  zu_ItemTable->records[index] = MakeItemRecord(f);
  zu_ItemTable->idIndex[12001] = index;
  zu_ItemTable->count = index;
  OpenChildMenu(3);
  TRav_ChildMenu &w = *Rav_ChildMenu;
  w.EquipFromBag(12001, 30, 0, 7);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Child(10, Entry(12001, 30, 7) + "\x03")});
  // The second try comes 400 after the first and is dropped; the third comes 500 after it and
  // passes. The dropped try therefore does not start the wait again.
  Advance(400);
  w.EquipFromBag(12001, 30, 0, 7);
  EXPECT_TRUE(TakeQueued().empty());
  Advance(100);
  w.EquipFromBag(12001, 30, 0, 7);
  EXPECT_EQ(TakeQueued().size(), 1u);
  // Message 191/71 for slot 6 lands in the cell captioned 6.
  w.ApplyEquip(12001, 30, TRav_ChildMenu::CellOfSlot(6), 7);
  EXPECT_EQ(w.EquipCells[4]->Cell(0, 0)->itemId, 12001);
  Advance(600);
  // This item is not equipped directly: the child window closes and the disguise list opens in its
  // place. The quality 4 given here returns as the last byte of the request that the list sends.
  w.EquipFromBag(58013, 1, 0, 4);
  EXPECT_EQ(Rav_ChildMenu, nullptr);
  ASSERT_NE(mox_CutBBInfoForm, nullptr);
  EXPECT_EQ(mox_CutBBInfoForm->Kind, 2);
  mox_CutBBInfoForm->Selected = 3;
  mox_CutBBInfoForm->Confirm();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({152, 176, 3, 3, 4})});
}

TEST_F(ChildWindowsTest, TheDisguiseListSendsKindSevenAsKindSix) {
  zu_CommandForm->UsedItemQuality = 9;
  OpenDisguiseList(200, 0);
  mox_CutBBInfoForm->Selected = 3;
  // The last byte is the UsedItemQuality set above. Selected is 3 here as in the equip test, yet
  // the two bytes before the quality are 7 and 10 instead of 3 and 3, so they depend on the list
  // that was opened.
  mox_CutBBInfoForm->Confirm();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({152, 150, 7, 10, 9})});
}

// ---- the child visit ----

std::string ChildTestVisitRecord(uint16_t id, uint8_t sex, uint8_t stage, uint8_t fatherLove, uint8_t motherLove,
                                 const std::string &name) {
  // A record is 63 bytes long. Three texts start with a length byte at 10, 27 and 44 and have 16
  // bytes of room each; a longer name would run over the next length byte. Each replace puts in as
  // many bytes as it takes out, so the fields behind it stay in place.
  std::string r(63, '\0');
  SetU16LE(&r[0], id);
  r[2] = 1;
  r[3] = static_cast<char>(sex);
  r[4] = static_cast<char>(stage);
  r[5] = 1;
  r[10] = static_cast<char>(name.size());
  r.replace(11, name.size(), name);
  r[27] = 2;
  r.replace(28, 2, "AB");
  r[44] = 2;
  r.replace(45, 2, "CD");
  r[61] = static_cast<char>(fatherLove);
  r[62] = static_cast<char>(motherLove);
  return r;
}

TEST_F(ChildWindowsTest, VisitingShowsMinorsAndTakingBackListsGrownUps) {
  // The first byte counts the records. Of the two children at stage 5, the second has 16 from both
  // parents and counts as grown up; the first has 16 and 15, so it stays a minor and is shown at
  // stage 4.
  const std::string list = std::string(1, 3) + ChildTestVisitRecord(1, 1, 5, 16, 15, "甲") +
                           ChildTestVisitRecord(2, 2, 5, 16, 16, "乙") + ChildTestVisitRecord(3, 2, 2, 8, 16, "丙");
  OpenViewChild(1, list);
  ASSERT_NE(Rav_ViewChild, nullptr);
  TRav_ViewChild &w = *Rav_ViewChild;
  ASSERT_EQ(w.Children.size(), 2u);
  EXPECT_EQ(w.Children[0].Stage, 4);
  EXPECT_EQ(w.GuardianText, "CD");
  EXPECT_FALSE(w.PrevButton->Visible);
  EXPECT_TRUE(w.NextButton->Visible);
  w.ShowNext();
  // The intimacy is a share of 16: 8 of 16 gives 50 %, 16 of 16 gives 100 %.
  EXPECT_EQ(w.FatherIntimacyText, "50 %");
  EXPECT_EQ(w.MotherIntimacyText, "100 %");
  EXPECT_FALSE(w.NextButton->Visible);
  // The block is for child 3, the one now shown: the father's time, then the mother's. It
  // announces two records, but the second breaks off after its id 9, and the first must still be
  // used.
  std::string times(1, 2);
  PutU16LE(times, 3);
  PutU64LE(times, 0);
  const double when = 46000.5;
  uint64_t bits;
  // The time travels as the bit pattern of a double that counts days, with .5 for noon. A plain
  // conversion to an integer would lose the half day. A time of 0 means no visit yet.
  std::memcpy(&bits, &when, 8);
  PutU64LE(times, bits);
  PutU16LE(times, 9);
  w.SetVisitTimes(times);
  EXPECT_EQ(w.FatherVisitText, "没有探视过");
  EXPECT_EQ(w.MotherVisitText, "2025/12/9,12:00");
  w.Close();
  mh().ProcessQueues();

  // The same list opened with kind 2 brings up no visit window. With kind 1 and just a grown-up
  // child, a message takes the window's place.
  OpenViewChild(2, list);
  EXPECT_EQ(Rav_ViewChild, nullptr);
  OpenViewChild(1, std::string(1, 1) + ChildTestVisitRecord(1, 1, 5, 16, 16, "甲"));
  EXPECT_EQ(LastSystemText(), "目前没有未成年小孩可以探视");
  EXPECT_EQ(Rav_ViewChild, nullptr);
}

TEST_F(ChildWindowsTest, AStageOneChildSpinsWalksAndRunsOff) {
  OpenViewChild(1, std::string(1, 1) + ChildTestVisitRecord(1, 2, 1, 16, 16, "丁"));
  TRav_ViewChild &w = *Rav_ViewChild;
  EXPECT_EQ(w.FigureId, 10590);
  bool hid = false, back = false;
  // The bound of 20000 frames lets the test fail instead of running on for ever if the child does
  // not come back.
  for (int frame = 0; frame < 20000 && !back; ++frame) {
    Advance(40);
    w.Animate();
    hid = hid || w.State == TRav_ViewChild::kGone;
    // Walking with this speech counts only once the child has been gone, because it can walk about
    // before it runs off as well.
    back = hid && w.State == TRav_ViewChild::kWalking && w.Speech == "好好玩...";
  }
  EXPECT_TRUE(hid);
  EXPECT_TRUE(back);
}

} // namespace
