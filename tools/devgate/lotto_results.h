// The pieces of a lotto period's results that more than one sample account
// answers the results window with, and the grading of the player's tickets
// that every one of them shares.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace devgate {

// Eight counts as the client reads them, indexed by prize slot: a ticket's
// slot is the count of drawn numbers it holds, so that 普奖 is at 3, 四奖 at
// 4, 三奖 at 5 and 头奖 at 6, and five with the special number is 二奖 at 7.
// Slots 0 to 2 win nothing and stay zero.
using PrizeCounts = std::array<uint32_t, 8>;
constexpr std::size_t kPlainSlot = 3, kFourthSlot = 4, kThirdSlot = 5, kFirstSlot = 6, kSecondSlot = 7;
// The sample period's prize pools, first to fourth prize, with their slots:
// each is shared among the groups that won it.
constexpr std::pair<uint64_t, std::size_t> kPrizePools[] = {
    {5000000, kFirstSlot}, {1200000, kSecondSlot}, {600000, kThirdSlot}, {200000, kFourthSlot}};

PrizeCounts Prizes(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth, uint32_t plain);
PrizeCounts operator+(PrizeCounts a, const PrizeCounts &b);
// The prize slot of one ticket of six numbers against a draw of seven bytes
// (six numbers, then the special number).
std::size_t PrizeSlot(const uint8_t *ticket, const uint8_t *draw);
// The prizes won by tickets of six numbers each, laid end to end.
PrizeCounts GradeTickets(const std::string &tickets, const uint8_t *draw);
// The 32 bytes of a results record.
std::string PrizeStats(const PrizeCounts &counts);
std::string PrizeStats(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth, uint32_t plain);
// The winner list of a drawn period (151/38, mode 6): the first-prize
// winners (names of up to 16 bytes, at most ten) with the groups each won.
// The results window lists the period's draw with it, so it comes before
// the tickets.
std::string PeriodWinners(uint16_t period, const std::vector<std::pair<std::string, uint16_t>> &winners);
// The period's prize pools and the groups that won each of them (151/41).
std::string PrizePools(uint16_t period, const PrizeCounts &groups);

} // namespace devgate
