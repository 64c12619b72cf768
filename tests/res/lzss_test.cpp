/*
 * Checks LZSS decoding and the eight-byte head that may stand before a stream. Decode runs the raw
 * decoder into a buffer of a chosen capacity, and the tests feed it hand-made streams and the
 * output of the literal encoder. The last test covers LzssUnpack, which also tells whether a block
 * is complete.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/le.h"
#include "res/lzss.h"
#include "support/res_builders.h"

using namespace zu;

namespace {

// The decoder's return value trims the buffer, so it has to be zero or more: a negative count
// would turn into a huge size_t and make resize throw.
std::string Decode(const std::string &in, int32_t capacity = 256) {
  std::string out(static_cast<size_t>(capacity), '\0');
  const int32_t n = LzssDecode(static_cast<int32_t>(in.size()), reinterpret_cast<const uint8_t *>(in.data()),
                               reinterpret_cast<uint8_t *>(out.data()), capacity);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string Head(int32_t size) {
  std::string s;
  PutU32LE(s, LZSS_MAGIC);
  PutI32LE(s, size);
  return s;
}

} // namespace

TEST(Lzss, DecodesTheDocumentedStreams) {
  // Flag bits are taken lowest first, 1 for a literal and 0 for a two-byte reference. In the bytes
  // EE F2 the position is 0xFEE, where the Z has just gone, and the low four bits plus 3 give
  // length 5, so one Z becomes six.
  struct Case {
    const char *what;
    std::string in;
    std::string out;
    int32_t capacity;
  } cases[] = {
      {"empty after head", Head(5), "", 256},
      {"eight literals", std::string("\xFF") + "ABCDEFGH", "ABCDEFGH", 256},
      {"reference into the space-filled window", std::string("\x00\x00\x00", 3), "   ", 256},
      {"reference repeats what it just wrote", std::string("\x01Z\xEE\xF2", 4), "ZZZZZZ", 256},
      {"head skipped", Head(3) + "\x07" + "abc", "abc", 256},
      {"head with size 0 is decoded as data", Head(0), std::string(19, ' ') + std::string("\0 \0 \0", 5), 256},
      {"half reference dropped",
       std::string("\x01"
                   "A\x00",
                   3),
       "A", 256},
      {"capacity bounds the output", std::string("\xFF") + "ABCDEFGH", "ABC", 3},
      {"capacity inside a reference", std::string("\x00\x00\x0F", 3), "     ", 5},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Decode(c.in, c.capacity), c.out) << c.what;
}

TEST(Lzss, UnpackedSizeNeedsTheMagic) {
  const std::string h = Head(1234);
  EXPECT_EQ(LzssUnpackedSize(reinterpret_cast<const uint8_t *>(h.data()), 8), 1234);
  EXPECT_EQ(LzssUnpackedSize(reinterpret_cast<const uint8_t *>("abcdefgh"), 8), 0);
  EXPECT_EQ(LzssUnpackedSize(reinterpret_cast<const uint8_t *>(h.data()), 4), 0);
}

TEST(Lzss, LiteralEncoderRoundTrips) {
  std::string data;
  // Steps of 7 cut to a byte run through all 256 values, so each one is tried as a literal.
  for (int i = 0; i < 1000; ++i)
    data.push_back(static_cast<char>(i * 7));
  EXPECT_EQ(Decode(zu::test::LzssEncodeLiterals(data, true), 2000), data);
  EXPECT_EQ(Decode(zu::test::LzssEncodeLiterals(data, false), 2000), data);
}

// A block is whole only when its head is there, its size is within the bound
// and the stream gives all of it; what was decoded comes back either way.
TEST(Lzss, UnpackChecksTheHeadAgainstTheBound) {
  const std::string abc = zu::test::LzssEncodeLiterals("abcdef", true);
  std::string wrongSize = abc;
  wrongSize[4] = 9; // the head promises nine bytes, the stream has six
  struct Case {
    const char *what;
    std::string block;
    int32_t maxBytes;
    bool whole;
    std::string out;
  } cases[] = {
      {"whole", abc, 100, true, "abcdef"},
      {"no head", zu::test::LzssEncodeLiterals("abcdef", false), 100, false, ""},
      {"size above the bound", abc, 4, false, "abcd"},
      {"stream ends early", wrongSize, 100, false, "abcdef"},
      {"empty block", "", 100, false, ""},
      {"negative size", Head(-5) + "\xFF" + "ABCDEFGH", 100, false, ""},
  };
  for (const Case &c : cases) {
    // Starts as the opposite of the expected answer, so a call that leaves it unset fails.
    bool whole = !c.whole;
    const std::vector<uint8_t> block(c.block.begin(), c.block.end());
    const std::vector<uint8_t> out = LzssUnpack(block, c.maxBytes, whole);
    EXPECT_EQ(whole, c.whole) << c.what;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.out) << c.what;
  }
}
