// The ticket, destination and timetable windows of the scheduled lines:
// the lines and destinations a station offers, the price and the purchase
// request, the ticket or pass that pays a ride and the boarding request,
// and the timetable rows in game double hours and quarters.
#include <gtest/gtest.h>

#include <memory>

#include "data/tables/zu_itemtable.h"
#include "dispatch/world_messages_fixture.h"
#include "features/sea/rav_cartmenu.h"
#include "features/sea/rav_stagethings.h"
#include "features/sea/trav_cartmanager.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"

namespace zu::test {
namespace {

// Fixture for the three window kinds, which the tests reach through the globals Rav_CartTicket,
// Rav_CartGoal and Rav_CartSchedule. It swaps the global item table for one holding just the six
// tickets, so prices and ticket ids do not depend on game data.
class CartWindows : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_Commute->ClearQueues();
    Rav_CartManager = std::make_unique<TRav_CartManager>();
    // The tickets cost 100 a stop.
    std::vector<ItemRecordFields> items;
    for (uint16_t id = 38001; id <= 38006; ++id)
      items.push_back({"车票", id, 30, 0, 0, 0, 2, 100, 1, 30001, "车票"});
    // The old table is moved out first and put back in TearDown. The new one is filled from record
    // 1, because count is raised before it is used as the index.
    savedItems_ = std::move(zu_ItemTable);
    zu_ItemTable = std::make_unique<ItemTable>();
    for (const ItemRecordFields &f : items)
      zu_ItemTable->records[++zu_ItemTable->count] = MakeItemRecord(f);
    BuildItemIndex();
  }
  void TearDown() override {
    // Windows go first: some tests end with one still open, and it must not outlive the manager
    // and the item table.
    FreeCartWindows();
    zu_ItemTable = std::move(savedItems_);
    // The index has to follow the table now in place; with no former table there is nothing to
    // index.
    if (zu_ItemTable)
      BuildItemIndex();
    Rav_CartManager.reset();
    zu_MsgSender.reset();
    WorldMessagesTest::TearDown();
  }
  static std::string Req153(const std::string &data) { return std::string(1, static_cast<char>(153)) + data; }
  // Fills bag 3 from slot 0 without gaps. Slots past the last entry keep what an earlier call put
  // there; only the two counts change to the new length.
  void Hold(std::vector<std::pair<uint16_t, uint16_t>> entries) {
    int32_t i = 0;
    for (const auto &[id, value] : entries) {
      zu_Role->Bags[3][i] = TRoleItemEntry{id, value, static_cast<uint8_t>(i + 1), 1, 0, 0};
      ++i;
    }
    zu_Role->ItemCount[3] = zu_Role->UsedCount[3] = i;
  }
  // Packs a ride into the ticket's item value: boarding position from bit 3, travellers from bit
  // 8, arrival from bit 11. Ticket(2, 1, 5) is 16 + 256 + 10240 = 0x2910. Nothing is masked, so
  // boarding must stay below 32, travellers below 8 and arrival below 32.
  static uint16_t Ticket(int boarding, int travellers, int arrival) {
    return static_cast<uint16_t>((boarding << 3) | (travellers << 8) | (arrival << 11));
  }
  // The reference is good only until the window closes; Buy closes it too and leaves the global
  // null, so each opening needs a new one.
  TRav_CartTicket &OpenTicket(uint8_t station) {
    OpenCartTicket(station);
    EXPECT_NE(Rav_CartTicket, nullptr);
    return *Rav_CartTicket;
  }
  // Does what a choice in a list does, without mouse positions: the row is set first, because
  // SelectLine and UpdatePrice read the selection.
  static void Pick(TRav_CartTicketPop *list, int32_t row, TRav_CartTicket &w, bool lines) {
    list->Selected = row;
    lines ? w.SelectLine(w.Station) : w.UpdatePrice();
  }

  std::unique_ptr<ItemTable> savedItems_;
};

TEST_F(CartWindows, TheLinesAndDestinationsOfAStation) {
  const struct {
    uint8_t station;
    std::vector<std::string> lines;
  } cases[] = {{1, {"京华上行线", "京衡下行线", "西雁下行线", "西高上行线"}},
               {2, {"京华上行线", "京衡下行线"}},
               {14, {"扬州艋舯线", "扬州赤嵌线"}},
               {15, {"扬州赤嵌线"}},
               {16, {"扬州艋舯线"}}};
  for (const auto &c : cases) {
    TRav_CartTicket &w = OpenTicket(c.station);
    EXPECT_EQ(w.LineList->Rows, c.lines) << int(c.station);
    w.Close();
  }
  TRav_CartTicket &w = OpenTicket(1);
  EXPECT_EQ(w.StationCaption, "京城站");
  EXPECT_EQ(w.CaptionOffset, (167 - 48) / 2);
  Pick(w.LineList, 0, w, true);
  // The line is a circle of ten positions, so from its first station nine remain and the last of
  // them is the start again.
  ASSERT_EQ(w.Destinations.size(), 9u);
  EXPECT_EQ(w.Destinations.back(), "京 城 站");
  w.Close();
  TRav_CartTicket &west = OpenTicket(4);
  Pick(west.LineList, 2, west, true);
  EXPECT_EQ(west.Destinations.size(), 11u);
  EXPECT_EQ(west.DestList->VisibleCount, 6);
  west.Close();
}

TEST_F(CartWindows, ARefusedLineKeepsTheFormerChoice) {
  TRav_CartTicket &w = OpenTicket(12);
  Pick(w.LineList, 2, w, true);
  w.DestList->Selected = 1;
  w.KindList->Selected = 0;
  w.UpdatePrice();
  // Row 1 is the second stop on, so one traveller pays 2 x 100.
  EXPECT_EQ(w.Price, 200);
  // Pick has already written row 0 into the list when the line is refused, so SelectLine itself
  // must put row 2 back and leave the price alone.
  Pick(w.LineList, 0, w, true);
  EXPECT_EQ(LastSystem(), "本站无售此路线的票");
  EXPECT_EQ(w.LineList->Selected, 2);
  EXPECT_EQ(w.Price, 200);
  // Another line clears destination and price but keeps the kind.
  Pick(w.LineList, 3, w, true);
  EXPECT_EQ(w.Price, 0);
  EXPECT_EQ(w.DestList->Selected, -1);
  EXPECT_EQ(w.KindList->Selected, 0);
  w.DestList->Selected = 2;
  w.UpdatePrice();
  EXPECT_EQ(w.Price, 300);
  // The group ticket for three stops costs 21 times the price.
  w.KindList->Selected = 1;
  w.UpdatePrice();
  EXPECT_EQ(w.Price, 2100);
  zu_Role->Money = 2100;
  // The money equals the price of 3 stops x 7 travellers x 100. The traveller count 7 is also the
  // last byte of the request.
  w.Buy();
  // Station 12 is position 6 of line 4: three stops on to 9.
  EXPECT_EQ(Requests().back(), Req153(Bytes().u8(5).u8(4).u8(6).u8(9).u8(7)));
  EXPECT_EQ(Rav_CartTicket, nullptr);
}

TEST_F(CartWindows, BuyingChecksInOrderAndClosesEitherWay) {
  const struct {
    int line, dest, kind;
    uint32_t money;
    const char *line_;
  } cases[] = {{-1, 0, 0, 99999, "请选择路线"},
               {0, -1, 0, 99999, "请选择讫站"},
               {0, 0, -1, 99999, "请选择人数"},
               {0, 1, 0, 199, "钱不够"}};
  for (const auto &c : cases) {
    TRav_CartTicket &w = OpenTicket(15);
    // Without a line SelectLine is not called at all, which leaves the list with no choice.
    if (c.line >= 0)
      Pick(w.LineList, c.line, w, true);
    w.DestList->Selected = c.dest;
    w.KindList->Selected = c.kind;
    w.UpdatePrice();
    zu_Role->Money = c.money;
    // Cleared for each case, so that LastSystem cannot answer with the line of the case before.
    note->systemLines.clear();
    w.Buy();
    EXPECT_EQ(LastSystem(), c.line_);
    EXPECT_EQ(Rav_CartTicket, nullptr);
  }
  // None of the four refusals may have sent anything, though each closed the window.
  EXPECT_TRUE(Requests().empty());
  // At 赤嵌港 the only line is 6, its one destination the way home.
  TRav_CartTicket &w = OpenTicket(15);
  Pick(w.LineList, 0, w, true);
  EXPECT_EQ(w.Destinations, (std::vector<std::string>{"扬州港"}));
  // The ferry offers a single kind, one traveller; there is no group ticket here.
  EXPECT_EQ(w.KindList->Rows.size(), 1u);
  w.DestList->Selected = 0;
  w.KindList->Selected = 0;
  w.UpdatePrice();
  zu_Role->Money = 100; // equal to the price: accepted
  w.Buy();
  EXPECT_EQ(Requests().back(), Req153(Bytes().u8(5).u8(6).u8(2).u8(3).u8(1)));
}

TEST_F(CartWindows, TheTicketThatPays) {
  const struct {
    std::vector<std::pair<uint16_t, uint16_t>> bag;
    uint8_t destination;
    uint16_t item, value;
    uint8_t pass;
  } cases[] = {
      // 0x2910 (2 to 5) serves 4 and 5 from position 3, not 6.
      {{{38001, 0x2910}}, 4, 38001, 0x2910, 0},
      {{{38001, 0x2910}}, 6, 0, 0, 0},
      // The cheaper of two valid tickets: 3 to 5 against 1 to 9.
      {{{38001, Ticket(1, 1, 9)}, {38001, Ticket(3, 1, 5)}}, 4, 38001, Ticket(3, 1, 5), 0},
      // A group ticket does not serve a player alone; the highest pass does.
      {{{38001, Ticket(1, 7, 9)}, {38103, 1}, {38101, 1}}, 4, 38103, 1, 4},
      {{{38002, Ticket(1, 1, 9)}}, 4, 0, 0, 0},
  };
  for (const auto &c : cases) {
    Hold(c.bag);
    OpenCartGoal(104, 1, 3);
    TRav_CartGoal &g = *Rav_CartGoal;
    EXPECT_EQ(g.CurrentPosition, 4);
    // The second argument is the number of travellers. A find leaves its result in the window's
    // fields, which are therefore compared only after success; PassDestination is 0 for a ticket
    // and the asked destination for a pass.
    const bool found = g.FindTicket(c.destination, 1);
    EXPECT_EQ(found, c.item != 0);
    if (found) {
      EXPECT_EQ(g.TicketItem, c.item);
      EXPECT_EQ(g.TicketValue, c.value);
      EXPECT_EQ(g.PassDestination, c.pass);
    }
    g.Close();
  }
}

TEST_F(CartWindows, ConfirmingSendsTheBoardingRequest) {
  // Alone with a pass: the destination is appended.
  Hold({{38101, 3}});
  OpenCartGoal(104, 1, 3);
  // The window stands at position 4 of 10, so positions 5 to 10 are offered. Row 0 is position 5,
  // the byte a pass appends to the request.
  EXPECT_EQ(Rav_CartGoal->DestinationNames,
            (std::vector<std::string>{"苗族市集", "西 夏 站", "回族市集", "华 山 站", "外国市集", "京 城 站"}));
  Rav_CartGoal->DestList->Selected = 0;
  Rav_CartGoal->Confirm();
  EXPECT_EQ(Requests().back(), Req153(Bytes().u8(1).u16(104).u8(3).u16(38101).u16(3).u8(1).u8(5)));
  // Confirm only marks the boarding as pending; the server's boarding message clears the mark.
  EXPECT_EQ(Rav_CartManager->BoardingPending, 1);
  EXPECT_EQ(Rav_CartGoal, nullptr);
  // Without a chosen destination the window just closes.
  OpenCartGoal(104, 1, 3);
  Rav_CartGoal->Confirm();
  EXPECT_EQ(Rav_CartGoal, nullptr);
  EXPECT_EQ(Requests().size(), 1u);
  // The leader of a party of three members needs a group ticket.
  zu_GroupManager = std::make_unique<Tzu_GroupManager>();
  zu_GroupManager->AddGroup(kOwnId, "队");
  Tzu_Group *party = zu_GroupManager->FindGroup(kOwnId);
  for (int32_t id : {300, 301, 302})
    party->AddMember(&Other(id, 0, 0));
  // The first ticket covers a longer ride but only one traveller. The second, made for seven, also
  // serves a party of four, and the request lists the leader before the members.
  Hold({{38001, Ticket(1, 1, 9)}, {38001, Ticket(4, 7, 5)}});
  OpenCartGoal(104, 1, 3);
  Rav_CartGoal->DestList->Selected = 0;
  Rav_CartGoal->Confirm();
  EXPECT_EQ(
      Requests().back(),
      Req153(
          Bytes().u8(3).u16(104).u8(3).u16(38001).u16(Ticket(4, 7, 5)).u8(2).i32(kOwnId).i32(300).i32(301).i32(302)));
  // Nothing fits: a line and nothing sent.
  Hold({{38001, Ticket(1, 1, 9)}});
  // The party still exists, so a ticket for one is not enough even though its ride fits.
  OpenCartGoal(104, 1, 3);
  Rav_CartGoal->DestList->Selected = 0;
  Rav_CartGoal->Confirm();
  EXPECT_EQ(LastSystem(), "身上无符合的票");
  EXPECT_EQ(Requests().size(), 2u);
  zu_GroupManager.reset();
}

// Adds the scene control, whose Period the timetable windows need besides the game clock.
class CartBoard : public CartWindows {
protected:
  void SetUp() override {
    CartWindows::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  }
  void TearDown() override {
    // The base goes first, so an open timetable window is freed while the scene control still
    // exists.
    CartWindows::TearDown();
    zu_SceneCtrl.reset();
  }
  // The calendar's shi (double hour) 0..11.
  static void AtShi(int shi) {
    // A shi has eight quarters, so shi 11 starts at quarter 88. Clock and Period are set together
    // to name the same shi.
    GameKe = static_cast<uint32_t>(8 * shi);
    zu_SceneCtrl->Period = static_cast<uint8_t>(shi);
  }
  TRav_CartSchedule &Open(uint8_t station) {
    OpenCartSchedule(station);
    EXPECT_NE(Rav_CartSchedule, nullptr);
    return *Rav_CartSchedule;
  }
};

TEST_F(CartBoard, TheLoopDepartures) {
  TRav_CartSchedule &w = Open(1);
  EXPECT_EQ(w.QueryList->Queries.size(), 20u);
  EXPECT_EQ(w.QueryList->Queries[1], "京华上行线(寅)");
  EXPECT_EQ(w.Shown, 0);
  w.ChooseQuery(1);
  EXPECT_EQ(w.Title, "京华上行(寅)");
  // Ten rows with seven visible allow an offset of at most 3, which is where the five scroll steps
  // below stop.
  ASSERT_EQ(w.RowCount, 10);
  EXPECT_EQ(w.VisibleRows, 7);
  EXPECT_EQ(w.StationTexts[0], "1.京 城 站");
  EXPECT_EQ(w.TimeTexts[0], "约 寅时 0 刻");
  // OwnRow counts from 1; 0 means that the station has no row.
  EXPECT_EQ(w.OwnRow, 1);
  EXPECT_EQ(w.TimeTexts[5], "约 卯时 0 刻");
  EXPECT_EQ(w.StationTexts[9], "10.京 城 站");
  EXPECT_EQ(w.TimeTexts[9], "约 辰时 1 刻");
  for (int i = 0; i < 5; ++i)
    w.ScrollDown();
  EXPECT_EQ(w.ScrollOffset, 3);
  EXPECT_EQ(w.Thumb->Top, 300);
  w.ChooseQuery(17);
  EXPECT_EQ(w.TimeTexts[9], "约 亥时 2 刻");
  w.Close();
  // A station off the loop lines marks no row.
  TRav_CartSchedule &maze = Open(6);
  maze.ChooseQuery(0);
  EXPECT_EQ(maze.OwnRow, 0);
}

TEST_F(CartBoard, TheWesternLinesFollowTheCurrentShi) {
  const struct {
    uint8_t station;
    int query, shi;
    const char *row1, *row6;
  } cases[] = {
      {4, 18, 11, "约 丑时 2 刻", "约 寅时 0 刻"}, {4, 18, 0, "约 丑时 2 刻", "约 寅时 0 刻"},
      {8, 18, 11, "约 戌时 2 刻", "约 亥时 0 刻"}, {8, 18, 3, "约 寅时 2 刻", "约 卯时 0 刻"},
      {4, 19, 4, "约 辰时 2 刻", "约 巳时 0 刻"},
  };
  for (const auto &c : cases) {
    // Set before the window opens, since the rows depend on the current shi. With shi 0 as 子,
    // station 4 shows 丑 (1) at both 11 and 0, so the search wraps past midnight. Row 6 lies six
    // quarters after row 1: 丑 2 becomes 寅 0.
    AtShi(c.shi);
    TRav_CartSchedule &w = Open(c.station);
    w.ChooseQuery(c.query);
    ASSERT_EQ(w.RowCount, 12);
    EXPECT_EQ(w.TimeTexts[0], c.row1) << int(c.station) << " " << c.shi;
    EXPECT_EQ(w.TimeTexts[5], c.row6) << int(c.station) << " " << c.shi;
    w.Close();
  }
  AtShi(4);
  TRav_CartSchedule &w = Open(4);
  w.ChooseQuery(19);
  EXPECT_EQ(w.Title, "西雁下行线");
  // One quarter before row 6, which has already passed into the next shi as 巳 0.
  EXPECT_EQ(w.TimeTexts[4], "约 辰时 7 刻");
}

TEST_F(CartBoard, AFerryPortShowsItsLineAtOnce) {
  AtShi(10);
  TRav_CartSchedule &w = Open(15);
  EXPECT_EQ(w.QueryList->Queries.size(), 2u);
  EXPECT_EQ(w.Title, "扬州艋舯线");
  EXPECT_EQ(w.TimeTexts, (std::vector<std::string>{"约 戌时0刻", "约 戌时3刻"}));
  EXPECT_EQ(w.OwnRow, 0); // 赤嵌港 is not on line 5
  w.Close();
  AtShi(2);
  TRav_CartSchedule &port = Open(14);
  EXPECT_EQ(port.TimeTexts[1], "约 寅时3,6刻");
  EXPECT_EQ(port.OwnRow, 1);
  port.ChooseQuery(1);
  EXPECT_EQ(port.StationTexts[1], "2.赤嵌港");
  EXPECT_EQ(port.TimeTexts[1], "约 寅时3,7刻");
  // Rows below the two queries answer nothing.
  port.QueryList->LeftDown({}, port.QueryList->Left + 10, port.QueryList->Top + 10 + 18 * 5);
  EXPECT_EQ(port.Shown, 2);
}

} // namespace
} // namespace zu::test
