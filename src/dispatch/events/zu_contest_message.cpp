#include "dispatch/events/zu_contest_message.h"

#include <algorithm>
#include <array>

#include "base/chat_out.h"
#include "data/session/card_album.h"
#include "data/session/hq_values.h"
#include "net/zu_payload.h"

namespace zu {

namespace {

constexpr uint8_t kFeedingAmount = 53, kFeedingAmountAgain = 54;
constexpr uint8_t kPlacedCards = 141, kCardPlaced = 142, kClaimedRewards = 143, kRewardClaimed = 144,
                  kClaimAnswer = 145;

// A whole table: a shorter payload ends the message before anything
// changes; bytes past the table are not read.
template <std::size_t N> void CopyCardTable(std::array<uint8_t, N> &table, const std::string &p) {
  RequirePayload(p, 0, N);
  std::copy_n(p.begin(), N, table.begin());
}

} // namespace

bool HandleContestMessage(TStageHandlers &, uint8_t activity, const std::string &rest) {
  switch (activity) {
  case kFeedingAmount:
  case kFeedingAmountAgain:
    HqFeedingPerUnit = PayloadI32(rest, 0);
    return true;
  case kPlacedCards:
    CopyCardTable(CardAlbumFlags.PlacedCardFlags, rest);
    return true;
  case kCardPlaced:
    CardAlbumFlags.SetCardPlaced(PayloadU16(rest, 0));
    return true;
  case kClaimedRewards:
    CopyCardTable(CardAlbumFlags.SetRewardFlags, rest);
    return true;
  case kRewardClaimed:
    CardAlbumFlags.SetSetRewardClaimed(PayloadU16(rest, 0));
    return true;
  case kClaimAnswer:
    // Only a success has a line; the server words its refusals itself.
    if (PayloadU8(rest, 0) == 0)
      SystemNote("领取成功");
    return true;
  default:
    return false;
  }
}

} // namespace zu
