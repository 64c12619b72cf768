// Zones and special cells of the field.
#include <string>
#include <utility>
#include <vector>

#include "base/chat_out.h"
#include "base/code_sets.h"
#include "base/errors.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "scene/zu_scene.h"

namespace zu {

namespace {

// The first row of the safe zone; -1 when the battle has none.
int32_t SafeZoneStart(uint8_t warKind, int32_t map) {
  // The map decides before the war kind: on maps 9606 to 9613 a battle of kind 11 gets -1 here,
  // although kind 11 gives 90 on other maps.
  if (map >= 9606 && map <= 9613) {
    if (warKind != 5)
      return -1;
    // The shared rows pair the maps as IsHqBlockedCell does: 9612 goes with 9608, 9613 with 9609,
    // and 9611 with 9610. A change to one map of a pair usually concerns both tables.
    switch (map) {
    case 9606:
      return 149;
    case 9607:
      return 153;
    case 9608:
    case 9612:
      return 151;
    case 9609:
    case 9613:
      return 152;
    default: // 9610, 9611
      return 147;
    }
  }
  // Outside the 9606 to 9613 range the zone depends on the war kind alone and starts at row 90 for
  // these four kinds.
  if (warKind == 5 || warKind == 11 || warKind == 13 || warKind == 15)
    return 90;
  return -1;
}

} // namespace

// The zone has no lower edge: each row from the start onward counts. The test for start >= 0 is
// needed because the "none" value -1 would otherwise make row 0 and all rows after it count as
// inside.
bool TRO_Fight::IsInSafeZone(int32_t row) const {
  const int32_t start = SafeZoneStart(WarKind, BattleMap);
  return start >= 0 && row >= start;
}

bool TRO_Fight::IsInBufferZone(int32_t row) const {
  // The two rows in front of the safe zone and the safe zone itself.
  const int32_t start = SafeZoneStart(WarKind, BattleMap);
  // With a start of 90 this holds from row 88 on, so a row inside the safe zone also passes this
  // test. Callers that mean only the two rows in front must rule out IsInSafeZone themselves.
  return start >= 0 && row >= start - 2;
}

// Takes back the move mark of one cell that the own fighter, Players[0], may not enter, and sets
// ZoneMoveRefused so that NotifyZoneMove can explain the refusal later. Marks other than 1 stay as
// they are.
void TRO_Fight::ClipMoveMarkAtZones(int32_t row, int32_t col) {
  if (WarKind != 5 && WarKind != 11 && WarKind != 13)
    return;
  const Human &own = Players[0];
  BattleCell &cell = Cell(row, col);
  // Camp 1 and tally holders are stopped two rows early. With a zone start of 90 and the own
  // fighter at row 80, a mark at row 88 is cleared while one at row 87 stays. The rule applies
  // only while the fighter still stands outside the buffer.
  if ((own.Camp == 1 || own.TigerTally != 0) && !IsInBufferZone(own.CellY) && IsInBufferZone(row) &&
      cell.MoveMark == 1) {
    cell.MoveMark = 0;
    ZoneMoveRefused = 1;
  }
  // Other camps are stopped at the safe zone itself, so with a start of 90 they keep rows 88 and
  // 89 and lose row 90. This also catches a tally holder of another camp who already stands in the
  // buffer, whom the rule above lets through. A fighter already inside may move freely within the
  // zone.
  if (own.Camp != 1 && !IsInSafeZone(own.CellY) && IsInSafeZone(row) && cell.MoveMark == 1) {
    cell.MoveMark = 0;
    ZoneMoveRefused = 1;
  }
}

namespace {

// Cells (r1..r2, c1..c2) of a fixed rectangle; a single cell has r1 = r2
// and c1 = c2.
struct Span {
  int16_t r1, r2, c1, c2;
};

// Both ends of a span are inclusive. The array is taken by reference so that its length N is
// deduced and a table can grow without a count being kept beside it.
template <std::size_t N> bool InSpans(const Span (&spans)[N], int32_t row, int32_t col) {
  for (const Span &s : spans)
    if (row >= s.r1 && row <= s.r2 && col >= s.c1 && col <= s.c2)
      return true;
  return false;
}

// The same inclusive test as InSpans, for tables put together at run time by Cells and Join. An
// empty list gives false.
bool InSpanList(const std::vector<Span> &spans, int32_t row, int32_t col) {
  for (const Span &s : spans)
    if (row >= s.r1 && row <= s.r2 && col >= s.c1 && col <= s.c2)
      return true;
  return false;
}

// Single cells given as (row, column) pairs.
std::vector<Span> Cells(std::initializer_list<std::pair<int16_t, int16_t>> cells) {
  // Each pair becomes a span of one cell, (23, 32) turning into rows 23 to 23 and columns 32 to
  // 32, so single cells and rectangles can be mixed in one list.
  std::vector<Span> out;
  for (const auto &[r, c] : cells)
    out.push_back({r, r, c, c});
  return out;
}

// Appends the lists in the order given and does not remove duplicates. Overlapping spans do not
// change an answer, since the lookup stops at the first hit.
std::vector<Span> Join(std::initializer_list<std::vector<Span>> parts) {
  std::vector<Span> out;
  for (const auto &p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Both ranges include their ends. Items 40421 and 40422 fall in the first one, yet in war kinds 11
// and 13 the ground item handlers below treat them as the markers of the two goal cells instead.
bool IsTally(uint16_t item) { return (item >= 40421 && item <= 40425) || (item >= 33731 && item <= 33733); }

// Without a scene controller the result is 0, which matches no case and no table entry in the hero
// tests below, so they answer false.
int32_t FightZonesOwnScene() {
  // The hero battles take their cells from the scene the own character
  // stands in.
  return zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
}

// Plain auto can take this address only while SystemNote has a single overload; adding a second
// one would stop this line from compiling.
constexpr auto Notice = &SystemNote;

} // namespace

// Looks the cell up in the rectangles of the current battle map. The war kind plays no part, and a
// map without a table blocks nothing.
bool TRO_Fight::IsHqBlockedCell(int32_t row, int32_t col) const {
  // Index 250 is still accepted, so the range is 251 rows by 251 columns. The check runs before
  // the map is looked at, so a cell outside it throws even on maps that have no table.
  if (row < 0 || row > 250 || col < 0 || col > 250)
    throw ERangeError("headquarters cell (" + std::to_string(row) + ", " + std::to_string(col) + ") outside the grid");
  static const Span k9606[] = {{81, 81, 100, 106}, {84, 88, 100, 106}, {82, 83, 100, 100}, {82, 83, 103, 106}};
  // Rows 82 and 83 are split in two to leave a gap: columns 100 and 101 stay open between the
  // blocked column 99 and the blocked columns 102 to 107. Merging the spans would close that
  // passage.
  static const Span k9607[] = {{82, 83, 99, 99}, {82, 83, 102, 107}, {84, 88, 99, 107}};
  static const Span k9608[] = {{86, 86, 104, 113}, {89, 94, 104, 113}, {87, 87, 104, 104}, {87, 87, 107, 113},
                               {88, 88, 93, 93},   {88, 88, 104, 104}, {88, 88, 107, 113}, {119, 119, 93, 93}};
  static const Span k9609[] = {{81, 81, 99, 106}, {84, 88, 99, 106}, {82, 83, 99, 99}, {82, 83, 102, 106}};
  static const Span k9610[] = {{82, 83, 102, 108}, {84, 88, 100, 108}};
  switch (BattleMap) {
  case 9606:
    return InSpans(k9606, row, col);
  case 9607:
    return InSpans(k9607, row, col);
  case 9608:
  case 9612:
    return InSpans(k9608, row, col);
  case 9609:
  case 9613:
    return InSpans(k9609, row, col);
  case 9610:
  case 9611:
    return InSpans(k9610, row, col);
  default:
    return false;
  }
}

// Scattered single cells for three battle maps. The tables are static, so they are built once, on
// the first call, whichever map is being played.
bool TRO_Fight::IsNpcBlockedCellA(int32_t row, int32_t col) const {
  static const std::vector<Span> k430200 =
      Cells({{23, 32}, {24, 26}, {24, 36}, {25, 30}, {26, 30}, {26, 34}, {27, 27}, {29, 30}, {29, 38},
             {30, 27}, {30, 29}, {31, 24}, {31, 39}, {31, 43}, {33, 30}, {34, 26}, {34, 42}, {35, 26},
             {35, 29}, {35, 34}, {36, 38}, {37, 30}, {38, 30}, {38, 37}, {39, 35}, {40, 32}, {42, 36}});
  static const std::vector<Span> k460000 =
      Cells({{9, 18},  {11, 17}, {12, 17}, {12, 19}, {13, 18}, {13, 20}, {15, 16}, {15, 17},
             {15, 20}, {16, 21}, {17, 24}, {18, 17}, {18, 18}, {18, 21}, {18, 24}, {19, 24},
             {20, 18}, {20, 23}, {21, 17}, {22, 20}, {22, 24}, {23, 17}, {23, 23}, {24, 22}});
  static const std::vector<Span> k480200 =
      Cells({{45, 60}, {47, 58}, {48, 59}, {49, 57}, {50, 49}, {50, 52}, {50, 56}, {51, 53},
             {51, 60}, {52, 56}, {52, 58}, {53, 53}, {54, 52}, {54, 60}, {54, 61}, {56, 58},
             {56, 59}, {57, 51}, {57, 53}, {58, 56}, {58, 57}, {59, 50}, {59, 55}, {60, 53}});
  switch (BattleMap) {
  case 430200:
    return InSpanList(k430200, row, col);
  case 460000:
    return InSpanList(k460000, row, col);
  case 480200:
    return InSpanList(k480200, row, col);
  default:
    return false;
  }
}

// The counterpart of IsNpcBlockedCellA for other maps. They are the same three on which
// ShowEventMapCaption borrows a caption, but here the war kind is not checked.
bool TRO_Fight::IsNpcBlockedCellB(int32_t row, int32_t col) const {
  static const std::vector<Span> k645500 = Cells({{22, 29},
                                                  {23, 25},
                                                  {24, 25},
                                                  {25, 22},
                                                  {25, 24},
                                                  {25, 26},
                                                  {25, 29},
                                                  {25, 30},
                                                  {26, 21},
                                                  {26, 27},
                                                  {26, 28},
                                                  {37, 23}});
  static const std::vector<Span> k819100 = Cells({{12, 14},
                                                  {12, 16},
                                                  {12, 17},
                                                  {13, 15},
                                                  {14, 17},
                                                  {15, 17},
                                                  {16, 16},
                                                  {17, 17},
                                                  {18, 16},
                                                  {19, 13},
                                                  {19, 14},
                                                  {19, 15},
                                                  {19, 16},
                                                  {19, 17}});
  switch (BattleMap) {
  // These two maps share one table, so an edit to k645500 changes both.
  case 645500:
  case 645600:
    return InSpanList(k645500, row, col);
  case 819100:
    return InSpanList(k819100, row, col);
  default:
    return false;
  }
}

// The barrier is a band whose width differs from row to row, hence one span per row group. On map
// 1733400 cell (80, 87) belongs to it and (81, 87) does not; on map 1733600 it widens by one
// column at each end with every row down.
bool TRO_Fight::IsBarrierCell(int32_t row, int32_t col) const {
  static const Span k1733400[] = {{79, 80, 36, 87}, {81, 81, 36, 86}};
  static const Span k1733600[] = {{20, 20, 38, 69}, {21, 21, 37, 70}, {22, 22, 36, 71}};
  if (BattleMap == 1733400)
    return InSpans(k1733400, row, col);
  if (BattleMap == 1733600)
    return InSpans(k1733600, row, col);
  return false;
}

// Short rows or columns of cells on three maps. IsFleeSpotCell joins them with the special spots
// of kind 2, and SpotMarkAt asks for them only in the war kinds named by FleesFromSpots.
bool TRO_Fight::IsFleeZoneCell(int32_t row, int32_t col) const {
  static const Span k1711100[] = {{50, 50, 38, 41}, {51, 51, 69, 72}};
  static const Span k1711400[] = {{30, 30, 36, 39}, {44, 47, 33, 33}};
  static const Span k1711700[] = {{38, 38, 32, 35}, {38, 38, 59, 62}};
  switch (BattleMap) {
  case 1711100:
    return InSpans(k1711100, row, col);
  case 1711400:
    return InSpans(k1711400, row, col);
  case 1711700:
    return InSpans(k1711700, row, col);
  default:
    return false;
  }
}

bool TRO_Fight::IsTeleportSpotCell(int32_t row, int32_t col) const {
  // Four cells down a diagonal from (r, c).
  auto diagonal = [](int16_t r, int16_t c) {
    // The sums are of type int, and braces do not allow narrowing to int16_t, so the casts are
    // required.
    return Cells({{r, c},
                  {static_cast<int16_t>(r + 1), static_cast<int16_t>(c + 1)},
                  {static_cast<int16_t>(r + 2), static_cast<int16_t>(c + 2)},
                  {static_cast<int16_t>(r + 3), static_cast<int16_t>(c + 3)}});
  };
  // Keyed by battle map, with rectangles as {first row, last row, first column, last column}. The
  // entries inside Cells are (row, column) pairs instead, so the two notations must not be mixed
  // up when a map is added.
  static const std::vector<std::pair<int32_t, std::vector<Span>>> kMaps = {
      {1710900, {{28, 28, 25, 28}, {39, 40, 44, 45}}},
      {1711000, {{10, 11, 24, 25}, {47, 48, 34, 35}}},
      {1711100, {{81, 81, 57, 60}}},
      {1711200, {{24, 24, 23, 26}, {42, 43, 27, 28}}},
      {1711300, {{39, 40, 24, 25}, {63, 63, 47, 50}}},
      {1711400, {{40, 41, 55, 56}}},
      {1711500, {{18, 18, 22, 25}, {59, 60, 52, 53}}},
      {1711600, {{34, 34, 45, 47}, {35, 35, 45, 45}, {72, 73, 57, 58}}},
      {1711700, {{59, 59, 46, 49}}},
      {1711800, Join({{{14, 15, 23, 24}, {34, 35, 43, 44}}, diagonal(38, 27)})},
      {1711900, Join({{{10, 11, 19, 20}}, diagonal(22, 34), Cells({{29, 19}, {30, 19}, {30, 20}, {31, 20}})})},
      {1712000, Join({diagonal(27, 39), diagonal(31, 24)})},
      {1712100, {{17, 17, 22, 25}, {45, 46, 35, 36}}},
      {1712200, Join({Cells({{16, 26}, {17, 26}, {17, 27}, {18, 27}}), diagonal(28, 39), {{30, 31, 21, 22}}})},
      {1712300, Join({{{15, 16, 23, 24}}, diagonal(30, 41), diagonal(42, 31)})},
      {1712400, Join({{{30, 31, 21, 22}, {33, 36, 43, 43}}, diagonal(43, 32)})},
      {1712500, Join({{{15, 15, 16, 19}}, diagonal(29, 40), {{44, 45, 33, 34}}})},
      {1712600, Join({diagonal(18, 30), diagonal(35, 25)})},
      {1712700, Join({{{21, 22, 14, 15}}, diagonal(30, 41), diagonal(43, 32)})},
  };
  // The first entry for the map settles the answer. All spans of a map must therefore stand in one
  // entry; a second entry with the same number would not be reached.
  for (const auto &[map, spans] : kMaps)
    if (map == BattleMap)
      return InSpanList(spans, row, col);
  return false;
}

// The teleport cells for war kind 25, which SpotMarkAt sends here, while kinds 23, 24 and 31 use
// IsTeleportSpotCell.
bool TRO_Fight::IsTeleportSpotCellB(int32_t row, int32_t col) const {
  static const std::vector<std::pair<int32_t, std::vector<Span>>> kMaps = {
      {1733700, {{21, 28, 17, 17}, {58, 58, 47, 52}}},   {1733800, {{21, 21, 31, 37}, {52, 53, 38, 41}}},
      {1734200, {{23, 24, 38, 42}, {103, 103, 68, 72}}}, {1734300, {{35, 36, 42, 44}, {59, 60, 43, 46}}},
      {1734400, {{28, 29, 30, 33}, {56, 57, 38, 42}}},   {1734500, {{39, 40, 42, 44}, {73, 77, 91, 92}}},
      {1734600, {{42, 42, 51, 59}, {77, 77, 58, 64}}},   {1735700, {{39, 39, 42, 46}, {89, 90, 56, 59}}},
      {1735800, {{12, 12, 17, 22}, {23, 23, 14, 17}}},   {1736100, {{45, 45, 44, 52}, {105, 105, 63, 71}}},
      {1736200, {{45, 48, 55, 56}, {57, 58, 44, 48}}},   {1736300, {{37, 40, 31, 32}, {41, 51, 53, 53}}},
  };
  for (const auto &[map, spans] : kMaps)
    if (map == BattleMap)
      return InSpanList(spans, row, col);
  return false;
}

// The parameter highest is the last index to look at, not a count, so -1 searches nothing. The
// size check keeps a too large value within the list. The pairs are widened to int for the
// comparison, so a negative row or one above 255 matches nothing.
bool TRO_Fight::IsCellInList(const std::vector<std::pair<uint8_t, uint8_t>> &list, int32_t highest, int32_t row,
                             int32_t col) {
  for (int32_t k = 0; k <= highest && k < static_cast<int32_t>(list.size()); ++k)
    if (list[static_cast<std::size_t>(k)].first == row && list[static_cast<std::size_t>(k)].second == col)
      return true;
  return false;
}

// The spots are looked up by kind and map together. SpotMarkAt passes kind 1 for teleport cells
// and IsFleeSpotCell passes kind 2 for flee cells.
bool TRO_Fight::IsSpecialSpotCell(int32_t row, int32_t col, uint8_t warKind, uint8_t spotKind) const {
  using List = std::vector<std::pair<uint8_t, uint8_t>>;
  struct Spots {
    uint8_t kind;
    int32_t map;
    List pairs;
  };
  // A map may appear once per kind: 1739000 has eight cells of kind 1 and four of kind 2. New
  // cells for an existing pair belong in its entry, because the search below stops at the first
  // match.
  static const std::vector<Spots> kSpots = {
      {1, 1739000, {{45, 34}, {45, 33}, {44, 33}, {44, 34}, {29, 40}, {30, 41}, {31, 42}, {32, 43}}},
      {1,
       1739100,
       {{43, 32},
        {44, 33},
        {45, 34},
        {46, 35},
        {31, 21},
        {31, 22},
        {30, 21},
        {30, 22},
        {36, 43},
        {35, 43},
        {34, 43},
        {33, 43}}},
      {1, 1739200, {{21, 14}, {22, 14}, {21, 15}, {22, 15}, {43, 32}, {44, 33}, {45, 34}, {46, 35}}},
      {1,
       1739300,
       {{31, 21},
        {31, 22},
        {30, 21},
        {30, 22},
        {18, 27},
        {17, 27},
        {17, 26},
        {16, 26},
        {28, 39},
        {29, 40},
        {30, 41},
        {31, 42}}},
      {1, 1739400, {{11, 19}, {10, 19}, {11, 20}, {10, 20}, {22, 34}, {23, 35}, {24, 36}, {25, 37}}},
      {1,
       1739500,
       {{16, 23},
        {15, 23},
        {16, 24},
        {15, 24},
        {42, 31},
        {43, 32},
        {44, 33},
        {45, 34},
        {30, 41},
        {31, 42},
        {32, 43},
        {33, 44}}},
      {1,
       1739600,
       {{35, 43},
        {34, 43},
        {35, 44},
        {34, 44},
        {38, 27},
        {39, 28},
        {40, 29},
        {41, 30},
        {15, 23},
        {15, 24},
        {14, 23},
        {14, 24}}},
      {2, 1595100, {{90, 74}, {90, 75}, {90, 76}, {90, 77}, {90, 78}, {90, 79}, {90, 80}, {90, 81}}},
      {2, 1739000, {{15, 16}, {15, 17}, {15, 18}, {15, 19}}},
      {2, 1739200, {{30, 41}, {31, 42}, {32, 43}, {33, 44}}},
      {2, 1739400, {{30, 19}, {31, 20}, {30, 20}, {29, 19}}},
  };
  if (warKind != 28 && warKind != 29)
    return false;
  // The list size minus one is handed over because IsCellInList expects the last index.
  for (const Spots &s : kSpots)
    if (s.kind == spotKind && s.map == BattleMap)
      return IsCellInList(s.pairs, static_cast<int32_t>(s.pairs.size()) - 1, row, col);
  return false;
}

// A gate stands while its NPC slot holds a living fighter of the type that belongs to that gate.
// Without RO, or for a gate number outside 0 to 3, the answer is false, so the cells tied to that
// gate count as open.
bool TRO_Fight::IsGateStanding(int32_t gate) const {
  static const int32_t kTypes[4] = {60329, 60330, 60331, 60332};
  if (!RO || gate < 0 || gate > 3)
    return false;
  const int32_t slot = RO->GateSlots[static_cast<std::size_t>(gate)];
  // A negative slot means that no NPC is recorded for this gate, and it must not be used as an
  // index into Npcs.
  if (slot < 0)
    return false;
  const Human &h = Npcs[slot];
  // Life alone is not enough, as the slot could hold a different NPC. Gate 2, for example, counts
  // only if the fighter there has type 60331.
  return h.Life > 0 && h.TypeId == kTypes[gate];
}

// Chosen by the scene of the own character, not by BattleMap. In scenes 17002 and 17003 part of
// the blocked cells depends on the gates, so the answer for the same cell can change during a
// battle and should not be kept.
bool TRO_Fight::IsHeroNpcBlockedCell(int32_t row, int32_t col) const {
  static const Span k17001[] = {{73, 74, 43, 45}, {19, 19, 43, 69}, {87, 87, 51, 58}};
  static const Span k17128[] = {{27, 27, 59, 63}, {28, 41, 76, 77}, {37, 41, 49, 50}};
  static const Span k17129[] = {{70, 74, 51, 51}, {70, 75, 73, 73}, {88, 88, 54, 58}};
  switch (FightZonesOwnScene()) {
  case 17001:
    return InSpans(k17001, row, col);
  case 17002: {
    static const Span fixed[] = {{16, 16, 47, 66}, {96, 96, 75, 82}};
    static const Span first[] = {{59, 60, 47, 49}, {78, 79, 45, 47}};
    static const Span second[] = {{59, 60, 80, 82}, {78, 79, 82, 84}};
    // The fixed cells stay blocked for good, while each gate adds its own two rectangles only as
    // long as it stands. Once gate 0 has fallen, (59, 47) is open even if gate 1 still stands.
    return InSpans(fixed, row, col) || (IsGateStanding(0) && InSpans(first, row, col)) ||
           (IsGateStanding(1) && InSpans(second, row, col));
  }
  case 17003: {
    static const Span fixed[] = {{101, 101, 68, 75}};
    static const Span first[] = {{59, 60, 47, 49}, {78, 79, 47, 49}};
    static const Span second[] = {{59, 60, 76, 78}, {78, 79, 77, 79}};
    return InSpans(fixed, row, col) || (IsGateStanding(2) && InSpans(first, row, col)) ||
           (IsGateStanding(3) && InSpans(second, row, col));
  }
  case 17128:
    return InSpans(k17128, row, col);
  case 17129:
    return InSpans(k17129, row, col);
  case 17339:
    return row >= 98;
  default:
    return false;
  }
}

// A narrower set than IsHeroNpcBlockedCell in scenes 17001 to 17003, and the same set in 17128 and
// 17129. Scene 17339 has no wall here.
bool TRO_Fight::IsHeroWallCell(int32_t row, int32_t col) const {
  const int32_t scene = FightZonesOwnScene();
  switch (scene) {
  case 17001:
    return row == 87 && col >= 51 && col <= 58;
  case 17002:
  case 17003: {
    // The four gates are shared out in pairs: 0 and 1 belong to scene 17002, 2 and 3 to 17003.
    const int32_t first = scene == 17002 ? 0 : 2;
    if (IsGateStanding(first) && row == 71 && col >= 56 && col <= 58)
      return true;
    if (IsGateStanding(first + 1)) {
      if (row == 71 && col >= 70 && col <= 72)
        return true;
      // While the second gate stands, the far side of row 71 is closed in columns 57 to 77, seen
      // from where the own fighter is. From row 60 the cell (75, 60) counts as wall; from row 80
      // it is (65, 60). On row 71 itself neither half applies.
      const int32_t ownRow = Players[0].CellY;
      if (col >= 57 && col <= 77 && ((ownRow <= 70 && row >= 72) || (ownRow >= 72 && row <= 70)))
        return true;
    }
    return false;
  }
  case 17128:
  case 17129:
    return IsHeroNpcBlockedCell(row, col);
  default:
    return false;
  }
}

bool TRO_Fight::IsHeroTeleportCell(int32_t row, int32_t col) const {
  // Builds n single cells, each one row further down and dc columns to the side. run(40, 42, 4,
  // -1) gives (40, 42), (41, 41), (42, 40) and (43, 39).
  auto run = [](int16_t r, int16_t c, int16_t n, int16_t dc) {
    std::vector<Span> out;
    for (int16_t k = 0; k < n; ++k)
      out.push_back({static_cast<int16_t>(r + k), static_cast<int16_t>(r + k), static_cast<int16_t>(c + dc * k),
                     static_cast<int16_t>(c + dc * k)});
    return out;
  };
  // Keyed by scene number, unlike the teleport tables above, which go by BattleMap. As there, a
  // scene needs all its spans in one entry.
  static const std::vector<std::pair<int32_t, std::vector<Span>>> kScenes = {
      {17128, {{60, 67, 19, 19}, {72, 75, 98, 98}}},
      {17129, {{15, 15, 16, 20}, {16, 18, 16, 16}, {39, 43, 28, 28}, {46, 50, 95, 95}}},
      {17164, {{20, 21, 29, 31}, {37, 39, 43, 43}}},
      {17165, Join({run(21, 33, 6, 1), {{35, 37, 46, 47}, {45, 45, 34, 37}, {46, 46, 35, 36}}})},
      {17166, Join({run(18, 30, 7, 1), run(34, 24, 5, 1), run(40, 42, 4, -1)})},
      {17167, {{29, 29, 22, 22}, {30, 31, 21, 22}, {40, 44, 38, 38}}},
      {17168, Join({{{10, 11, 19, 21}, {19, 21, 12, 13}},
                    run(21, 33, 5, 1),
                    Cells({{28, 18}, {29, 18}, {29, 19}, {30, 19}, {30, 20}, {31, 20}})})},
      {17169, Join({{{15, 15, 16, 20}, {16, 18, 16, 16}}, run(28, 39, 7, 1)})},
      {17170, Join({run(18, 29, 5, 1), {{21, 23, 14, 15}, {33, 37, 42, 43}}})},
      {17171, Join({{{30, 32, 21, 22}},
                    Cells({{30, 41}, {31, 41}, {32, 41}, {32, 42}, {33, 42}, {33, 43}}),
                    {{34, 36, 43, 43}},
                    run(43, 32, 5, 1)})},
      {17172, Join({{{15, 16, 23, 25}},
                    Cells({{42, 31}, {42, 32}, {43, 32}, {43, 33}, {44, 33}, {44, 34}, {45, 34}, {45, 35}})})},
  };
  const int32_t scene = FightZonesOwnScene();
  for (const auto &[s, spans] : kScenes)
    if (s == scene)
      return InSpanList(spans, row, col);
  return false;
}

bool TRO_Fight::OnHeroFieldLot() const {
  const int32_t scene = FightZonesOwnScene();
  // These are exactly the scenes listed in IsHeroTeleportCell. SpotMarkAt requires both tests, so
  // a scene added to that table has no effect until it is also accepted here.
  return WarKind == 19 && (scene == 17128 || scene == 17129 || (scene >= 17164 && scene <= 17172));
}

// SpotMarkAt looks for flee cells only in these war kinds. A new kind with flee cells must be
// added here as well as to a table.
bool TRO_Fight::FleesFromSpots() const { return OneOf(WarKind, 23, 24, 25, 28, 29, 31); }

bool TRO_Fight::IsFleeSpotCell(int32_t row, int32_t col) const {
  // IsSpecialSpotCell answers only for war kinds 28 and 29, so for the other kinds the first test
  // alone decides.
  return IsFleeZoneCell(row, col) || IsSpecialSpotCell(row, col, WarKind, 2);
}

// Flee cells are tested first, so a cell found in both sets is reported as a flee spot. In war
// kind 28 on map 1739000, (15, 16) gives kFleeSpot and (45, 34) gives kTeleportSpot.
TRO_Fight::SpotMark TRO_Fight::SpotMarkAt(int32_t row, int32_t col) const {
  // The cells the flight command accepts.
  if (FleesFromSpots() && IsFleeSpotCell(row, col))
    return kFleeSpot;
  bool teleport = false;
  // Each war kind has one source of teleport cells, and a kind not named here has none, even on a
  // map that appears in a table.
  switch (WarKind) {
  case 23:
  case 24:
  case 31:
    teleport = IsTeleportSpotCell(row, col);
    break;
  case 25:
    teleport = IsTeleportSpotCellB(row, col);
    break;
  case 28:
  case 29:
    teleport = IsSpecialSpotCell(row, col, WarKind, 1);
    break;
  case 19:
    teleport = OnHeroFieldLot() && IsHeroTeleportCell(row, col);
    break;
  default:
    break;
  }
  return teleport ? kTeleportSpot : kNoSpot;
}

// Tells the player about a move to the given row and column: first about leaving the safe zone,
// then about a refusal that ClipMoveMarkAtZones recorded in ZoneMoveRefused.
void TRO_Fight::NotifyZoneMove(int32_t row, int32_t col) {
  if (WarKind != 5 && WarKind != 15)
    return;
  const Human &own = Players[0];
  const uint8_t command = CurrentCommand.CurrentPath[0];
  // The leaving notice needs a cell still marked as reachable, so a refused move does not trigger
  // it.
  if ((command == 1 || command == 18) && Cell(row, col).MoveMark == 1 && IsInSafeZone(own.CellY) && !IsInSafeZone(row))
    Notice("你已离开安全区域,将不再受到保护");
  if (WarKind == 5 && (own.Camp == 1 || own.TigerTally != 0) && IsInBufferZone(row) && command == 1 &&
      ZoneMoveRefused == 1) {
    // The flag is cleared before the notice, so one refusal is told once. It also keeps the last
    // block of this method from adding a second notice for a tally holder.
    ZoneMoveRefused = 0;
    // The text depends on how far the target lies. With a start of 90, a tally holder of another
    // camp gets the tally notice for row 88 and the safe zone notice for row 91. Camp 1 gets the
    // safe zone notice for both.
    if (own.Camp != 1 && own.TigerTally != 0 && !IsInSafeZone(row))
      Notice("持有虎符者无法进入缓冲区域");
    else
      Notice("无法进入安全区域");
  }
  // This reaches the fighters that the block above passes over, such as one of another camp
  // without a tally.
  if (own.Camp != 1 && IsInSafeZone(row) && command == 1 && ZoneMoveRefused == 1) {
    ZoneMoveRefused = 0;
    Notice("无法进入安全区域");
  }
}

void TRO_Fight::NotifySafeZoneBlow(int32_t row) {
  if (WarKind != 5 && WarKind != 11 && WarKind != 13 && WarKind != 15)
    return;
  const uint8_t command = CurrentCommand.CurrentPath[0];
  // Only commands 2 to 6 and 27 aimed at a safe row are reported. Resetting SafeZoneBlowVoided
  // here limits the notice to once for each time the flag is set.
  if (IsInSafeZone(row) && ((command >= 2 && command <= 6) || command == 27) && SafeZoneBlowVoided == 1) {
    SafeZoneBlowVoided = 0;
    Notice("安全区域范围攻击无效");
  }
}

// The item is read from the cell, so GroundItem must be written before this call; otherwise the
// rally or goal cell is not updated.
void TRO_Fight::OnGroundItemPlaced(int32_t row, int32_t col) {
  const uint16_t item = Cell(row, col).GroundItem;
  if (WarKind == 5 && IsTally(item)) {
    RallyCellY = static_cast<uint8_t>(row);
    RallyCellX = static_cast<uint8_t>(col);
    MarkOccludingStructures();
  } else if (WarKind == 7 && item == 24025) {
    RallyCellY = static_cast<uint8_t>(row);
    RallyCellX = static_cast<uint8_t>(col);
  } else if (WarKind == 11 || WarKind == 13) {
    // In these kinds the two items have separate goal cells, so placing one leaves the position of
    // the other untouched.
    if (item == 40421) {
      GoalCell1Y = static_cast<uint8_t>(row);
      GoalCell1X = static_cast<uint8_t>(col);
    } else if (item == 40422) {
      GoalCell2Y = static_cast<uint8_t>(row);
      GoalCell2X = static_cast<uint8_t>(col);
    }
    // Runs after the goal cells are stored, and for any item placed in these two kinds, not just
    // the two goal items.
    MarkOccludingStructures();
  }
}

void TRO_Fight::OnGroundItemTaken(int32_t row, int32_t col) {
  BattleCell &cell = Cell(row, col);
  // The item is copied before the cell is emptied, and the caller must not empty it first, since
  // the item number selects the branch.
  const uint16_t item = cell.GroundItem;
  if (WarKind == 5 && IsTally(item)) {
    // Row 0, column 0 is what the rally cell is reset to when the tally has been picked up.
    RallyCellY = RallyCellX = 0;
    cell.GroundItem = 0;
    MarkOccludingStructures();
  } else if (WarKind == 7 && item == 24025) {
    RallyCellY = static_cast<uint8_t>(row);
    RallyCellX = static_cast<uint8_t>(col);
  } else if (WarKind == 11 || WarKind == 13) {
    // Only the item is removed from the cell. The goal coordinates keep their last values until
    // the item is placed again.
    if (item == 40421 || item == 40422)
      cell.GroundItem = 0;
    MarkOccludingStructures();
  }
}

// Makes a fixed list of cells expensive to step on, chosen by war kind and for kinds 13 and 14
// also by map. Other battles leave the ground unchanged.
void TRO_Fight::BlockFixedCells() {
  using P = std::pair<int16_t, int16_t>;
  static const std::vector<P> kKind13 = {{20, 51}, {20, 66}, {26, 69}, {27, 57}, {30, 51}, {30, 54}, {33, 72}, {33, 78},
                                         {36, 54}, {36, 77}, {39, 55}, {40, 52}, {41, 76}, {43, 51}, {43, 80}, {48, 49},
                                         {48, 58}, {51, 54}, {51, 57}, {51, 83}, {53, 49}, {58, 58}, {58, 72}, {59, 83},
                                         {62, 54}, {67, 57}, {68, 55}, {71, 83}, {73, 51}, {73, 52}, {75, 57}, {75, 82},
                                         {75, 84}, {77, 84}, {83, 45}, {85, 72}, {88, 48}, {88, 55}, {90, 69}};
  static const std::vector<P> kKind20 = {{28, 55}, {29, 60}, {31, 55}, {32, 70}, {33, 51}, {42, 65}, {42, 66}, {43, 54},
                                         {43, 56}, {46, 54}, {49, 54}, {49, 80}, {51, 80}, {53, 53}, {53, 80}, {55, 80},
                                         {58, 52}, {61, 63}, {61, 64}, {61, 65}, {61, 66}, {61, 67}, {65, 49}, {65, 50},
                                         {65, 51}, {65, 76}, {66, 72}, {74, 74}, {75, 62}, {77, 55}, {77, 68}, {79, 60},
                                         {80, 54}, {80, 74}, {82, 53}, {90, 73}};
  static const std::vector<P> kKind14 = {{23, 57}, {24, 53}, {27, 49}, {27, 61}, {30, 62}, {30, 76}, {38, 64}, {39, 54},
                                         {40, 66}, {46, 75}, {48, 65}, {51, 66}, {53, 51}, {53, 72}, {60, 50}, {63, 68},
                                         {67, 51}, {78, 66}, {81, 53}, {81, 63}, {83, 71}, {84, 51}, {88, 78}};
  // A pointer avoids copying the chosen table, and null stands for a battle without fixed cells.
  const std::vector<P> *cells = nullptr;
  if (WarKind == 13 && BattleMap >= 9601 && BattleMap <= 9605)
    cells = &kKind13;
  else if (WarKind == 20)
    cells = &kKind20;
  else if (WarKind == 14 && BattleMap == 1713400)
    cells = &kKind14;
  if (!cells)
    return;
  // Cells beyond the map are skipped. GridMax must therefore be set first, which
  // ResetViewAndTimers does from MapHeight: a height of 1280 gives 80, so (83, 45) of the kind 13
  // list is left out. With GridMax still at 0, no cell of these lists would be marked.
  for (const auto &[r, c] : *cells)
    if (r <= GridMax && c <= GridMax)
      Ground(r, c).StepCost = 99;
}

} // namespace zu
