// Figure sprites: characters and objects drawn from one sprite set named by
// a figure id, with per-id placement, a ground shadow or mark, and extra
// layers, at full or three-quarter size, translucent, or onto a surface.
#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "platform/display.h"
#include "platform/surface.h"
#include "res/tmainrole.h"

namespace zu {

namespace {

// Both ends are inclusive, so a single id is written with lo equal to hi, as in {41056, 41056}.
struct Range {
  int32_t lo, hi;
};
// Walks the list and stops at the first hit, so the ranges may stand in any order and may even
// overlap, unlike the tables that Find searches.
bool In(int32_t id, std::initializer_list<Range> ranges) {
  for (const Range &r : ranges)
    if (id >= r.lo && id <= r.hi)
      return true;
  return false;
}

// One move in pixels shared by all ids from lo to hi, both included. A negative dy moves the
// figure up.
struct Offset {
  int32_t lo, hi, dx, dy;
};
// The offset tables are sorted by id and their ranges do not overlap
// (checked at compile time below), so that the lookup done for every
// figure drawn is a binary search, not a walk over a hundred entries.
template <size_t N> constexpr bool SortedAndDisjoint(const Offset (&table)[N]) {
  // The i > 0 test comes before the look at table[i - 1], since the first entry has no neighbour.
  // The comparison is >=, so two ranges that share even one id are refused.
  for (size_t i = 0; i < N; ++i)
    if (table[i].lo > table[i].hi || (i > 0 && table[i - 1].hi >= table[i].lo))
      return false;
  return true;
}
// Answers null for an id in no range. For 41005 in kAdjustOffsets the search stops at the entry
// for 41006, whose lo lies above 41005, so the id gets no move.
template <size_t N> const Offset *Find(const Offset (&table)[N], int32_t id) {
  // The first entry whose range ends at or after id.
  const Offset *o =
      std::lower_bound(std::begin(table), std::end(table), id, [](const Offset &e, int32_t v) { return e.hi < v; });
  return o != std::end(table) && id >= o->lo ? o : nullptr;
}

// The number of frames a figure's sheet cycles through.
int32_t FrameModulus(int32_t id, int32_t action) {
  // The ids from 44001 up are not in this list because their upper bound differs by action: 44091
  // for action 3, 44092 for action 1, and 44093 for actions 2 and 4 to 6. Every path of the
  // function returns at least 8, so the remainder taken in FigureFrameIndex never divides by zero.
  const std::initializer_list<Range> large = {{41051, 41054}, {41056, 41056}, {41292, 41294}, {41391, 41399}};
  if (action == 3) {
    if (In(id, {{10001, 10001}, {10014, 10014}, {10021, 10024}, {10050, 10050}, {10054, 10054}, {10056, 10056},
                {10060, 10061}, {10066, 10066}, {10071, 10071}, {10073, 10073}, {10086, 10086}, {10089, 10089},
                {10097, 10097}, {10101, 10102}, {10108, 10108}, {10110, 10112}, {10114, 10114}, {10116, 10120},
                {10126, 10128}, {10135, 10135}, {10139, 10140}, {10142, 10143}, {10146, 10146}, {10149, 10149},
                {10155, 10155}, {10166, 10168}, {10176, 10176}, {10179, 10179}, {10189, 10191}, {10207, 10207},
                {10215, 10217}, {10219, 10219}, {10221, 10221}, {10223, 10223}, {10225, 10225}, {10233, 10233},
                {10237, 10237}, {10240, 10240}, {10253, 10254}, {10258, 10258}, {10264, 10264}, {10271, 10271},
                {10295, 10295}, {10301, 10303}, {10308, 10309}, {10312, 10312}, {10315, 10315}, {10320, 10320},
                {10327, 10327}, {10330, 10330}, {10332, 10332}, {10335, 10335}, {10340, 10340}, {10344, 10344},
                {10346, 10346}, {10348, 10348}, {10351, 10352}, {10354, 10354}, {10356, 10356}, {10358, 10358},
                {10361, 10361}, {10365, 10365}, {10368, 10370}, {10377, 10377}, {10382, 10382}, {10385, 10385},
                {10387, 10388}, {10410, 10413}, {10415, 10415}}))
      return 20;
    if (id == 10674)
      return 11;
    if (id == 10675)
      return 13;
    if (id == 10676 || id == 10677)
      return 14;
    if (id == 20714)
      return 17;
    if (id == 44092 || id == 44095)
      return 19;
    if (id == 44093 || id == 44094)
      return 12;
    if (id == 44096)
      return 15;
    // The ids 44092 to 44096 have their own counts above, so the range here ends at 44091.
    if (In(id, large) || In(id, {{44001, 44091}}))
      return 10;
    return 8;
  }
  if (action == 1) {
    if (id == 20712)
      return 12;
    if (In(id, large) || In(id, {{44001, 44092}}))
      return 10;
    return 8;
  }
  if (action == 2 || (action >= 4 && action <= 6))
    if (In(id, large) || In(id, {{44001, 44093}}))
      return 10;
  // Also the count for any action outside 1 to 6.
  return 8;
}

// Offsets of the objects and single pictures (full size, scaled when reduced).
constexpr Offset kAdjustOffsets[] = {
    {20500, 20500, 0, 33},    {20501, 20501, 0, 56},   {20502, 20502, 0, 25},   {20503, 20503, 0, 27},
    {20504, 20505, 0, 25},    {20506, 20506, 0, 67},   {20507, 20508, 0, 80},   {20509, 20509, 0, 40},
    {20510, 20511, 0, 15},    {20512, 20513, 0, 80},   {20514, 20514, 0, 40},   {20515, 20515, 0, 15},
    {20516, 20516, 0, 80},    {20517, 20517, 0, 40},   {20518, 20518, 0, 15},   {41001, 41001, 10, 10},
    {41002, 41002, 0, -10},   {41003, 41003, -5, 5},   {41004, 41004, -5, -5},  {41006, 41006, -5, 5},
    {41007, 41007, 10, 5},    {41008, 41008, -15, 10}, {41009, 41009, 10, -20}, {41010, 41010, -5, 10},
    {41011, 41011, 0, -5},    {41012, 41012, 10, 5},   {41013, 41013, 0, 5},    {41015, 41015, 10, -10},
    {41025, 41025, 40, 0},    {41026, 41026, 67, 5},   {41027, 41027, 18, 5},   {41028, 41028, 6, -40},
    {41029, 41029, 10, 5},    {41040, 41040, 15, -38}, {41041, 41041, 25, -35}, {41044, 41044, 20, -20},
    {41045, 41045, 32, -10},  {41046, 41046, 0, -33},  {41048, 41048, 10, -10}, {41049, 41049, 5, 2},
    {41055, 41055, 5, 33},    {41061, 41061, 10, 0},   {41062, 41062, 0, 12},   {41093, 41093, 18, 20},
    {41180, 41181, -18, -26}, {41200, 41200, 0, -40},
};

// Large figures (not scaled); a second pair where the incoming action picks.
struct LargeOffset {
  // AdjustFigure adds exactly one of the two pairs. Which actions take the first pair depends on
  // the id, so a new entry must suit the test made there.
  int32_t lo, hi, dx, dy, dx2, dy2;
};
// This table is walked to its end without a break, so it needs no order, but its ranges must stay
// disjoint: an id in two entries would be moved twice.
constexpr LargeOffset kLargeOffsets[] = {
    {41051, 41051, 2, -10, -45, -13},       {41052, 41052, -20, -52, -62, -91},
    {41053, 41053, -6, -49, -52, -81},      {41054, 41054, 36, -14, -12, -72},
    {41056, 41056, 6, -34, -44, -95},       {41391, 41391, -165, -240, -105, -220},
    {41392, 41392, -105, -150, -85, -100},  {41393, 41393, -150, -200, -100, -150},
    {41394, 41394, -165, -240, -105, -220}, {41395, 41395, -105, -150, -85, -100},
    {41396, 41396, -150, -200, -100, -150}, {41397, 41397, -165, -240, -105, -220},
    {41398, 41398, -105, -150, -85, -100},  {41399, 41399, -150, -200, -100, -150},
};
// Ids of the 44001 to 44091 group that are absent here, such as 44016 to 44022 and 44076 to 44091,
// are drawn without a move.
constexpr Offset kLargePlain[] = {
    {44001, 44001, -55, -65},  {44002, 44002, -40, -60},  {44003, 44003, -40, -65},   {44004, 44004, -40, -80},
    {44005, 44005, -45, -150}, {44006, 44006, -55, -65},  {44007, 44007, -40, -60},   {44008, 44008, -40, -65},
    {44009, 44009, -40, -80},  {44010, 44010, -45, -150}, {44011, 44011, -55, -65},   {44012, 44012, -40, -60},
    {44013, 44013, -40, -65},  {44014, 44014, -40, -80},  {44015, 44015, -45, -150},  {44023, 44023, -20, -195},
    {44024, 44024, -20, -225}, {44025, 44025, -5, -221},  {44026, 44026, -20, -122},  {44027, 44027, -20, -165},
    {44028, 44028, -20, -195}, {44029, 44029, -20, -225}, {44030, 44030, -5, -221},   {44031, 44031, -30, -80},
    {44032, 44032, -30, -85},  {44033, 44034, -30, -100}, {44035, 44035, -50, -120},  {44036, 44036, -30, -80},
    {44037, 44037, -30, -85},  {44038, 44039, -30, -100}, {44040, 44040, -50, -120},  {44041, 44041, -30, -80},
    {44042, 44042, -30, -85},  {44043, 44044, -30, -100}, {44045, 44045, -50, -120},  {44046, 44046, -50, -110},
    {44047, 44047, -65, -110}, {44048, 44051, -50, -110}, {44052, 44052, -65, -110},  {44053, 44056, -50, -110},
    {44057, 44057, -65, -110}, {44058, 44060, -50, -110}, {44061, 44075, -120, -120},
};

// Moves of figures before anything else is done (full size).
constexpr Offset kPreOffsets[] = {
    {10052, 10052, 0, -10},    {10524, 10525, 0, -20},    {10540, 10540, 0, 30},     {10549, 10549, 0, -110},
    {10594, 10595, 0, 40},     {10681, 10681, 0, -65},    {10683, 10683, 0, -80},    {10685, 10685, 0, -80},
    {10686, 10686, 0, -65},    {10691, 10691, 0, 24},     {10696, 10696, 0, 45},     {10697, 10697, 0, 60},
    {10698, 10698, 25, -33},   {10699, 10699, 0, -65},    {10701, 10701, 0, -65},    {10702, 10702, 5, -65},
    {10703, 10704, 0, -35},    {10705, 10705, 0, -15},    {10706, 10706, 0, -100},   {10707, 10707, 0, -65},
    {10708, 10708, 10, -71},   {10709, 10709, 0, -8},     {10710, 10710, 0, -65},    {10711, 10711, 0, -24},
    {10713, 10713, 0, -7},     {10714, 10714, 0, -125},   {10715, 10715, 0, -33},    {10716, 10716, -47, -115},
    {10717, 10717, -7, 4},     {10723, 10723, 0, -10},    {10724, 10724, -9, -15},   {10725, 10725, -9, -12},
    {10726, 10726, -24, -15},  {10727, 10727, -18, -15},  {10728, 10728, 0, -16},    {10729, 10729, 0, -5},
    {10730, 10730, -20, -7},   {10731, 10731, 2, 7},      {10732, 10732, 0, -12},    {10733, 10733, -6, -31},
    {10734, 10734, -3, 2},     {10735, 10735, 5, -14},    {10736, 10736, 3, -10},    {10737, 10737, -32, 0},
    {10738, 10738, 0, -20},    {10739, 10739, -8, -10},   {10740, 10740, 2, -12},    {10741, 10741, 2, 2},
    {10742, 10742, 6, -2},     {10743, 10743, 5, -9},     {10744, 10744, -13, -4},   {10746, 10746, -14, -15},
    {10747, 10747, -6, -9},    {10748, 10748, -11, -59},  {10749, 10749, 5, -11},    {10750, 10750, -16, -59},
    {10751, 10751, 12, -15},   {10752, 10752, 7, -6},     {10753, 10753, 12, -14},   {10754, 10754, 5, -13},
    {10755, 10755, -10, -10},  {10756, 10756, -20, -32},  {10757, 10760, -19, -32},  {10761, 10761, -1, -76},
    {10762, 10762, 80, -93},   {10763, 10763, 86, -57},   {10764, 10764, -13, -26},  {10765, 10765, 14, 94},
    {10766, 10766, -100, -20}, {10767, 10767, -80, -20},  {10768, 10768, -100, -20}, {10769, 10769, -20, -10},
    {10770, 10770, -120, -50}, {10771, 10771, -140, -40}, {10772, 10772, 10, -20},   {10775, 10775, 0, -10},
    {10776, 10776, 4, -8},     {10777, 10777, 0, -10},    {10778, 10778, 10, 0},     {10779, 10779, 6, 0},
    {10781, 10781, 0, -40},    {10788, 10788, 0, -50},    {10789, 10789, 0, -20},    {10790, 10790, 20, -60},
    {10791, 10791, 0, -100},   {10792, 10792, 0, -20},    {10793, 10793, 0, 20},     {20601, 20602, 0, 60},
    {20603, 20606, 0, 40},     {20607, 20608, 0, 30},     {20609, 20609, 0, 70},     {20701, 20701, 0, 15},
    {20702, 20702, -4, 3},     {20703, 20703, -7, -9},    {20704, 20704, -13, -1},   {20705, 20705, -13, 3},
    {20706, 20706, 4, 12},     {20714, 20714, 0, -40},    {41114, 41114, 0, -80},    {41116, 41116, 0, -160},
    {41119, 41119, 15, -10},   {41120, 41120, -35, -10},  {41121, 41121, -35, -15},  {41122, 41122, 0, -120},
    {41123, 41126, 0, 50},     {41127, 41127, 0, -20},    {41128, 41128, 0, 40},     {41129, 41130, -30, 60},
    {41131, 41132, 0, -50},    {41133, 41133, 0, -150},   {41134, 41134, 10, -130},  {41135, 41136, 0, -70},
    {41137, 41137, 0, -90},    {41138, 41138, 0, -140},   {41139, 41139, 0, -90},    {41140, 41140, 0, -100},
    {41141, 41142, 0, -10},    {41143, 41143, 20, -105},  {41144, 41144, 0, -60},    {41145, 41145, 0, -65},
    {41146, 41146, 0, -60},    {41147, 41147, 20, -60},   {41148, 41149, 0, -100},   {41150, 41150, 10, -60},
    {41151, 41151, 10, -40},   {41159, 41159, -38, -40},  {44092, 44092, 0, -30},    {44095, 44095, 0, -30},
    {44096, 44096, 0, -60},
};
// An entry put in the wrong place stops the build here. Without this the binary search in Find
// could miss entries and those figures would silently lose their move.
static_assert(SortedAndDisjoint(kAdjustOffsets) && SortedAndDisjoint(kLargePlain) && SortedAndDisjoint(kPreOffsets));

// A move in pixels, x to the right and y downwards.
struct Pair {
  int32_t x, y;
};
// 10786: figure and shadow offsets by direction, for walk or stand and act.
constexpr Pair k10786Walk[8] = {{12, -10}, {8, -5}, {0, 0}, {5, 0}, {5, 0}, {15, 0}, {15, 0}, {15, -5}};
// Indexed by direction 0 to 7, as are the tables beside it, so a direction must be brought into
// that range before it is used here.
constexpr Pair k10786Act[8] = {{-30, 26}, {-10, 36}, {0, 32}, {0, 16}, {0, 16}, {-10, 16}, {-30, 16}, {-30, 16}};
// Counted from the figure after its own move. For direction 0 the figure moves by (-30, 26) and
// the shadow by a further (31, -36), which at full size puts the shadow at (1, -10) from the
// unmoved point, before the lift.
constexpr Pair k10786ActShadow[8] = {{31, -36}, {16, -36}, {-4, -26}, {-4, -16},
                                     {-4, -16}, {6, -16},  {26, -16}, {31, -16}};
// 20484: where the carrier's shadow lies by direction.
constexpr Pair k20484Shadow[8] = {{-4, -68}, {-14, -44}, {-19, -51}, {-14, -54},
                                  {-4, -63}, {-2, -38},  {-8, -51},  {-8, -60}};

// Pre-adjustment of 10786/10787: the figure's own move.
Pair SpecialMove(int32_t id, int32_t action, int32_t direction) {
  // DrawFigureForm calls this before it has brought the direction into 0 to 7, so the table index
  // is guarded here as well.
  const int32_t d = direction >= 0 && direction <= 7 ? direction : 4;
  if (id == 10786)
    return action == 3 ? k10786Act[d] : k10786Walk[d];
  if (id == 10787)
    return action == 2 ? Pair{0, 0} : Pair{0, -36};
  return {0, 0};
}
// Their shadow's offset from the figure.
Pair SpecialShadow(int32_t id, int32_t action, int32_t direction) {
  const int32_t d = direction >= 0 && direction <= 7 ? direction : 4;
  if (id == 10786)
    return action == 3 ? k10786ActShadow[d] : Pair{-4, 4};
  // The last line serves 10787, since the caller asks for these two ids only.
  return action == 2 ? Pair{-4, 20} : Pair{-4, 52};
}

// Switching the marks off also skips the changes to the body's height made along with them in
// DrawFigureForm, so adding an id here can move the figure itself as well as remove its shadow.
bool MarksOffFor(int32_t id) { return In(id, {{10680, 10698}, {10723, 10784}, {10788, 10788}, {10790, 10791}}); }

bool HasGroundShadow(int32_t id) {
  // The remainder lets 20701 to 20706 through as 1 to 6. It does the same for other ids at that
  // distance, for example 41401 to 41406.
  const int32_t m = id % 20700;
  if (!((id >= 10000 && id <= 19999) || (m >= 1 && m <= 6)))
    return false;
  // Exceptions taken out of the ids accepted above. They go on to the later branches of
  // DrawFigureForm, where the body's height is set differently.
  return !In(id, {{10546, 10552}, {10568, 10569}, {10589, 10589}, {10614, 10617}, {10788, 10788}});
}

// Height change of the ground shadow of some figures (negative: higher).
int32_t ShadowTweak(int32_t id) {
  // The value is for full size and the caller scales it: -20 becomes -15 at three-quarter size.
  if (id == 10561 || (id >= 10570 && id <= 10588))
    return -20;
  if (id >= 10590 && id <= 10596)
    return -40;
  if (id == 10789)
    return 12;
  if (id == 10792)
    return 36;
  if (id == 10793)
    return -18;
  return 0;
}

// For these figures DrawFigureForm draws the shadow from the figure's own sheet 5 or 6 instead of
// the shared shadow figure 65005.
bool OwnShadowSheet(int32_t id) {
  return In(
      id,
      {{20500, 20506}, {20509, 20514}, {20516, 20518}, {20581, 20592}, {42104, 42104}, {42106, 42106}, {20601, 20609}});
}

// Action and direction rules applied before drawing.
void PreRules(int32_t id, int32_t &action, int32_t &direction, bool rotate) {
  // Runs before callers bring the direction into 0 to 7. Halving folds the eight directions into
  // four, two neighbours to each: 6 and 7 both become 3. The new action also matters to the
  // callers, which choose the frame count by it.
  if (In(id, {{10664, 10667}, {10727, 10730}})) {
    action = 2;
    direction /= 2;
  } else if (id == 42015 || id == 42016) {
    direction /= 2;
  } else if (In(id, {{10689, 10689}, {10717, 10722}, {10761, 10771}})) {
    action = 2;
    direction = 0;
  } else if (rotate && (id == 10700 || id == 10709 || id == 10713 || id == 10714)) {
    // One step back around the circle: 3 becomes 2, and 0 wraps to 7 instead of becoming -1, which
    // the callers would turn into 4.
    direction = direction == 0 ? 7 : direction - 1;
  }
}

// The result takes the sign of a, so a counter of -1 stays -1 and is not wrapped. FindFigureSet
// refuses such a frame and nothing is drawn.
int32_t Mod(int32_t a, int32_t m) { return a % m; }

} // namespace

// Applies the per-id placement; true for objects and large figures, which
// get no shadow or mark.
bool AdjustFigure(int32_t &x, int32_t &y, int32_t &figureId, int32_t &action, int32_t &direction, int32_t &counter,
                  bool fullSize) {
  // The division rounds towards zero, so 33 becomes 24 and -10 becomes -7.
  const auto scale = [&](int32_t v) { return fullSize ? v : v * 3 / 4; };
  // Every test below is made on the incoming id, also after figureId has been replaced.
  const int32_t id = figureId;
  if (id >= 20500 && id <= 20518) {
    if (const Offset *o = Find(kAdjustOffsets, id))
      y += scale(o->dy);
    return false;
  }
  if (id >= 20601 && id <= 20609) {
    counter = Mod(counter, 4);
    return false;
  }
  if (In(id, {{41001, 41050},
              {41055, 41055},
              {41058, 41075},
              {41087, 41093},
              {41096, 41181},
              {41195, 41291},
              {41295, 41377},
              {43001, 43999},
              {65001, 65009}})) {
    // These ids show one fixed picture, so whatever action, direction and counter came in is
    // overwritten through the references, and the caller goes on with the new values.
    action = 4;
    direction = 0;
    counter = 0;
    // An id of the group without an entry, such as 41005, keeps its place.
    if (const Offset *o = Find(kAdjustOffsets, id)) {
      x += scale(o->dx);
      y += scale(o->dy);
    }
    return true;
  }
  if (In(id, {{41051, 41054}, {41056, 41056}, {41292, 41294}, {41391, 41399}, {44001, 44091}})) {
    for (const LargeOffset &o : kLargeOffsets)
      if (id >= o.lo && id <= o.hi) {
        // Must be read before action is overwritten further down. Up to 41056 the first pair
        // belongs to actions 2 and 3, above that to action 1: 41051 in action 1 moves by (-45,
        // -13), but 41391 in action 1 moves by (-165, -240).
        const bool first = id <= 41056 ? (action == 2 || action == 3) : action == 1;
        x += first ? o.dx : o.dx2;
        y += first ? o.dy : o.dy2;
      }
    if (const Offset *o = Find(kLargePlain, id)) {
      x += o->dx;
      y += o->dy;
    }
    // Action 3 of these figures has ten frames, so 9 is the last one: in actions 1 and 2 they
    // stand still on it, and in action 3 the counter runs on. The test has to come before action
    // becomes 3.
    if (action == 1 || action == 2)
      counter = 9;
    action = 3;
    direction = 0;
    return true;
  }
  if (id == 41057 || (id >= 41182 && id <= 41191)) {
    action = 3;
    direction = 0;
    return false;
  }
  if (id == 41076 || id == 41078 || id == 41077 || id == 41079) {
    action = 3;
    direction = 0;
    counter = Mod(counter, id == 41076 || id == 41078 ? 20 : 4);
    return false;
  }
  if (id >= 41192 && id <= 41194) {
    action = 3;
    direction = 0;
    // This move is the same at both sizes, as it does not go through scale.
    y += id == 41192 ? 31 : id == 41193 ? 51 : 55;
    return false;
  }
  if (id >= 41378 && id <= 41390) {
    action = 2;
    direction = 0;
    counter = 0;
    return false;
  }
  if (In(id, {{42001, 42003}, {42007, 42014}})) {
    // The sheets are stored under a longer id: 42001 becomes 420011. Callers that still need the
    // incoming id for their rules have to keep it themselves, as DrawFigureForm does in id0.
    figureId = id * 10 + 1;
    action = 4;
    direction = 0;
    counter = 0;
    return true;
  }
  if (In(id, {{42004, 42006}, {42017, 42024}})) {
    action = 1;
    direction = 0;
    // The shorter cycles of single ids: 42004 to 42006 have six frames, 42017 two, 42024 four and
    // the others three. All are below 8, so the count from FrameModulus leaves them as they are.
    counter = Mod(counter, id <= 42006 ? 6 : id == 42017 ? 2 : id == 42024 ? 4 : 3);
    return false;
  }
  // Falls through to the false below, so these three are not treated as objects and DrawFigureForm
  // still reaches its own branch for them.
  if (id >= 66002 && id <= 66004) {
    action = 4;
    direction = 0;
    counter = 0;
  }
  return false;
}

int32_t FigureFrameIndex(int32_t figureId, int32_t action, int32_t counter) {
  // A negative counter gives a negative frame, which FindFigureSet turns down.
  return counter % FrameModulus(figureId, action);
}

// Tries the action asked for, then action 1, then action 2, and leaves in action and frame what
// was really found. When it answers false, nothing may be drawn, even if slot names a set.
bool Tmainrole::FindFigureSet(int32_t figureId, int32_t &action, int32_t direction, int32_t &frame, int32_t &slot) {
  LoadFigureSet(figureId, action, direction, slot);
  if (slot < 0) {
    action = 1;
    // The longer sheets reach frame 19, while a fallback set may hold only eight. Frame 17 of a
    // missing action 3 thus becomes frame 1 of action 1. The cut frame is also kept if action 2 is
    // tried next.
    frame %= 8;
    LoadFigureSet(figureId, action, direction, slot);
  }
  if (slot < 0) {
    action = 2;
    LoadFigureSet(figureId, action, direction, slot);
  }
  if (slot < 0)
    return false;
  const FigureSetSlot &set = FigureSetCache.Slots[slot];
  // A set can hold fewer frames than the cycle counts. Such a frame, or a negative one, is refused
  // here, because records past frameCount are not filled.
  return frame >= 0 && frame < set.frameCount;
}

// The pointer leads into the cache and holds only until another set is loaded, which may refill
// the same slot. The fallback action stays inside this call, so a caller that needs it reads the
// action of the set.
const FigureSetSlot *Tmainrole::FigureFrameSet(int32_t figureId, int32_t action, int32_t direction, int32_t counter,
                                               int32_t &frame) {
  frame = FigureFrameIndex(figureId, action, counter);
  if (direction < 0 || direction > 7)
    direction = 4;
  int32_t slot = -1;
  if (!FindFigureSet(figureId, action, direction, frame, slot))
    return nullptr;
  return &FigureSetCache.Slots[slot];
}

// Looks up both layers as they would be drawn and compares the results. With sheet 5 missing and
// the body in action 1, both end at action 1, and a counter of 11 gives frame 3 twice: true. A
// body in action 3 with a set of its own lies in another slot: false.
bool Tmainrole::ShadowIsBodyFrame(int32_t figureId, int32_t sheet, int32_t action, int32_t direction, int32_t counter,
                                  int32_t tintCode, int32_t checker) {
  if (!Tselmem8bit::DrawsPlain(checker, tintCode))
    return false;
  int32_t shadowFrame = 0, bodyFrame = 0;
  const FigureSetSlot *shadow = FigureFrameSet(figureId, sheet, direction, counter, shadowFrame);
  if (!shadow)
    return false;
  // Held before the body's set is looked up, which may load it into the
  // very slot the shadow's set was in.
  const uint8_t shadowAction = shadow->action;
  const FigureSetSlot *body = FigureFrameSet(figureId, action, direction, counter, bodyFrame);
  // Figure and direction are the same in both lookups, so a slot loaded again in between can
  // differ only in its action. This is why equal pointers alone do not prove that it is the same
  // set.
  return body == shadow && body->action == shadowAction && bodyFrame == shadowFrame;
}

// Draws a single layer without placement rules or marks, which are the caller's work. A missing
// set or frame draws nothing.
void Tmainrole::DrawFigureFrame(int32_t x, int32_t y, TObject *tag, int32_t figureId, int32_t action, int32_t direction,
                                int32_t counter, Tzu_PlainPic &picture, int32_t tintCode, int32_t checker) {
  int32_t frame = 0;
  const FigureSetSlot *found = FigureFrameSet(figureId, action, direction, counter, frame);
  if (!found)
    return;
  const FigureSetSlot &set = *found;
  const SpriteFrameRecord &rec = set.frames[frame];
  int32_t px = x + rec.x, py = y + rec.y;
  // Corrections for single sheets, made for every caller. The shadow figure 65007 under 20484, for
  // example, goes up 15 pixels here. The reduced form has its own, different list, so a change
  // here does not carry over.
  switch (figureId) {
  case 10677:
    px -= 10, py += 20;
    break;
  case 10660:
    py += 20;
    break;
  case 20484:
    py -= 20;
    break;
  case 42103:
    py += 32;
    break;
  case 42105:
    py += 13;
    break;
  default:
    if (figureId >= 65006 && figureId <= 65009)
      py -= 15;
  }
  // Plain and checkered layers are drawn straight from the set's stored colours. Other
  // combinations of checker and tint go through the work surface below.
  if (Tselmem8bit::DrawsPlain(checker, tintCode)) {
    WorkSurface.DrawColours(px, py, rec.width, rec.height, set.colourPtrs[frame], &set.packedFrames[frame], tag,
                            picture);
    return;
  }
  if (Tselmem8bit::DrawsChecker(checker, tintCode)) {
    WorkSurface.DrawChecker(px, py, rec.width, rec.height, set.colourPtrs[frame], &set.packedFrames[frame], tintCode,
                            tag, picture);
    return;
  }
  // The work surface is shared by all layers, so the expanded frame has to be drawn before
  // anything else is expanded.
  WorkSurface.Expand(px, py, checker, rec.width, rec.height, set.colourPtrs[frame], tintCode);
  WorkSurface.DrawToPicture(px, py, tag, true, picture);
}

void Tmainrole::DrawFigureFrameReduced(int32_t x, int32_t y, TObject *tag, int32_t figureId, int32_t action,
                                       int32_t direction, int32_t counter, Tzu_PlainPic &picture, int32_t tintCode,
                                       int32_t checker) {
  AdjustFigure(x, y, figureId, action, direction, counter, false);
  // Three quarters of the 52 pixels that DrawFigureForm takes off at full size. At reduced size
  // that method takes off only 4, and the rest is done here.
  y -= 39;
  int32_t frame = 0;
  const FigureSetSlot *found = FigureFrameSet(figureId, action, direction, counter, frame);
  if (!found)
    return;
  const FigureSetSlot &set = *found;
  const SpriteFrameRecord &rec = set.frames[frame];
  // The offset is rounded towards zero: -5 becomes -3.
  int32_t px = x + rec.x * 3 / 4, py = y + rec.y * 3 / 4;
  switch (figureId) {
  case 10660:
    py += 10;
    break;
  case 10677:
    px -= 5, py += 10;
    break;
  case 42103:
    py += 32;
    break;
  case 42105:
    py += 13;
    break;
  default:
    break;
  }
  // Asked before the frame is expanded, so that a figure outside the picture costs no scaling. The
  // size passed is the unscaled one, with the flag telling that it will be reduced.
  if (WorkSurface.Unseen(px, py, rec.width, rec.height, true, picture))
    return;
  WorkSurface.ExpandReduced(px, py, checker, rec.width, rec.height, set.colourPtrs[frame], tintCode);
  WorkSurface.DrawToPicture(px, py, tag, true, picture);
}

void Tmainrole::DrawNpcFigure(int32_t x, int32_t y, Tzu_PlainPic &picture, int32_t frame, int32_t facing, int32_t pose,
                              int32_t figureId, TObject *tag) {
  // The remainder can be negative, so -3 is brought to 5. In pose 2 that 5 is then halved to 2.
  frame %= 8;
  if (frame < 0)
    frame += 8;
  if (facing < 0 || facing > 7)
    facing = 4;
  if (pose == 2 && figureId != 44093)
    frame /= 2;
  // Goes directly to the single layer, so an NPC drawn this way gets no placement by id, shadow or
  // mark.
  DrawFigureFrame(x, y - 4, tag, figureId, pose, facing, frame, picture, 0, 0);
}

void Tmainrole::DrawFigure(int32_t x, int32_t y, TObject *tag, int32_t figureId, int32_t action, int32_t direction,
                           int32_t counter, Tzu_PlainPic &picture, int32_t tintCode, int32_t checker, uint8_t mainOn,
                           uint8_t marksOn, uint8_t markKind, uint8_t lift) {
  DrawFigureForm(false, x, y, tag, figureId, action, direction, counter, picture, tintCode, checker, mainOn, marksOn,
                 markKind, lift);
}

void Tmainrole::DrawFigureReduced(int32_t x, int32_t y, TObject *tag, int32_t figureId, int32_t action,
                                  int32_t direction, int32_t counter, Tzu_PlainPic &picture, int32_t tintCode,
                                  int32_t checker, uint8_t mainOn, uint8_t marksOn, uint8_t markKind, uint8_t lift) {
  DrawFigureForm(true, x, y, tag, figureId, action, direction, counter, picture, tintCode, checker, mainOn, marksOn,
                 markKind, lift);
}

// The order of the steps matters: the moves use the incoming action and direction, PreRules may
// change both, the frame is chosen for the changed action, and AdjustFigure may then replace id,
// action, direction and frame. The shadow or mark is drawn before the body so that the body covers
// it.
void Tmainrole::DrawFigureForm(bool reduced, int32_t x, int32_t y, TObject *tag, int32_t figureId, int32_t action,
                               int32_t direction, int32_t counter, Tzu_PlainPic &picture, int32_t tintCode,
                               int32_t checker, uint8_t mainOn, uint8_t marksOn, uint8_t markKind, uint8_t lift) {
  // AdjustFigure may replace figureId, while several of the rules below are about the id that came
  // in.
  const int32_t id0 = figureId;
  // 1. Per-id moves and rules.
  if (!reduced || In(id0, {{10052, 10052}, {10524, 10525}, {10786, 10787}, {10789, 10789}, {10792, 10793}})) {
    // The moves are not scaled, so the few ids admitted at reduced size move by the same number of
    // pixels there: 10052 goes up 10 at both sizes.
    if (const Offset *o = Find(kPreOffsets, id0)) {
      x += o->dx;
      y += o->dy;
    }
    const Pair m = SpecialMove(id0, action, direction);
    x += m.x;
    y += m.y;
  }
  // Kept for SpecialShadow, which has to choose by the same action and direction that SpecialMove
  // used just above.
  const int32_t incomingAction = action, incomingDirection = direction;
  PreRules(id0, action, direction, !reduced);
  if (MarksOffFor(id0))
    marksOn = 0;
  // 2.-3. Frame, action and direction rules, base.
  int32_t frame = FigureFrameIndex(figureId, action, counter);
  // Sheets 4 to 6 cannot be asked for from outside. They are reached only through AdjustFigure and
  // the shadow and mark layers below.
  if (action < 1 || action > 3)
    return;
  // Also guards the index into k20484Shadow further down, since AdjustFigure sets no direction
  // other than 0.
  if (direction < 0 || direction > 7)
    direction = 4;
  // The unshifted height is kept because some branches below place their layer from it and so
  // leave out the base shift and any vertical move by AdjustFigure.
  const int32_t y0 = y;
  y = reduced ? y0 - 4 : y0 - 52;
  // Each frame of action 2 is shown for two counts: a counter of 13 gives 5 of 8 and then frame 2.
  if (action == 2 && figureId != 44093)
    frame /= 2;
  // 4. Placement.
  const bool adjusted = AdjustFigure(x, y, figureId, action, direction, frame, !reduced);
  // Shadows pass through here with the same tint as the body, and only the checker value differs
  // between the layers.
  const auto layer = [&](int32_t lx, int32_t ly, int32_t id, int32_t a, int32_t d, int32_t f, int32_t chk) {
    if (reduced)
      DrawFigureFrameReduced(lx, ly, tag, id, a, d, f, picture, tintCode, chk);
    else
      DrawFigureFrame(lx, ly, tag, id, a, d, f, picture, tintCode, chk);
  };
  const auto sc = [&](int32_t v) { return reduced ? v * 3 / 4 : v; };
  // The branches below may change the height of the body as well as draw a shadow, so the same
  // figure can stand at a different height when marksOn is 0.
  int32_t mainY = y;
  // 5. Ground shadow, marks and extra layers.
  if (marksOn != 0 && !adjusted) {
    if (markKind >= 1 && markKind <= 3) {
      // Kinds 1 to 3 select the figures 66002 to 66004, each one pixel lower than the last: kind 2
      // at full size is 66003 at y + 71. The mark is drawn unscaled at both sizes, and it takes
      // the place of the ground shadow.
      DrawFigureFrame(x, y + (reduced ? 19 : 69) + markKind, tag, 66001 + markKind, 4, 0, 0, picture, tintCode, 0);
    } else if (HasGroundShadow(id0)) {
      // At reduced size the body goes up by 8 pixels, or 5 for 10123. At full size only 10123
      // changes, to 14 pixels below the usual base of y0 - 52.
      if (reduced)
        mainY = id0 == 10123 ? y - 5 : y - 8;
      else if (id0 == 10123)
        mainY = y0 - 38;
      if (id0 == 10786 || id0 == 10787) {
        const Pair s = SpecialShadow(id0, incomingAction, incomingDirection);
        layer(x + sc(s.x), y + sc(s.y) + lift, 65005, 4, 0, 0, 1);
      } else {
        // lift moves the shadow down and leaves the body in place, which makes the figure seem to
        // float. Only the tweak is scaled: for 10561 the shadow lies at y - 36 + lift at full size
        // and y - 31 + lift when reduced.
        layer(x - 4, y - 16 + lift + sc(ShadowTweak(id0)), 65005, 4, 0, 0, 1);
      }
    } else if (figureId == 20484) {
      const Pair s = k20484Shadow[direction];
      // Placed from y0, so the table's values already contain the whole distance and the base
      // shift must not be added.
      layer(x + sc(s.x), y0 + sc(s.y), 65007, 4, 0, 0, 1);
    } else if (OwnShadowSheet(figureId)) {
      // 20601 to 20609 use sheet 5 in every action. The others use sheet 6 in action 2 and sheet 5
      // otherwise.
      const int32_t sheet = figureId >= 20601 && figureId <= 20609 ? 5 : action == 2 ? 6 : 5;
      // The shadow may be left out only if the body really follows and covers it. With mainOn off
      // it would be the only thing seen, so it is drawn.
      if (reduced || mainOn != 1 || !ShadowIsBodyFrame(figureId, sheet, action, direction, frame, tintCode, checker))
        layer(x, y, figureId, sheet, direction, frame, 1);
    } else if (figureId == 41094 || figureId == 41095) {
      DrawFigureFrame(x, y, tag, figureId, 4, direction, frame, picture, tintCode, 0);
    } else if (figureId >= 66002 && figureId <= 66004) {
      if (!reduced)
        DrawFigureFrame(x, y, tag, figureId, action, direction, frame, picture, tintCode, 1);
    } else if (id0 >= 41379 && id0 <= 41390) {
      // The shared base 41378 goes under the figure at the same height. AdjustFigure has already
      // set both to action 2, direction 0 and frame 0.
      mainY = reduced ? y - 12 : y0 - 68;
      layer(x, mainY, 41378, action, direction, frame, checker);
    } else if (!reduced && id0 >= 41192 && id0 <= 41194) {
      mainY = y0 - (id0 == 41192 ? 40 : id0 == 41193 ? 14 : 8);
    } else if (!reduced && id0 == 42021) {
      mainY = y0 - 288;
    } else {
      // 16 pixels above the full-size base of y0 - 52, and 12, three quarters of that, when
      // reduced.
      mainY = reduced ? y - 12 : y0 - 68;
    }
  }
  // 6. The figure itself.
  if (mainOn == 1)
    layer(x, mainY, figureId, action, direction, frame, checker);
}

// Draws shadow and body with checker value 1. It applies neither the moves nor the PreRules of
// DrawFigureForm, and its cycle is eight frames for every id.
void Tmainrole::DrawFigureGhostReduced(int32_t x, int32_t y, TObject *tag, int32_t figureId, int32_t action,
                                       int32_t direction, int32_t counter, Tzu_PlainPic &picture, int32_t tintCode,
                                       uint8_t mainOn, uint8_t marksOn) {
  int32_t frame = counter % 8;
  if (direction < 0 || direction > 7)
    direction = 4;
  if (action < 1 || action > 3)
    return;
  const int32_t id0 = figureId, y0 = y;
  y = y0 - 4;
  if (action == 2 && figureId != 44093)
    frame /= 2;
  const bool adjusted = AdjustFigure(x, y, figureId, action, direction, frame, false);
  if (marksOn != 0 && !adjusted) {
    // Set anew from y0, so the vertical move made by AdjustFigure counts only when marksOn is 0.
    // Figures 10000 to 19999 then stand 8 pixels lower than the others, at y0 - 12, over a shadow
    // drawn at y0 - 20.
    y = y0 - 20;
    if (id0 >= 10000 && id0 <= 19999) {
      DrawFigureFrameReduced(x - 4, y0 - 20, tag, 65005, 4, 0, 0, picture, tintCode, 1);
      y = y0 - 12;
    }
  }
  // Any value other than 0 draws the body here, whereas DrawFigureForm asks for exactly 1.
  if (mainOn != 0)
    DrawFigureFrameReduced(x, y, tag, figureId, action, direction, frame, picture, tintCode, 1);
}

void Tmainrole::DrawFigureToSurface(int32_t x, int32_t y, int32_t figureId, int32_t action, int32_t direction,
                                    int32_t counter, TDXDraw &device, const TRect &clipRect, int32_t tintCode) {
  // A device without a surface draws nothing.
  if (TDirectDrawSurface *surface = device.Surface())
    DrawFigureToSurface(x, y, figureId, action, direction, counter, *surface, clipRect, tintCode);
}

void Tmainrole::DrawFigureToSurface(int32_t x, int32_t y, int32_t figureId, int32_t action, int32_t direction,
                                    int32_t counter, TDirectDrawSurface &surface, const TRect &clipRect,
                                    int32_t tintCode) {
  // Draws the shared base first so that the figure lies over it. 41378 is itself outside this
  // range, so the call goes only one level deep.
  if (figureId >= 41379 && figureId <= 41390)
    DrawFigureToSurface(x, y, 41378, action, direction, counter, surface, clipRect, tintCode);
  // Without the turn by one step that four ids get in the full-size picture form.
  PreRules(figureId, action, direction, false);
  int32_t frame = FigureFrameIndex(figureId, action, counter);
  if (direction < 0 || direction > 7)
    direction = 4;
  if (action == 2 && figureId != 44093)
    frame /= 2;
  y -= 52;
  AdjustFigure(x, y, figureId, action, direction, frame, false);
  int32_t slot = -1;
  // The frame is used as it is, with no second remainder for the action that AdjustFigure may have
  // set, so a frame past the end of that sheet draws nothing.
  if (!FindFigureSet(figureId, action, direction, frame, slot))
    return;
  const FigureSetSlot &set = FigureSetCache.Slots[slot];
  const SpriteFrameRecord &rec = set.frames[frame];
  int32_t px = x + rec.x, py = y + rec.y;
  // A list of its own, separate from the one in DrawFigureFrame: 10571 to 10573 are moved only
  // here, while 10660, 10677 and 20484 are moved only there.
  switch (figureId) {
  case 42103:
    py += 32;
    break;
  case 42105:
  case 10571:
  case 10573:
    py += 13;
    break;
  case 10572:
    py += 21;
    break;
  default:
    break;
  }
  // Without a tint the frame is drawn from the set's packed copy of its
  // colours, as the world draws it: the same pixels, none expanded.
  if (tintCode == 0 &&
      WorkSurface.DrawPackedToSurface(px, py, rec.width, rec.height, set.packedFrames[frame], surface, clipRect))
    return;
  // Reached with a tint, or when the packed drawing answers false. The frame is expanded at the
  // origin of the work surface, and its place and clipping on the target are applied by the call
  // that follows.
  WorkSurface.Expand(0, 0, 0, rec.width, rec.height, set.colourPtrs[frame], tintCode);
  WorkSurface.DrawToSurface(px, py, surface, clipRect);
}

} // namespace zu
