/*
 * Builds small cursor files in memory, byte by byte, and checks what the loader makes of them. The
 * builders stack: U16 and U32 append little-endian numbers, TwoByTwoCur makes one image out of
 * them, Chunk wraps bytes in a tagged block, and Ani puts copies of that image into an animated
 * file. The parser tests hand the strings straight to ParseCursorFile, while the slot test goes
 * through a file on disk and the calls that load, show and free a slot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/le.h"
#include "platform/cursor.h"
#include "platform/files.h"

using namespace zu;

namespace {

void U16(std::string &s, uint16_t v) { PutU16LE(s, v); }
void U32(std::string &s, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s.push_back(static_cast<char>(v >> (8 * i)));
}

// A 2 x 2 cursor file with 32-bit pixels (rows stored bottom-up) and an AND
// mask, hot spot (1, 0). Top-left red, top-right green, bottom row blue and
// masked out on the right.
std::string TwoByTwoCur(bool alpha = true) {
  std::string dib;
  U32(dib, 40);
  U32(dib, 2);
  U32(dib, 4); // colour rows and mask rows
  U16(dib, 1);
  U16(dib, 32);
  for (int i = 0; i < 6; ++i)
    U32(dib, 0);
  const uint32_t a = alpha ? 0xFF000000u : 0;
  U32(dib, a | 0x0000FF); // bottom-left
  U32(dib, a | 0x0000FF); // bottom-right
  U32(dib, a | 0xFF0000); // top-left
  U32(dib, a | 0x00FF00); // top-right
  // A mask row is padded to four bytes and its leftmost pixel is the top bit of the first byte:
  // 0x40 is binary 01000000, so only the second pixel is set.
  U32(dib, 0x40);         // mask bottom row: right pixel transparent
  U32(dib, 0);
  std::string f;
  U16(f, 0);
  U16(f, 2);
  U16(f, 1);
  f += '\2';
  f += '\2';
  f += '\0';
  f += '\0';
  U16(f, 1);
  U16(f, 0);
  U32(f, static_cast<uint32_t>(dib.size()));
  // The image follows 22 bytes of header, 6 for the file and 16 for its one entry. That puts the
  // size at byte 14 and this offset at byte 18, the bytes MalformedFilesAreRefused overwrites.
  U32(f, 22);
  return f + dib;
}

std::string Chunk(const std::string &id, const std::string &body) {
  std::string c = id;
  U32(c, static_cast<uint32_t>(body.size()));
  c += body;
  if (body.size() & 1)
    c += '\0';
  return c;
}

// An empty seq still writes a "seq " chunk, of length 0; the slot test needs such a file to load.
std::string Ani(uint32_t frames, uint32_t steps, const std::string &seq) {
  std::string anih;
  // The 36 is this header's own length, nine values of four bytes. The 6 is the duration that
  // steps[2].jiffies must show, as no chunk gives times per step.
  for (uint32_t v : {36u, frames, steps, 0u, 0u, 0u, 0u, 6u, 3u})
    U32(anih, v);
  std::string fram = "fram";
  for (uint32_t i = 0; i < frames; ++i)
    fram += Chunk("icon", TwoByTwoCur());
  std::string body = "ACON" + Chunk("anih", anih) + Chunk("seq ", seq) + Chunk("LIST", fram);
  std::string riff = "RIFF";
  U32(riff, static_cast<uint32_t>(body.size()));
  return riff + body;
}

TEST(CursorFile, StaticCursorGivesPixelsMaskAndHotSpot) {
  for (bool alpha : {true, false}) {
    TCursorFile f;
    ASSERT_TRUE(ParseCursorFile(TwoByTwoCur(alpha), f));
    ASSERT_EQ(f.frames.size(), 1u);
    const TCursorImage &img = f.frames[0];
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(img.hotX, 1);
    EXPECT_EQ(img.hotY, 0);
    EXPECT_EQ(img.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(img.pixels[1], 0xFF00FF00u);
    EXPECT_EQ(img.pixels[2], 0xFF0000FFu);
    EXPECT_EQ(img.pixels[3] >> 24, alpha ? 0xFFu : 0u) << alpha; // the mask decides without alpha
  }
}

TEST(CursorFile, AnimatedCursorFollowsItsSequence) {
  std::string seq;
  for (uint32_t v : {1u, 0u, 1u})
    U32(seq, v);
  TCursorFile f;
  ASSERT_TRUE(ParseCursorFile(Ani(2, 3, seq), f));
  EXPECT_EQ(f.frames.size(), 2u);
  ASSERT_EQ(f.steps.size(), 3u);
  EXPECT_EQ(f.steps[0].frame, 1u);
  EXPECT_EQ(f.steps[1].frame, 0u);
  EXPECT_EQ(f.steps[2].jiffies, 6u);
}

TEST(CursorFile, MalformedFilesAreRefused) {
  std::string bad = TwoByTwoCur();
  std::string hugeSize = bad;
  hugeSize[14] = '\xFF'; // image size beyond the file
  std::string badOffset = bad;
  // The offset goes from 22 to 112, past the end of the 86-byte file.
  badOffset[18] = '\x70';
  std::string wide = bad;
  wide[22 + 4] = '\x00';
  wide[22 + 5] = '\x10'; // 4096 pixels wide
  std::string seqOut;
  U32(seqOut, 7); // a step naming a frame that does not exist is taken modulo
  // The last case breaks off 20 bytes into the 36-byte anih body.
  const std::string cases[] = {"",        "RIFF", bad.substr(0, 30), hugeSize,
                               badOffset, wide,   Ani(0, 0, ""),     Ani(2, 3, "").substr(0, 40)};
  for (const std::string &c : cases) {
    TCursorFile f;
    EXPECT_FALSE(ParseCursorFile(c, f)) << c.size();
    EXPECT_TRUE(f.frames.empty());
  }
  TCursorFile f;
  EXPECT_TRUE(ParseCursorFile(Ani(2, 1, seqOut), f));
  EXPECT_LT(f.steps[0].frame, 2u);
}

TEST(CursorFile, SlotsLoadFromFilesInAnyCase) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("lanyu_cursor_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Cursor");
  ASSERT_TRUE(WriteWholeFile((dir / "Cursor" / "cur25_02.ANI").string(), Ani(2, 2, "")));
  FlushPathCache();
  const std::string root = dir.string() + "/";
  EXPECT_TRUE(LoadCursorFile(61, root + "cursor\\Cur25_02.ani"));
  EXPECT_FALSE(LoadCursorFile(62, root + "cursor\\missing.ani"));
  EXPECT_TRUE(CursorSlotLoaded(61));
  EXPECT_FALSE(CursorSlotLoaded(62));
  SetCursorShape(61);
  EXPECT_EQ(CurrentCursorShape(), 61);
  // No result is checked here: both calls only have to run while slot 61 is the current shape,
  // before FreeCursors empties it.
  AnimateCursor(1000);
  AnimateCursor(1200);
  FreeCursors();
  EXPECT_FALSE(CursorSlotLoaded(61));
  fs::remove_all(dir);
}

} // namespace
