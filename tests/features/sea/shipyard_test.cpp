// The shipyard and the harbour: the building scene's slots, stock, drags
// and work, the stock bar's time bars, the part-making window, the harbour
// menu, the new-ship order, the ship choice and the supply window.
#include <gtest/gtest.h>

#include <memory>

#include "base/clock.h"
#include "base/le.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_invitmangetonship.h"
#include "features/sea/trav_shipwindows.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/hud_fixture.h"
#include "items/windows/trav_bonus.h"

namespace zu::test {
namespace {

constexpr int32_t kYardCaptain = 10001; // the own role
// The second role plays whichever part the own role does not: the hired worker in some tests, the
// captain in others, which is why tests set CaptainId to it.
constexpr int32_t kYardWorker = 20001;

// Builds the expected request as it appears in the send queue: the message byte 156, the sub-code,
// then the raw data. Tests compare whole strings, so a wrong field width or order fails as surely
// as a wrong value.
std::string YardShip(int sub, const std::string &data = std::string()) {
  return std::string(1, static_cast<char>(156)) + static_cast<char>(sub) + data;
}
// Keeps only the low eight bits, so values must lie between 0 and 255; 156 becomes a negative char
// where char is signed, with the same bit pattern.
std::string YB(int v) { return std::string(1, static_cast<char>(v)); }
// Two bytes, low byte first, as the messages and requests expect: 60 gives 3C 00. YL does the same
// with four bytes.
std::string YW(int v) {
  std::string s;
  PutU16LE(s, static_cast<uint16_t>(v));
  return s;
}
std::string YL(int32_t v) {
  std::string s;
  PutI32LE(s, v);
  return s;
}

// The default durability of 10 makes a part that can be built; a test passes 0 to get one that the
// part-making list leaves out.
TShipPartRec Part(uint8_t code, const char *name, uint8_t slotKind, uint8_t durability = 10) {
  TShipPartRec r;
  r.Code = code;
  r.Name = name;
  r.SlotKind = slotKind;
  r.Durability = durability;
  return r;
}

// Server messages are fed straight into the model with HandleMessage, and what the client would
// send is read back from the queue with TakeQueued. Taking empties the queue, so each check sees
// only the requests made since the previous one.
class Shipyard : public HudTest {
protected:
  // The base set-up comes first and the own role must exist before its money is set. The queue is
  // cleared last, so that nothing sent during set-up shows up in a test's first check.
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(kYardCaptain);
    AddPlayer(kYardWorker, "阿飞");
    AddItem(44155, "杉木", 21);
    zu_Role->Money = 100000;
    zu_Commute->ClearQueues();
  }
  // Every window and model is global, so whatever a test leaves open is closed here before the
  // next test starts. The queues are processed after the closes and before the base fixture takes
  // its objects down.
  void TearDown() override {
    TRav_DoShipItem::Close();
    TRav_BuildStock::Close();
    Rav_BuildShip.reset();
    TRav_SelReBuildShip::CloseAndFree();
    TRav_SeaSupply::CloseAndFree();
    TRav_MainSelForm::CloseAndFree();
    TRav_DoNewBoat::CloseAndFree();
    TRav_InvitManGetOnShip::CloseAndFree();
    Rav_CtrlBoat.reset();
    Rav_BoatManager.reset();
    mh().ProcessQueues();
    HudTest::TearDown();
  }
  // A model in the scene: ship 5 of kind 2 ("飞鱼") captained by the own
  // role, with a gun in slot 2 and a stock of two cabins and a gun.
  static TRav_BuildShip &Enter(int kind = 2, int32_t captain = kYardCaptain) {
    TRav_BuildShip &m = EnsureBuildShip();
    // The table is filled before the messages, which name parts only by code. Parts 66 and 40 are
    // there to be left out of the part-making list; slots and stock use 11 and 21.
    m.PartTable = {Part(11, "舱房", 6), Part(21, "火炮", 1), Part(30, "铁甲", 2), Part(66, "样品", 1),
                   Part(40, "护板", 5, 0)};
    m.CaptainId = captain;
    // Message 4 holds the ship number, the kind, the name with its length in bytes, then slot,
    // code and durability. The length 4 fits two characters of two bytes each, so the literals
    // need a two-byte encoding such as GBK; in UTF-8 the name has six bytes and the slot data
    // would be read from the wrong place.
    m.HandleMessage(YB(4) + YB(5) + YB(kind) + YB(4) + "飞鱼" + YB(2) + YB(21) + YB(9));
    // Message 6 is a run of code and durability pairs: cabins 11/3 and 11/4, then gun 21/7. The
    // cabins land on page 1 and the gun on page 2, which the drag tests rely on.
    m.HandleMessage(YB(6) + YB(11) + YB(3) + YB(11) + YB(4) + YB(21) + YB(7));
    zu_Commute->ClearQueues();
    return m;
  }
  // Slots and pages are counted from 1 but their rectangles are stored from 0, hence the
  // subtraction; an argument of 0 would index out of range.
  static TRect SlotRect(int r) { return Rav_BuildShip->SlotRects[static_cast<std::size_t>(r - 1)]; }
  static TRect TabRect(int n) { return Rav_BuildShip->PageRects[static_cast<std::size_t>(n - 1)]; }
  // Presses and releases one pixel inside the top left corners, with no mouse move between. The
  // rectangles are those of the current row and page positions, so a scrolled row changes what the
  // same number hits.
  static void Drag(const TRect &from, const TRect &to) {
    Rav_BuildShip->MouseDown(from.Left + 1, from.Top + 1);
    Rav_BuildShip->MouseUp(to.Left + 1, to.Top + 1);
  }
};

TEST_F(Shipyard, ShipKindsOpenTheirSlots) {
  // Several cases sit on either side of a limit: 17 and 18 on kind 1, 30 and 31 on kind 2, 38 and
  // 39 on kind 6. Slot 13, the captain's cabin, is open even for kind 0.
  struct Case {
    int kind, slot;
    bool open;
  } cases[] = {{1, 5, true},   {1, 14, true},  {1, 17, true}, {1, 18, false}, {1, 28, false}, {1, 13, true},
               {2, 30, true},  {2, 31, false}, {6, 38, true}, {6, 39, false}, {3, 7, false},  {6, 8, false},
               {5, 12, false}, {6, 12, true},  {0, 13, true}, {7, 5, false}};
  for (const Case &c : cases)
    EXPECT_EQ(SlotOpenForKind(c.kind, c.slot), c.open) << c.kind << "/" << c.slot;
}

TEST_F(Shipyard, TheStockSortsAsTextAndStartsAPagePerCategory) {
  using E = std::vector<std::pair<uint8_t, uint8_t>>;
  // Codes compare as decimal text, so 105 comes before 21 and 9 comes last. Equal codes are
  // ordered by durability, also as text, which puts 10 before 5.
  EXPECT_EQ(SortStockEntries({{21, 1}, {105, 1}, {10, 1}, {9, 1}}), (E{{10, 1}, {105, 1}, {21, 1}, {9, 1}}));
  EXPECT_EQ(SortStockEntries({{21, 5}, {21, 10}}), (E{{21, 10}, {21, 5}}));
  TRav_BuildShip &m = Enter();
  // Stock is indexed by page, then by place, both from 1. These four codes each open their own
  // page in text order: 10, 105, 21, 9.
  m.FillStock(YB(21) + YB(1) + YB(105) + YB(1) + YB(10) + YB(1) + YB(9) + YB(1));
  EXPECT_EQ(m.Stock[1][1].Code, 10);
  EXPECT_EQ(m.Stock[2][1].Code, 105);
  EXPECT_EQ(m.Stock[3][1].Code, 21);
  EXPECT_EQ(m.Stock[4][1].Code, 9);
  // A second fill replaces the first. Both guns now share page 1, and durability 5 stands in place
  // 2 because "10" sorts before "5".
  m.FillStock(YB(21) + YB(5) + YB(21) + YB(10));
  EXPECT_EQ(m.Stock[1][2].Durability, 5);
}

TEST_F(Shipyard, EnteringFillsSlotsAndTheCaptainsCabin) {
  TRav_BuildShip &m = Enter();
  EXPECT_EQ(zu_SceneCtrl->Kind, skShipBuilding);
  ASSERT_TRUE(Rav_BuildStock);
  EXPECT_EQ(m.Slots[2].Code, 21);
  EXPECT_EQ(m.Slots[2].Picture, "B021");
  // The message named only slot 2; the model itself puts code 99 into slot 13 for the captain's
  // cabin.
  EXPECT_EQ(m.Slots[13].Code, 99);
  EXPECT_EQ(m.Slots[13].Picture, "B070");
  EXPECT_TRUE(m.Slots[30].Used);
  EXPECT_FALSE(m.Slots[31].Used);
  EXPECT_EQ(m.Stock[1][2].Code, 11); // 11#3, 11#4 share a page
  EXPECT_EQ(m.Stock[2][1].Code, 21);
  // Sub-code 13 takes everyone out.
  m.HandleMessage(YB(13) + YB(1));
  // The message has freed the model, so the reference m must not be used from here on; the checks
  // go through the global pointers.
  EXPECT_EQ(LastSystemText(), "恭喜你建造「飞鱼」号，大功告成");
  EXPECT_FALSE(Rav_BuildShip);
  EXPECT_FALSE(Rav_BuildStock);
  EXPECT_EQ(zu_SceneCtrl->Kind, skScene20);
}

TEST_F(Shipyard, DragsSendTheCaptainsRequests) {
  TRav_BuildShip &m = Enter();
  // A stock cabin on the captain's cabin while the row starts there: nothing.
  Drag(TabRect(1), SlotRect(13));
  EXPECT_TRUE(TakeQueued().empty());
  // A refused drop must also clear the selection, or the next release would still carry the cabin.
  EXPECT_EQ(m.Selection, 0);
  // A cabin onto middle slot 14 (rectangle 14) installs it.
  Drag(TabRect(1), SlotRect(14));
  // The request names ship 5, slot 14, code 11 and durability 3: dragging from a page's rectangle
  // takes its first entry, here 11/3.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(6, YB(5) + YB(14) + YB(11) + YB(3))});
  // This is the server's answer, with slot, code and durability. It fills the slot and removes the
  // matching stock entry, so 11/4 moves up to place 1.
  m.HandleMessage(YB(11) + YB(14) + YB(11) + YB(3));
  EXPECT_EQ(m.Slots[14].Code, 11);
  EXPECT_EQ(m.Stock[1][1].Durability, 4) << "the installed entry left the stock";
  // A gun onto an open slot of another kind.
  Drag(TabRect(2), SlotRect(5));
  EXPECT_EQ(LastSystemText(), "装错位置");
  // A slot part onto another slot: no request; onto the stock: 156/20.
  Drag(SlotRect(2), SlotRect(5));
  // The queue was last emptied before the misplaced gun, so this check covers both that drag and
  // the move from slot to slot.
  EXPECT_TRUE(TakeQueued().empty());
  Drag(SlotRect(2), TabRect(3));
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(20, YB(5) + YB(2))});
  // The part stays held until the server answers with message 40, whose last byte tells whether it
  // was removed (1) or the stock is full (2).
  EXPECT_TRUE(m.Holding);
  // A full stock: the part stays and is no longer held.
  m.HandleMessage(YB(40) + YB(2) + YB(2));
  EXPECT_EQ(LastSystemText(), "仓库已满");
  EXPECT_FALSE(m.Holding);
  // Discarding a stock entry.
  m.MouseDown(TabRect(1).Left + 1, TabRect(1).Top + 1);
  m.MouseUp(720, 550);
  // Slot 0 in the discard request means the part comes from the stock. The entry is 11/4 because
  // 11/3 was installed above.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(5, YB(5) + YB(0) + YB(11) + YB(4))});
  // Another player's presses are refused.
  m.CaptainId = kYardWorker;
  m.MouseDown(TabRect(1).Left + 1, TabRect(1).Top + 1);
  EXPECT_EQ(LastSystemText(), "你不是船长，无法使用");
}

TEST_F(Shipyard, ARemovalReturnsTheHeldPartToItsPage) {
  TRav_BuildShip &m = Enter();
  // The gun is dropped on page 1 on purpose: the checks below show that it goes to the page of its
  // own code, not to the one under the mouse.
  Drag(SlotRect(2), TabRect(1));
  zu_Commute->ClearQueues();
  m.HandleMessage(YB(40) + YB(2) + YB(1));
  EXPECT_EQ(m.Slots[2].Code, 0);
  // Place 2, behind the gun of durability 7 that was already on the page; the selected page
  // follows the part.
  EXPECT_EQ(m.Stock[2][2].Code, 21);
  EXPECT_EQ(m.SelectedPage, 2);
}

TEST_F(Shipyard, FullPagesNeitherLoseNorRefuseParts) {
  TRav_BuildShip &m = Enter();
  // Fifty cabins of one code fill page 1 to its last place, 50.
  std::string fifty;
  for (int i = 0; i < 50; ++i)
    fifty += YB(11) + YB(i + 1);
  m.FillStock(fifty);
  EXPECT_FALSE(m.Room);
  // A finished gun goes to a new page although page 1 is full.
  m.HandleMessage(YB(7) + YL(kYardCaptain) + YB(1) + YB(21));
  // Message 9 gives the maker, the work position and the durability but not the part, so message 7
  // must have started the work at that position first.
  m.HandleMessage(YB(9) + YL(kYardCaptain) + YB(1) + YB(8));
  EXPECT_EQ(m.Stock[2][1].Code, 21);
  // An entry leaves a full page too.
  m.RemoveStockEntry(1, 50);
  // The last place has no entry behind it to move up, so it must be blanked itself, while place 49
  // keeps its part.
  EXPECT_EQ(m.Stock[1][50].Code, 0);
  EXPECT_EQ(m.Stock[1][49].Code, 11);
}

TEST_F(Shipyard, MaterialsLeaveOnlyTheSuppliersBags) {
  AddItem(44001, "木板", 21);
  TRav_BuildShip &m = Enter();
  TShipPartRec gun = Part(21, "火炮", 1);
  // This gun costs one plank. The part table is replaced after Enter, so the work started below
  // uses this version.
  gun.MaterialItem[0] = 44001;
  gun.MaterialCount[0] = 1;
  m.PartTable = {gun};
  ASSERT_EQ(zu_Role->AddItem(44001, 0, 200, 0), 1);
  // The captain's client, the part made by a hired worker: stored, no bag
  // change.
  m.HandleMessage(YB(7) + YL(kYardWorker) + YB(2) + YB(21));
  // The maker's name is found from the role id in the message, which works because the fixture
  // added that player.
  EXPECT_EQ(m.Work[2].Maker, "阿飞");
  m.HandleMessage(YB(9) + YL(kYardWorker) + YB(2) + YB(6));
  // The own role is the captain here and the maker is someone else, so the plank in the own bag
  // must remain.
  EXPECT_TRUE(zu_Role->CompareItemCount(44001, 0, 1));
  EXPECT_EQ(m.Work[2].Code, 0);
  // The hired worker's own client: his material goes and he leaves.
  m.CaptainId = kYardWorker;
  m.HandleMessage(YB(7) + YL(kYardCaptain) + YB(3) + YB(21));
  m.HandleMessage(YB(9) + YL(kYardCaptain) + YB(3) + YB(6));
  // Now the own role is the maker, so the plank is used up, and since he is not the captain he
  // also leaves the yard.
  EXPECT_FALSE(zu_Role->CompareItemCount(44001, 0, 1));
  EXPECT_EQ(zu_SceneCtrl->Kind, skScene20);
  EXPECT_FALSE(Rav_BuildStock);
}

TEST_F(Shipyard, AWorkersFullTimeBarAsksOnce) {
  TRav_BuildShip &m = Enter();
  m.CaptainId = kYardWorker; // the own role is the hired worker
  // The clock is set before the work starts and then moved 200,000 milliseconds on, which is
  // enough to fill the bar.
  zu_NowTime = 1000;
  m.HandleMessage(YB(7) + YL(kYardCaptain) + YB(1) + YB(21));
  m.Work[1].Maker = "少侠";
  zu_NowTime = 1000 + 200000;
  for (int frame = 0; frame < 3; ++frame)
    Rav_BuildStock->RunTimeBars();
  // Three frames with a full bar give one request: ship 5, work position 1.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(4, YB(5) + YB(1))});
  // The captain's bar asks once and goes.
  m.CaptainId = kYardCaptain;
  m.HandleMessage(YB(7) + YL(kYardCaptain) + YB(2) + YB(21));
  zu_NowTime += 200000;
  Rav_BuildStock->RunTimeBars();
  Rav_BuildStock->RunTimeBars();
  const auto sent = TakeQueued();
  // Only the request for position 2 is counted, so other requests sent in these frames do not fail
  // the test.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), YardShip(4, YB(5) + YB(2))), 1);
  EXPECT_FALSE(Rav_BuildStock->TimeBars[2]);
  // The clock is global and would otherwise carry over into later tests.
  zu_NowTime = 0;
}

TEST_F(Shipyard, DiscardRefundsStayBelowTheLimit) {
  TRav_BuildShip &m = Enter();
  // The refund of 10 would make exactly 6,000,000 and is dropped whole, not cut down; 9 makes
  // 5,999,999 and is paid. The part is gone in both cases.
  zu_Role->Money = 5999990;
  m.HandleMessage(YB(10) + YL(10) + YB(2) + YB(21) + YB(9));
  EXPECT_EQ(zu_Role->Money, 5999990u);
  EXPECT_EQ(m.Slots[2].Code, 0);
  EXPECT_EQ(LastSystemText(), "船长已成功丢弃火炮");
  m.HandleMessage(YB(10) + YL(9) + YB(0) + YB(11) + YB(3));
  EXPECT_EQ(zu_Role->Money, 5999999u);
}

TEST_F(Shipyard, StockBarArrowsStopAtTheirLimits) {
  TRav_BuildShip &m = Enter(1);
  TRav_BuildStock &bar = *Rav_BuildStock;
  EXPECT_FALSE(bar.LowerLeftButton->Visible) << "kind 1 has no lower row";
  // Five steps take the first page from 1 to 6; the sixth press changes nothing but hides its
  // arrow.
  for (int i = 0; i < 5; ++i)
    bar.PageRight();
  EXPECT_EQ(m.FirstPage, 6);
  bar.PageRight();
  EXPECT_EQ(m.FirstPage, 6);
  EXPECT_FALSE(bar.PageRightButton->Visible);
  bar.MiddleRowRight(); // slot 18 is closed on kind 1
  EXPECT_EQ(m.MiddleFirst, 13);
  EXPECT_FALSE(bar.MiddleRightButton->Visible);
  bar.LeaveShipyard();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(7, YB(5))});
}

// The middle row (five slots from 13 to 23) and the lower row (four from 28
// to 39) step by one slot; at a row's end, or before a closed slot, the
// pressed arrow hides and the row stays; a step shows the opposite arrow.
TEST_F(Shipyard, TheStockRowsStepToTheirEndsAndTheirLastOpenSlot) {
  TRav_BuildShip &m = Enter(6);
  TRav_BuildStock &bar = *Rav_BuildStock;
  using B = TRav_BuildStock;
  // The press and the two arrows are pointers to members, so one loop body serves both rows. A
  // closed value of 0 closes nothing, as slots count from 1.
  const struct {
    const char *name;
    bool lower;
    void (B::*press)();
    Tzu_Button *B::*pressed, *B::*opposite;
    uint8_t first, closed, after;
  } cases[] = {
      {"middle left", false, &B::MiddleRowLeft, &B::MiddleLeftButton, &B::MiddleRightButton, 14, 0, 13},
      {"middle left at 13", false, &B::MiddleRowLeft, &B::MiddleLeftButton, &B::MiddleRightButton, 13, 0, 13},
      {"middle right", false, &B::MiddleRowRight, &B::MiddleRightButton, &B::MiddleLeftButton, 22, 0, 23},
      {"middle right at 23", false, &B::MiddleRowRight, &B::MiddleRightButton, &B::MiddleLeftButton, 23, 0, 23},
      {"middle right before a closed slot", false, &B::MiddleRowRight, &B::MiddleRightButton, &B::MiddleLeftButton, 15,
       20, 15},
      {"lower left", true, &B::LowerRowLeft, &B::LowerLeftButton, &B::LowerRightButton, 29, 0, 28},
      {"lower left at 28", true, &B::LowerRowLeft, &B::LowerLeftButton, &B::LowerRightButton, 28, 0, 28},
      {"lower right", true, &B::LowerRowRight, &B::LowerRightButton, &B::LowerLeftButton, 38, 0, 39},
      {"lower right at 39", true, &B::LowerRowRight, &B::LowerRightButton, &B::LowerLeftButton, 39, 0, 39},
      {"lower right before a closed slot", true, &B::LowerRowRight, &B::LowerRightButton, &B::LowerLeftButton, 30, 34,
       30},
  };
  for (const auto &c : cases) {
    // Every slot is set again for each case, which undoes the closed slot of the case before. With
    // 20 closed, a middle row starting at 15 shows 15 to 19 and cannot step; with 34 closed, a
    // lower row at 30 shows 30 to 33 and stays too.
    for (int32_t i = 1; i <= kBuildSlots; ++i)
      m.Slots[i].Used = i != c.closed;
    if (c.lower)
      m.ShowLowerRow(c.first);
    else
      m.ShowMiddleRow(c.first);
    (bar.*c.pressed)->SetVisible(true);
    (bar.*c.opposite)->SetVisible(false);
    (bar.*c.press)();
    // Both arrows follow this one flag. The pressed one starts shown and the other hidden, so a
    // step leaves both shown and a refusal leaves both hidden.
    const bool moved = c.after != c.first;
    EXPECT_EQ(c.lower ? m.LowerFirst : m.MiddleFirst, c.after) << c.name;
    EXPECT_EQ((bar.*c.pressed)->Visible, moved) << c.name;
    EXPECT_EQ((bar.*c.opposite)->Visible, moved) << c.name;
  }
}

TEST_F(Shipyard, PartMakingListsAndSendsTheOrder) {
  TRav_BuildShip &m = Enter();
  m.MouseDown(740, 90); // empty work position 1
  ASSERT_TRUE(Rav_DoShipItem);
  TRav_DoShipItem &w = *Rav_DoShipItem;
  ASSERT_EQ(w.List.size(), 3u) << "66 and a part without durability are left out";
  // The list begins 80 pixels below the window's top and its rows are 22 high, so this hits one
  // pixel into the second row; Chosen counts from 0.
  w.LeftDown({}, w.Left + 56, w.Top + 80 + 22 + 1); // row 1: 火炮
  EXPECT_EQ(w.Chosen, 1);
  m.CaptainWork = 2;
  w.MakeMyself();
  EXPECT_TRUE(TakeQueued().empty()) << "the captain already makes a part";
  m.CaptainWork = 0;
  w.MakeMyself();
  // The request holds the maker's id, ship 5, part 21 and a 32-bit zero. Sending it also closes
  // the window and clears Making.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(2, YL(kYardCaptain) + YB(5) + YB(21) + YL(0))});
  EXPECT_FALSE(Rav_DoShipItem);
  EXPECT_FALSE(m.Making);
}

TEST_F(Shipyard, HireOffersAreAnsweredWithTheOfferByte) {
  // The model is made without Enter, because an offer reaches a player who is not in the shipyard.
  TRav_BuildShip &m = EnsureBuildShip();
  m.PartTable = {Part(21, "火炮", 1)};
  m.HandleMessage(YB(2) + YL(kYardWorker) + YB(21) + YL(500) + YB(7) + YB(9));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  zu_OKCancelForm->Confirm();
  // The reply goes to the sender with the ship number 7, a 1 for yes and the offer byte 9 returned
  // unchanged. The sender then becomes the captain of the own role's model.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(3, YL(kYardWorker) + YB(7) + YB(1) + YB(9))});
  EXPECT_EQ(m.CaptainId, kYardWorker);
}

// ---- ship choice ----

TEST_F(Shipyard, ShipChoiceModesSendTheirCommands) {
  // The payload's layout depends on the mode: modes 2, 5 and 7 begin with a ship number, modes 1
  // and 6 with the kind. A refusal may close the window or leave it open, so each case states
  // which.
  struct Case {
    uint8_t mode;
    std::string payload;
    uint32_t money;
    std::vector<std::string> sent;
    std::string line;
    bool stays;
  } cases[] = {
      {1, YB(3) + YB(1) + "A" + YB(0), 10000, {YardShip(10, YB(1))}, "", false},
      {1, YB(3) + YB(1) + "A" + YB(0), 9999, {}, "改造费要一万元，身上钱不够", false},
      {1, YB(7) + YB(1) + "A" + YB(0), 50000, {}, "幽灵船不能改造", true},
      {1, YB(3) + YB(1) + "A" + YB(1), 50000, {}, "待修复，修理好才能改造", true},
      {2, YB(9) + YB(3) + YB(1) + "A", 0, {YardShip(12, YB(9))}, "", false},
      {5, YB(9) + YB(3) + YB(1) + "A" + YL(300), 300, {YardShip(45, YB(9))}, "", false},
      {5, YB(9) + YB(3) + YB(1) + "A" + YL(300), 299, {}, "修理费要300", false},
      {6, YB(8) + YB(1) + "A" + YB(0), 0, {}, "爆炸船不能补给弹药", false},
      {7, YB(9) + YB(4) + YB(1) + "A" + YL(1), 0, {}, "此等级的船不能寄卖", true},
  };
  for (const Case &c : cases) {
    zu_Role->Money = c.money;
    // Without this, a case that expects no line would read the one left by the case before.
    note().SystemQueue.clear();
    OpenShipChoice(c.mode, c.payload);
    TRav_SelReBuildShip &w = *Rav_SelReBuildShip;
    w.LeftDown({}, w.Left + 20, w.Top + 80 + 16 + 2); // the gap under row 1
    EXPECT_EQ(w.SelectedRow, -1);
    w.LeftDown({}, w.Left + 20, w.Top + 82);
    EXPECT_EQ(TakeQueued(), c.sent) << int(c.mode) << c.line;
    EXPECT_EQ(LastSystemText(), c.line);
    // The click may have freed the window, so the global pointer is tested and w is not touched
    // again.
    EXPECT_EQ(Rav_SelReBuildShip != nullptr, c.stays) << int(c.mode) << c.line;
  }
}

TEST_F(Shipyard, ConsignmentPricesAreChecked) {
  OpenShipChoice(7, YB(9) + YB(3) + YB(1) + "A" + YL(1));
  TRav_SelReBuildShip &w = *Rav_SelReBuildShip;
  w.LeftDown({}, w.Left + 20, w.Top + 82);
  // The row must be clicked first, since the price belongs to the chosen ship. The limit of
  // 12,000,000 is itself allowed, and a refused price leaves the window ready for another.
  w.OnPriceEntered(true, 12000001);
  EXPECT_EQ(LastSystemText(), "金额不正确");
  w.OnPriceEntered(true, 12000000);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(65, YB(1) + YL(12000000))});
}

// ---- supplies ----

class Supply : public Shipyard {
protected:
  void SetUp() override {
    Shipyard::SetUp();
    Rav_BoatManager = std::make_unique<TRav_BoatManager>();
    OpenShipControlPanel();
    // Kind 3 needs at least 50 sailors and goes on to invite guests; the tests below depend on
    // both.
    Rav_CtrlBoat->ShipKind = 3;
    Rav_CtrlBoat->CapacitySums = {1000, 200, 300};
    zu_Commute->ClearQueues();
  }
  static TRav_SeaSupply &S() { return *Rav_SeaSupply; }
  static void Type(int row, const std::string &text) { S().Editors[static_cast<std::size_t>(row)]->SetText(text); }
  static std::string Text(int row) { return S().Editors[static_cast<std::size_t>(row)]->Text; }
};

TEST_F(Supply, PlusRaisesAndRowsAreClampedToTheirRoom) {
  OpenSeaSupply(1, YB(1) + YW(100) + YB(2) + YW(60) + YB(3) + YW(0));
  S().Increase(1);
  EXPECT_EQ(Text(1), "200");
  Type(1, "50");
  S().ClampRow(1);
  // The quantity on board is the floor: 50 is raised back to the 100 reported when the window
  // opened.
  EXPECT_EQ(Text(1), "100") << "not below what is on board";
  Type(3, "100");
  Type(4, "250");
  S().ClampRow(4);
  // The ammunition rows share one room of 300, and row 3 already takes 100, so 250 is cut to 200.
  EXPECT_EQ(Text(4), "200");
  EXPECT_EQ(LastSystemText(), "迅雷弹已超载，弹药室总置入量是300");
  note().SystemQueue.clear();
  Type(4, "250");
  S().ClampRow(4);
  EXPECT_TRUE(SystemTexts().empty()) << "once per row";
  Type(5, "5");
  S().Decrease(5);
  EXPECT_EQ(Text(5), "4");
}

TEST_F(Supply, ConfirmSendsTheAddedQuantitiesAndGoesOn) {
  OpenSeaSupply(1, YB(1) + YW(100) + YB(2) + YW(60));
  S().Increase(1);
  S().Confirm();
  // Only the difference is sent: 200 less the 100 on board. Row 2 was not changed and does not
  // appear.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(21, YB(1) + YW(100))});
  EXPECT_TRUE(Rav_InvitManGetOnShip) << "kind 3 invites guests";
  TRav_InvitManGetOnShip::CloseAndFree();
  // A kind-1 ship asks whether to sail; all rows at 0 ask about sailing
  // without supplies.
  Rav_CtrlBoat->ShipKind = 1;
  OpenSeaSupply(1, YB(2) + YW(10));
  Type(2, "10");
  S().Confirm();
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要出海吗？");
  zu_OKCancelForm->Cancel();
  TakeQueued();
  // Without sailors a mode-1 ship never sails; the resupply asks.
  OpenSeaSupply(2, std::string());
  S().Confirm();
  EXPECT_EQ(zu_OKCancelForm->Question, "倘若不补给任何物资，船身会动不了，确定不补给吗？");
}

TEST_F(Supply, TooFewSailorsOrMoneyStopTheSailing) {
  zu_Role->Money = 0;
  OpenSeaSupply(1, YB(2) + YW(60));
  S().Increase(2);
  S().Confirm();
  // Each refusal sends 156/18 with a 2 in place of the supply request, so nothing is bought.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(18, YB(2))});
  EXPECT_EQ(LastSystemText(), "钱不够");
  zu_Role->Money = 100000;
  // 49 and 50 stand on either side of the minimum. Nothing is added in these two windows, so money
  // plays no part in the result.
  OpenSeaSupply(1, YB(2) + YW(49));
  S().Confirm();
  EXPECT_EQ(LastSystemText(), "水手数不足(或水手室不够)，最小需要50");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(18, YB(2))});
  OpenSeaSupply(1, YB(2) + YW(50));
  S().Confirm();
  EXPECT_TRUE(TakeQueued().empty()) << "50 sailors on kind 3 pass";
  EXPECT_TRUE(Rav_InvitManGetOnShip);
}

TEST_F(Supply, AidIsBoundByBothShips) {
  // The own stock of 500 would cover the 150 typed below, so the refusal can only come from the
  // other ship's limit of 100. The row then falls to 0, not to 100.
  Rav_CtrlBoat->Provisions = 500;
  Rav_CtrlBoat->Ammunition[1] = 25;
  OpenSeaSupply(3, YB(1) + YW(100) + YW(0) + YB(3) + YW(1000) + YW(0));
  Type(1, "150");
  S().ClampRow(1);
  EXPECT_EQ(Text(1), "0");
  EXPECT_EQ(LastSystemText(), "援助粮食，已超载对方能容纳的最大量");
  S().Increase(3);
  S().Increase(3);
  // Row 3 rises by ten a press: 25 less two presses leaves 5, so the next one can take only what
  // remains.
  EXPECT_EQ(S().OwnRemaining[3], 5);
  S().Increase(3);
  EXPECT_EQ(Text(3), "5");
  EXPECT_EQ(S().OwnRemaining[3], 0);
  // This value heads the aid request as its first four bytes. Rows left at 0, such as row 1, are
  // not sent.
  zu_CommandForm->PendingShipValue = 77;
  S().Confirm();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(44, YL(77) + YB(3) + YW(5))});
}

// ---- harbour menu and new ship ----

TEST_F(Shipyard, HarbourMenusListTheirEntries) {
  OpenHarbourMenu(2, 4, std::string());
  TRav_MainSelForm &m = *Rav_MainSelForm;
  EXPECT_EQ(m.Entries, (std::vector<std::string>{"补    给", "修    理"}));
  EXPECT_EQ(m.IndexAt(m.Left + 140, m.Top + 135 + 95, true), 1);
  OpenHarbourMenu(2, 5, std::string());
  EXPECT_EQ(Rav_MainSelForm->Entries.size(), 5u);
  EXPECT_EQ(Rav_MainSelForm->RowPitch, 38);
  EXPECT_EQ(TRav_MainSelForm::HarbourTypeOfCommand(64, 66), 5);
  EXPECT_EQ(TRav_MainSelForm::HarbourTypeOfCommand(64, 10100), 3);
  // Buying a hull needs 200,000 and fishing level 5.
  OpenHarbourMenu(2, 3, std::string());
  TRav_MainSelForm &h = *Rav_MainSelForm;
  // Exactly the price, so that money passes and the refusal can only come from the fishing level.
  zu_Role->Money = 200000;
  zu_Role->LifeSkills[9].Level = 4;
  h.LeftDown({}, h.Left + 140, h.Top + 135 + 47 + 1);
  EXPECT_EQ(LastSystemText(), "捕鱼技能不足");
  zu_Role->LifeSkills[9].Level = 5;
  h.LeftDown({}, h.Left + 140, h.Top + 135 + 47 + 1);
  ASSERT_TRUE(zu_TextInputForm->Visible);
  zu_TextInputForm->CancelPrompt();
  EXPECT_FALSE(Rav_MainSelForm);
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(Shipyard, TheSaleListBuysTheViewedRow) {
  // A sale record holds the ship number, kind, price and the name with its length in bytes.
  OpenHarbourMenu(3, 1, std::string(1, 7) + YB(2) + YL(5000) + YB(4) + "青龙");
  Rav_MainSelForm->AddSaleRecord(YB(8) + YB(3) + YL(9000) + YB(4) + "白虎");
  TRav_MainSelForm &m = *Rav_MainSelForm;
  ASSERT_EQ(m.Entries.size(), 2u);
  m.LeftDown({}, m.Left + 100, m.Top + 100 + 21 + 1);
  EXPECT_TRUE(TakeQueued().empty()) << "the name column takes no click";
  m.LeftDown({}, m.Left + 140, m.Top + 100 + 21 + 1);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(68, YB(8))});
  EXPECT_EQ(m.ViewedShipName, "白虎");
  m.OnBoughtShipNamed(true, "新船名");
  // The old name is sent with its length, the new one without, so the new name must come last and
  // run to the end of the request.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(67, YB(8) + YB(4) + "白虎" + "新船名")});
  TRav_MainSelForm::CloseAndFree();
  TRav_MainSelForm::CloseAndFree();
  // The second close finds no window and sends nothing, so 156/69 appears only once.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(69)});
}

TEST_F(Shipyard, TheNewShipOrderChecksMeansAndSendsTheName) {
  zu_Role->Money = 49999;
  zu_Role->LifeSkills[9].Level = 20;
  Rav_DoNewBoat = std::make_unique<TRav_DoNewBoat>(1);
  Rav_DoNewBoat->FillAndOpen();
  TRav_DoNewBoat &w = *Rav_DoNewBoat;
  const int32_t x = w.Left + w.XOffsets[0] + 1, y = w.Top + 90 + 1;
  w.LeftDown({}, x, y);
  // Money is checked before wood: the bag has no wood yet either, but the line speaks of money. A
  // refused click chooses no row.
  EXPECT_EQ(LastSystemText(), "钱不够");
  EXPECT_EQ(w.ChosenRow, -1);
  zu_Role->Money = 50000;
  w.LeftDown({}, x, y);
  EXPECT_EQ(LastSystemText(), "杉木数量不够");
  for (int i = 0; i < 10; ++i)
    ASSERT_EQ(zu_Role->AddItem(44155, 0, 200, 0), 1);
  w.LeftDown({}, x, y);
  EXPECT_EQ(w.ChosenRow, 1);
  w.OnNameEntered(true, "海鸥");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{YardShip(1, YB(1) + "海鸥")});
  EXPECT_EQ(zu_CommandForm->PendingShipValue, 1);
  EXPECT_FALSE(Rav_DoNewBoat);
  // The order has freed its window, so w is no longer valid, and has made the building model that
  // takes the server's answer.
  ASSERT_TRUE(Rav_BuildShip);
  // The server accepts: the own role is captain and pays.
  Rav_BuildShip->HandleMessage(YB(1) + YB(1));
  EXPECT_EQ(Rav_BuildShip->CaptainId, kYardCaptain);
  // Payment happens on the server's acceptance and not when the order is sent: 50,000 less 50,000
  // leaves 0, and the ten pieces of wood are gone.
  EXPECT_EQ(zu_Role->Money, 0u);
  EXPECT_FALSE(zu_Role->CompareItemCount(44155, 0, 1));
}

} // namespace
} // namespace zu::test
