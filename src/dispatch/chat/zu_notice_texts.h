// The numbered system notice texts. The server announces many events by an
// index into this table (message 93, sub-codes 5 and 7) together with up to
// five values that the notice may name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zu {

constexpr int kSystemNoticeTextCount = 313;

// Indexes 0 to 312; 0, 15, 101 and 312 are empty.
extern const std::array<std::string, kSystemNoticeTextCount> SystemNoticeText;

// One value that comes with a notice.
struct TNetSimpleMessageRecord {
  uint32_t value = 0;
  std::string text;
};
// The values of the notice being shown; cleared before each notice.
extern std::array<TNetSimpleMessageRecord, 5> TNetSimpleMessage;

// The text at the index; the empty string above 312.
void SystemNoticeTextOf(uint16_t index, std::string &text);
// Sets the five notice values to zero.
void ClearNoticeArgs();

} // namespace zu
