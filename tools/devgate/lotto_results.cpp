/*
 * Grades lotto tickets against a draw and packs the outcome into little-endian message bytes.
 * Tickets come in as six-byte runs, are tallied into one counter per prize slot, and those tallies
 * can be added together before being written out. Nothing is kept between calls, so the caller
 * supplies the draw and the other players' wins.
 */
#include "devgate/lotto_results.h"

#include <algorithm>

#include "base/le.h"

namespace devgate {

PrizeCounts Prizes(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth, uint32_t plain) {
  PrizeCounts counts{};
  counts[kFirstSlot] = first;
  counts[kSecondSlot] = second;
  counts[kThirdSlot] = third;
  counts[kFourthSlot] = fourth;
  counts[kPlainSlot] = plain;
  return counts;
}

PrizeCounts operator+(PrizeCounts a, const PrizeCounts &b) {
  for (std::size_t k = 0; k < a.size(); ++k)
    a[k] += b[k];
  return a;
}

// The slot is the match count itself, except that five matches plus the draw's seventh number give
// the second prize: 3 11 17 22 30 9 against 3 11 17 22 30 41 + 9. Counting over the draw makes a
// number repeated in a ticket match once.
std::size_t PrizeSlot(const uint8_t *ticket, const uint8_t *draw) {
  const auto holds = [&](uint8_t number) { return std::find(ticket, ticket + 6, number) != ticket + 6; };
  const std::size_t matched = static_cast<std::size_t>(std::count_if(draw, draw + 6, holds));
  return matched == 5 && holds(draw[6]) ? kSecondSlot : matched;
}

PrizeCounts GradeTickets(const std::string &tickets, const uint8_t *draw) {
  PrizeCounts counts{};
  // A tail shorter than six bytes is ignored.
  for (std::size_t at = 0; at + 6 <= tickets.size(); at += 6) {
    const std::size_t slot = PrizeSlot(reinterpret_cast<const uint8_t *>(tickets.data() + at), draw);
    if (slot >= kPlainSlot)
      ++counts[slot];
  }
  return counts;
}

// Array order is the wire order, so renumbering the slots changes the message.
std::string PrizeStats(const PrizeCounts &counts) {
  std::string stats;
  for (uint32_t v : counts)
    zu::PutU32LE(stats, v);
  return stats;
}

std::string PrizeStats(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth, uint32_t plain) {
  return PrizeStats(Prizes(first, second, third, fourth, plain));
}

std::string PeriodWinners(uint16_t period, const std::vector<std::pair<std::string, uint16_t>> &winners) {
  // The written count must equal the records that follow, hence one cap for both.
  const std::size_t count = std::min<std::size_t>(winners.size(), 10);
  std::string list{'\x26'};
  zu::PutU16LE(list, period);
  list += '\x06';
  zu::PutU16LE(list, static_cast<uint16_t>(count));
  for (std::size_t k = 0; k < count; ++k) {
    const std::string name = winners[k].first.substr(0, 16);
    list += static_cast<char>(name.size());
    // Zero padding keeps each record at 19 bytes: length, 16 for the name, two for the number.
    list += name + std::string(16 - name.size(), '\0');
    zu::PutU16LE(list, winners[k].second);
  }
  return list;
}

std::string PrizePools(uint16_t period, const PrizeCounts &groups) {
  std::string pools{'\x29'};
  zu::PutU16LE(pools, period);
  zu::PutU64LE(pools, 0); // no pool carried over: the distribution is shown
  for (const auto &[pool, slot] : kPrizePools) {
    zu::PutU64LE(pools, pool);
    zu::PutU32LE(pools, groups[slot]);
  }
  return pools;
}

} // namespace devgate
