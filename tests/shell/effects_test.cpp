/*
 * Checks the table readers, the sync answers, the timed effects and the identity number rules on
 * data built in memory. EffectFile makes the bytes that TEffectTBManager parses into records, and
 * TEffectManager tests such a record against the online time. Tick takes the clock as an argument,
 * so no test has to wait. The decoded sync lists are globals, and the online time and message line
 * are static hooks that must be set back.
 */
#include <gtest/gtest.h>

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_effecttable.h"
#include "data/zu_effect.h"
#include "hud/system/zu_idcheck.h"
#include "net/netcommon.h"

using namespace zu;

namespace {

// Builds a table file: a 32-bit count, then the raw records, each with its id at offset 0 and its
// first list as a short string at 652. A claimedCount other than INT32_MIN replaces the true
// count, so a test can claim too many or a negative number.
std::string EffectFile(const std::vector<std::pair<int32_t, std::string>> &effects, int32_t claimedCount = INT32_MIN) {
  std::string f;
  PutI32LE(f, claimedCount != INT32_MIN ? claimedCount : static_cast<int32_t>(effects.size()));
  for (const auto &[id, list1] : effects) {
    EffectRecord r;
    r.setI32(0, id);
    r.setI32(4, id * 10);
    r.setShortString(652, 260, list1);
    f.append(r.raw.begin(), r.raw.end());
  }
  return f;
}

} // namespace

TEST(EffectTable, AttributeListsParseFromText) {
  TEffectTBManager m;
  m.LoadFrom(EffectFile({{1, "AddMaxLife:100;AddNowLife:50"},
                         {2, "Bogus:7"},
                         {3, "nil:1;nil:2;nil:3;nil:4;nil:5;nil:6;nil:7;nil:8;AddMaxLife:9"},
                         {4, "CheckPlayTime:abc;;AddMaxLife:1"}}));
  struct Case {
    int32_t id;
    int count;
    // Holds the first expected pair and, if given, the last one, not the second: case 3 compares
    // {0, 8} with pair 7. An unknown name gets code 0.
    std::vector<std::pair<int, int>> pairs;
  } cases[] = {
      {1, 2, {{5, 100}, {6, 50}}},
      {2, 1, {{0, 7}}},
      {3, 8, {{0, 1}, {0, 8}}}, // the ninth item is dropped
      {4, 1, {{27, 0}}},        // an empty field ends the list; a bad number reads 0
  };
  for (const auto &c : cases) {
    const EffectRecord *r = m.FindEffect(c.id);
    ASSERT_NE(r, nullptr) << c.id;
    EXPECT_EQ(r->pairCount(1), c.count) << c.id;
    EXPECT_EQ(r->pairCode(1, 0), c.pairs[0].first) << c.id;
    EXPECT_EQ(r->pairValue(1, 0), c.pairs[0].second) << c.id;
    if (c.pairs.size() > 1) {
      int last = c.count - 1;
      EXPECT_EQ(r->pairCode(1, last), c.pairs[1].first) << c.id;
      EXPECT_EQ(r->pairValue(1, last), c.pairs[1].second) << c.id;
    }
  }
  EXPECT_EQ(m.FindEffect(99), nullptr);
}

// The count in the file is only a claim: 1000000 with one record gives 1, and -3 gives 0. Two
// bytes are too short even for the count. Each load replaces the table before it.
TEST(EffectTable, CountBeyondTheFileIsBounded) {
  TEffectTBManager m;
  m.LoadFrom(EffectFile({{1, ""}}, 1000000));
  EXPECT_EQ(m.Count(), 1);
  m.LoadFrom(EffectFile({{1, ""}}, -3));
  EXPECT_EQ(m.Count(), 0);
  m.LoadFrom("ab");
  EXPECT_EQ(m.Count(), 0);
}

// The file does hold a record for day 0, yet FindDay(0) finds nothing. MaxDay is the highest day,
// not that of the last record: 7 stands before 3.
TEST(DayLoginTable, DayZeroIsNeverFound) {
  std::string f;
  PutI32LE(f, 3);
  for (int32_t day : {0, 7, 3}) {
    DayLoginRecord r;
    r.setI32(0, day);
    r.setU16(12, static_cast<uint16_t>(1000 + day));
    f.append(r.raw.begin(), r.raw.end());
  }
  TDayLoginItemTBManager m;
  m.LoadFrom(f);
  EXPECT_EQ(m.FindDay(0), nullptr);
  ASSERT_NE(m.FindDay(3), nullptr);
  EXPECT_EQ(m.FindDay(3)->itemId(), 1003);
  EXPECT_EQ(m.MaxDay(), 7);
  uint8_t lo, hi;
  TDayLoginItemTBManager::SplitWord(0x1234, lo, hi);
  EXPECT_EQ(lo, 0x34);
  EXPECT_EQ(hi, 0x12);
}

TEST(RoleSyncInfo, DecodesAnswersAndBoundsCounts) {
  EXPECT_EQ(TRole_SyncInfo::BuildPairRequest(), std::string("\xC1\x06\x01", 3));
  EXPECT_EQ(TRole_SyncInfo::BuildBracketRequest(), std::string("\xC1\x06\x02", 3));

  TRole_SyncInfo s;
  s.DecodePairs("");
  EXPECT_FALSE(s.receivedPairs);
  std::string pairs;
  PutU16LE(pairs, 60000); // far more than follow
  PutU16LE(pairs, 1);
  PutU16LE(pairs, 2);
  s.DecodePairs(pairs);
  EXPECT_TRUE(s.receivedPairs);
  ASSERT_EQ(PairListCount(), 1);
  EXPECT_EQ(zu_SyncPairs[0].a, 1);
  EXPECT_EQ(zu_SyncPairs[0].b, 2);

  TNetCommon_Write w;
  // One bracket: its name, a count of series, then for the series a name, a count and pairs of
  // words. The words 1 to 4 make (1, 2) and (3, 4), and the 40 letters of the name are cut to 30.
  w.WriteByte(1);
  w.WriteString(std::string(40, 'n'));
  w.WriteWord(1);
  w.WriteString("series");
  w.WriteWord(2);
  for (int v : {1, 2, 3, 4})
    w.WriteWord(v);
  s.DecodeBrackets(w.GetData());
  ASSERT_EQ(zu_SyncBrackets.size(), 1u);
  EXPECT_EQ(zu_SyncBrackets[0].name, std::string(30, 'n'));
  ASSERT_EQ(zu_SyncBrackets[0].series.size(), 1u);
  EXPECT_EQ(zu_SyncBrackets[0].series[0].entries.size(), 2u);
  EXPECT_EQ(zu_SyncBrackets[0].series[0].entries[1].b, 4);
  s.Reset();
  EXPECT_FALSE(s.receivedBrackets);
}

TEST(TimedEffects, CountDownInWholeSeconds) {
  TEffectManager m;
  ASSERT_EQ(m.AddEffect(7, 0, 0, 2500, 0, 0, 0, 0, 0, nullptr), 1);
  int64_t t = 10000;
  for (int tick = 1; tick <= 2; ++tick) {
    m.Tick(t += 1000);
    EXPECT_NE(m.FindEffectSlot(7), nullptr) << tick;
  }
  m.Tick(t + 999); // too early: nothing
  EXPECT_NE(m.FindEffectSlot(7), nullptr);
  // This is 1000 after the last counted tick; had the early call at 999 moved the clock, only 1
  // would have passed. Two ticks left 500 of the 2500, which this one uses up.
  m.Tick(t += 1000);
  EXPECT_EQ(m.FindEffectSlot(7), nullptr);
  m.Tick(t - 5000); // the clock went back: nothing
}

// AddEffect returns a slot from 1 to 50, or 0 when it refuses: for id 0, or for a new id when all
// 50 are taken. The slot freed by effect 2 goes to effect 4.
TEST(TimedEffects, SlotsAreReusedAndCapped) {
  TEffectManager m;
  EXPECT_EQ(m.AddEffect(0, 0, 0, 1000, 0, 0, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(m.AddEffect(1, 0, 0, 5000, 0, 0, 0, 0, 0, nullptr), 1);
  EXPECT_EQ(m.AddEffect(2, 0, 0, 5000, 0, 0, 0, 0, 0, nullptr), 2);
  EXPECT_EQ(m.AddEffect(3, 0, 0, 5000, 0, 0, 0, 0, 0, nullptr), 3);
  EXPECT_TRUE(m.RemoveEffect(2));
  EXPECT_EQ(m.Count(), 3);
  EXPECT_EQ(m.AddEffect(4, 0, 0, 5000, 0, 0, 0, 0, 0, nullptr), 2);
  // The same id restarts in its slot with the new time.
  EXPECT_EQ(m.AddEffect(3, 9, 1, 7, 0, 0, 1, 2, 3, nullptr), 3);
  // The time is passed as a high and a low half: 1 and 7 make 2^32 + 7.
  EXPECT_EQ(m.SlotAt(3)->remaining, (int64_t{1} << 32) + 7);
  EXPECT_EQ(m.SlotAt(3)->valueC, 3);
  for (int id = 10; m.Count() < 50; ++id)
    ASSERT_GT(m.AddEffect(id, 0, 0, 1000, 0, 0, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(m.AddEffect(999, 0, 0, 1000, 0, 0, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(m.SlotAt(0), nullptr);
  EXPECT_EQ(m.SlotAt(51), nullptr);
}

// The online count runs at 48 to the hour, so 3 hours need 3 * 48 = 144 and 143 is refused. The
// upper limit includes its own value: for 1 hour 48 passes and 49 does not.
TEST(TimedEffects, OnlineTimeConditions) {
  TEffectTBManager table;
  table.LoadFrom(EffectFile({{1, "CheckPlayTime:3"}, {2, "CheckPlayTimeLowTo:1"}, {3, "nil:5"}, {4, "AddMaxLife:1"}}));
  int32_t online = 0;
  std::vector<std::string> lines;
  auto savedSink = TEffectManager::SystemLineSink;
  TEffectManager::OnlineTimeSource = [&] { return online; };
  TEffectManager::SystemLineSink = [&](const std::string &s) { lines.push_back(s); };
  TEffectManager m;
  struct Case {
    int32_t effect, online;
    bool pass;
    const char *line;
  } cases[] = {
      {1, 143, false, "上线时间不足，需要3小时"},
      {1, 144, true, nullptr},
      {2, 48, true, nullptr},
      {2, 49, false, "上线时间高于1小时,不可使用"},
      {3, 1000, false, nullptr}, // a code-0 pair refuses without a word
      {4, 0, true, nullptr},
  };
  for (const auto &c : cases) {
    lines.clear();
    online = c.online;
    EXPECT_EQ(m.CheckConditions(table.FindEffect(c.effect)), c.pass) << c.effect << " " << c.online;
    if (c.line) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], c.line);
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
  EXPECT_FALSE(m.CheckConditions(nullptr));
  TEffectManager::OnlineTimeSource = nullptr;
  TEffectManager::SystemLineSink = savedSink;
}

// The codes tell the first fault: 1 length, 2 year, 3 month, 4 day 00, 5 a day past the month's
// end, 6 29 February outside a leap year, 7 a wrong check character or a stray letter, 8 too
// young. Born on 2008-12-12 is still refused on 2026-12-12; a day earlier passes.
TEST(IdentityNumber, CheckCodes) {
  TDateTime today = EncodeDate(2026, 12, 12);
  // Each case's 17 digits get their proper check character unless given 18.
  auto withCheck = [](std::string s17) { return s17 + IdentityCheckCharacter(s17); };
  struct Case {
    std::string text;
    int code;
  } cases[] = {
      {withCheck("11010119900307123"), 0}, {"1101011990030712", 1},
      {"1101011990030712345", 1},          {withCheck("11010117900307123"), 2},
      {withCheck("11010119901307123"), 3}, {withCheck("11010119900100123"), 4},
      {withCheck("11010119900431123"), 5}, {withCheck("11010120000229123"), 0}, // a leap year
      {withCheck("11010119010229123"), 6}, {"110101199003071230", 7},
      {withCheck("11010120081212123"), 8},                                      // the 18th birthday itself
      {withCheck("11010120081211123"), 0}, {withCheck("1101011990A307123"), 3}, // a letter in the month
      {"11010119900307A23X", 7},                                                // a letter among the other digits
  };
  for (const auto &c : cases)
    EXPECT_EQ(CheckIdentityNumber(c.text, today), c.code) << c.text;
  // A lowercase final x stands for X.
  std::string s17 = "11010519491231002";
  ASSERT_EQ(IdentityCheckCharacter(s17), 'X');
  EXPECT_EQ(CheckIdentityNumber(s17 + "x", today), 0);
}

TEST(IdentityNumber, SetBitFieldTouchesOnlyItsBits) {
  uint8_t buf[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  SetBitField(buf, sizeof buf, 1, 9, 0);
  EXPECT_EQ(buf[0], 0xFF);
  EXPECT_EQ(buf[1], 0xFD);
  EXPECT_EQ(buf[2], 0xFF);
  // Four bits from bit 6 up take 1, 0, 1, 0, the lowest first: bit 7 is cleared in the first byte,
  // and bit 9, already 0, stays so.
  SetBitField(buf, sizeof buf, 0x0F, 6, 0x05);
  EXPECT_EQ(buf[0], 0x7F);
  EXPECT_EQ(buf[1], 0xFD);
  // Bit 24 lies in the last byte and is refused all the same, so a start inside the buffer is not
  // enough.
  EXPECT_THROW(SetBitField(buf, sizeof buf, 1, 24, 0), ERangeError);
}
