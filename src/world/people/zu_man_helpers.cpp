// The small stateless helpers of the character unit.
#include <array>
#include <cmath>

#include "base/errors.h"
#include "base/pmath.h"
#include "base/pstring.h"
#include "data/swallowed.h"
#include "data/tables/zu_itemtable.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/map/zu_projection.h"
#include "world/people/zu_man.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

constexpr std::array<uint16_t, 60> kBlankCodes = {
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
    0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
    0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
    0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
    0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61};

// The first byte is the high one: 0xA1, 0x40 looks for 0xA140. Only the first `count` entries are
// searched, so the table's order matters: its last four, from 0xC858 on, are seen by IsBlankCode
// but not by IsBlankCodeOf56.
bool InBlankCodes(uint8_t a, uint8_t b, std::size_t count) {
  const auto code = static_cast<uint16_t>(a << 8 | b);
  for (std::size_t i = 0; i < count; ++i)
    if (kBlankCodes[i] == code)
      return true;
  return false;
}

int Sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The order in which the eight neighbours are tried, by facing.
constexpr std::array<std::array<uint8_t, 8>, 8> kSpotOrder = {{{3, 5, 2, 6, 1, 7, 4, 0},
                                                               {5, 4, 6, 3, 7, 2, 0, 1},
                                                               {6, 5, 7, 4, 0, 3, 1, 2},
                                                               {7, 6, 0, 5, 1, 4, 2, 3},
                                                               {7, 1, 6, 2, 5, 3, 0, 4},
                                                               {1, 0, 2, 7, 3, 6, 4, 5},
                                                               {2, 1, 3, 0, 4, 7, 5, 6},
                                                               {3, 2, 4, 1, 5, 0, 6, 7}}};

bool SpotAcceptable(int32_t x, int32_t y) {
  switch (WorldSceneKind()) {
  case 0: {
    // Cells of column 0 or row 0 are refused, so x or y from 0 to 15 never passes.
    const int32_t col = x / 16, row = y / 16;
    return !IsCellBlocked16(col, row) && col >= 1 && col <= 12800 && row >= 1 && row <= 9600;
  }
  case 1:
    return !IsCellBlocked20(x / 20, y / 20);
  case 6:
  case 8: {
    // The building layer's cell must be reachable from the own child's cell.
    // Without an own child its cell counts as (0, 0).
    const TDiamondLayer *layer = zu_MapCtrl ? zu_MapCtrl->Layer() : nullptr;
    if (!layer)
      return false;
    int32_t u = 0, v = 0, cu = 0, cv = 0;
    layer->PixelToCell(x, y, u, v);
    if (const TRav_ChildMan *child = Rav_ChildManager ? Rav_ChildManager->OwnChild : nullptr)
      layer->PixelToCell(child->X, child->Y, cu, cv);
    return zu_MapCtrl->IsReachableDiamond(u, v, cu, cv);
  }
  default:
    return false;
  }
}

} // namespace

// Gives one of eight directions, numbered like the offsets in FindFreeSpotNear. The constant t is
// the tangent of 22.5 degrees, so the four signs tell on which side of the sector borders the step
// lies. A step right, (0,0) to (10,0), has a = -10 and b = 0; all four signs are -1, which is
// sector 2 and direction 6. A step straight down gives 4, and so does no step at all, as no
// condition holds and sector stays 0.
uint8_t DirectionOfStep(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const double a = static_cast<double>(x0) - x1, b = static_cast<double>(y1) - y0, t = 0.41421;
  const int s1 = Sign(a * t - b), s2 = Sign(a - b * t), s3 = Sign(a + b * t), s4 = Sign(a * t + b);
  int sector = 0;
  if (s3 >= 0 && s2 < 0)
    sector = 0;
  if (s4 >= 0 && s3 < 0)
    sector = 1;
  if (s1 <= 0 && s4 < 0)
    sector = 2;
  if (s2 <= 0 && s1 > 0)
    sector = 3;
  if (s3 <= 0 && s2 > 0)
    sector = 4;
  if (s4 <= 0 && s3 > 0)
    sector = 5;
  if (s1 >= 0 && s4 > 0)
    sector = 6;
  if (s2 >= 0 && s1 < 0)
    sector = 7;
  return static_cast<uint8_t>((sector + 4) % 8);
}

// The eight spots lie at distance d on the ground plane and are projected back to the map before
// testing. Diagonals use d / sqrt(2) rounded: d = 50 gives 35. The faced direction comes last in
// each row of the order. On failure outX and outY keep their old values.
bool FindFreeSpotNear(int32_t x, int32_t y, int32_t d, uint8_t facing, int32_t &outX, int32_t &outY) {
  const TMapPoint g = UnprojectToGround(static_cast<float>(x), static_cast<float>(y));
  const auto s = static_cast<float>(Round(std::sqrt(static_cast<double>(d) * d / 2)));
  const float df = static_cast<float>(d);
  const std::array<std::array<float, 2>, 8> offsets = {
      {{0, -df}, {-s, -s}, {-df, 0}, {-s, s}, {0, df}, {s, s}, {df, 0}, {s, -s}}};
  for (uint8_t f : kSpotOrder.at(facing % 8)) {
    const TMapPoint p = ProjectToMap(g.x + offsets[f][0], g.y + offsets[f][1], 0);
    const auto cx = static_cast<int32_t>(Trunc(p.x)), cy = static_cast<int32_t>(Trunc(p.y));
    if (SpotAcceptable(cx, cy)) {
      outX = cx;
      outY = cy;
      return true;
    }
  }
  return false;
}

// The hundreds are tested before the thousands: scene 1305 gives 13 through the list, 12000 gives
// 12 through the division. Scenes that match nothing give -1.
int32_t CurrentCityNumber() {
  const int32_t n = WorldSceneNumber(), h = n / 100;
  if (h == 13 || h == 28 || h == 33 || h == 81 || h == 107)
    return h;
  if (n % 1000 == 0)
    return n / 1000;
  if (n == 9852)
    return 98;
  if (n == 9804)
    return 7;
  return -1;
}

std::string WordToBytes(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string DwordToBytes(uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
          static_cast<char>(v >> 24)};
}

// The position counts from 1 and the low byte comes first, the order DwordToBytes writes. Four
// bytes must remain: in a string of 6, position 3 is the last that works and 4 throws.
uint32_t BytesToDword(const std::string &s, int32_t position) {
  if (position < 1 || static_cast<std::size_t>(position) + 3 > s.size())
    throw ERangeError("BytesToDword past the end");
  const auto at = static_cast<std::size_t>(position - 1);
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = v << 8 | static_cast<uint8_t>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

// The five bag tests do not overlap. Kinds 48, 49 and those above 50 belong to no bag.
bool ItemKindInBag1(uint8_t k) { return k <= 9; }
bool ItemKindInBag2(uint8_t k) { return k >= 10 && k <= 17; }
bool ItemKindInBag3(uint8_t k) { return (k >= 18 && k <= 33) || (k >= 35 && k <= 39) || k == 44 || k == 46 || k == 47; }
bool ItemKindInBag4(uint8_t k) { return k == 34 || k == 45; }
bool ItemKindInBag5(uint8_t k) { return (k >= 40 && k <= 43) || k == 50; }
bool ItemKindIs42(uint8_t k) { return k == 42; }

bool IsBlankCode(int32_t kind, uint8_t a, uint8_t b) {
  if (kind == 1)
    return a == 0 || a == ' ';
  if (kind == 2)
    return InBlankCodes(a, b, kBlankCodes.size());
  return false;
}

bool IsBlankCodeOf56(uint8_t a, uint8_t b) { return InBlankCodes(a, b, 56); }

// Not a rising scale: values above 100 get the same 0 as 50 to 75, and negative ones fall under 3.
int32_t MoodOfValue(int32_t v) {
  if (v < 25)
    return 3;
  if (v < 50)
    return 4;
  if (v <= 75)
    return 0;
  if (v <= 100)
    return 2;
  return 0;
}

bool FlagIsOne(uint8_t b) { return b == 1; }

std::string FormatItemLinks(const std::string &text, bool check) {
  std::string s = text;
  try {
    // A link takes six bytes: a zero, the item id with its low byte first, and three more. All six
    // go at once, so zeros inside a link are not taken for the start of another. A link that fails
    // the check, or any link when check is on and no hook is set, is replaced by nothing.
    for (std::size_t at = s.find('\0'); at != std::string::npos; at = s.find('\0')) {
      if (s.size() - at < 6)
        throw ERangeError("item link cut short");
      const auto item = static_cast<uint16_t>(static_cast<uint8_t>(s[at + 1]) | static_cast<uint8_t>(s[at + 2]) << 8);
      std::string replacement;
      // With check on only the links the chat window recorded as received
      // are shown.
      const WorldLinkHooks &links = WorldLinks();
      if (!check || (links.chatHasItemLink && links.chatHasItemLink(s.data() + at + 1)))
        replacement = Format("【%s】", ItemRecordOf(item).name());
      s.replace(at, 6, replacement);
    }
  } catch (const std::exception &e) {
    // A link cut short by the end of the text ends up here; its remaining bytes stay in the
    // returned string.
    NoteSwallowed("item links of a character's text", e);
    // The links replaced so far stay.
  }
  return s;
}

} // namespace zu
