// The sea's helpers: facings of a step, headings, zone captions, harmless
// areas, the ship step and the two ship tables read from their files.
#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "base/le.h"
#include "features/sea/rav_seaboat.h"
#include "features/sea/trav_boat.h"
#include "scene/zu_scene.h"

namespace zu::test {
namespace {

// A step that goes nowhere, (100, 100) to itself, still needs a facing: it gets 4, the same as a
// step straight toward larger y.
TEST(SeaHelpers, FacingOfAStep) {
  const struct {
    int32_t x2, y2, facing;
  } cases[] = {{100, 200, 4}, {200, 100, 6}, {100, 0, 0}, {0, 100, 2}, {100, 100, 4}, {200, 200, 5}, {0, 0, 1}};
  for (const auto &c : cases)
    EXPECT_EQ(SeaFacingOfStep(100, 100, c.x2, c.y2), c.facing) << c.x2 << "," << c.y2;
}

// sin(d degrees) to about 110 bits (folded into 0 to 90 degrees, a Taylor
// series in quadruple precision), rounded once to a double: the value the
// table must hold.
double ReferenceSine(int d) {
  // Uses sin(d) = -sin(d - 180) and sin(d) = sin(180 - d): 210 becomes minus the sine of 30, and
  // 120 becomes 60. At 180 and 360 the result is -0.0, which still compares equal to 0.0.
  const bool negative = d >= 180;
  d = negative ? d - 180 : d;
  d = d > 90 ? 180 - d : d;
  // pi to about 107 bits: the double nearest it and the rest.
  const __float128 pi = static_cast<__float128>(3.141592653589793) + static_cast<__float128>(1.2246467991473532e-16);
  const __float128 x = pi * d / 180;
  __float128 term = x, sum = x;
  for (int k = 1; k < 30; ++k) {
    // Each term comes from the one before: k = 1 divides by 2 * 3 for -x^3/6, k = 2 by 4 * 5 for
    // x^5/120. With x at most pi/2, the last terms lie far below quadruple precision.
    term = -term * x * x / ((2 * k) * (2 * k + 1));
    sum += term;
  }
  const double v = static_cast<double>(sum);
  return negative ? -v : v;
}

TEST(SeaHelpers, TheSineTableHoldsTheCorrectlyRoundedValues) {
  SeaFillSineTable();
  // Both ends count, so the table needs 361 entries. The comparison is exact: an entry one unit
  // off in its last bit fails.
  for (int i = 0; i <= 360; ++i)
    EXPECT_EQ(SeaMinusSine[static_cast<std::size_t>(i)], -ReferenceSine(i)) << i << " degrees";
  EXPECT_EQ(SeaMinusSine[30], -0.5);
  EXPECT_EQ(SeaMinusSine[180], 0.0);
  EXPECT_EQ(SeaMinusSine[270], 1.0);
  EXPECT_EQ(SeaMinusSine[360], 0.0);
}

TEST(SeaHelpers, HeadingsAreCompassBearings) {
  const struct {
    int32_t x2, y2, heading;
  } cases[] = {{200, 100, 90}, {0, 100, 270}, {100, 0, 0}, {100, 200, 0}, {200, 0, 45}, {0, 200, 225}};
  for (const auto &c : cases)
    EXPECT_EQ(TRav_Boat::HeadingDegrees(SeaFacingOfStep(100, 100, c.x2, c.y2), 100, 100, c.x2, c.y2), c.heading)
        << c.x2 << "," << c.y2;
  EXPECT_EQ(SeaTangentTable[75], 372);
  // The tangent has no finite value at 90 degrees; the entry holds the largest unsigned 16-bit
  // number instead.
  EXPECT_EQ(SeaTangentTable[90], 65535);
}

TEST(SeaHelpers, ZoneCaptionsAndNames) {
  EXPECT_EQ(SeaZoneCaptionOf(9801), "第一海域");
  // The number is the id less 9800, with its digits read one by one: 11 is 一一, not 十一.
  EXPECT_EQ(SeaZoneCaptionOf(9811), "第一一海域");
  EXPECT_EQ(SeaZoneCaptionOf(9820), "第二十海域");
  EXPECT_EQ(SeaZoneCaptionOf(9825), "第二五海域");
  EXPECT_EQ(SeaZoneCaptionOf(9831), "");
  EXPECT_EQ(SeaZoneCaptionOf(9853), "艋舯港");
  EXPECT_EQ(SeaZoneCaptionOf(1000), "");
  EXPECT_EQ(SeaZoneNameIndex("十"), 10);
  EXPECT_EQ(SeaZoneNameIndex("十一"), 0);
}

TEST(SeaHelpers, SafeAreasExcludeTheirRightEdge) {
  EXPECT_TRUE(SeaIsInSafeAreaOf(9804, 1200, 4704));
  EXPECT_FALSE(SeaIsInSafeAreaOf(9804, 1487, 5000));
  // The area belongs to its zone: the point accepted in 9804 is outside in 9805.
  EXPECT_FALSE(SeaIsInSafeAreaOf(9805, 1200, 4704));
}

TEST(SeaHelpers, AShipStepRoundsEachSum) {
  int32_t x = 1000;
  const int32_t expected[] = {1013, 1026, 1039};
  for (int32_t e : expected) {
    // Each step starts from the last rounded result, so fractions do not build up over several
    // steps.
    x = SeaShipStep(x, 100);
    EXPECT_EQ(x, e);
  }
  EXPECT_EQ(SeaShipStep(1000, -100), 987);
}

TEST(SeaHelpers, TiltProjectionAndItsInverse) {
  float x = 0, y = 0, z = 0;
  SeaUnprojectPoint(30, 40, x, y, z);
  EXPECT_FLOAT_EQ(x, 30);
  EXPECT_FLOAT_EQ(y, 80);
  EXPECT_FLOAT_EQ(z, 0);
  SeaProjectPoint(30, 80, 0, x, y, z);
  EXPECT_FLOAT_EQ(y, 40);
}

TEST(SeaHelpers, CodecsRefuseShortStrings) {
  EXPECT_EQ(SeaBytesToWord(SeaWordToBytes(0xBEEF)), 0xBEEF);
  EXPECT_EQ(SeaBytesToInt32(SeaInt32ToBytes(-5)), -5);
  EXPECT_THROW(SeaBytesToWord("a"), ERangeError);
  EXPECT_THROW(SeaBytesToInt32("abc"), ERangeError);
}

std::string NpcRecord(int32_t id, const std::string &name, uint16_t x, uint16_t y) {
  std::string r;
  PutI32LE(r, id);
  r += static_cast<char>(name.size());
  r += name;
  // Pads the name field to 22 bytes, making a record of 31. The name must not exceed 22 bytes, or
  // the unsigned subtraction wraps.
  r.append(22 - name.size(), '\0');
  PutU16LE(r, x);
  PutU16LE(r, y);
  return r;
}

TEST(SeaTables, NpcShipTableCountsWholeRecordsUpTo500) {
  std::array<TNpcShipRec, kNpcShipRecMax> table;
  int32_t count = 0;
  std::string bytes = NpcRecord(100000013, "海盗", 10, 20) + NpcRecord(100000024, "b", 1, 2) +
                      NpcRecord(100000035, "c", 3, 4) + std::string(5, '\x07');
  // The five trailing bytes are less than a record and are dropped.
  ParseNpcShips(bytes, table, count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(table[0].Name, "海盗");
  EXPECT_EQ(table[0].HomeY, 20);
  // A file longer than the table is read as far as 500 records.
  std::string big;
  for (int i = 0; i < 520; ++i)
    big += NpcRecord(100000001 + 10 * i, "x", 1, 1);
  ParseNpcShips(big, table, count);
  EXPECT_EQ(count, 500);
  // The first 500 records are the ones kept, in file order.
  EXPECT_EQ(table[499].Id, 100000001 + 10 * 499);
}

TEST(SeaTables, ShipPartCountIsClampedToTheRecordsPresent) {
  std::string bytes;
  PutU32LE(bytes, 5); // announces five, holds two
  for (uint8_t code : {7, 9}) {
    std::string r(54, '\0');
    r[0] = static_cast<char>(code);
    r[1] = 2;
    r[2] = 'a';
    r[3] = 'b';
    r[22] = 40;
    // Power is a signed byte: read as unsigned it would be 253.
    r[50] = static_cast<char>(-3);
    bytes += r;
  }
  const auto parts = ParseShipParts(bytes);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1].Code, 9);
  EXPECT_EQ(parts[0].Name, "ab");
  EXPECT_EQ(parts[0].Power, -3);
  // Input too short for the four-byte count gives an empty list, not an exception.
  EXPECT_TRUE(ParseShipParts("ab").empty());
}

} // namespace
} // namespace zu::test
