/*
 * Pins down the byte format shared by the field reader, the field writer and the free conversion
 * helpers: low byte first, positions counted from 1, and strings behind a two-byte length. Reader
 * tests load bytes with SetData, which also sets the position, and then check both the value and
 * the position left behind, because a read past the end usually gives a partial value or 0 instead
 * of an error. The writer collects fields in one buffer until Clear and refuses values that do not
 * fit. The free helpers are mostly stricter about length than the reader and throw ERangeError.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/errors.h"
#include "net/netcommon.h"

using namespace zu;
using namespace std::string_literals;

namespace {

// A word, dword or int read that starts inside the data moves by its full width even when bytes
// are missing, so the position can pass the end: a dword at 4 finds two bytes, gives 0x0504 and
// leaves 8. A read that starts past the end gives 0 and does not move.
TEST(FieldReader, FixedWidthReadsNearTheEnd) {
  // Payload 01 02 03 04 05, read from various positions.
  const std::string data = "\x01\x02\x03\x04\x05"s;
  struct Case {
    int32_t pos;
    char kind; // b, w, d, i, q
    int64_t want;
    int32_t posAfter;
  } cases[] = {
      {1, 'b', 1, 2},          {5, 'b', 5, 6},          {6, 'b', 0, 6}, {1, 'w', 0x0201, 3},
      {4, 'w', 0x0504, 6},     {5, 'w', 5, 7},                                          // last byte alone
      {1, 'd', 0x04030201, 5}, {2, 'd', 0x05040302, 6}, {3, 'd', 0, 7},                 // three bytes give 0
      {4, 'd', 0x0504, 8},     {5, 'i', 5, 9},          {6, 'i', 0, 6}, {1, 'q', 0, 1}, // the data holds fewer than 8
                                                                                        // bytes: no move
  };
  TNetCommon_Read r;
  for (const auto &c : cases) {
    // One reader serves all cases, since SetData replaces both the data and the position.
    r.SetData(data, c.pos);
    int64_t got = 0;
    switch (c.kind) {
    case 'b':
      got = r.ReadByte();
      break;
    case 'w':
      got = r.ReadWord();
      break;
    case 'd':
      got = r.ReadDWord();
      break;
    case 'i':
      got = r.ReadInt();
      break;
    case 'q':
      got = r.ReadInt64();
      break;
    }
    EXPECT_EQ(got, c.want) << c.kind << " at " << c.pos;
    EXPECT_EQ(r.Position(), c.posAfter) << c.kind << " at " << c.pos;
  }
}

// The word moves the position from 5 to 7, beyond the end at 6, so AtEnd has to accept any
// position past the data and not just the first.
TEST(FieldReader, WordAtTheLastByteThenByteGivesZero) {
  TNetCommon_Read r;
  r.SetData("\x01\x02\x03\x04\x05"s, 5);
  EXPECT_EQ(r.ReadWord(), 5);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.ReadByte(), 0);
}

TEST(FieldReader, HasBytesCountsTheWholeData) {
  TNetCommon_Read r;
  r.SetData("abcd", 4);
  // At position 4 only one byte is left, yet four are reported: the position plays no part in the
  // answer, so it does not show that a read will be complete.
  EXPECT_TRUE(r.HasBytes(4));
  EXPECT_FALSE(r.HasBytes(5));
  // A short data: a word read needs the whole data to hold two bytes.
  r.SetData("\x07"s, 1);
  EXPECT_EQ(r.ReadWord(), 0);
  EXPECT_EQ(r.Position(), 1);
}

TEST(FieldReader, DWordWithTopBitRaisesIntDoesNot) {
  TNetCommon_Read r;
  r.SetData("\x00\x00\x00\x80"s);
  // These bytes are 2147483648, one more than a signed 32-bit number holds. ReadInt takes the same
  // width as a signed value, so there a set top bit means a negative number.
  EXPECT_THROW(r.ReadDWord(), ERangeError);
  r.SetData("\xFF\xFF\xFF\xFF"s);
  EXPECT_EQ(r.ReadInt(), -1);
  r.SetData("\x01\x00\x00\x00\x00\x00\x00\x80"s);
  EXPECT_EQ(r.ReadInt64(), INT64_MIN + 1);
}

// The literals are split after an escape because \x takes in every hex digit that follows, and a,
// b and c are such digits. The s suffix keeps the zero bytes, at which a plain C string would end.
TEST(FieldReader, Strings) {
  struct Case {
    std::string data;
    std::string want;
    int32_t posAfter;
  } cases[] = {
      {"\x03\x00"
       "abcXY"s,
       "abc", 6},
      {"\x0A\x00"
       "abcd"s,
       "abcd", 7}, // length 10, only 4 follow: those 4, and the position stops at the end
      {"\x00\x00"
       "abc"s,
       "", 3},
      {"\x05"s, "", 1}, // a lone length byte: too short for the length
      {""s, "", 1},
  };
  TNetCommon_Read r;
  for (const auto &c : cases) {
    r.SetData(c.data);
    EXPECT_EQ(r.ReadString(), c.want);
    EXPECT_EQ(r.Position(), c.posAfter);
  }
  // The whole data holds the 10 bytes the length names, yet only 4 follow it:
  // the same 4 bytes, and the reads after it find the end.
  r.SetData("12345678\x0A\x00"
            "abcd"s,
            9);
  EXPECT_EQ(r.ReadString(), "abcd");
  // The data has 8 + 2 + 4 = 14 bytes, so 15 is the position just past the end, not the 21 that
  // the stated length would give.
  EXPECT_EQ(r.Position(), 15);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.ReadRest(), "");
  EXPECT_EQ(r.Position(), 15);
  r.SetData("\x02\x00xyREST"s);
  EXPECT_EQ(r.ReadString(), "xy");
  EXPECT_EQ(r.ReadRest(), "REST");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.ReadRest(), "");
}

TEST(FieldReader, StringToBuffer) {
  TNetCommon_Read r;
  char buf[8];
  std::memset(buf, 'x', sizeof buf);
  r.SetData("\x03\x00"
            "abc"s);
  // Three letters are copied and the rest of the five bytes is filled with zeros; the sixth byte
  // keeps its x.
  ASSERT_TRUE(r.ReadStringToBuffer(buf, 5));
  EXPECT_EQ(std::string(buf, 6), "abc\0\0x"s);

  std::memset(buf, 'x', sizeof buf);
  r.SetData("\x05\x00"
            "abcde"s);
  // A text longer than the count is cut without a closing zero, so the caller must not treat the
  // buffer as a C string.
  ASSERT_TRUE(r.ReadStringToBuffer(buf, 2)); // only count bytes are touched
  EXPECT_EQ(std::string(buf, 3), "abx");

  r.SetData("\x00\x00"s);
  // False is the answer both for an empty text and for a count of 0.
  EXPECT_FALSE(r.ReadStringToBuffer(buf, 2));
  r.SetData("\x01\x00z"s);
  EXPECT_FALSE(r.ReadStringToBuffer(buf, 0));

  // 1025 is 0x0401, hence the length bytes 01 04. A text this long leaves only zeros in the buffer
  // and still returns true, so true does not prove that the text was copied.
  std::string big(1025, 'q');
  std::string data = "\x01\x04"s + big;
  r.SetData(data);
  std::memset(buf, 'x', sizeof buf);
  ASSERT_TRUE(r.ReadStringToBuffer(buf, 4));
  EXPECT_EQ(std::string(buf, 5), "\0\0\0\0x"s);
}

TEST(FieldWriter, WritesAndRangeChecks) {
  TNetCommon_Write w;
  w.WriteCode(7);
  w.WriteByte(255);
  w.WriteWord(0x1234);
  // The writer takes the full unsigned range, but the reader's ReadDWord throws above 2147483647;
  // these four bytes come back through ReadInt as -1.
  w.WriteDWord(4294967295LL);
  w.WriteInt(-1);
  EXPECT_EQ(w.GetData(), "\x07\xFF\x34\x12\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s);

  // Each refused value lies just outside its field's range; for the string, 65535 is the most that
  // a two-byte length can state.
  EXPECT_THROW(w.WriteDWord(-1), ERangeError);
  EXPECT_THROW(w.WriteByte(256), ERangeError);
  EXPECT_THROW(w.WriteByte(-1), ERangeError);
  EXPECT_THROW(w.WriteWord(65536), ERangeError);
  EXPECT_THROW(w.WriteInt(2147483648LL), ERangeError);
  EXPECT_THROW(w.WriteString(std::string(65536, 'a')), ERangeError);
  // The twelve are 1 + 1 + 2 + 4 + 4 from the accepted fields above.
  EXPECT_EQ(w.GetData().size(), 12u); // nothing written by a refused field

  w.Clear();
  // The result tells whether there was any text; the two length bytes are written either way.
  EXPECT_FALSE(w.WriteString(""));
  EXPECT_EQ(w.GetData(), "\x00\x00"s);
  w.Clear();
  EXPECT_TRUE(w.WriteString("ab"));
  EXPECT_EQ(w.GetData(), "\x02\x00"
                         "ab"s);
}

// The first byte is 00 for a negative number and 01 otherwise, followed by the low 32 bits.
// Without it, -1 and 4294967295 would both be FF FF FF FF.
TEST(ByteHelpers, Int5RoundTrip) {
  struct Case {
    int64_t v;
    std::string bytes;
  } cases[] = {
      {-1, "\x00\xFF\xFF\xFF\xFF"s},
      {4294967295LL, "\x01\xFF\xFF\xFF\xFF"s},
      {0, "\x01\x00\x00\x00\x00"s},
      {INT32_MIN, "\x00\x00\x00\x00\x80"s},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Int5ToStr(c.v), c.bytes) << c.v;
    EXPECT_EQ(StrToInt5(c.bytes), c.v) << c.v;
  }
  // The two values just outside the range, which runs from INT32_MIN to the largest unsigned
  // 32-bit number.
  EXPECT_THROW(Int5ToStr(4294967296LL), ERangeError);
  EXPECT_THROW(Int5ToStr(INT32_MIN - 1LL), ERangeError);
}

TEST(ByteHelpers, ReadersCheckLengths) {
  EXPECT_EQ(StrToWordLE("\x34\x12"s), 0x1234);
  EXPECT_THROW(StrToWordLE("\x34"s), ERangeError);
  // The position counts from 1, so 2 means the second and third bytes. From 3 only one byte is
  // left, and 0 lies before the data.
  EXPECT_EQ(StrToWordAtLE("\x00\x34\x12"s, 2), 0x1234);
  EXPECT_THROW(StrToWordAtLE("\x00\x34\x12"s, 3), ERangeError);
  EXPECT_THROW(StrToWordAtLE("\x00\x34\x12"s, 0), ERangeError);
  EXPECT_EQ(MsgToInt32("\xFE\xFF\xFF\xFF"s), -2);
  EXPECT_THROW(StrToInt32LE("abc"), ERangeError);
  EXPECT_EQ(StrToInt16LE("\xFF\xFF"s), -1);
  EXPECT_EQ(StrToInt64(Int64ToStrLE(-5)), -5);
  EXPECT_THROW(StrToInt64("1234567"), ERangeError);
  EXPECT_DOUBLE_EQ(StrToDouble("\x00\x00\x00\x00\x00\x00\xF0\x3F"s), 1.0);
  EXPECT_EQ(BytesToInt("\x01\x02"s), 0x0201);
  // Unlike the StrTo helpers, this one answers an unsupported length with 0, which cannot be told
  // apart from a real zero.
  EXPECT_EQ(BytesToInt("\x01\x02\x03"s), 0);
  EXPECT_EQ(BytesToInt("\xFF\xFF\xFF\xFF"s), -1);
  EXPECT_EQ(Int16ToRawStr(-2), "\xFE\xFF"s);
  EXPECT_EQ(Int32ToRawStr(0x01020304), "\x04\x03\x02\x01"s);
  EXPECT_EQ(MemToStr("abc", 0), "");
  EXPECT_EQ(CombineWordHalfByte(5, 5), 2 * 65536 + 5);
  EXPECT_TRUE(HasFlags8(0x0F, 0x05));
  // Every bit asked for must be set: 0x15 includes 0x10, which 0x0F lacks.
  EXPECT_FALSE(HasFlags32(0x0F, 0x15));
  EXPECT_THROW(FirstByteIsOne(""), ERangeError);
}

TEST(ByteHelpers, PopBytes) {
  std::string s = "abcdef";
  char buf[4];
  PopBytes(s, buf, 4);
  EXPECT_EQ(std::string(buf, 4), "abcd");
  EXPECT_EQ(s, "ef");
  // Caught by hand because the message is compared too; it names the bytes wanted, then those
  // present. FAIL is reached only if nothing was thrown.
  try {
    PopBytes(s, buf, 3);
    FAIL();
  } catch (const Exception &e) {
    EXPECT_STREQ(e.what(), "command string size too small: 3 2");
  }
  // A refused call takes nothing, not even the two bytes that were there.
  EXPECT_EQ(s, "ef");
}

} // namespace
