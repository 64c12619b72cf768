/*
 * Checks how packages of named entries are opened, searched and read, and how damage in them is
 * reported. A package is an eight-byte header, 13-byte records, a block of names and then the data
 * area; the helpers build these parts by hand, so a test can make them disagree. Most tests open
 * such bytes in memory, turn a name into an index with IndexOf and read through that entry's own
 * cursor. The last two work on real files and point the global DataRoot at a temporary folder,
 * which they must put back afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "base/errors.h"
#include "base/le.h"
#include "res/package_check.h"
#include "res/zu_file.h"
#include "support/res_builders.h"

using namespace zu;
using namespace zu::test;

namespace {

// The entry count comes first, then the byte length of the names block; the data area starts that
// many bytes after the last record.
std::string Header(int32_t n, int32_t l) {
  std::string s;
  PutI32LE(s, n);
  PutI32LE(s, l);
  return s;
}

// Three 32-bit fields and one byte make 13 bytes. The offset counts from the start of the data
// area, not of the file.
std::string Record(int32_t size, int32_t offset, int32_t cursor = 0) {
  std::string s;
  PutI32LE(s, size);
  PutI32LE(s, offset);
  PutI32LE(s, cursor);
  PutU8(s, 0);
  return s;
}

// The entries are given out of order on purpose: sorted without regard to case they become alpha
// 0, Beta 1 and gamma 2. The text of alpha is 26 bytes long.
std::unique_ptr<Tzu_MrgFile> ThreeEntries() {
  return Tzu_MrgFile::FromBytes(BuildMrgPackage(
      {{"gamma", "GGGGGGGGGGGGGGGGGGGGGGGGG"}, {"alpha", "0123456789abcdefghijklmnop"}, {"Beta", "bb"}}));
}

} // namespace

TEST(MrgCompareNames, OrdersPunctuationDigitsLettersDoubleByte) {
  // Only the sign of the result is fixed. The hyphen does not count as ordinary punctuation:
  // "co-op" is placed as "coop" would be, before "cop", and comes after "coop" only to break the
  // tie. The second byte of a double-byte character is not folded, so 81 41 and 81 61 differ
  // although 41 and 61 are A and a.
  struct Case {
    const char *a, *b;
    int sign;
  } cases[] = {
      {"abc", "ABC", 0},    {"a", "b", -1},         {"B", "a", 1},
      {"ab", "abc", -1},    {"a_b", "a1", -1},      {"a1", "ab", -1},
      {"a_b", "ab", -1},    {"zz", "\xb0\xa1", -1}, {"\x81\x41", "\x81\x61", -1},
      {"co-op", "coop", 1}, {"co-op", "cop", -1},   {"", "a", -1},
  };
  for (const Case &c : cases) {
    const int r = MrgCompareNames(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    // Swapping the names must flip the sign, or a sorted order built on this comparison would
    // contradict itself.
    EXPECT_EQ(-((r > 0) - (r < 0)), (MrgCompareNames(c.b, c.a) > 0) - (MrgCompareNames(c.b, c.a) < 0));
  }
}

TEST(MrgFile, GeneratedPackageReadsByNameWhateverTheCase) {
  auto f = ThreeEntries();
  ASSERT_EQ(f->Count, 3);
  EXPECT_EQ(f->IndexOf("alpha"), 0);
  EXPECT_EQ(f->IndexOf("BETA"), 1);
  EXPECT_EQ(f->IndexOf("Gamma"), 2);
  EXPECT_EQ(f->IndexOf("delta"), -1);
  std::vector<uint8_t> b = f->ReadEntry(f->IndexOf("beta"));
  EXPECT_EQ(std::string(b.begin(), b.end()), "bb");
}

TEST(MrgFile, NamesBlockOrderDoesNotMatterAndLineBreaksVary) {
  // Lines b, a, c in that order with mixed breaks: a is record 0, b 1, c 2.
  std::string s = Header(3, 0);
  s += Record(1, 0) + Record(1, 1) + Record(1, 2);
  const std::string names = "b\ra\r\nc\n";
  // Writes the real length over the 0 given to Header: b, CR, a, CR, LF, c, LF are 7 bytes, and
  // the length field sits at byte 4.
  std::memcpy(s.data() + 4, "\x07\0\0\0", 4);
  s += names + "ABC";
  auto f = Tzu_MrgFile::FromBytes(s);
  EXPECT_EQ(f->IndexOf("a"), 0);
  EXPECT_EQ(f->IndexOf("b"), 1);
  EXPECT_EQ(f->IndexOf("c"), 2);
  EXPECT_EQ(f->ReadEntry(2), std::vector<uint8_t>{'C'});
}

TEST(MrgFile, NulEndsTheNamesBlockAndEmptyCountIgnoresNames) {
  std::string s = Header(1, 8) + Record(1, 0) + std::string("x\r\n\0yyyy", 8) + "Z";
  auto f = Tzu_MrgFile::FromBytes(s);
  EXPECT_EQ(f->IndexOf("x"), 0);
  EXPECT_EQ(f->IndexOf("yyyy"), -1);
  auto e = Tzu_MrgFile::FromBytes(Header(0, 3) + "abc");
  EXPECT_EQ(e->Count, 0);
  EXPECT_EQ(e->IndexOf("abc"), -1);
}

TEST(MrgFile, BadIndexesReadNothing) {
  auto f = ThreeEntries();
  // The indexes just outside 0..2; -1 is also what IndexOf gives for an unknown name, so its
  // result can be passed on unchecked.
  for (int32_t i : {-1, 3}) {
    EXPECT_EQ(f->GetSize(i), -1);
    EXPECT_EQ(f->GetPosition(i), -1);
    char buf[4] = {'q', 'q', 'q', 'q'};
    EXPECT_EQ(f->Read(i, buf, 4), 0);
    EXPECT_EQ(f->ReadAt(i, buf, 4, 0), 0);
    EXPECT_EQ(f->ReadAll(i, buf), 0);
    EXPECT_EQ(std::string(buf, 4), "qqqq");
    f->Seek(i, 0);
  }
}

TEST(MrgFile, CursorFollowsReadsAndReadAtThenReadContinues) {
  auto f = ThreeEntries();
  const int32_t a = f->IndexOf("alpha");
  char buf[32] = {};
  f->Seek(a, 0);
  EXPECT_EQ(f->Read(a, buf, 12), 12);
  EXPECT_EQ(f->GetPosition(a), 12);
  // ReadAt leaves the cursor behind the bytes it read, at 0 + 12, so the next Read starts at byte
  // 12, the letter c.
  EXPECT_EQ(f->ReadAt(a, buf, 12, 0), 12);
  EXPECT_EQ(f->Read(a, buf, 8), 8);
  EXPECT_EQ(std::string(buf, 8), "cdefghij");
  // ReadAll starts from the entry's first byte although the cursor stands at 20, and the buffer
  // needs room for all 26.
  EXPECT_EQ(f->ReadAll(a, buf), 26);
  EXPECT_EQ(f->GetPosition(a), f->GetSize(a));
}

TEST(MrgFile, ReadsRunOnIntoTheFileAndStopOnlyAtItsEnd) {
  // Entry a holds "AB", entry b "CD"; the data area ends the file.
  auto f = Tzu_MrgFile::FromBytes(Header(2, 4) + Record(2, 0) + Record(2, 2) + "a\nb\n" + "ABCD");
  const int32_t a = f->IndexOf("a"), b = f->IndexOf("b");
  char buf[8] = {};
  EXPECT_EQ(f->ReadAt(a, buf, 4, 0), 4); // past a's end into b's bytes
  EXPECT_EQ(std::string(buf, 4), "ABCD");
  EXPECT_EQ(f->GetPosition(a), 4);
  EXPECT_EQ(f->ReadAt(b, buf, 3, -3), 3); // before b's start: the names block's last byte, then a
  EXPECT_EQ(std::string(buf, 3), "\nAB");

  // Past the end of the file: a read error, and the cursor keeps its value.
  f->Seek(b, 1);
  // Entry b starts at data byte 2, so its cursor 1 means data byte 3, the last one in the file;
  // asking for two bytes runs past the end.
  EXPECT_THROW(f->Read(b, buf, 2), EInOutError);
  EXPECT_EQ(f->GetPosition(b), 1);
  EXPECT_EQ(f->Read(b, buf, 1), 1);
  EXPECT_EQ(buf[0], 'D');
  f->Seek(a, 1);
  // The position given to ReadAt is not kept when the read fails: the cursor stays at 1 and does
  // not become 0.
  EXPECT_THROW(f->ReadAt(a, buf, 5, 0), EInOutError);
  EXPECT_EQ(f->GetPosition(a), 1);
}

// Two records may name one span of bytes (the sample's figure package
// stores like entries once): each reads it whole and keeps a cursor of its
// own, and the package holds together.
TEST(MrgFile, RecordsOfOneSpanReadItAlikeWithCursorsOfTheirOwn) {
  // Stored separately the three texts would take 8 data bytes; shared they take 5, which makes 61
  // bytes in all with the 8 of the header, 39 of records and 9 of names.
  const std::string bytes = BuildMrgPackage({{"a", "XYZ"}, {"b", "12"}, {"c", "XYZ"}}, SameBytes::Shared);
  EXPECT_EQ(bytes.size(), 8u + 3 * 13 + 9 + 5); // the data area holds "XYZ" once
  auto f = Tzu_MrgFile::FromBytes(bytes);
  const int32_t a = f->IndexOf("a"), b = f->IndexOf("b"), c = f->IndexOf("c");
  char buf[4] = {};
  EXPECT_EQ(f->ReadAt(a, buf, 2, 0), 2);
  EXPECT_EQ(f->GetPosition(a), 2);
  EXPECT_EQ(f->GetPosition(c), 0);
  for (int32_t e : {a, c}) {
    std::vector<uint8_t> v = f->ReadEntry(e);
    EXPECT_EQ(std::string(v.begin(), v.end()), "XYZ") << e;
  }
  std::vector<uint8_t> v = f->ReadEntry(b);
  EXPECT_EQ(std::string(v.begin(), v.end()), "12");
  EXPECT_EQ(PackageDamage(*f, static_cast<int64_t>(bytes.size())), "");
}

TEST(MrgFile, BrokenHeadersFailToOpen) {
  // Each case breaks a promise of the header: fewer records or names than it announces, a count
  // below zero, or sizes whose sum leaves 32 bits. The last has sound sizes, but "ab" and "AB" are
  // one name when case is ignored.
  struct Case {
    const char *what;
    std::string bytes;
  } cases[] = {
      {"short header", std::string("\1\0\0", 3)},
      {"records missing", Header(2, 0) + Record(0, 0)},
      {"negative count", Header(-1, 0)},
      {"header overflow", Header(0x7FFFFFF0, 0x7FFFFFF0)},
      {"names missing", Header(1, 50) + Record(0, 0) + "a"},
      {"duplicate names", Header(2, 6) + Record(0, 0) + Record(0, 0) + "ab\nAB"},
  };
  for (const Case &c : cases)
    EXPECT_THROW(Tzu_MrgFile::FromBytes(c.bytes), Exception) << c.what;
}

TEST(MrgFile, EntriesOutsideTheFileReadAsMissing) {
  // Only the first record fits the four data bytes. The other two do not stop the package from
  // opening; their names are just not found, as if absent.
  std::string s = Header(3, 6) + Record(4, 0) + Record(100, 0) + Record(-1, 0) + "a\nb\nc\n" + "DATA";
  auto f = Tzu_MrgFile::FromBytes(s);
  EXPECT_EQ(f->IndexOf("a"), 0);
  EXPECT_EQ(f->IndexOf("b"), -1);
  EXPECT_EQ(f->IndexOf("c"), -1);
  EXPECT_EQ(f->GetSize(1), -1);
}

// Reading tolerates a package whose parts disagree; PackageDamage names the
// disagreement for the loaders that need the package whole.
TEST(MrgFile, DamageNamesWhatDoesNotHoldTogether) {
  // The empty and the zeroed case have the same header, no entries and no names; only the 56 bytes
  // left after it make the second one damaged. That is why PackageDamage is given the file's size.
  struct Case {
    const char *what;
    std::string bytes;
    bool damaged;
  } cases[] = {
      {"whole", BuildMrgPackage({{"a", "AB"}, {"b", "C"}}), false},
      {"empty", Header(0, 0), false},
      {"zeroed", std::string(64, '\0'), true},
      {"entry past the end", Header(3, 6) + Record(4, 0) + Record(100, 0) + Record(1, 0) + "a\nb\nc\n" + "DATA", true},
      {"an entry without a name", Header(2, 2) + Record(1, 0) + Record(1, 1) + "a\n" + "AB", true},
  };
  for (const Case &c : cases) {
    auto f = Tzu_MrgFile::FromBytes(c.bytes);
    const std::string why = PackageDamage(*f, static_cast<int64_t>(c.bytes.size()));
    EXPECT_EQ(!why.empty(), c.damaged) << c.what << ": " << why;
  }
}

// The 8-bit picture loader draws whatever its rows give; Picture8Damage
// names rows that do not describe the picture exactly.
TEST(MrgFile, Picture8DamageNamesRowsThatDoNotHold) {
  // Packed rows are pairs of count and colour, and a count of 0 says that the rest of the row
  // follows raw. With width 4, the bytes 02 01 00 00 01 04 00 give 1 1 0 1 in row 0 and four
  // pixels of 0 in row 1. The flipped height makes 4 times 2^30 pixels, which is 0 when cut to 32
  // bits.
  const auto entry = [](int32_t w, int32_t h, const std::string &packed) {
    std::string e;
    PutI32LE(e, w);
    PutI32LE(e, h);
    PutI32LE(e, w);
    PutI32LE(e, h);
    PutI32LE(e, 4);
    PutU16LE(e, 0);
    PutU16LE(e, 0xFFFF);
    PutI32LE(e, static_cast<int32_t>(packed.size()));
    return e + packed;
  };
  // A row of 300 pixels is longer than a one-byte count can tell, so no single run covers it.
  const std::string built = BuildPicture8(300, 2, 300, 2, {0, 0xFFFF}, std::vector<uint8_t>(600, 1));
  struct Case {
    const char *what;
    std::string bytes;
    const char *why; // empty: whole
  } cases[] = {
      {"runs and a raw tail", entry(4, 2, std::string("\x02\x01\x00\x00\x01\x04\x00", 7)), ""},
      {"built by the tools", built, ""},
      {"empty picture", entry(0, 0, ""), ""},
      {"a run past its row", entry(4, 2, std::string("\x05\x01\x04\x00", 4)), "a run of row 0 goes past"},
      {"rows left short", entry(4, 2, std::string("\x04\x01\x02\x00", 4)), "its rows end at row 1"},
      {"a raw tail cut", entry(4, 1, std::string("\x00\x01\x01", 3)), "its rows end at row 0"},
      {"bytes left over", entry(4, 1, std::string("\x04\x01\x04\x01", 4)), "2 packed bytes are left over"},
      {"height flipped", entry(4, 1 << 30, std::string("\x04\x01", 2)), "its header does not hold"},
      {"packed size past the end", built.substr(0, built.size() - 1), "its packed size does not hold"},
      {"cut inside the header", built.substr(0, 10), "its header does not hold"},
  };
  for (const Case &c : cases) {
    const std::string why = Picture8Damage(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
    if (*c.why == '\0')
      EXPECT_EQ(why, "") << c.what;
    else
      EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
  }
}

// A package refused while it opens (a broken header on disk, a folder by
// the package's name) closes its file: loaders open packages named by data
// files and the server again and again.
TEST(MrgFile, APackageRefusedAsItOpensLeavesNoFileOpen) {
  namespace fs = std::filesystem;
  // Linux lists a process's open descriptors here. The one used for the listing itself is counted
  // too, but equally in both readings.
  const auto openFiles = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
  };
  const fs::path dir = fs::temp_directory_path() / ("mrg_test_" + std::to_string(std::random_device{}()));
  // Makes a directory whose name looks like a package, and pic along with it for the files below.
  fs::create_directories(dir / "pic" / "folder.mrg");
  {
    std::ofstream(dir / "pic" / "short.mrg", std::ios::binary) << std::string("\1\0\0", 3);
    std::ofstream(dir / "pic" / "records.mrg", std::ios::binary) << Header(2, 0) + Record(0, 0);
  }
  const std::string saved = DataRoot;
  DataRoot = dir.string() + "/";
  for (const char *name : {"pic\\short.mrg", "pic\\records.mrg", "pic\\folder.mrg", ""}) {
    const auto before = openFiles();
    // Opening three times lets a descriptor lost on each attempt add up in the count.
    for (int i = 0; i < 3; ++i)
      EXPECT_THROW(Tzu_MrgFile{name}, Exception) << name;
    EXPECT_EQ(openFiles(), before) << name;
  }
  DataRoot = saved;
  fs::remove_all(dir);
}

TEST(MrgFile, MissingFileIsAnEmptyPackageAndDataRootIsNotDoubled) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("mrg_test_" + std::to_string(std::random_device{}()));
  // The folder is Pic on disk while the names below say pic or PIC, so finding it depends on a
  // lookup that ignores case.
  fs::create_directories(dir / "Pic");
  const std::string saved = DataRoot;
  DataRoot = dir.string() + "/";
  {
    Tzu_MrgFile missing("pic\\none.mrg");
    EXPECT_EQ(missing.Count, 0);
    EXPECT_EQ(missing.IndexOf("x"), -1);
    // Opening a missing package in an existing folder creates it: 8 bytes are a header alone,
    // without records or names.
    EXPECT_EQ(fs::file_size(dir / "Pic" / "none.mrg"), 8u);
    Tzu_MrgFile noFolder("nofolder\\none.mrg");
    EXPECT_EQ(noFolder.Count, 0);
    // A name that climbs out of the data folder reads as empty and leaves
    // no file behind, inside the folder or out of it.
    Tzu_MrgFile climbing("Pic\\..\\..\\" + dir.filename().string() + "_out.mrg");
    EXPECT_EQ(climbing.Count, 0);
    EXPECT_FALSE(fs::exists(dir.parent_path() / (dir.filename().string() + "_out.mrg")));
  }
  ASSERT_TRUE(WriteMrgPackage((dir / "Pic" / "Menu.mrg").string(), {{"one", "1"}, {"two", "22"}}));
  {
    Tzu_MrgFile byRelative("PIC\\menu.MRG");
    EXPECT_EQ(byRelative.GetSize(byRelative.IndexOf("TWO")), 2);
    // This name already begins with DataRoot, which must not be put in front again. FileName gives
    // it back as written, not in the spelling found on disk.
    Tzu_MrgFile byFull(DataRoot + "pic\\menu.mrg");
    EXPECT_EQ(byFull.FileName(), DataRoot + "pic\\menu.mrg");
    EXPECT_EQ(byFull.Count, 2);
  }
  DataRoot = saved;
  fs::remove_all(dir);
}
