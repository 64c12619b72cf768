/*
 * Converts battle payload fields between C++ values and raw bytes, and tests status bits. The
 * writers return a new string of 1, 2 or 4 bytes; the readers look only at the front of the piece
 * and ignore the rest. A number cut short reads as 0, while an empty flag throws.
 */
#include "battle/protocol/battle_codec.h"

#include "base/errors.h"
#include "base/le.h"

namespace zu {

std::string BattleBoolToByte(bool flag) { return std::string(1, flag ? '\x01' : '\x00'); }

bool BattleReadBool(std::string_view piece) {
  if (piece.empty())
    throw ERangeError("empty battle flag");
  return static_cast<uint8_t>(piece[0]) == 1;
}

std::string BattleWordToBytes(uint16_t value) {
  std::string s;
  PutU16LE(s, value);
  return s;
}

uint16_t BattleReadWord(std::string_view piece) { return piece.size() < 2 ? 0 : GetU16LE(piece.data()); }

std::string BattleInt32ToBytes(int32_t value) {
  std::string s;
  PutI32LE(s, value);
  return s;
}

int32_t BattleReadInt32(std::string_view piece) {
  return piece.size() < 4 ? 0 : static_cast<int32_t>(GetU32LE(piece.data()));
}

bool BattleStatusInMask(uint32_t kind, uint16_t mask) {
  // The bit of each kind 0-27; 0 marks a kind without a bit.
  static constexpr uint16_t kBits[28] = {0,      0x0010, 0x0080, 0x0200, 0x0008, 0x0001, 0x0100, 0x0004, 0x0020, 0x0002,
                                         0x0400, 0x0800, 0x1000, 0x2000, 0x8000, 0,      0x4000, 0,      0,      0,
                                         0,      0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040};
  // The range check must come first, as it keeps kind 28 and above from indexing past the table.
  // Kind 3 with mask 0x0210 finds 0x0200 set and gives true.
  return kind < 28 && (mask & kBits[kind]) != 0;
}

} // namespace zu
