// The logistics centre of message 188 (sub-codes 46 to 53): its items, the
// bank items chosen for a deposit, the grantors' items to take out, the
// authorised users and the results of deposits, withdrawals and
// authorisations.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// Sub-codes 46..53 (payload after the sub-code); false for any other.
bool HandleLogisticsMessage188(uint8_t sub, const std::string &payload);

} // namespace zu
