/*
 * Holds the compiled route tables of four cart lines and two ferry lines and loads three data
 * files into the shared CartTables. Lines, stations, seats and segments are counted from 1, so the
 * line tables carry an empty row 0 and vector lookups subtract one. The compiled segment lists
 * decide how many segments a line has; ParseCartPaths shapes the storage from them before it fills
 * in points. Lookups that check their arguments answer a bad one with an empty list, zero, false
 * or null. Before LoadCartTables runs, the lookups on CartTables find nothing, while the compiled
 * ones already work.
 */
#include "features/sea/rav_stagethings.h"

#include <algorithm>

#include "base/le.h"
#include "platform/files.h"
#include "res/zu_file.h"

namespace zu {

// The one table set that LoadCartTables fills. Pointers and references handed out by its members
// point into its vectors, so they must not be kept across another load.
TCartTables CartTables;

const std::array<const char *, 7> CartLineNames = {"",           "京华上行线", "京衡下行线", "西雁下行线",
                                                   "西高上行线", "扬州艋舯线", "扬州赤嵌线"};

// Stations 6, 7, 8, 11 and 13 are the maze and the caves of the western
// lines.
const std::array<const char *, 20> CartStationNames = {
    "",     "京城站", "衡山站",   "大理站", "西夏站", "华山站", "八卦迷阵站", "青龙洞站", "白虎洞站", "雁门马洞站",
    "扬州", "朱雀洞", "扬州山洞", "玄武洞", "扬州港", "赤嵌港", "艋舯港",     "外国市集", "苗族市集", "回族市集"};

const std::array<const char *, 12> ShiNames = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

namespace {

// Stops of each line in travel order, with the first repeated at the end because the line closes
// on itself. Entry k belongs to entry k of kCartStationWaypoints and of kCartStationStart, so the
// three must keep equal lengths.
const std::vector<const char *> kCartOrder[kCartLineCount + 1] = {
    {},
    {"京 城 站", "扬 州 站", "衡 山 站", "大 理 站", "苗族市集", "西 夏 站", "回族市集", "华 山 站", "外国市集",
     "京 城 站"},
    {"京 城 站", "外国市集", "华 山 站", "回族市集", "西 夏 站", "苗族市集", "大 理 站", "衡 山 站", "扬 州 站",
     "京 城 站"},
    {"西夏站", "八卦迷阵站", "青龙洞站", "大理站", "白虎洞站", "朱雀洞站", "扬州山洞站", "扬州站", "京城站", "玄武洞站",
     "雁门马洞站", "西夏站"},
    {"西夏站", "雁门马洞站", "玄武洞站", "京城站", "扬州站", "扬州山洞站", "朱雀洞站", "白虎洞站", "大理站", "青龙洞站",
     "八卦迷阵站", "西夏站"},
    {"扬州港", "艋舯港", "扬州港"},
    {"扬州港", "赤嵌港", "扬州港"}};

const std::vector<uint8_t> kCartStationWaypoints[kCartLineCount + 1] = {{},
                                                                        {1, 6, 11, 16, 17, 24, 27, 34, 41, 46},
                                                                        {1, 6, 13, 20, 23, 30, 31, 36, 41, 46},
                                                                        {1, 2, 5, 10, 15, 18, 21, 22, 27, 28, 31, 36},
                                                                        {1, 6, 9, 10, 15, 16, 19, 22, 27, 32, 35, 36},
                                                                        {1, 8, 15},
                                                                        {1, 8, 15}};

using Pairs = std::vector<TCartPair>;

const Pairs kCartSegments[kCartLineCount + 1] = {
    {},
    {{1, 2},   {3, 4},   {5, 6},   {6, 7},   {8, 9},   {10, 11}, {11, 12}, {13, 14}, {15, 16},
     {16, 17}, {17, 18}, {19, 20}, {21, 22}, {23, 24}, {24, 25}, {26, 27}, {27, 28}, {29, 30},
     {31, 32}, {33, 34}, {34, 35}, {36, 37}, {38, 39}, {40, 41}, {41, 42}, {43, 44}, {45, 46}},
    {{1, 2},   {3, 4},   {5, 6},   {6, 7},   {8, 9},   {10, 11}, {12, 13}, {13, 14}, {15, 16},
     {17, 18}, {19, 20}, {20, 21}, {22, 23}, {23, 24}, {25, 26}, {27, 28}, {29, 30}, {30, 31},
     {31, 32}, {33, 34}, {35, 36}, {36, 37}, {38, 39}, {40, 41}, {41, 42}, {43, 44}, {45, 46}},
    {{1, 2},   {2, 3},   {4, 5},   {5, 6},   {7, 8},   {9, 10},  {10, 11}, {12, 13},
     {14, 15}, {15, 16}, {17, 18}, {18, 19}, {20, 21}, {21, 22}, {22, 23}, {24, 25},
     {26, 27}, {27, 28}, {28, 29}, {30, 31}, {31, 32}, {33, 34}, {35, 36}},
    {{1, 2},   {3, 4},   {5, 6},   {6, 7},   {8, 9},   {9, 10},  {10, 11}, {12, 13},
     {14, 15}, {15, 16}, {16, 17}, {18, 19}, {19, 20}, {21, 22}, {22, 23}, {24, 25},
     {26, 27}, {27, 28}, {29, 30}, {31, 32}, {32, 33}, {34, 35}, {35, 36}},
    {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {8, 9}, {10, 11}, {12, 13}, {14, 15}},
    {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {8, 9}, {10, 11}, {12, 13}, {14, 15}}};

const Pairs kCartStationStart[kCartLineCount + 1] = {{},
                                                     {{1, 2, 5},
                                                      {6, 7, 0},
                                                      {11, 12, 3},
                                                      {16, 17, 5},
                                                      {17, 18, 3},
                                                      {24, 25, 6},
                                                      {27, 28, 5},
                                                      {34, 35, 5},
                                                      {41, 42, 3},
                                                      {1, 2, 1}},
                                                     {{1, 2, 3},
                                                      {6, 7, 3},
                                                      {13, 14, 3},
                                                      {20, 21, 5},
                                                      {23, 24, 6},
                                                      {30, 31, 6},
                                                      {31, 32, 7},
                                                      {36, 37, 7},
                                                      {41, 42, 6},
                                                      {1, 2, 7}},
                                                     {{1, 2, 3},
                                                      {2, 3, 4},
                                                      {5, 6, 6},
                                                      {10, 11, 7},
                                                      {15, 16, 4},
                                                      {18, 19, 2},
                                                      {21, 22, 4},
                                                      {22, 23, 7},
                                                      {27, 28, 5},
                                                      {28, 29, 2},
                                                      {31, 32, 4},
                                                      {1, 2, 1}},
                                                     {{1, 2, 6},
                                                      {6, 7, 5},
                                                      {9, 10, 2},
                                                      {10, 11, 5},
                                                      {15, 16, 6},
                                                      {16, 17, 3},
                                                      {19, 20, 2},
                                                      {22, 23, 4},
                                                      {27, 28, 7},
                                                      {32, 33, 2},
                                                      {35, 36, 4},
                                                      {1, 2, 6}},
                                                     {{1, 2, 7}, {8, 9, 1}, {1, 2, 3}},
                                                     {{1, 2, 7}, {8, 9, 3}, {1, 2, 3}}};

const Pairs kCartMapStopStart[kCartLineCount + 1] = {
    {},
    {{3, 4, 4},
     {5, 6, 4},
     {8, 9, 0},
     {10, 11, 2},
     {13, 14, 2},
     {15, 16, 4},
     {19, 20, 0},
     {21, 22, 0},
     {23, 24, 3},
     {26, 27, 2},
     {29, 30, 6},
     {31, 32, 6},
     {33, 34, 5},
     {36, 37, 5},
     {38, 39, 0},
     {40, 41, 0},
     {43, 44, 4},
     {45, 46, 4}},
    {{3, 4, 0},
     {5, 6, 0},
     {8, 9, 4},
     {10, 11, 4},
     {12, 13, 2},
     {15, 16, 1},
     {17, 18, 3},
     {19, 20, 2},
     {22, 23, 6},
     {25, 26, 6},
     {27, 28, 4},
     {29, 30, 4},
     {33, 34, 0},
     {35, 36, 6},
     {38, 39, 5},
     {40, 41, 4},
     {43, 44, 0},
     {45, 46, 7}},
    {{4, 5, 6},
     {7, 8, 4},
     {9, 10, 6},
     {12, 13, 3},
     {14, 15, 4},
     {17, 18, 7},
     {20, 21, 5},
     {24, 25, 0},
     {26, 27, 0},
     {30, 31, 2},
     {33, 34, 1},
     {35, 36, 3}},
    {{3, 4, 6},
     {5, 6, 5},
     {8, 9, 6},
     {12, 13, 4},
     {14, 15, 4},
     {18, 19, 0},
     {21, 22, 2},
     {24, 25, 2},
     {26, 27, 4},
     {29, 30, 0},
     {31, 32, 0},
     {34, 35, 2}},
    {{3, 4, 6}, {5, 6, 6}, {7, 8, 5}, {10, 11, 0}, {12, 13, 2}, {14, 15, 2}},
    {{3, 4, 6}, {5, 6, 6}, {7, 8, 7}, {10, 11, 2}, {12, 13, 2}, {14, 15, 2}}};

constexpr int32_t kCartStand3[12][2] = {{5686, 3727}, {550, 2095},  {3574, 8287}, {8422, 5359},
                                        {4438, 5647}, {2854, 6367}, {4582, 4639}, {8614, 5551},
                                        {9334, 3007}, {3766, 3103}, {5158, 1759}, {5686, 3727}};
constexpr int32_t kCartStand4[12][2] = {{5926, 3823}, {5158, 1759}, {3766, 3103}, {9334, 3007},
                                        {8614, 5551}, {4582, 4639}, {2854, 6367}, {4486, 5647},
                                        {8422, 5359}, {3958, 8335}, {454, 2335},  {5926, 3823}};

// One set of places for each pair of lines: 1 and 2, 3 and 4, then the ferries 5 and 6.
constexpr int32_t kCartSeatPlaces[3][kCartSeats][2] = {
    {{491, 314}, {551, 334}, {610, 354}, {671, 373}, {431, 334}, {492, 353}, {552, 373},
     {612, 393}, {371, 354}, {432, 373}, {492, 394}, {552, 414}, {314, 374}, {372, 393},
     {432, 414}, {491, 434}, {251, 394}, {312, 413}, {373, 433}, {191, 413}},
    {{393, 353}, {431, 374}, {469, 391}, {510, 411}, {553, 430}, {354, 374}, {391, 392},
     {430, 413}, {471, 431}, {513, 453}, {309, 391}, {350, 411}, {391, 433}, {431, 453},
     {471, 473}, {269, 413}, {310, 432}, {352, 451}, {230, 433}, {276, 451}},
    {{610, 410},  {670, 390},  {750, 370}, {810, 350},  {870, 330},  {930, 310}, {730, 550},
     {790, 510},  {870, 490},  {930, 470}, {990, 450},  {1050, 410}, {550, 430}, {590, 510},
     {1030, 330}, {1090, 350}, {650, 550}, {1130, 310}, {1190, 310}, {530, 550}}};

// One entry of the placement table: on a scene, a cart of a line with a
// sequence number runs on the segment of a pair. Line 0 stands for both
// ferry lines.
struct TCartPlacement {
  uint16_t Scene;
  uint8_t Line, Sequence, From, To;
};

constexpr TCartPlacement kCartPlacements[] = {
    {1000, 1, 10, 21, 22}, {1000, 1, 14, 31, 32}, {1000, 2, 6, 15, 16},  {1000, 2, 10, 25, 26}, {1000, 3, 4, 4, 5},
    {1000, 3, 6, 5, 6},    {1000, 3, 22, 33, 34}, {1000, 4, 2, 3, 4},    {1000, 4, 18, 31, 32}, {1000, 4, 20, 32, 33},
    {2000, 1, 14, 33, 34}, {2000, 1, 16, 34, 35}, {2000, 2, 4, 12, 13},  {2000, 2, 6, 13, 14},  {2000, 3, 20, 30, 31},
    {2000, 3, 22, 31, 32}, {2000, 4, 2, 5, 6},    {2000, 4, 4, 6, 7},    {3000, 1, 6, 13, 14},  {3000, 1, 10, 19, 20},
    {3000, 2, 10, 27, 28}, {3000, 2, 14, 33, 34}, {3000, 3, 6, 7, 8},    {3000, 3, 8, 12, 13},  {3000, 4, 16, 24, 25},
    {3000, 4, 18, 29, 30}, {4000, 1, 4, 10, 11},  {4000, 1, 6, 11, 12},  {4000, 2, 14, 35, 36}, {4000, 2, 16, 36, 37},
    {4000, 3, 8, 14, 15},  {4000, 3, 10, 15, 16}, {4000, 4, 14, 21, 22}, {4000, 4, 16, 22, 23}, {5000, 1, 2, 1, 2},
    {5000, 1, 16, 36, 37}, {5000, 1, 18, 45, 46}, {5000, 2, 2, 1, 2},    {5000, 2, 4, 10, 11},  {5000, 2, 18, 45, 46},
    {5000, 3, 16, 26, 27}, {5000, 3, 18, 27, 28}, {5000, 3, 20, 28, 29}, {5000, 4, 4, 8, 9},    {5000, 4, 6, 9, 10},
    {5000, 4, 8, 10, 11},  {6000, 1, 10, 23, 24}, {6000, 1, 12, 24, 25}, {6000, 1, 14, 29, 30}, {6000, 2, 6, 17, 18},
    {6000, 2, 8, 22, 23},  {6000, 2, 10, 23, 24}, {6000, 3, 2, 1, 2},    {6000, 3, 4, 2, 3},    {6000, 3, 22, 35, 36},
    {6000, 4, 2, 1, 2},    {6000, 4, 20, 34, 35}, {6000, 4, 22, 35, 36}, {7000, 1, 2, 3, 4},    {7000, 1, 4, 8, 9},
    {7000, 2, 16, 38, 39}, {7000, 2, 18, 43, 44}, {7000, 3, 10, 17, 18}, {7000, 3, 12, 18, 19}, {7000, 3, 16, 24, 25},
    {7000, 4, 8, 12, 13},  {7000, 4, 12, 18, 19}, {7000, 4, 14, 19, 20}, {8000, 1, 2, 5, 6},    {8000, 1, 4, 6, 7},
    {8000, 2, 16, 40, 41}, {8000, 2, 18, 41, 42}, {8000, 3, 12, 20, 21}, {8000, 3, 14, 21, 22}, {8000, 3, 16, 22, 23},
    {8000, 4, 8, 14, 15},  {8000, 4, 10, 15, 16}, {8000, 4, 12, 16, 17}, {9151, 1, 16, 38, 39}, {9151, 1, 18, 43, 44},
    {9151, 2, 2, 3, 4},    {9151, 2, 4, 8, 9},    {9350, 1, 16, 40, 41}, {9350, 1, 18, 41, 42}, {9350, 2, 2, 5, 6},
    {9350, 2, 4, 6, 7},    {9351, 1, 6, 15, 16},  {9351, 1, 8, 16, 17},  {9351, 1, 10, 17, 18}, {9351, 2, 10, 29, 30},
    {9351, 2, 12, 30, 31}, {9351, 2, 14, 31, 32}, {9351, 3, 6, 9, 10},   {9351, 3, 8, 10, 11},  {9351, 4, 16, 26, 27},
    {9351, 4, 18, 27, 28}, {9352, 1, 12, 26, 27}, {9352, 1, 14, 27, 28}, {9352, 2, 6, 19, 20},  {9352, 2, 8, 20, 21},
    {9804, 0, 2, 1, 2},    {9804, 0, 4, 14, 15},  {9809, 0, 2, 3, 4},    {9809, 0, 4, 12, 13},  {9819, 0, 2, 5, 6},
    {9819, 0, 4, 10, 11},  {9853, 5, 2, 7, 8},    {9853, 5, 4, 8, 9},    {9854, 6, 2, 7, 8},    {9854, 6, 4, 8, 9}};

// Positions of stations 1..19 on lines 1..6 (0: not on the line).
constexpr uint8_t kCartPositions[20][kCartLineCount] = {
    {0, 0, 0, 0, 0, 0}, {1, 1, 9, 4, 0, 0},  {3, 8, 0, 0, 0, 0},  {4, 7, 4, 9, 0, 0},  {6, 5, 1, 1, 0, 0},
    {8, 3, 0, 0, 0, 0}, {0, 0, 2, 11, 0, 0}, {0, 0, 3, 10, 0, 0}, {0, 0, 5, 8, 0, 0},  {0, 0, 11, 2, 0, 0},
    {2, 9, 8, 5, 0, 0}, {0, 0, 6, 7, 0, 0},  {0, 0, 7, 6, 0, 0},  {0, 0, 10, 3, 0, 0}, {0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 2, 0},  {9, 2, 0, 0, 0, 0},  {5, 6, 0, 0, 0, 0},  {7, 4, 0, 0, 0, 0}};

// Empty results for a bad line. The accessors return references, so these have to be lasting
// objects and not temporaries.
const std::vector<const char *> kCartNoNames;
const std::vector<uint8_t> kCartNoWaypoints;
const Pairs kCartNoPairs;
const std::vector<uint32_t> kCartNoPoints;

bool CartLineValid(int line) { return line >= 1 && line <= kCartLineCount; }

} // namespace

const std::vector<const char *> &CartNextStationNames(int line) {
  return CartLineValid(line) ? kCartOrder[line] : kCartNoNames;
}

const std::vector<uint8_t> &CartStationWaypoints(int line) {
  return CartLineValid(line) ? kCartStationWaypoints[line] : kCartNoWaypoints;
}

const std::vector<TCartPair> &CartStationStart(int line) {
  return CartLineValid(line) ? kCartStationStart[line] : kCartNoPairs;
}

const std::vector<TCartPair> &CartMapStopStart(int line) {
  return CartLineValid(line) ? kCartMapStopStart[line] : kCartNoPairs;
}

int CartSegmentCount(int line) { return CartLineValid(line) ? static_cast<int>(kCartSegments[line].size()) : 0; }

int CartSegmentOfPair(int line, int from, int to) {
  if (!CartLineValid(line))
    return 0;
  // The pair's key is from x 100 + to, so the pair itself is compared.
  const Pairs &list = kCartSegments[line];
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].From == from && list[i].To == to)
      return static_cast<int>(i) + 1;
  return 0;
}

bool CartFixedStandPlace(int line, int ordinal, int32_t &x, int32_t &y) {
  if ((line != 3 && line != 4) || ordinal < 1 || ordinal > 12)
    return false;
  const auto &t = line == 3 ? kCartStand3 : kCartStand4;
  x = t[ordinal - 1][0];
  y = t[ordinal - 1][1];
  return true;
}

bool CartSeatPosition(int line, int seat, int32_t &x, int32_t &y) {
  if (!CartLineValid(line) || seat < 1 || seat > kCartSeats)
    return false;
  const int group = line <= 2 ? 0 : (line <= 4 ? 1 : 2);
  x = kCartSeatPlaces[group][seat - 1][0];
  y = kCartSeatPlaces[group][seat - 1][1];
  return true;
}

bool CartPlacementPair(int scene, int line, int sequence, TCartPair &pair) {
  for (const TCartPlacement &p : kCartPlacements) {
    const bool lineFits = p.Line == line || (p.Line == 0 && IsFerryLine(line));
    if (p.Scene == scene && lineFits && p.Sequence == sequence) {
      pair.From = p.From;
      pair.To = p.To;
      // The placement rows hold no facing, so an earlier value in the caller's pair is replaced by
      // 0.
      pair.Facing = 0;
      return true;
    }
  }
  return false;
}

int CartPositionOnLine(int station, int line) {
  if (station < 1 || station > 19 || !CartLineValid(line))
    return 0;
  return kCartPositions[station][line - 1];
}

int CartStationAtPosition(int line, int position) {
  for (int s = 1; s <= 19; ++s)
    if (CartPositionOnLine(s, line) == position)
      return s;
  return 0;
}

int32_t CartDepartureMinute(int line, int run) {
  if (line <= 2)
    return 120 * run;
  if (line <= 4)
    return 120 * run + 30;
  return 60 * run + 60;
}

// ---- the tables ----

void TCartTables::Clear() {
  Stations.clear();
  Routes.clear();
  for (auto &line : Segments)
    line.clear();
}

const TCartRouteRec *TCartTables::Route(int line) const {
  if (line < 1 || line > static_cast<int>(Routes.size()))
    return nullptr;
  return &Routes[static_cast<std::size_t>(line - 1)];
}

// Counts from 1, with -1 for an unknown id. If two records share an id, the earlier one is found.
int32_t TCartTables::IndexOfStation(uint16_t id) const {
  for (std::size_t i = 0; i < Stations.size(); ++i)
    if (Stations[i].Id == id)
      return static_cast<int32_t>(i) + 1;
  return -1;
}

const TCartStationRec *TCartTables::Station(uint16_t id) const {
  const int32_t i = IndexOfStation(id);
  return i < 0 ? nullptr : &Stations[static_cast<std::size_t>(i - 1)];
}

// An empty list can mean a bad number or a segment that got no points from the file; the caller
// can't tell which.
const std::vector<uint32_t> &TCartTables::Segment(int line, int segment) const {
  if (!CartLineValid(line) || segment < 1 || segment > static_cast<int>(Segments[line].size()))
    return kCartNoPoints;
  return Segments[line][static_cast<std::size_t>(segment - 1)];
}

namespace {

// The record count a file announces, clamped to the table and to the
// records its bytes hold.
std::size_t CartRecordCount(const std::string &bytes, std::size_t recordSize, int maximum) {
  if (bytes.size() < 4)
    return 0;
  // Read as signed, so 0xFFFFFFFF is -1 and ends as 0. A file that announces 10 records but holds
  // 7, with a maximum of 5, gives 5; a cut-off last record is not counted.
  const int64_t announced = static_cast<int32_t>(GetU32LE(bytes.data()));
  const int64_t held = static_cast<int64_t>((bytes.size() - 4) / recordSize);
  return static_cast<std::size_t>(std::clamp<int64_t>(std::min(announced, held), 0, maximum));
}

} // namespace

void ParseCartStations(const std::string &bytes, TCartTables &t) {
  t.Stations.clear();
  const std::size_t n = CartRecordCount(bytes, kCartStationRecSize, kCartStationMax);
  for (std::size_t i = 0; i < n; ++i) {
    const auto *r = reinterpret_cast<const uint8_t *>(bytes.data() + 4 + i * kCartStationRecSize);
    TCartStationRec s;
    s.Id = GetU16LE(r);
    s.StopX1 = GetU16LE(r + 20);
    s.StopY1 = GetU16LE(r + 22);
    s.StopX2 = GetU16LE(r + 24);
    s.StopY2 = GetU16LE(r + 26);
    s.AlightX1 = GetU16LE(r + 28);
    s.AlightY1 = GetU16LE(r + 30);
    s.AlightX2 = GetU16LE(r + 32);
    s.AlightY2 = GetU16LE(r + 34);
    t.Stations.push_back(s);
  }
}

void ParseCartRoutes(const std::string &bytes, TCartTables &t) {
  t.Routes.clear();
  const std::size_t n = CartRecordCount(bytes, kCartRouteRecSize, kCartRouteMax);
  for (std::size_t i = 0; i < n; ++i) {
    const auto *r = reinterpret_cast<const uint8_t *>(bytes.data() + 4 + i * kCartRouteRecSize);
    TCartRouteRec route;
    // Capped so that the count can bound a loop over Stations without running past the array.
    route.StationCount = std::min<uint16_t>(GetU16LE(r + 26), kCartRouteEntries);
    for (int k = 0; k < kCartRouteEntries; ++k) {
      // Ten bytes each: a word and two 32-bit numbers without padding. The slots are copied
      // whatever the count says, so readers have to stop at StationCount.
      const uint8_t *e = r + 28 + 10 * k;
      route.Stations[static_cast<std::size_t>(k)] = {GetU16LE(e), static_cast<int32_t>(GetU32LE(e + 2)),
                                                     static_cast<int32_t>(GetU32LE(e + 6))};
    }
    // This count is a signed 32-bit number, unlike the station count, so it needs the lower bound
    // too: -1 becomes 0.
    route.MapStopCount = std::clamp<int32_t>(static_cast<int32_t>(GetU32LE(r + 328)), 0, kCartRouteEntries);
    for (int k = 0; k < kCartRouteEntries; ++k) {
      const uint8_t *e = r + 332 + 8 * k;
      route.MapStops[static_cast<std::size_t>(k)] = {GetU16LE(e), GetU16LE(e + 2), GetU16LE(e + 4), GetU16LE(e + 6)};
    }
    t.Routes.push_back(route);
  }
}

void ParseCartPaths(const std::string &bytes, TCartTables &t) {
  // Each line first gets its full number of empty segments. One without a record stays present but
  // empty, and points of an earlier load are dropped.
  for (int line = 1; line <= kCartLineCount; ++line)
    t.Segments[static_cast<std::size_t>(line)].assign(static_cast<std::size_t>(CartSegmentCount(line)), {});
  const std::size_t n = CartRecordCount(bytes, kCartPathRecSize, kCartPathMax);
  for (std::size_t i = 0; i < n; ++i) {
    const auto *r = reinterpret_cast<const uint8_t *>(bytes.data() + 4 + i * kCartPathRecSize);
    const int line = r[0], segment = r[1];
    // Checked against the compiled list, so the index below stays inside the vector sized above;
    // records that don't fit are passed over.
    if (!CartLineValid(line) || segment < 1 || segment > CartSegmentCount(line))
      continue;
    // Point 0 of the record is not used: at most 49 points follow it.
    const int count = std::min<int>(r[3], kCartPathPoints);
    // A later record for the same segment replaces the points of an earlier one.
    std::vector<uint32_t> &points = t.Segments[static_cast<std::size_t>(line)][static_cast<std::size_t>(segment - 1)];
    points.resize(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
      // Point j lies at offset 11 + 5j, past the unused one at 6. Its first byte is skipped and
      // its two words are packed into one number, the first in the low half: 300 and 200 give 200
      // x 65536 + 300 = 13107500.
      const uint8_t *p = r + 6 + 5 * (j + 1);
      points[static_cast<std::size_t>(j)] =
          static_cast<uint32_t>(GetU16LE(p + 1)) | (static_cast<uint32_t>(GetU16LE(p + 3)) << 16);
    }
  }
}

void LoadCartTables() {
  // Clearing first means that a missing file leaves its table empty instead of keeping the last
  // load.
  CartTables.Clear();
  std::string bytes;
  const auto read = [&bytes](const char *name) {
    const std::string path = DataRoot + name;
    // The three files share one buffer; emptying it here keeps one file's bytes from reaching the
    // next parser.
    bytes.clear();
    return FileExists(path) && ReadWholeFile(path, bytes);
  };
  if (read("dat\\CartSta.dat"))
    ParseCartStations(bytes, CartTables);
  if (read("dat\\CartRoot.dat"))
    ParseCartRoutes(bytes, CartTables);
  // Unlike the other two, the path parser runs even without its file, because with no bytes it
  // still gives each line its empty segments. The buffer is emptied in case a failed read left
  // something in it.
  if (!read("dat\\CartPath.dat"))
    bytes.clear();
  ParseCartPaths(bytes, CartTables);
}

} // namespace zu
