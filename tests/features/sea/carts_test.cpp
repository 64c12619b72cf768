// The scheduled carts and ferries: the line files and their limits, the
// station and sequence look-ups, the timetable placement, the cart slots,
// the server's cart messages, the movement, caption and click of a cart and
// the alighting requests.
#include <gtest/gtest.h>

#include <memory>

#include "base/clock.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/world_messages_fixture.h"
#include "features/lottery/trav_casino.h"
#include "features/sea/rav_cartmenu.h"
#include "features/sea/rav_stagethings.h"
#include "features/sea/trav_cart.h"
#include "features/sea/trav_cartmanager.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "support/step_until.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_horse.h"
#include "world/zu_worldlinks.h"

namespace zu::test {
namespace {

// ---- file builders ----

std::string StationFile(const std::vector<std::array<int, 9>> &rows, int announced = -1) {
  // A four-byte count and then records of 36 bytes: the id at 0 and eight coordinates at 20 to 34,
  // two bytes each. A count given in announced may differ from the records that really follow.
  Bytes b;
  b.i32(announced < 0 ? static_cast<int32_t>(rows.size()) : announced);
  for (const auto &r : rows) {
    std::string rec(36, '\0');
    SetU16LE(&rec[0], static_cast<uint16_t>(r[0]));
    for (int k = 1; k <= 8; ++k)
      SetU16LE(&rec[static_cast<std::size_t>(18 + 2 * k)], static_cast<uint16_t>(r[static_cast<std::size_t>(k)]));
    b.raw(rec);
  }
  return b;
}

// One line of the route file. A count of -1 writes the real number of entries; another value lets
// the record announce more than it holds.
struct RouteSpec {
  std::vector<std::array<int, 3>> stations; // id, arrive, leave
  std::vector<std::array<int, 4>> stops;    // scene, enter, x, y
  int stationCount = -1, stopCount = -1;
};

std::string RouteFile(const std::vector<RouteSpec> &routes) {
  Bytes b;
  b.i32(static_cast<int32_t>(routes.size()));
  for (const RouteSpec &r : routes) {
    // The 572 bytes are used up to the end: the station count at 26, thirty stations of 10 bytes
    // from 28, the stop count at 328 and thirty stops of 8 bytes from 332. The loops stop at 30 so
    // that they never write past the record, whatever count it announces.
    std::string rec(572, '\0');
    SetU16LE(&rec[26], static_cast<uint16_t>(r.stationCount < 0 ? r.stations.size() : r.stationCount));
    for (std::size_t i = 0; i < r.stations.size() && i < 30; ++i) {
      SetU16LE(&rec[28 + 10 * i], static_cast<uint16_t>(r.stations[i][0]));
      SetU32LE(&rec[30 + 10 * i], static_cast<uint32_t>(r.stations[i][1]));
      SetU32LE(&rec[34 + 10 * i], static_cast<uint32_t>(r.stations[i][2]));
    }
    SetU32LE(&rec[328], static_cast<uint32_t>(r.stopCount < 0 ? static_cast<int>(r.stops.size()) : r.stopCount));
    for (std::size_t i = 0; i < r.stops.size() && i < 30; ++i)
      for (int k = 0; k < 4; ++k)
        SetU16LE(&rec[332 + 8 * i + 2 * static_cast<std::size_t>(k)], static_cast<uint16_t>(r.stops[i][k]));
    b.raw(rec);
  }
  return b;
}

// The count is kept apart from the points, so a record can announce more points than were given;
// the others stay zero.
struct PathSpec {
  int line, segment, count;
  std::vector<std::pair<int, int>> points;
};

std::string PathFile(const std::vector<PathSpec> &paths) {
  Bytes b;
  b.i32(static_cast<int32_t>(paths.size()));
  for (const PathSpec &p : paths) {
    // Line at 0, segment at 1, point count at 3. Point j, counted from 0, has x at 12 + 5j and y
    // at 14 + 5j, so the 49th ends exactly at byte 256.
    std::string rec(256, '\0');
    rec[0] = static_cast<char>(p.line);
    rec[1] = static_cast<char>(p.segment);
    rec[3] = static_cast<char>(p.count);
    for (std::size_t j = 0; j < p.points.size() && j < 49; ++j) {
      SetU16LE(&rec[6 + 5 * (j + 1) + 1], static_cast<uint16_t>(p.points[j].first));
      SetU16LE(&rec[6 + 5 * (j + 1) + 3], static_cast<uint16_t>(p.points[j].second));
    }
    b.raw(rec);
  }
  return b;
}

TEST(CartFiles, CountsAreClampedToTheTablesAndTheBytes) {
  TCartTables t;
  // More announced than present: only the whole records are read.
  ParseCartStations(StationFile({{1, 0, 0, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0, 0}}, 5), t);
  EXPECT_EQ(t.Stations.size(), 2u);
  // 230 whole records are present, so here the table's limit of 200 cuts, not the length of the
  // file.
  std::vector<std::array<int, 9>> many(230, {7, 1, 2, 3, 4, 5, 6, 7, 8});
  ParseCartStations(StationFile(many), t);
  EXPECT_EQ(t.Stations.size(), 200u);
  EXPECT_EQ(t.Stations[0].AlightY2, 8);
  ParseCartStations(StationFile({}, -3), t);
  EXPECT_TRUE(t.Stations.empty());
  // Two bytes cannot even hold the count, so no station is read.
  ParseCartStations("ab", t);
  EXPECT_TRUE(t.Stations.empty());

  RouteSpec r;
  r.stations = {{1, 0, 5}, {2, 10, 15}};
  // Both counts lie far above the thirty places of a record and must come down to 30, or later
  // loops over them would leave the arrays.
  r.stationCount = 400;
  r.stopCount = 99;
  ParseCartRoutes(RouteFile({r}), t);
  ASSERT_EQ(t.Routes.size(), 1u);
  EXPECT_EQ(t.Routes[0].StationCount, 30);
  EXPECT_EQ(t.Routes[0].MapStopCount, 30);
  EXPECT_EQ(t.Routes[0].Stations[1].Leave, 15);

  ParseCartPaths(PathFile({{1, 1, 200, {{5, 6}, {7, 8}}},
                           {7, 1, 2, {{1, 1}}},
                           {1, 28, 2, {{1, 1}}},
                           {5, 8, 1, {{9, 10}}},
                           {3, 0, 1, {{1, 1}}}}),
                 t);
  EXPECT_EQ(t.Segment(1, 1).size(), 49u); // never past the record's 49 points
  // A point is packed with x in the low and y in the high 16 bits; (7, 8) becomes 524295.
  EXPECT_EQ(t.Segment(1, 1)[1], 7u | (8u << 16));
  EXPECT_EQ(t.Segment(5, 8), (std::vector<uint32_t>{9u | (10u << 16)}));
  EXPECT_TRUE(t.Segment(1, 28).empty());
  EXPECT_EQ(t.Segments[1].size(), 27u);
  EXPECT_EQ(t.Segments[3].size(), 23u);
}

TEST(CartTables, FixedTablesAgree) {
  EXPECT_EQ(CartSegmentOfPair(1, 45, 46), 27);
  EXPECT_EQ(CartSegmentOfPair(1, 2, 3), 0);
  EXPECT_EQ(CartSegmentOfPair(5, 14, 15), 8);
  // Every line's running order knows each station it stops at.
  for (int line = 1; line <= 6; ++line)
    for (int s = 1; s <= 19; ++s) {
      // Position 0 means that the line does not stop there. Other positions count from 1, so the
      // name is found at position - 1 and the position may equal the size of the list but not
      // exceed it.
      if (int p = CartPositionOnLine(s, line); p != 0) {
        EXPECT_LE(static_cast<std::size_t>(p), CartNextStationNames(line).size());
      }
    }
  EXPECT_EQ(CartPositionOnLine(10, 3), 8);
  EXPECT_STREQ(CartNextStationNames(3)[7], "扬州站");
  EXPECT_STREQ(CartNextStationNames(4)[CartPositionOnLine(6, 4) - 1], CartNextStationNames(3)[1]);
  TCartPair pair;
  ASSERT_TRUE(CartPlacementPair(9809, 6, 4, pair));
  EXPECT_EQ(pair.From, 12);
  EXPECT_FALSE(CartPlacementPair(9853, 6, 2, pair));
}

// ---- the manager ----

class Carts : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->SceneNo = 5000;
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_Commute->ClearQueues();
    // The clock stands still unless a test moves it, which makes distances and countdowns exact.
    zu_NowTime = 100000;
    Rav_CartManager = std::make_unique<TRav_CartManager>();
    // Line 1 on scene 5000: 京城站 (1) and 扬州站 (10).
    ParseCartStations(StationFile({{1, 1000, 1000, 1100, 1000, 1000, 1200, 1100, 1200},
                                   {10, 3000, 1000, 3100, 1000, 3000, 1200, 3100, 1200}}),
                      CartTables);
    // The line runs 1, 10, 2 and back to 1. Station 2 is on the route but has no record in the
    // station table; the look-up tests need that gap. The stops are entered at minutes 30, 50 and
    // 190, the last on the scene the player is in.
    RouteSpec line1;
    line1.stations = {{1, 0, 2}, {10, 20, 22}, {2, 40, 42}, {1, 200, 200}};
    line1.stops = {{3000, 30, 500, 500}, {4000, 50, 600, 600}, {5000, 190, 700, 700}};
    ParseCartRoutes(RouteFile({line1}), CartTables);
    // The segment joins the first places of the two stations, so a cart that runs it to the end
    // stands exactly where station 10 would put it.
    ParseCartPaths(PathFile({{1, 1, 3, {{1000, 1000}, {2000, 1000}, {3000, 1000}}}}), CartTables);
  }
  void TearDown() override {
    Rav_CartManager.reset();
    // The tables are global and would otherwise carry this line into the next test.
    CartTables.Clear();
    // Deleting null does nothing, so this suits tests without a casino. ClickRefusals deletes the
    // casino itself, which relies on the destructor clearing the global.
    delete Rav_Casino;
    zu_MapCtrl.reset();
    zu_SceneCtrl.reset();
    zu_MsgSender.reset();
    WorldMessagesTest::TearDown();
  }
  TRav_CartManager &M() { return *Rav_CartManager; }
  // Finds a cart by its id through the slot index. The reference belongs to that slot and must not
  // be used once the cart is removed.
  TRav_Cart &Cart(int id) {
    TRav_Cart *c = M().CartAt(M().IndexOfCart(id));
    EXPECT_NE(c, nullptr) << id;
    return *c;
  }
  static std::string Req153(const std::string &data) { return std::string(1, static_cast<char>(153)) + data; }
};

TEST_F(Carts, SequenceAndStationLookUps) {
  // The first station of a circular line is its last one too.
  EXPECT_EQ(TRav_CartManager::SequenceOfStation(1, 1, 0), 1);
  EXPECT_EQ(TRav_CartManager::SequenceOfStation(1, 1, 2), 1);
  // Odd sequences are stations and even ones the ways between them, so the fourth station has
  // sequence 2 x 4 - 1 = 7. The third argument decides which of the two visits to station 1 is
  // meant.
  EXPECT_EQ(TRav_CartManager::SequenceOfStation(1, 1, 3), 7);
  EXPECT_EQ(TRav_CartManager::SequenceOfStation(9, 1, 0), 0);
  // Sequence 3 is the second station of the route, 10. Whatever cannot be resolved falls back to
  // station 1.
  EXPECT_EQ(TRav_CartManager::StationOfSequence(3, 1), 10);
  EXPECT_EQ(TRav_CartManager::StationOfSequence(5, 1), 1); // station 2 is not in the table
  EXPECT_EQ(TRav_CartManager::StationOfSequence(99, 1), 1);
  EXPECT_EQ(TRav_CartManager::StationOfSequence(1, 6), 1); // no route for line 6
  // The map stop after the station's departure minute.
  EXPECT_EQ(TRav_CartManager::MapStopOfStation(1, 1, 0), 0);
  EXPECT_EQ(TRav_CartManager::MapStopOfStation(1, 3, 0), 0);
  // The third station leaves at 42, so the stop entered at 50 is next, index 1. The fourth leaves
  // at 200, after every stop, and gives the stop count 3.
  EXPECT_EQ(TRav_CartManager::MapStopOfStation(1, 0, 3), 1);
  EXPECT_EQ(TRav_CartManager::MapStopOfStation(1, 0, 4), 3);
}

TEST_F(Carts, TheHundredAndFirstCartIsRefusedAndTheMarkShrinks) {
  // Ids 100..199: line 1 runs 0..99 in 100 slots.
  for (int i = 0; i < 100; ++i)
    M().HandleMessage(Bytes().u8(1).u16(100 + i).u8(1).u8(0));
  EXPECT_EQ(M().CartCount, 100);
  EXPECT_EQ(M().Mark, 100);
  M().HandleMessage(Bytes().u8(1).u16(250).u8(1).u8(0));
  EXPECT_EQ(M().CartCount, 100);
  EXPECT_EQ(M().IndexOfCart(250), -1);
  // Removing the last ones lowers the mark over every trailing empty slot.
  M().HandleMessage(Bytes().u8(7).u16(150));
  M().HandleMessage(Bytes().u8(7).u16(199));
  EXPECT_EQ(M().Mark, 99);
  // Slot 98 is emptied last, so the mark stays at 99 until then and drops at once over slots 98 to
  // 50, including the old hole.
  for (int id = 151; id < 199; ++id)
    M().RemoveCart(id);
  EXPECT_EQ(M().Mark, 50);
  M().HandleMessage(Bytes().u8(1).u16(250).u8(1).u8(0));
  // A new cart takes the first free slot, here the hole at 50.
  EXPECT_EQ(M().IndexOfCart(250), 50);
  EXPECT_EQ(M().CartAt(99), nullptr);
}

TEST_F(Carts, AListedCartStandsAtItsStationWithItsPassengers) {
  Tzu_Man &rider = Other(200, 10, 10);
  // Seat 0 and seat 21 are outside the cart and are left out.
  M().HandleMessage(Bytes().u8(1).u16(103).u8(3).u8(3).i32(200).u8(2).i32(201).u8(0).i32(202).u8(21));
  TRav_Cart &c = Cart(103);
  EXPECT_EQ(c.Line, 1);
  EXPECT_EQ(c.Run, 3);
  EXPECT_EQ(c.Figure, 42104);
  EXPECT_EQ(c.Station, 10);
  EXPECT_EQ(c.X, 3000);
  EXPECT_EQ(c.Y, 1000);
  EXPECT_EQ(c.AtStation, 1);
  EXPECT_EQ(c.Moving, 0);
  EXPECT_EQ(c.FromWaypoint, 6);
  EXPECT_EQ(c.Facing, 0);
  EXPECT_EQ(c.OccupiedSeats(), 1);
  EXPECT_EQ(M().SeatOccupant(M().IndexOfCart(103), 2), 200);
  EXPECT_EQ(rider.VehicleNo, 103);
  EXPECT_EQ(rider.X, 551); // the seat of the inside view
  // A standing sequence whose station is not in the table leaves it.
  M().HandleMessage(Bytes().u8(1).u16(103).u8(5).u8(0));
  EXPECT_EQ(c.X, 3000);
}

TEST_F(Carts, ACartRunsItsSegmentAndArrivesWithTheLine) {
  // Near station 10, so that the arrival line at the end of the ride is shown.
  own->PlaceAt(2900, 1100, 4);
  Other(200, 10, 10);
  M().HandleMessage(Bytes().u8(1).u16(101).u8(1).u8(1).i32(200).u8(4));
  TRav_Cart &c = Cart(101);
  ASSERT_EQ(c.X, 1000);
  // Sub-code 3 sends the cart off on a segment of its line, here segment 1 from 1000 to 3000.
  M().HandleMessage(Bytes().u8(3).u16(101).u8(1));
  EXPECT_EQ(c.Moving, 1);
  EXPECT_EQ(c.AtStation, 0);
  EXPECT_EQ(M().Rolling, 0); // not the own cart
  // The first step starts where it stands; at 700 speed 350 px a second.
  M().RunFrame();
  EXPECT_EQ(c.X, 1000);
  EXPECT_EQ(c.TargetX, 2000);
  zu_NowTime += 1000;
  M().RunFrame();
  EXPECT_EQ(c.X, 1350);
  EXPECT_EQ(c.Facing, 6);
  // The segment's end: it stops there and waits for the server.
  ASSERT_TRUE(StepUntil(
      [&] {
        // One second a step: the 1650 pixels still to go take about five steps, well under the
        // bound of 30.
        zu_NowTime += 1000;
        M().RunFrame();
      },
      [&] { return c.Moving == 0; }, 30, "the cart at its segment's end"));
  EXPECT_EQ(c.X, 3000);
  // Clicks on a cart stopped between stations wait.
  c.OnClick();
  EXPECT_EQ(LastSystem(), "还未靠站请稍候");
  // Sub-code 2 is the arrival, with pairs of role id and seat for those who get off. It frees the
  // seats, puts the passengers at the alighting place and starts the countdown at 30.
  M().HandleMessage(Bytes().u8(2).u16(101).u8(10).i32(200).u8(4));
  EXPECT_EQ(c.AtStation, 1);
  EXPECT_EQ(c.Countdown, 30);
  EXPECT_EQ(c.NotTerminal, 1);
  EXPECT_EQ(c.OccupiedSeats(), 0);
  EXPECT_EQ(ManOf(200)->X, 3000); // line 1 alights at the first place
  EXPECT_EQ(ManOf(200)->Y, 1200);
  EXPECT_EQ(ManOf(200)->VehicleNo, 0);
  EXPECT_EQ(LastSystem(), "京华上行线的扬州已靠站，请把握时间上下车");
  // The countdown runs only while the cart is drawn, one second at a time.
  zu_NowTime += 1500;
  c.Paint(0, 0);
  EXPECT_EQ(c.Countdown, 29);
  EXPECT_EQ(c.CaptionLines()[3], "约 29 秒过后出发");
}

TEST_F(Carts, ArrivalLineOnlyNearTheCart) {
  const struct {
    // The cart arrives at (3000, 1000). An offset of -500 across or -400 down is still near, +500
    // or +400 is not, so the lower edges belong to the area and the upper ones do not.
    int x, y;
    bool shown;
  } cases[] = {{3499, 1399, true}, {3500, 1000, false}, {2500, 600, true}, {2499, 1000, false}, {3000, 1400, false}};
  for (const auto &k : cases) {
    note->systemLines.clear();
    own->PlaceAt(k.x, k.y, 4);
    M().HandleMessage(Bytes().u8(2).u16(102).u8(10));
    EXPECT_EQ(!LastSystem().empty(), k.shown) << k.x << "," << k.y;
    // Removed so that the next case starts again with a cart the manager does not know.
    M().RemoveCart(102);
  }
}

TEST_F(Carts, AnUnseenCartArrivingIsMadeAtTheStation) {
  own->PlaceAt(1000, 1000, 4);
  // The man rides a cart the manager has no slot for; the arrival must still set him down and
  // clear his vehicle number.
  Other(200, 10, 10).VehicleNo = 101;
  M().HandleMessage(Bytes().u8(2).u16(101).u8(1).i32(200).u8(7));
  TRav_Cart &c = Cart(101);
  EXPECT_EQ(c.X, 1000);
  EXPECT_EQ(c.AtStation, 1);
  EXPECT_EQ(c.Countdown, 30);
  EXPECT_EQ(ManOf(200)->Y, 1200);
  EXPECT_EQ(ManOf(200)->VehicleNo, 0);
  EXPECT_EQ(LastSystem(), "京华上行线的京城站已靠站，请把握时间上下车");
  // A station byte outside 1..19 is refused.
  M().HandleMessage(Bytes().u8(2).u16(105).u8(20));
  // Segment 0 does not exist, so this departure must leave the standing cart as it is.
  M().HandleMessage(Bytes().u8(3).u16(101).u8(0));
  EXPECT_EQ(M().IndexOfCart(105), -1);
  EXPECT_EQ(c.Moving, 0);
}

TEST_F(Carts, BoardingRidingAndAlighting) {
  own->PlaceAt(1000, 1050, 4);
  M().HandleMessage(Bytes().u8(1).u16(101).u8(1).u8(0));
  // Set by hand here; in play the destination window sets it when it sends the boarding request.
  M().BoardingPending = 1;
  // Sub-code 4 seats passengers: pairs of role id and seat up to the end of the message, with no
  // count. One role may hold several seats, here 1 and 5.
  M().HandleMessage(Bytes().u8(4).u16(101).u8(0).i32(kOwnId).u8(1).i32(kOwnId).u8(5));
  TRav_Cart &c = Cart(101);
  EXPECT_EQ(zu_Role->RidingCart, 101);
  EXPECT_EQ(M().BoardingPending, 0);
  EXPECT_EQ(c.OccupiedSeats(), 2);
  // Only the own cart's departure sets the inside scenery running.
  M().HandleMessage(Bytes().u8(1).u16(102).u8(1).u8(0));
  M().HandleMessage(Bytes().u8(3).u16(102).u8(1));
  EXPECT_EQ(M().Rolling, 0);
  // Alighting at the station asks first; yes sends sub-code 2 with the
  // first seat of the own role.
  c.OnClick();
  M().ConfirmAlight(true);
  EXPECT_EQ(Requests().back(), Req153(Bytes().u8(2).u16(101).u8(1).u8(1)));
  M().HandleMessage(Bytes().u8(3).u16(101).u8(1));
  EXPECT_EQ(M().Rolling, 1);
  // The own moving cart opens the inside view.
  M().RunFrame();
  c.OnClick();
  EXPECT_EQ(M().InsideView, 1);
  EXPECT_TRUE(CartViewActive());
  // Leaving: the own role is no longer riding.
  M().HandleMessage(Bytes().u8(5).u16(101).i32(kOwnId));
  EXPECT_EQ(zu_Role->RidingCart, 0);
  EXPECT_EQ(c.OccupiedSeats(), 0);
  M().HandleMessage(Bytes().u8(9));
  EXPECT_EQ(LastSystem(), "上车失败");
}

TEST_F(Carts, ThePartyAlightsWithEverySeatOfEveryMember) {
  zu_GroupManager = std::make_unique<Tzu_GroupManager>();
  // The own role leads the group, which makes the alighting request speak for the whole party.
  zu_GroupManager->AddGroup(kOwnId, "队");
  Tzu_Group *g = zu_GroupManager->FindGroup(kOwnId);
  ASSERT_NE(g, nullptr);
  g->AddMember(&Other(300, 1000, 1000));
  g->AddMember(&Other(301, 1000, 1000));
  M().HandleMessage(Bytes().u8(1).u16(101).u8(1).u8(0));
  M().HandleMessage(
      Bytes().u8(4).u16(101).u8(0).i32(kOwnId).u8(3).i32(301).u8(4).i32(300).u8(6).i32(301).u8(9).i32(999).u8(2));
  // The request follows the party, not the seats: the leader with seat 3, then 300 with seat 6,
  // then 301 with 4 and 9. Passenger 999 is not a member and is left out.
  M().SendAlight();
  EXPECT_EQ(Requests().back(),
            Req153(Bytes().u8(4).u16(101).u8(1).i32(kOwnId).u8(3).i32(300).u8(6).i32(301).u8(4).i32(301).u8(9)));
  // The fellow passengers on the map, without the own role.
  M().InsideView = 1;
  const std::string ids = M().GetFellowPassengerIds();
  // Here the order is that of the seats, 4, 6 and 9. A passenger with two seats appears twice and
  // is counted twice; 999 has no man on the map.
  EXPECT_EQ(ids, std::string(Bytes().u8(3).i32(301).i32(300).i32(301)));
  zu_GroupManager.reset();
}

TEST_F(Carts, ClickRefusals) {
  M().HandleMessage(Bytes().u8(1).u16(101).u8(1).u8(0));
  TRav_Cart &c = Cart(101);
  // Old lines are cleared first, so an empty answer means that this click wrote nothing.
  const auto click = [&] {
    note->systemLines.clear();
    c.OnClick();
    return LastSystem();
  };
  // The cart stands at (1000, 1000): 600 pixels across is too far, while 400 across and 300 down
  // is near enough.
  own->PlaceAt(1600, 1000, 4);
  EXPECT_EQ(click(), "距离太远无法上车");
  own->PlaceAt(1400, 1300, 4);
  EXPECT_EQ(click(), "身上无此路线的车票");
  // The player has no ticket through all the refusals that follow, so each new line also shows
  // that its check comes before the one for the ticket.
  Rav_Casino = new TRav_Casino();
  EXPECT_EQ(click(), "请先离开娱乐场");
  delete Rav_Casino;
  own->Horse = std::make_unique<Tzu_Horse>(own);
  EXPECT_EQ(click(), "带马不能上马车");
  own->Horse.reset();
  // Seat 0 is no seat; the twenty real ones begin at index 1.
  for (int s = 1; s <= 20; ++s)
    c.Seats[static_cast<std::size_t>(s)] = 500 + s;
  EXPECT_EQ(click(), "座位已满");
  c.Seats.fill(0);
  c.NotTerminal = 0;
  EXPECT_EQ(click(), "此班车已到终点站，请搭下一班");
  c.NotTerminal = 1;
  // The player is not riding this cart, so a click while it moves gives only a line; on the own
  // cart it opens the inside view.
  c.Moving = 1;
  c.AtStation = 0;
  EXPECT_EQ(click(), "龙马公车，绝对安全");
  // A pass opens the destination window, the fifth pass as well.
  c.Moving = 0;
  c.AtStation = 1;
  // The pass must be known to the item table. The real table is kept aside and put back before the
  // checks, so a failing one cannot leave the test's table in place.
  std::unique_ptr<ItemTable> savedItems = std::move(zu_ItemTable);
  zu_ItemTable = std::make_unique<ItemTable>();
  zu_ItemTable->records[++zu_ItemTable->count] = MakeItemRecord({"通行证", 38105, 30, 0, 0, 0, 2, 1, 1, 30001, ""});
  BuildItemIndex();
  zu_Role->Bags[3][0] = TRoleItemEntry{38105, 1, 0, 1, 0, 0};
  zu_Role->ItemCount[3] = zu_Role->UsedCount[3] = 1;
  EXPECT_EQ(click(), "");
  zu_ItemTable = std::move(savedItems);
  if (zu_ItemTable)
    BuildItemIndex();
  ASSERT_NE(Rav_CartGoal, nullptr);
  // The cart is at position 1 of the ten on its line, so nine destinations lie ahead.
  EXPECT_EQ(Rav_CartGoal->DestinationNames.size(), 9u);
  // This fixture's TearDown does not free the cart windows, so the test has to do it.
  FreeCartWindows();
  EXPECT_EQ(Rav_CartGoal, nullptr);
}

TEST_F(Carts, CaptionLines) {
  M().HandleMessage(Bytes().u8(1).u16(512).u8(1).u8(0));
  M().HandleMessage(Bytes().u8(1).u16(107).u8(1).u8(2).i32(1).u8(1).i32(2).u8(2));
  const auto lines = Cart(107).CaptionLines();
  EXPECT_EQ(lines[0], "京华上行线  第 7 班");
  EXPECT_EQ(lines[1], "下一站：扬 州 站");
  EXPECT_EQ(lines[2], "车内人数： 2 人");
  // A listed cart has had no arrival message, so no countdown has been started.
  EXPECT_EQ(lines[3], "约 0 秒过后出发");
  TRav_Cart &ferry = Cart(512);
  EXPECT_EQ(ferry.FrameInterval, 120);
  EXPECT_EQ(ferry.CaptionLines()[2], "船内人数： 0 人");
  // A station off the route reads as the line's start.
  Cart(107).Station = 99;
  EXPECT_EQ(Cart(107).CaptionLines()[1], "下一站：京 城 站");
  Cart(107).NotTerminal = 0;
  EXPECT_EQ(Cart(107).CaptionLines()[3], "");
}

TEST_F(Carts, PlacementOnTheWayByTheTimetable) {
  // Line 1, run 0, sequence 2 on scene 5000 runs on 1-2, which ends at
  // station ordinal 2 at minute 20.
  const struct {
    // At minute 40 the arrival at 20 is past, so the cart stands at the segment's end, 3000. At 19
    // and at 0 it is still under way and is put at the middle point, 2000.
    int minute;
    int x;
    bool moving;
  } cases[] = {{40, 3000, false}, {19, 2000, true}, {0, 2000, true}};
  for (const auto &k : cases) {
    GameKe = 0;
    // A minute lasts 5000 ms. For minute 40 the base wraps below zero, 100000 - 200000, and the
    // unsigned difference from the clock gives 200000 again.
    zu_SceneCtrl->ClockBase = zu_NowTime - static_cast<uint32_t>(k.minute) * 5000;
    // An even sequence lies between two stations, so the timetable has to decide the place.
    M().HandleMessage(Bytes().u8(1).u16(100).u8(2).u8(0));
    TRav_Cart &c = Cart(100);
    M().RunFrame();
    EXPECT_EQ(c.X, k.x) << k.minute;
    EXPECT_EQ(c.Moving != 0, k.moving) << k.minute;
    // Each case must list a new cart, not move the one placed before.
    M().RemoveCart(100);
  }
}

TEST_F(Carts, FacingOfSteps) {
  const struct {
    // Facing goes round in eight steps: 0 toward smaller y, 2 toward smaller x, 4 toward larger y,
    // 6 toward larger x, with the odd values for the diagonals. No step at all gives 4, and a flat
    // slope such as (10, -3) counts as straight.
    int dx, dy, facing;
  } cases[] = {{0, 0, 4},  {0, -10, 0}, {-10, -10, 1}, {-10, 0, 2},  {-10, 10, 3},
               {0, 10, 4}, {10, 10, 5}, {10, 0, 6},    {10, -10, 7}, {10, -3, 6}};
  for (const auto &k : cases)
    EXPECT_EQ(StageFacingOfStep(100, 100, 100 + k.dx, 100 + k.dy), k.facing) << k.dx << "," << k.dy;
}

} // namespace
} // namespace zu::test
