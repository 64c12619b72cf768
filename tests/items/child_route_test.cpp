// The children's route table: route codes, the cities' codes and how far a
// child has walked after some seconds.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/le.h"
#include "world/children/tchild_route.h"

namespace zu::test {
namespace {

// A route record: segment, city, map, 20 waypoints (x_i, y_i), trailing 7.
std::string RouteRecord(uint8_t segment, uint16_t city, uint16_t map, const std::vector<std::pair<int, int>> &points) {
  std::string r;
  PutU8(r, segment);
  PutU16LE(r, city);
  PutU16LE(r, map);
  for (int i = 0; i < 20; ++i) {
    PutU16LE(r, static_cast<uint16_t>(points.at(static_cast<size_t>(i)).first));
    PutU16LE(r, static_cast<uint16_t>(points.at(static_cast<size_t>(i)).second));
  }
  PutU8(r, 7);
  return r;
}

// Twenty waypoints 130 pixels apart along y = 50, from x0.
std::vector<std::pair<int, int>> Line130(int x0) {
  std::vector<std::pair<int, int>> p;
  for (int i = 0; i < 20; ++i)
    p.emplace_back(x0 + 130 * i, 50);
  return p;
}

std::string RouteFile(const std::vector<std::string> &records) {
  std::string f;
  PutU16LE(f, static_cast<uint16_t>(records.size()));
  for (const std::string &r : records)
    f += r;
  return f;
}

struct CityPoint {
  int32_t map;
  uint16_t x, y;
};
// City records of 100 points each; the points given fill the first places.
std::string CityFile(const std::vector<std::vector<CityPoint>> &records) {
  std::string f;
  PutU16LE(f, static_cast<uint16_t>(records.size()));
  for (const auto &rec : records)
    for (size_t i = 0; i < 100; ++i) {
      const CityPoint p = i < rec.size() ? rec[i] : CityPoint{0, 0, 0};
      PutI32LE(f, p.map);
      PutU16LE(f, p.x);
      PutU16LE(f, p.y);
    }
  return f;
}

TEST(ChildRoute, CodesNameTheirCitySegmentAndDirection) {
  const TChild_Route t(RouteFile({RouteRecord(1, 9852, 10701, Line130(10)), RouteRecord(5, 9852, 10702, Line130(20)),
                                  RouteRecord(4, 6000, 6100, Line130(30))}),
                       "");
  const TChildWalkRoute a = t.GetRoute(9811); // city 9852, segment 1, forward
  EXPECT_EQ(a.bytes[0], 1);
  EXPECT_EQ(a.RouteCityCode(), 9852);
  EXPECT_EQ(a.RouteMapId(), 10701);
  EXPECT_EQ(a.WaypointX(0), 10);
  EXPECT_EQ(a.WaypointX(19), 10 + 130 * 19);
  EXPECT_EQ(a.bytes[85], 7);
  EXPECT_EQ(a.bytes[86], 1);
  const TChildWalkRoute b = t.GetRoute(9852); // segment 5, backward
  EXPECT_EQ(b.RouteMapId(), 10702);
  EXPECT_EQ(b.WaypointX(0), 20 + 130 * 19);
  EXPECT_EQ(b.WaypointX(19), 20);
  EXPECT_EQ(b.bytes[86], 2);
  EXPECT_EQ(t.GetRoute(642).RouteMapId(), 6100); // city 6000, segment 4
  EXPECT_EQ(t.GetRoute(642).WaypointX(0), 30 + 130 * 19);
  // No route of city 6000 segment 5: 87 zero bytes.
  EXPECT_EQ(t.GetRoute(651).bytes, TChildWalkRoute{}.bytes);
}

TEST(ChildRoute, CityRouteCodes) {
  struct Case {
    int32_t city, first, second, third;
  };
  const Case cases[] = {{1000, 121, 642, 691},    {4000, 421, 342, 371}, {9000, 931, 112, 691},
                        {9352, 631, 632, 691},    {9151, 531, 532, 551}, {9351, 311, 312, 371},
                        {9852, 9811, 9812, 9851}, {1234, 0, 0, 77}}; // an unknown city keeps the third
  for (const Case &c : cases) {
    int32_t city = c.city, second = 55, third = 77;
    TChild_Route::GetCityRouteCodes(city, second, third);
    EXPECT_EQ(city, c.first) << c.city;
    EXPECT_EQ(second, c.second) << c.city;
    EXPECT_EQ(third, c.third) << c.city;
  }
}

TEST(ChildRoute, WaypointReachedAfterSomeSeconds) {
  const TChild_Route t(RouteFile({RouteRecord(2, 3000, 3300, Line130(100))}), "");
  struct Case {
    int32_t seconds, index;
  };
  // Legs of 130 pixels: after leg i the walked length is 130 (i + 1), which
  // first exceeds t seconds' worth after leg t.
  const Case cases[] = {{1, 2}, {5, 6}, {17, 18}, {18, 19}, {255, 19}};
  for (const Case &c : cases) {
    bool found = false;
    int32_t index = -1;
    t.RouteIndexAt(321, c.seconds, found, index);
    EXPECT_TRUE(found) << c.seconds;
    EXPECT_EQ(index, c.index) << c.seconds;
  }
  bool found = true;
  int32_t index = -1;
  t.RouteIndexAt(321, 0, found, index); // 0 seconds: index 0, the flag is left
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(found);
  t.RouteIndexAt(331, 3, found, index); // no such route
  EXPECT_FALSE(found);
}

TEST(ChildRoute, CityPathsSkipUnusedPointsAndCountNoDistanceAcrossMaps) {
  std::vector<std::vector<CityPoint>> cities(7);
  // Path 0: two points on map 1300 260 pixels apart, then a jump to map
  // 1301 far away, then 130 pixels more there.
  cities[0] = {{1300, 100, 100}, {0, 200, 100}, {1300, 360, 100}, {1301, 5000, 4000}, {1301, 5130, 4000}};
  cities[1] = {{2800, 0, 50}}; // x 0: unused
  for (int i = 2; i < 7; ++i)
    cities[static_cast<size_t>(i)] = {{8100, static_cast<uint16_t>(10 * i), 10}};
  const TChild_Route t("", CityFile(cities));
  ASSERT_EQ(t.CityPaths[0].size(), 4u);
  EXPECT_EQ(t.CityPaths[0][1].x, 360);
  EXPECT_TRUE(t.CityPaths[1].empty());
  EXPECT_EQ(t.CityPaths[4].size(), 1u); // records 6 and 7 are not used

  struct Case {
    int32_t seconds, index;
  };
  // Walked lengths after each leg: 260, 260 (the map changes), 390.
  const Case cases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}};
  for (const Case &c : cases) {
    bool found = false;
    int32_t index = -1;
    t.CityPathIndexAt(0, c.seconds, found, index);
    EXPECT_TRUE(found);
    EXPECT_EQ(index, c.index) << c.seconds;
  }
  bool found = true;
  int32_t index = -1;
  t.CityPathIndexAt(1, 5, found, index); // an empty path: nowhere to stand
  EXPECT_FALSE(found);
  for (int32_t city : {5, 6, -1}) {
    found = false;
    t.CityPathIndexAt(city, 5, found, index); // not a path: nothing touched
    EXPECT_FALSE(found) << city;
    EXPECT_EQ(index, 0);
  }
}

TEST(ChildRoute, ShortFilesKeepTheirWholeRecords) {
  std::string routes = RouteFile({RouteRecord(1, 1000, 1300, Line130(0)), RouteRecord(2, 1000, 1300, Line130(0))});
  routes.resize(routes.size() - 1);
  std::string cities = CityFile({{{1300, 5, 5}}, {{1300, 6, 6}}});
  cities.resize(cities.size() - 8);
  const TChild_Route t(routes, cities);
  EXPECT_EQ(t.GetRoute(111).RouteMapId(), 1300);
  EXPECT_EQ(t.GetRoute(121).RouteMapId(), 0);
  EXPECT_EQ(t.CityPaths[0].size(), 1u);
  EXPECT_TRUE(t.CityPaths[1].empty());
  bool found = false;
  int32_t index = 0;
  t.CityPathIndexAt(1, 1, found, index); // the cut record does not count
  EXPECT_FALSE(found);
}

} // namespace
} // namespace zu::test
