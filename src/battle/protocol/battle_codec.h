// The battle protocol's own field converters: numbers as raw little-endian
// byte strings inside battle payloads, and the status-kind bits of the
// fighter records' status masks. They agree byte for byte with the network
// layer's codecs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zu {

std::string BattleBoolToByte(bool flag);
// True when the first byte is 1; an empty piece raises ERangeError.
bool BattleReadBool(std::string_view piece);
std::string BattleWordToBytes(uint16_t value);
// The first two bytes, low byte first; 0 for a shorter piece.
uint16_t BattleReadWord(std::string_view piece);
std::string BattleInt32ToBytes(int32_t value);
// The first four bytes, low byte first; 0 for a shorter piece.
int32_t BattleReadInt32(std::string_view piece);
// Whether the status kind (1-27) has its bit set in the mask. Kinds 21-26
// test the bits of kinds 5, 9, 7, 4, 1 and 8; kinds without a bit are false.
bool BattleStatusInMask(uint32_t kind, uint16_t mask);

} // namespace zu
