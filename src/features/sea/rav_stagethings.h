// What the client knows of the six scheduled lines of carts (1..4) and
// ferries (5, 6): the station, route and path files, the fixed geometry of
// the lines (station waypoints, standing places, the pairs a cart continues
// with, the seats of the inside views, which segment lies on which map) and
// the name tables of the captions and the cart windows. Loaded once when the
// cart manager is made, read-only afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zu {

constexpr int kCartLineCount = 6;
constexpr int kCartStationMax = 200;
constexpr int kCartRouteMax = 150;
constexpr int kCartPathMax = 150;
constexpr int kCartRouteEntries = 30;
constexpr int kCartPathPoints = 49;
constexpr int kCartStationRecSize = 36;
constexpr int kCartRouteRecSize = 572;
constexpr int kCartPathRecSize = 256;
constexpr int kCartSeats = 20;

// Line names, index line 1..6 (index 0 empty).
extern const std::array<const char *, 7> CartLineNames;
// Station names by station number 1..19 (index 0 empty).
extern const std::array<const char *, 20> CartStationNames;
// The running order of a line (1..6): the names of the next-station caption
// and the cart windows; position p is entry p - 1.
const std::vector<const char *> &CartNextStationNames(int line);

// The ferry lines use the ship wording in their texts.
inline bool IsFerryLine(int line) { return line == 5 || line == 6; }

// A segment's waypoint pair and the facing a cart takes on it.
struct TCartPair {
  uint8_t From = 0, To = 0, Facing = 0;
};

// The waypoints at which a line has its stations; entry n - 1 is ordinal n.
const std::vector<uint8_t> &CartStationWaypoints(int line);
// The pair and facing a cart standing at station ordinal 1.. continues with.
const std::vector<TCartPair> &CartStationStart(int line);
// The pair and facing a cart entering map stop 1.. starts with.
const std::vector<TCartPair> &CartMapStopStart(int line);
// The segment number (1..) of a waypoint pair on a line, 0 when none.
int CartSegmentOfPair(int line, int from, int to);
// The segment count of a line (27, 27, 23, 23, 8, 8), 0 outside 1..6.
int CartSegmentCount(int line);
// The fixed standing place of lines 3 and 4 at ordinal 1..12; false when
// the line stands at the station record's places instead.
bool CartFixedStandPlace(int line, int ordinal, int32_t &x, int32_t &y);
// The seat place (seat 1..20) of the inside view of a line.
bool CartSeatPosition(int line, int seat, int32_t &x, int32_t &y);
// The pair of the segment on which a cart of a line with a sequence number
// runs on a scene, from the placement table; false without an entry.
bool CartPlacementPair(int scene, int line, int sequence, TCartPair &pair);
// The 1-based position of a station on a line (its first occurrence in the
// running order); 0 when the station is not on the line.
int CartPositionOnLine(int station, int line);
// The station number at a position of a line (0 when none).
int CartStationAtPosition(int line, int position);
// The timetable minute of the departure of run r on a line.
int32_t CartDepartureMinute(int line, int run);

// ---- the files ----

struct TCartStationRec {
  uint16_t Id = 0;
  uint16_t StopX1 = 0, StopY1 = 0, StopX2 = 0, StopY2 = 0;
  uint16_t AlightX1 = 0, AlightY1 = 0, AlightX2 = 0, AlightY2 = 0;
};

struct TCartRouteStation {
  uint16_t Id = 0;
  int32_t Arrive = 0, Leave = 0;
};

struct TCartMapStop {
  uint16_t Scene = 0, EnterMinute = 0, X = 0, Y = 0;
};

struct TCartRouteRec {
  uint16_t StationCount = 0; // at most 30
  std::array<TCartRouteStation, kCartRouteEntries> Stations{};
  int32_t MapStopCount = 0; // 0..30
  std::array<TCartMapStop, kCartRouteEntries> MapStops{};
};

struct TCartTables {
  std::vector<TCartStationRec> Stations; // station index i at i - 1
  std::vector<TCartRouteRec> Routes;     // route n (line n) at n - 1
  // [line 1..6][segment 1..n]: packed points, x low word, y high word.
  std::array<std::vector<std::vector<uint32_t>>, kCartLineCount + 1> Segments;

  void Clear();
  // The route of a line, nullptr when the file held none.
  const TCartRouteRec *Route(int line) const;
  // 1-based index of a station id, -1 when absent.
  int32_t IndexOfStation(uint16_t id) const;
  const TCartStationRec *Station(uint16_t id) const;
  // The points of a line's segment (empty when none).
  const std::vector<uint32_t> &Segment(int line, int segment) const;
};

extern TCartTables CartTables;

// The readers take whole file contents; counts are clamped to the tables'
// sizes and to the records the bytes hold.
void ParseCartStations(const std::string &bytes, TCartTables &t);
void ParseCartRoutes(const std::string &bytes, TCartTables &t);
void ParseCartPaths(const std::string &bytes, TCartTables &t);
// Reads the three files below the data root into CartTables (a missing file
// leaves its table empty).
void LoadCartTables();

// ---- timetable words ----

// "子" .. "亥", index 0..11.
extern const std::array<const char *, 12> ShiNames;

} // namespace zu
