// What the account and notice messages read besides the payload.
#pragma once

#include <functional>

namespace zu {

// The local date and time (a Pascal date-time) that message 157 sub-code 1
// compares with its starting date; the system clock unless a test sets it.
extern std::function<double()> AccountNoticeClock;

} // namespace zu
