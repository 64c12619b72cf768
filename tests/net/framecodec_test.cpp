#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "base/errors.h"
#include "base/pascal_random.h"
#include "net/zu_commute.h"
#include "net/zu_framecodec.h"
#include "net/zu_protocol.h"

using namespace zu;
using namespace std::string_literals;

namespace {

std::string Pattern(std::size_t n, int salt = 0) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i)
    s[i] = static_cast<char>((i * 37 + 11 + salt) & 0xFF);
  return s;
}

TEST(ProtocolTables, PermutationAndPrefixesAreWellFormed) {
  std::set<int> seen;
  std::set<std::string> starts;
  for (int id = 1; id <= 255; ++id) {
    int p = protocol::PermuteRequestId(static_cast<uint8_t>(id));
    EXPECT_GE(p, 1);
    seen.insert(p);
    EXPECT_EQ(protocol::UnpermuteRequestId(static_cast<uint8_t>(p)), id);
  }
  EXPECT_EQ(seen.size(), 255u);
  EXPECT_EQ(protocol::PermuteRequestId(0), 0);

  for (int r = 0; r < protocol::kPrefixRows; ++r)
    for (int c = 0; c < protocol::kPrefixColumns; ++c) {
      auto a = protocol::PrefixA(r, c), b = protocol::PrefixB(r, c);
      ASSERT_EQ(a.size(), b.size());
      EXPECT_TRUE(starts.insert(std::string(a.substr(0, 2))).second);
      EXPECT_TRUE(starts.insert(std::string(b.substr(0, 2))).second);
      bool tableB = true;
      int32_t row = -1, column = -1;
      ASSERT_TRUE(protocol::PrefixCellOf(std::string(a) + "rest", tableB, row, column));
      EXPECT_EQ(std::tie(tableB, row, column), std::make_tuple(false, r, c));
      ASSERT_TRUE(protocol::PrefixCellOf(b, tableB, row, column));
      EXPECT_EQ(std::tie(tableB, row, column), std::make_tuple(true, r, c));
      ASSERT_GE(a.size(), 2u);
      ASSERT_LE(a.size(), 6u);
      for (std::size_t k = 0; k < a.size(); ++k) {
        ASSERT_GE(static_cast<uint8_t>(a[k]), 48);
        ASSERT_LE(static_cast<uint8_t>(a[k]), 245);
        ASSERT_GE(static_cast<uint8_t>(b[k]), 48);
        ASSERT_LE(static_cast<uint8_t>(b[k]), 245);
      }
    }
  EXPECT_THROW(protocol::PrefixA(10, 0), ERangeError);
  EXPECT_THROW(protocol::PrefixB(0, 110), ERangeError);
}

TEST(ChainCoding, RoundTripsAndTails) {
  for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 300u}) {
    const std::string plain = Pattern(n);
    std::string s = plain;
    frames::EncodeChain(s);
    ASSERT_EQ(s.size(), n);
    if (n >= 3) {
      EXPECT_NE(s, plain);
    }
    frames::DecodeChain(s);
    EXPECT_EQ(s, plain) << n;
  }
  // Any tail of an encoded string decodes to the plain tail.
  const std::string plain = Pattern(300);
  std::string coded = plain;
  frames::EncodeChain(coded);
  for (std::size_t tail : {10u, 1u, 2u, 299u}) {
    std::string t = coded.substr(300 - tail);
    frames::DecodeChain(t);
    EXPECT_EQ(t, plain.substr(300 - tail)) << tail;
  }
}

TEST(ChainCoding, KnownBytes) {
  // p = 01 02 03 04: c1 = 01^03, c2 = 02^04, c3 = 03^chain, c4 = 04^chain.
  std::string s = "\x01\x02\x03\x04"s;
  frames::EncodeChain(s);
  const char k1 = static_cast<char>(protocol::kFirstChainByte), k2 = static_cast<char>(protocol::kSecondChainByte);
  EXPECT_EQ(s, std::string({'\x02', '\x06', static_cast<char>(3 ^ k1), static_cast<char>(4 ^ k2)}));
}

struct FormCase {
  std::size_t requestLen;
  int row, column;
  bool longForm;
};

class RequestFrames : public ::testing::TestWithParam<FormCase> {};

TEST_P(RequestFrames, ChoosesTheFormAndDecodesBack) {
  const FormCase c = GetParam();
  std::string request = Pattern(c.requestLen, 1);
  request[0] = 20;
  std::string inner = frames::FrameRequest(request, c.row, c.column);
  const std::size_t p = protocol::PrefixA(c.row, c.column).size();
  if (c.longForm) {
    EXPECT_EQ(inner.substr(0, p), protocol::PrefixB(c.row, c.column));
    EXPECT_EQ(static_cast<uint8_t>(inner[p]) | (static_cast<uint8_t>(inner[p + 1]) << 8), inner.size());
  } else {
    EXPECT_EQ(inner.substr(0, p), protocol::PrefixA(c.row, c.column));
    EXPECT_EQ(static_cast<uint8_t>(inner[p]), inner.size());
  }
  EXPECT_EQ(static_cast<uint8_t>(inner[inner.size() - c.requestLen]), protocol::PermuteRequestId(20));

  std::string wire = frames::MakeOuterFrame(inner);
  std::string got;
  ASSERT_TRUE(frames::DecodeClientFrame(wire.substr(2), got));
  EXPECT_EQ(got, request);
}

// Cell (0,0) has a 2-byte prefix; cells with 5- and 6-byte prefixes are
// looked up so that the 249/250-byte cases hit a total above 255.
std::pair<int, int> CellWithPrefix(std::size_t len) {
  for (int r = 0; r < protocol::kPrefixRows; ++r)
    for (int c = 0; c < protocol::kPrefixColumns; ++c)
      if (protocol::PrefixA(r, c).size() == len)
        return {r, c};
  return {-1, -1};
}

std::vector<FormCase> FormCases() {
  auto [r2, c2] = CellWithPrefix(2);
  auto [r5, c5] = CellWithPrefix(5);
  auto [r6, c6] = CellWithPrefix(6);
  return {
      {1, r2, c2, false},  {250, r2, c2, false}, {251, r2, c2, true},  {300, r2, c2, true}, {248, r6, c6, false},
      {249, r6, c6, true}, {250, r6, c6, true},  {249, r5, c5, false}, {250, r5, c5, true}, {65535 - 8, r6, c6, true},
  };
}

INSTANTIATE_TEST_SUITE_P(Forms, RequestFrames, ::testing::ValuesIn(FormCases()));

TEST(RequestFramesEdges, IdZeroStaysAndOversizeRaises) {
  std::string inner = frames::FrameRequest("\x00\x05"s, 0, 0);
  EXPECT_EQ(inner.substr(inner.size() - 2), "\x00\x05"s);
  EXPECT_THROW(frames::FrameRequest(std::string(65535, 'a'), 0, 0), ERangeError);

  // The connection frames with the process-wide cell.
  Tzu_Commute commute;
  protocol::ChoosePrefixCell(347);
  EXPECT_EQ(protocol::PrefixRow, 7);
  EXPECT_EQ(protocol::PrefixColumn, 34);
  std::string r = "\x0B\x01"s;
  commute.FrameRequest(r);
  EXPECT_EQ(r.substr(0, protocol::PrefixA(7, 34).size()), protocol::PrefixA(7, 34));
  protocol::ChoosePrefixCell(0);
}

TEST(SeededId, DrawsFromTheSeedAndLeavesTheGeneratorAlone) {
  for (uint32_t before : {0u, 12345u, 0xFFFFFFFFu}) {
    RandSeed = before;
    // FB 93, n = 9 (both seed bytes counted), seed 0x1234, payload AA BB C.
    const std::string d = "\xFB\x93\x09\x00\x34\x12\xAA\xBB\xCC"s;
    std::string got = Tzu_Commute::ResolveSeededId(d);
    EXPECT_EQ(RandSeed, before);
    uint32_t state = 0x1234u * 134775813u + 1u;
    auto value = static_cast<uint32_t>((static_cast<uint64_t>(state) * 12379u) >> 32);
    EXPECT_EQ(got, "\xFB\x93\x09\x00"s + static_cast<char>(value & 0xFF) + "\xAA\xBB\xCC"s);
  }
}

TEST(SeededId, EveryIdHasASeed) {
  RandSeed = 777;
  for (int id = 0; id <= 255; ++id)
    ASSERT_EQ(frames::SeededId(frames::SeedForId(static_cast<uint8_t>(id))), id);
  EXPECT_EQ(RandSeed, 777u);
}

TEST(OuterFrames, ReaderCutsFramesAcrossAppends) {
  std::string wire = frames::EncodeServerFrame(4, "hello") + frames::EncodeServerFrame(9, std::string(400, 'x'));
  frames::OuterFrameReader reader;
  std::string body;
  reader.Append(wire.substr(0, 3));
  EXPECT_FALSE(reader.Next(body));
  reader.Append(wire.substr(3));
  ASSERT_TRUE(reader.Next(body));
  frames::DecodeChain(body);
  EXPECT_EQ(body, "\x8E\x63\x09\x04hello"s);
  ASSERT_TRUE(reader.Next(body));
  frames::DecodeChain(body);
  EXPECT_EQ(body.substr(0, 5), "\xFB\x93\x95\x01\x09"s); // 405 bytes, long form
  EXPECT_FALSE(reader.Next(body));
  EXPECT_EQ(reader.Buffered(), 0u);
}

TEST(OuterFrames, ClientFrameOfGarbageIsRefused) {
  std::string got;
  EXPECT_FALSE(frames::DecodeClientFrame("", got));
  EXPECT_FALSE(frames::DecodeClientFrame("\x01\x02\x03"s, got));
}

} // namespace
