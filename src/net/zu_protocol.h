// The values both ends of a game connection must agree on: the id
// permutation of requests, the two prefix tables of request frames, the two
// chain bytes of the body encoding, the server's frame headers, and how the
// integrity check chooses the prefix cell. The client, its tests and the
// local gateway all take them from here.
#pragma once

#include <cstdint>
#include <string_view>

namespace zu::protocol {

// Both chain bytes are the same value, so that decoding any tail of an
// encoded body, even a single byte, gives the plain tail.
inline constexpr uint8_t kFirstChainByte = 0x6B;
inline constexpr uint8_t kSecondChainByte = 0x6B;

// Server frame headers.
inline constexpr uint8_t kShortHeader0 = 0x8E, kShortHeader1 = 0x63;
inline constexpr uint8_t kLongHeader0 = 0xFB, kLongHeader1 = 0x93;

// The range of the draw that turns the seed of a long first message into
// its id.
inline constexpr int32_t kSeedRange = 12379;

// A request of at most this many bytes may use the short frame.
inline constexpr int32_t kShortFormMaxRequest = 250;

// The request id on the wire: a permutation of 1..255 (0 stays 0).
uint8_t PermuteRequestId(uint8_t id);
uint8_t UnpermuteRequestId(uint8_t wireId);

// The prefix tables: 10 rows x 110 columns of 2..6 bytes, each byte 48..245;
// entries of A and B at the same cell have the same length. No two entries
// of either table share their first two bytes, which name the table and the
// cell. A prefixes short request frames, B long ones.
inline constexpr int32_t kPrefixRows = 10;
inline constexpr int32_t kPrefixColumns = 110;
std::string_view PrefixA(int32_t row, int32_t column);
std::string_view PrefixB(int32_t row, int32_t column);
// The table and cell of the prefix a frame starts with; false when it starts
// with no entry of either table.
bool PrefixCellOf(std::string_view frame, bool &tableB, int32_t &row, int32_t &column);

// The cell of both tables the client frames with; 0, 0 at start.
extern int32_t PrefixRow;
extern int32_t PrefixColumn;
// The integrity check moves the cell with a value it derives (the login
// reply and later): row = value mod 10, column = (value div 10) mod 110.
void ChoosePrefixCell(uint32_t value);

} // namespace zu::protocol
