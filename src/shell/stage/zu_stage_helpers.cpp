// Small operations of the stage controller shared by handlers and windows:
// text cleaning and checking, quest flags, the small tables the handlers
// fill.
#include "base/errors.h"
#include "base/pstring.h"
#include "shell/login/zu_newroleform.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/tform1.h"
#include "text/charset.h"
#include "world/people/zu_man.h"

namespace zu {

namespace {

bool Big5Pair(uint8_t lead, uint8_t trail) {
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  return IsBig5Pair(std::string_view(pair, 2));
}

} // namespace

// Walks the text as Big5, one or two bytes at a time, and overwrites in place, so a returned
// non-empty text has the input's length.
std::string Tzu_StageCtrl::ReplaceUndisplayableChars(std::string_view text) const {
  std::string out(text);
  std::size_t i = 0;
  while (i < out.size()) {
    auto c = static_cast<uint8_t>(out[i]);
    if (c > 0x7F) {
      if (i + 1 >= out.size())
        return std::string(); // the text ends inside a double-byte character
      auto t = static_cast<uint8_t>(out[i + 1]);
      if (IsBlankCode(2, c, t) || !Big5Pair(c, t)) {
        std::string p = PlaceholderPair(c, t);
        out[i] = p[0];
        out[i + 1] = p[1];
      }
      // Stepping over both bytes matters because a Big5 trail byte may lie in the ASCII range and
      // must not be judged as a character of its own.
      i += 2;
    } else {
      if (c == 0 || c == ' ')
        out[i] = PlaceholderPair(0, c)[1];
      ++i;
    }
  }
  return out;
}

bool Tzu_StageCtrl::IsAcceptableText(std::string_view text, TextCode code) const {
  return TypedNameCharRule(text, code);
}

// Gives a mask to OR in when setting and its complement to AND with when clearing: bit 3 yields
// 0x08 or 0xF7.
uint8_t QuestBitMask(bool on, int bit) {
  uint8_t m = static_cast<uint8_t>(1u << (bit & 7));
  return on ? m : static_cast<uint8_t>(~m);
}

// Flags count from 1, so zero or less throws, while a number above size merely reads as unset.
bool Tzu_StageCtrl::IsQuestFlagSet(int32_t n, int32_t size, std::size_t base) const {
  if (n <= 0)
    throw ERangeError("quest flag " + std::to_string(n));
  if (n > size)
    return false;
  uint8_t byte = questFlags.at(base + static_cast<std::size_t>((n - 1) / 8));
  // The byte comes from n - 1 but the bit from n itself, so flag 7 is bit 7 of byte 0, flag 8 is
  // bit 0 of that same byte and flag 9 is bit 1 of byte 1. SetQuestFlag must keep the same layout.
  return (byte >> (n % 8)) & 1;
}

void Tzu_StageCtrl::SetQuestFlag(int32_t n, bool on, int32_t size, std::size_t base) {
  if (n <= 0)
    throw ERangeError("quest flag " + std::to_string(n));
  if (n > size)
    return;
  uint8_t &byte = questFlags.at(base + static_cast<std::size_t>((n - 1) / 8));
  if (on)
    byte |= QuestBitMask(true, n % 8);
  else
    byte &= QuestBitMask(false, n % 8);
}

bool Tzu_StageCtrl::IsQuestFlag40Set(int32_t n) const { return IsQuestFlagSet(n, 40, 0); }
// The three groups share questFlags without overlapping: 40 flags fill bytes 0-4, 6400 fill 5-804
// and 400 fill 805-854.
bool Tzu_StageCtrl::IsQuestFlag6400Set(int32_t n) const { return IsQuestFlagSet(n, 6400, 5); }
bool Tzu_StageCtrl::IsQuestFlag400Set(int32_t n) const { return IsQuestFlagSet(n, 400, 805); }
void Tzu_StageCtrl::SetQuestFlag40(int32_t n, bool on) { SetQuestFlag(n, on, 40, 0); }
void Tzu_StageCtrl::SetQuestFlag6400(int32_t n, bool on) { SetQuestFlag(n, on, 6400, 5); }
void Tzu_StageCtrl::SetQuestFlag400(int32_t n, bool on) { SetQuestFlag(n, on, 400, 805); }

bool Tzu_StageCtrl::IsInItemList(int32_t id) const {
  // The count is clamped to 0-200 so a bad value cannot drive the index outside that range.
  int32_t n = itemListCount < 0 ? 0 : (itemListCount > 200 ? 200 : itemListCount);
  for (int32_t i = 0; i < n; ++i)
    if (itemList[static_cast<std::size_t>(i)] == id)
      return true;
  return false;
}

// The first entry with the key wins; a miss gives three zeros, which key 0 cannot tell from a
// match on an all-zero entry.
std::array<uint8_t, 3> Tzu_StageCtrl::FindThreeByteEntry(uint8_t key) const {
  for (const auto &e : threeByteTable)
    if (e[0] == key)
      return e;
  return {0, 0, 0};
}

} // namespace zu
