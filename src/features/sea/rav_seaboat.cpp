/*
 * Reads ship-part and NPC-ship tables from fixed-size little-endian records and supplies the
 * geometry and naming of the sea scenes. The loaders fetch the bytes and leave decoding to the
 * parsers, which clamp their counts to the data held, so a missing or short file yields fewer
 * records. A step between two points becomes an octant, then a facing, and SeaBearing uses a
 * facing to place a tangent angle in its quadrant. The sine table stays zero until
 * SeaFillSineTable has run; the tangent table is built at program start.
 */
#include "features/sea/rav_seaboat.h"

#include <cmath>
#include <numbers>

#include "base/errors.h"
#include "base/le.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "scene/zu_scene.h"

namespace zu {

namespace {

// The length byte is read unsigned and capped at the field's width, so a length of 200 with room
// 20 takes 20 bytes at most and can't spill into the next field.
std::string LengthText(const std::string &bytes, std::size_t at, std::size_t room) {
  const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(bytes[at]), room);
  return bytes.substr(at + 1, n);
}

const char *const kSeaNumerals[11] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

} // namespace

std::vector<TShipPartRec> ParseShipParts(const std::string &bytes) {
  std::vector<TShipPartRec> parts;
  if (bytes.size() < 4)
    return parts;
  // The count is read as signed, so a negative one ends as zero. It is also held to the whole
  // records present: 166 bytes announcing 5 parts give (166 - 4) / 54 = 3.
  const int64_t announced = static_cast<int32_t>(GetU32LE(bytes.data()));
  const int64_t held = static_cast<int64_t>((bytes.size() - 4) / kShipPartRecSize);
  const int64_t count = std::max<int64_t>(0, std::min(announced, held));
  parts.resize(static_cast<std::size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    const std::size_t at = 4 + static_cast<std::size_t>(i) * kShipPartRecSize;
    const auto *r = reinterpret_cast<const uint8_t *>(bytes.data() + at);
    TShipPartRec &p = parts[static_cast<std::size_t>(i)];
    p.Code = r[0];
    p.Name = LengthText(bytes, at + 1, 20);
    p.Durability = r[22];
    for (int m = 0; m < 5; ++m) {
      // Each material takes four bytes, a 16-bit item, a count byte and one that is not read; the
      // five fill offsets 24 to 43.
      p.MaterialItem[static_cast<std::size_t>(m)] = GetU16LE(r + 24 + 4 * m);
      p.MaterialCount[static_cast<std::size_t>(m)] = r[26 + 4 * m];
    }
    for (int s = 0; s < 3; ++s) {
      p.SkillIndex[static_cast<std::size_t>(s)] = r[44 + 2 * s];
      p.SkillLevel[static_cast<std::size_t>(s)] = r[45 + 2 * s];
    }
    p.Power = static_cast<int8_t>(r[50]);
    p.SlotKind = r[51];
    p.Load = r[52];
  }
  return parts;
}

std::vector<TShipPartRec> LoadShipPartFile() {
  std::string bytes;
  const std::string path = DataRoot + "dat\\ShipItem.dat";
  if (!FileExists(path) || !ReadWholeFile(path, bytes))
    return {};
  return ParseShipParts(bytes);
}

void ParseNpcShips(const std::string &bytes, std::array<TNpcShipRec, kNpcShipRecMax> &table, int32_t &count) {
  table.fill(TNpcShipRec{});
  // With 100 bytes the count is 3, yet the loop also fills slot 3 from the last 7 bytes, padded
  // with zeros. Capping at 500 records keeps i inside the table.
  const std::size_t used = std::min<std::size_t>(bytes.size(), kNpcShipRecMax * kNpcShipRecSize);
  count = static_cast<int32_t>(used / kNpcShipRecSize);
  // A trailing part record is read as far as it goes, but not counted.
  for (std::size_t i = 0; i * kNpcShipRecSize < used; ++i) {
    std::string rec = bytes.substr(i * kNpcShipRecSize, kNpcShipRecSize);
    rec.resize(kNpcShipRecSize, '\0');
    const auto *r = reinterpret_cast<const uint8_t *>(rec.data());
    TNpcShipRec &t = table[i];
    t.Id = static_cast<int32_t>(GetU32LE(r));
    t.Name = LengthText(rec, 4, 22);
    t.HomeX = GetU16LE(r + 27);
    t.HomeY = GetU16LE(r + 29);
  }
}

void LoadNpcShipFile(std::array<TNpcShipRec, kNpcShipRecMax> &table, int32_t &count) {
  std::string bytes;
  const std::string path = DataRoot + "dat\\SerShip.Dat";
  if (!FileExists(path) || !ReadWholeFile(path, bytes))
    bytes.clear();
  // With no bytes this still resets the slots and the count, so a failed load keeps nothing from
  // an earlier one.
  ParseNpcShips(bytes, table, count);
}

uint16_t SeaBytesToWord(const std::string &s) {
  if (s.size() < 2)
    throw ERangeError("SeaBytesToWord: short string");
  return GetU16LE(s.data());
}

int32_t SeaBytesToInt32(const std::string &s) {
  if (s.size() < 4)
    throw ERangeError("SeaBytesToInt32: short string");
  return static_cast<int32_t>(GetU32LE(s.data()));
}

std::string SeaWordToBytes(uint16_t v) {
  std::string s;
  PutU16LE(s, v);
  return s;
}

std::string SeaInt32ToBytes(int32_t v) {
  std::string s;
  PutI32LE(s, v);
  return s;
}

int32_t SeaOctantOfStep(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const double u = static_cast<double>(x1) - x2, v = static_cast<double>(y2) - y1, k = 0.41421;
  const auto sign = [](double a) { return a > 0 ? 1 : (a < 0 ? -1 : 0); };
  const int s1 = sign(k * u - v), s2 = sign(u - k * v), s3 = sign(u + k * v), s4 = sign(k * u + v);
  // Each test below needs one strict sign, so a zero step matches none and keeps this value.
  int32_t code = 0;
  if (s3 >= 0 && s2 < 0)
    code = 0;
  if (s4 >= 0 && s3 < 0)
    code = 1;
  if (s1 <= 0 && s4 < 0)
    code = 2;
  if (s2 <= 0 && s1 > 0)
    code = 3;
  if (s3 <= 0 && s2 > 0)
    code = 4;
  if (s4 <= 0 && s3 > 0)
    code = 5;
  if (s1 >= 0 && s4 > 0)
    code = 6;
  if (s2 >= 0 && s1 < 0)
    code = 7;
  return code;
}

int32_t SeaFacingOfStep(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return (SeaOctantOfStep(x1, y1, x2, y2) + 4) % 8;
}

// A rotation by 60 degrees about the x axis (cosine 0.5, sine 0.866), which halves y on the flat
// sea: (10, 20, 0) becomes (10, 10, -17.32).
const float SeaTiltMatrix[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.866f}, {0.0f, -0.866f, 0.5f}};

void SeaProjectPoint(float x, float y, float z, float &ox, float &oy, float &oz) {
  const auto &m = SeaTiltMatrix;
  ox = m[0][0] * x + m[0][1] * y + m[0][2] * z;
  oy = m[1][0] * x + m[1][1] * y + m[1][2] * z;
  oz = m[2][0] * x + m[2][1] * y + m[2][2] * z;
}

// Inverts only the x-y corner of the matrix, so it undoes SeaProjectPoint for points with z = 0:
// (10, 10) gives back (10, 20, 0).
void SeaUnprojectPoint(float x, float y, float &ox, float &oy, float &oz) {
  const auto &m = SeaTiltMatrix;
  const float det = m[1][1] * m[0][0] - m[0][1] * m[1][0];
  ox = (x * m[1][1] - y * m[0][1]) / det;
  oy = (y * m[0][0] - x * m[1][0]) / det;
  oz = 0;
}

const std::array<TSeaSafeArea, 5> SeaSafeAreaTable = {{{9804, 1200, 4704, 1487, 5072},
                                                       {9801, 10320, 1776, 10512, 2016},
                                                       {9813, 9936, 720, 10176, 912},
                                                       {9812, 10944, 8736, 11088, 9120},
                                                       {9823, 11616, 4752, 11808, 5040}}};

bool SeaIsInSafeAreaOf(int32_t scene, int32_t x, int32_t y) {
  for (const TSeaSafeArea &a : SeaSafeAreaTable)
    if (a.Scene == scene)
      return a.Left <= x && x < a.Right && a.Top <= y && y < a.Bottom;
  return false;
}

bool SeaIsInSafeArea(int32_t x, int32_t y) { return SeaIsInSafeAreaOf(zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0, x, y); }

int32_t SeaZoneNameIndex(const std::string &text) {
  for (int32_t i = 1; i <= 10; ++i)
    if (text == kSeaNumerals[i])
      return i;
  return 0;
}

std::string SeaZoneCaptionOf(int32_t scene) {
  if (scene == 9853)
    return "艋舯港";
  if (scene == 9854)
    return "赤嵌港";
  const int32_t n = scene % 9800;
  if (scene < 9800 || scene > 9899)
    return "";
  if (n >= 1 && n <= 10)
    return std::string("第") + kSeaNumerals[n] + "海域";
  if (n >= 11 && n <= 30) {
    // Whole tens take the numeral ten where a zero digit would stand: 9820 gives 二 and 十, while
    // 9813 gives 一 and 三.
    const int32_t units = n % 10 == 0 ? 10 : n % 10;
    return std::string("第") + kSeaNumerals[n / 10] + kSeaNumerals[units] + "海域";
  }
  return "";
}

std::string SeaZoneCaption() { return SeaZoneCaptionOf(zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0); }

namespace {
std::array<uint16_t, 91> MakeTangents() {
  std::array<uint16_t, 91> t{};
  for (int d = 1; d <= 89; ++d)
    t[static_cast<std::size_t>(d)] = static_cast<uint16_t>(std::lround(100.0 * std::tan(d * 3.14159265358979 / 180.0)));
  // The formula would round to 373 here. With 372, a ratio of 3.73 passes this entry and counts as
  // 76 degrees.
  t[75] = 372;
  // Stands in for infinity, so ratios above tan 89 still give 90, up to 655.35.
  t[90] = 65535;
  return t;
}
} // namespace

const std::array<uint16_t, 91> SeaTangentTable = MakeTangents();

int32_t SeaDegreesOfRatio(float ratio) {
  for (int32_t d = 1; d <= 90; ++d)
    if (ratio <= static_cast<float>(SeaTangentTable[static_cast<std::size_t>(d)]) / 100.0f)
      return d;
  return 0;
}

// The ratio gives the angle d from the vertical, and the facing tells which quadrant it belongs
// to. With facing 5 from (0, 0) to (30, 30) the ratio is 1, d is 45 and the bearing is 180 - 45 =
// 135.
int32_t SeaBearing(int32_t facing, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (y1 == y2)
    return x1 > x2 ? 270 : 90;
  const float r = static_cast<float>(std::abs(static_cast<int64_t>(x1) - x2)) /
                  static_cast<float>(std::abs(static_cast<int64_t>(y1) - y2));
  if (r == 0.0f)
    return 0;
  const int32_t d = SeaDegreesOfRatio(r);
  if (d == 0)
    return 0;
  switch (facing) {
  case 0:
    return x2 > x1 ? d : 360 - d;
  case 1:
    return 360 - d;
  case 2:
    return y2 > y1 ? 180 + d : 360 - d;
  case 3:
    return 180 + d;
  case 4:
    return x2 > x1 ? 180 - d : 180 + d;
  case 5:
    return 180 - d;
  case 6:
    return y2 > y1 ? 180 - d : d;
  case 7:
    return d;
  default:
    return 0;
  }
}

// Turns the counter-clockwise facing into a clockwise number that starts at 1 for north: facing 6,
// east, becomes 3.
const std::array<uint8_t, 8> FacingCompassTable = {1, 8, 7, 6, 5, 4, 3, 2};

std::array<double, 361> SeaMinusSine{};

namespace {

// sin(d degrees) for a whole d, worked out from the angle folded into 0 to
// 45 degrees so that the whole quarters and the exact angles come out
// exact and every other entry is the double nearest the true sine.
double SineOfDegrees(int d) {
  d %= 360;
  if (d < 0)
    d += 360;
  // Two folds follow: 210 becomes 30 with the sign set, and 150 is mirrored to 30.
  const bool negative = d >= 180;
  if (negative)
    d -= 180;
  if (d > 90)
    d = 180 - d;
  double v = 0;
  if (d == 30)
    v = 0.5;
  else if (d == 90)
    v = 1;
  else if (d <= 45)
    v = static_cast<double>(std::sin(static_cast<long double>(d) * std::numbers::pi_v<long double> / 180));
  else
    v = static_cast<double>(std::cos(static_cast<long double>(90 - d) * std::numbers::pi_v<long double> / 180));
  return negative ? -v : v;
}

} // namespace

// Must run before SeaMinusSine is read. Slot 360 repeats the value of slot 0, so a full turn needs
// no wrapping.
void SeaFillSineTable() {
  for (int i = 0; i <= 360; ++i)
    SeaMinusSine[static_cast<std::size_t>(i)] = -SineOfDegrees(i);
}

int32_t SeaRound(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

} // namespace zu
