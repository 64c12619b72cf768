#include "mkdata/cursors.h"

#include <cstdint>

#include "base/le.h"

namespace zu::mkdata {

namespace {

constexpr int32_t kSize = 32;

// The pointer's outline: an arrow whose tip is the hot spot at (1, 1).
bool InArrow(int32_t x, int32_t y) {
  if (y < 1 || x < 1)
    return false;
  if (y <= 17)
    return x <= 1 + (y - 1) * 2 / 3 + 1 && x <= y;
  // the tail
  const int32_t tx = x - y / 2;
  return y <= 26 && tx >= 3 && tx <= 6;
}

bool OnArrowEdge(int32_t x, int32_t y) {
  return InArrow(x, y) && (!InArrow(x - 1, y) || !InArrow(x + 1, y) || !InArrow(x, y - 1) || !InArrow(x, y + 1));
}

// A 32 x 32 cursor file with 32-bit pixels (rows bottom-up) and an AND mask:
// the arrow in `fill` with a dark outline, and a small badge of `badge` at
// the lower right (a different one per shape, so each can be told apart;
// 0: none).
std::string CurFile(uint32_t fill, uint32_t badge) {
  std::string dib;
  PutU32LE(dib, 40);
  PutU32LE(dib, kSize);
  PutU32LE(dib, 2 * kSize); // colour rows and mask rows
  PutU16LE(dib, 1);
  PutU16LE(dib, 32);
  for (int i = 0; i < 6; ++i)
    PutU32LE(dib, 0);
  std::string mask;
  for (int32_t row = kSize - 1; row >= 0; --row) {
    uint32_t bits = 0;
    for (int32_t x = 0; x < kSize; ++x) {
      uint32_t px = 0;
      const bool inBadge = badge != 0 && x >= 20 && x < 30 && row >= 20 && row < 30;
      if (OnArrowEdge(x, row))
        px = 0xFF101010u;
      else if (InArrow(x, row))
        px = fill;
      else if (inBadge)
        px = (x == 20 || x == 29 || row == 20 || row == 29) ? 0xFF101010u : badge;
      if (!px)
        bits |= 1u << (31 - x);
      PutU32LE(dib, px);
    }
    // the mask row, most significant bit first
    mask += static_cast<char>(bits >> 24);
    mask += static_cast<char>(bits >> 16);
    mask += static_cast<char>(bits >> 8);
    mask += static_cast<char>(bits);
  }
  dib += mask;
  std::string f;
  PutU16LE(f, 0);
  PutU16LE(f, 2); // a cursor
  PutU16LE(f, 1);
  f += static_cast<char>(kSize);
  f += static_cast<char>(kSize);
  f += '\0';
  f += '\0';
  PutU16LE(f, 1); // hot spot
  PutU16LE(f, 1);
  PutU32LE(f, static_cast<uint32_t>(dib.size()));
  PutU32LE(f, 22);
  return f + dib;
}

std::string Chunk(const std::string &id, const std::string &body) {
  std::string c = id;
  PutU32LE(c, static_cast<uint32_t>(body.size()));
  c += body;
  if (body.size() & 1)
    c += '\0';
  return c;
}

// Two frames, the badge blinking on and off, 20/60 s each (no badge: no
// blinking).
std::string AniFile(uint32_t fill, uint32_t badge) {
  std::string anih;
  for (uint32_t v : {36u, 2u, 2u, 0u, 0u, 0u, 0u, 20u, 1u})
    PutU32LE(anih, v);
  std::string fram = "fram";
  fram += Chunk("icon", CurFile(fill, badge));
  fram += Chunk("icon", CurFile(fill, 0));
  const std::string body = "ACON" + Chunk("anih", anih) + Chunk("LIST", fram);
  std::string riff = "RIFF";
  PutU32LE(riff, static_cast<uint32_t>(body.size()));
  return riff + body;
}

} // namespace

std::vector<std::pair<std::string, std::string>> SampleCursors() {
  // Every name the client asks for: the fixed shapes, the tools in hand, the
  // event and the people cursors.
  static const char *const kNames[] = {
      "cur18_02.ani",
      "cur38_02.ani",
      "cur22_02.ani",
      "cur19_02.ani",
      "cur21_02.ani",
      "cur24_02.ani",
      "cur25_02.ani",
      "cur26_02.ani",
      "cur41_01.ani",
      "cur38_01.cur",
      "cur40_02.ani",
      "cur47_01.ani",
      "cur49_01.ani",
      "cur46_01.ani",
      "cur42_02.ani",
      "cur42_01.ani",
      "cur43_01.ani",
      "cur14_04.ani",
      "cur14_03.ani",
      "cur14_02.ani",
      "cur08_02.cur",
      "cur08_04.ani",
      "cur08_03.ani",
      "cur01_02.cur",
      "cur01_04.ani",
      "cur01_03.ani",
      "cur12_01.cur",
      "cur12_04.ani",
      "cur12_02.ani",
      "cur45_01.ani",
      "cur44_01.ani",
      "cur15_01.cur",
      "cur15_02.ani",
      "cur16_01.cur",
      "cur16_02.ani",
      "cur04_01.cur",
      "cur04_02.ani",
      "cur02_01.cur",
      "cur02_02.ani",
      "cur10_01.cur",
      "cur10_02.ani",
      "cur29_02.ani",
      "cur28_02.ani",
      "cur30_02.ani",
      "cur31_02.ani",
      "cur32_02.ani",
      "cur33_02.ani",
      "cur34_02.ani",
      "cur35_02.ani",
      "cur36_02.ani",
      "cur37_02.ani",
      "cur39_02.ani",
      "cur03_02.ani",
      "cur09_02.ani",
      // The crafting animations of the weapon and jewellery kinds and of the
      // medicine and poison recipes.
      "cur11_02.ani",
      "cur51_02.ani",
      // The open, pressing and holding hands of the bird grabbing game.
      "Cur80_01.ani",
      "Cur80_03.ani",
      "Cur80_04.ani",
      // The open, swinging and full nets of the bee-netting game.
      "Cur82_01.ani",
      "Cur82_02.ani",
      "Cur82_03.ani",
  };
  static const uint32_t kBadges[] = {0xFFE04030u, 0xFF40A0E0u, 0xFF60C040u, 0xFFE0C020u,
                                     0xFFB050D0u, 0xFF30C0B0u, 0xFFE08040u};
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t n = 0;
  for (const char *name : kNames) {
    const std::string file(name);
    const uint32_t badge = kBadges[n++ % std::size(kBadges)];
    const uint32_t fill = 0xFFF0E0B0u; // parchment
    // The common pointer (cur18_02) is a plain arrow, without a badge.
    const bool plain = file == "cur18_02.ani";
    if (file.ends_with(".cur"))
      out.emplace_back(file, CurFile(fill, badge));
    else
      out.emplace_back(file, AniFile(fill, plain ? 0 : badge));
  }
  return out;
}

} // namespace zu::mkdata
