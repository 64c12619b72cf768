/*
 * Unpacks the class, the result and the id list and passes them to OnTournamentPrizes. An odd last
 * byte is dropped, so 7 bytes give two ids.
 */
#include "dispatch/events/zu_tournament_messages.h"

#include <vector>

#include "features/social/tzu_prizeform.h"
#include "net/zu_payload.h"

namespace zu {

void OnTournamentPrizeMessage(const std::string &f) {
  constexpr std::size_t kMaxIds = 8;
  const uint8_t cls = PayloadU8(f, 0), result = PayloadU8(f, 1);
  std::vector<uint16_t> ids;
  for (std::size_t at = 2; at + 2 <= f.size() && ids.size() < kMaxIds; at += 2)
    ids.push_back(PayloadU16(f, at));
  OnTournamentPrizes(cls, result, ids);
}

} // namespace zu
