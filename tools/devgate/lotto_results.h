// The pieces of a lotto period's results that more than one sample account
// answers the results window with.
#pragma once

#include <cstdint>
#include <string>

namespace devgate {

// Eight counts as the client reads them: 普奖 at 3, 四奖 at 4, 三奖 at 5,
// 头奖 at 6 and 二奖 at 7.
std::string PrizeStats(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth, uint32_t plain);
// The winner list of a drawn period (151/38, mode 6) with one first-prize
// winner (a name of up to 16 bytes) and the groups it won. The results
// window lists the period's draw with it, so it comes before the tickets.
std::string PeriodWinners(uint16_t period, const std::string &name, uint16_t groups);
// The period's prize pools and their winning groups (151/41).
std::string PrizePools(uint16_t period);

} // namespace devgate
