/*
 * Loads walking routes and per-city point paths from two binary data files and answers where along
 * them a walker stands after a given time. Load fills routes_ and CityPaths, and the lookups after
 * it only read them. A numeric route code is split into city, segment and direction by FindRoute;
 * GetRoute copies the matching record in walking order, and RouteIndexAt measures that copy.
 * CityPathIndexAt does the same for city paths, which are picked by index instead of by code.
 */
#include "world/children/tchild_route.h"

#include <algorithm>
#include <cmath>

#include "base/le.h"
#include "data/settings/config.h"
#include "platform/files.h"

namespace zu {

std::unique_ptr<TChild_Route> Child_Route;

uint16_t TChildWalkRoute::RouteCityCode() const { return GetU16LE(&bytes[1]); }
uint16_t TChildWalkRoute::RouteMapId() const { return GetU16LE(&bytes[3]); }
// Each waypoint takes four bytes from offset 5, x first and then y, so waypoint 2 has its x at
// byte 13 and its y at 15. An index outside 0 to 19 reads as 0.
int32_t TChildWalkRoute::WaypointX(int32_t i) const {
  return i < 0 || i > 19 ? 0 : GetU16LE(&bytes[5 + 4 * static_cast<size_t>(i)]);
}
int32_t TChildWalkRoute::WaypointY(int32_t i) const {
  return i < 0 || i > 19 ? 0 : GetU16LE(&bytes[7 + 4 * static_cast<size_t>(i)]);
}

TChild_Route::TChild_Route() {
  std::string routes, cities;
  ReadWholeFile(DataRootFolder() + "dat\\ChildLine.dat", routes);
  ReadWholeFile(DataRootFolder() + "dat\\CityChild.dat", cities);
  Load(routes, cities);
}

TChild_Route::TChild_Route(std::string_view routeFile, std::string_view cityFile) { Load(routeFile, cityFile); }

void TChild_Route::Load(std::string_view routeFile, std::string_view cityFile) {
  // Counts come from the file: only the records actually present are kept.
  if (routeFile.size() >= 2) {
    const size_t n = std::min<size_t>(GetU16LE(routeFile.data()), (routeFile.size() - 2) / kRouteRecordSize);
    routes_.resize(n);
    for (size_t i = 0; i < n; ++i)
      std::copy_n(reinterpret_cast<const uint8_t *>(routeFile.data()) + 2 + i * kRouteRecordSize, kRouteRecordSize,
                  routes_[i].begin());
  }
  if (cityFile.size() >= 2) {
    constexpr size_t kRecord = kCityPoints * 8;
    const size_t m = std::min<size_t>(GetU16LE(cityFile.data()), (cityFile.size() - 2) / kRecord);
    // Holds the records present in the file, which may exceed kCityPaths; the surplus is not
    // stored, so readers must check both limits.
    cityRecords_ = static_cast<int32_t>(m);
    for (size_t r = 0; r < m && r < kCityPaths; ++r)
      for (size_t k = 0; k < kCityPoints; ++k) {
        const char *p = cityFile.data() + 2 + r * kRecord + k * 8;
        TCityPathPoint pt{static_cast<int32_t>(GetU32LE(p)), GetU16LE(p + 4), GetU16LE(p + 6)};
        // Dropped points close the gap, so an index into a path counts kept points, not slots in
        // the file.
        if (pt.scene != 0 && pt.x != 0)
          CityPaths[r].push_back(pt);
      }
  }
}

// Code 121 gives city 1000, segment 2, direction 1; 9851 belongs to the special group and gives
// city 9852, segment 5, direction 1. The first matching record wins, and the pointer returned
// leads into routes_. The direction is set even when nothing matches.
const uint8_t *TChild_Route::FindRoute(uint16_t code, uint8_t &direction) const {
  int32_t city = 0, segment = 0;
  if (code == 9811 || code == 9812 || code == 9851 || code == 9852) {
    city = 9852;
    segment = (code % 100) / 10;
  } else {
    city = (code / 100) * 1000;
    segment = (code / 10) % 10;
  }
  direction = static_cast<uint8_t>(code % 10);
  for (const auto &r : routes_)
    if (r[0] == segment && GetU16LE(&r[1]) == city)
      return r.data();
  return nullptr;
}

TChildWalkRoute TChild_Route::GetRoute(uint16_t code) const {
  TChildWalkRoute out;
  uint8_t direction = 0;
  const uint8_t *r = FindRoute(code, direction);
  if (!r)
    return out;
  std::copy_n(r, kRouteRecordSize, out.bytes.begin());
  // Records are stored in the order of direction 1; any other final digit swaps the waypoints end
  // for end, 19 becoming 0.
  if (direction != 1)
    for (int32_t i = 0; i < 20; ++i)
      std::copy_n(r + 5 + 4 * (19 - i), 4, out.bytes.begin() + 5 + 4 * i);
  out.bytes[86] = direction;
  return out;
}

void TChild_Route::GetCityRouteCodes(int32_t &city, int32_t &second, int32_t &third) {
  struct Row {
    int32_t a, b, c;
  };
  Row row{0, 0, -1};
  switch (city) {
  case 1000:
    row = {121, 642, 691};
    break;
  case 2000:
    row = {241, 521, 551};
    break;
  case 3000:
  case 9351:
    row = {311, 312, 371};
    break;
  case 4000:
    row = {421, 342, 371};
    break;
  case 5000:
  case 9151:
  case 9350:
  case 9353:
    row = {531, 532, 551};
    break;
  case 6000:
  case 9352:
  case 9354:
  case 9355:
    row = {631, 632, 691};
    break;
  case 7000:
    row = {731, 811, 861};
    break;
  case 8000:
    row = {821, 822, 861};
    break;
  case 9000:
    row = {931, 112, 691};
    break;
  case 9852:
    row = {9811, 9812, 9851};
    break;
  default:
    break;
  }
  city = row.a;
  second = row.b;
  // An unlisted city zeroes the first two codes but leaves the caller's third as it was.
  if (row.c >= 0)
    third = row.c;
}

namespace {
int32_t LegLength(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}
} // namespace

void TChild_Route::RouteIndexAt(uint16_t code, int32_t seconds, bool &found, int32_t &index) const {
  index = 0;
  // At zero seconds the answer is the start, and found keeps the caller's value.
  if (seconds == 0)
    return;
  found = false;
  const TChildWalkRoute r = GetRoute(code);
  uint8_t direction = 0;
  if (!FindRoute(code, direction))
    return;
  found = true;
  index = 19;
  int32_t run = 0;
  for (int32_t i = 0; i < 19; ++i) {
    run += LegLength(r.WaypointX(i), r.WaypointY(i), r.WaypointX(i + 1), r.WaypointY(i + 1));
    // The distance covers 130 units a second, in whole seconds. With legs of 200 and 2 seconds,
    // the sum 200 gives 1 and 400 gives 3, so the index is 2, the end of that leg. A walk longer
    // than the route stays at 19.
    if (run / 130 > seconds) {
      index = i + 1;
      return;
    }
  }
}

void TChild_Route::CityPathIndexAt(int32_t city, int32_t seconds, bool &found, int32_t &index) const {
  index = 0;
  if (city < 0 || city >= cityRecords_ || city >= kCityPaths)
    return;
  const auto &path = CityPaths[static_cast<size_t>(city)];
  // A path without a point has no point to stand on.
  if (path.empty()) {
    found = false;
    return;
  }
  found = true;
  index = static_cast<int32_t>(path.size()) - 1;
  int32_t run = 0;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const TCityPathPoint &a = path[i], &b = path[i + 1];
    // A step between scenes adds no distance, as the coordinates of two scenes are not compared.
    if (a.scene == b.scene)
      run += LegLength(a.x, a.y, b.x, b.y);
    if (run / 130 > seconds) {
      index = static_cast<int32_t>(i) + 1;
      return;
    }
  }
}

} // namespace zu
