// The children's walking routes: fixed routes of 20 waypoints named by route
// codes, and the wander paths of five cities, read once from two data files.
// The children managers ask which route a code names, which three codes
// belong to a city, and how far a child has come after some seconds at 130
// pixels a second.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/tobject.h"

namespace zu {

// A route as a child walks it: the 86 bytes of the route file's record with
// the waypoints in walking order, then the direction byte.
struct TChildWalkRoute {
  static constexpr int32_t kSize = 87;
  std::array<uint8_t, kSize> bytes{};
  // The city code the route belongs to (offset 1) and the map it runs on
  // (offset 3).
  uint16_t RouteCityCode() const;
  uint16_t RouteMapId() const;
  // Waypoint 0..19 (x, y); outside: (0, 0).
  int32_t WaypointX(int32_t i) const;
  int32_t WaypointY(int32_t i) const;
};

struct TCityPathPoint {
  int32_t scene = 0;
  uint16_t x = 0, y = 0;
};

class TChild_Route : public TObject {
public:
  static constexpr int32_t kRouteRecordSize = 86;
  static constexpr int32_t kCityPoints = 100;
  static constexpr int32_t kCityPaths = 5;

  // Reads "dat\ChildLine.dat" and "dat\CityChild.dat" under the data root; a
  // missing file leaves its part empty.
  TChild_Route();
  // The table from the two files' bytes (a short file keeps its whole
  // records only).
  TChild_Route(std::string_view routeFile, std::string_view cityFile);

  TChildWalkRoute GetRoute(uint16_t code) const;
  // The city code becomes the first of its three codes; 0, 0 and the third
  // left as it was for a city without routes.
  static void GetCityRouteCodes(int32_t &city, int32_t &second, int32_t &third);
  void RouteIndexAt(uint16_t code, int32_t seconds, bool &found, int32_t &index) const;
  void CityPathIndexAt(int32_t city, int32_t seconds, bool &found, int32_t &index) const;

  // The five city paths (unused points left out).
  std::array<std::vector<TCityPathPoint>, kCityPaths> CityPaths;

private:
  void Load(std::string_view routeFile, std::string_view cityFile);
  const uint8_t *FindRoute(uint16_t code, uint8_t &direction) const;

  std::vector<std::array<uint8_t, kRouteRecordSize>> routes_;
  int32_t cityRecords_ = 0;
};

extern std::unique_ptr<TChild_Route> Child_Route;

} // namespace zu
