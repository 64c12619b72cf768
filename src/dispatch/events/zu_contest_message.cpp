#include "dispatch/events/zu_contest_message.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/chat_out.h"
#include "data/session/card_album.h"
#include "data/session/hq_values.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/zu_payload.h"

namespace zu {

namespace {

constexpr uint8_t kFeedingAmount = 53, kFeedingAmountAgain = 54;
constexpr uint8_t kPlacedCards = 141, kCardPlaced = 142, kClaimedRewards = 143, kRewardClaimed = 144,
                  kClaimAnswer = 145;
constexpr uint8_t kHuntCounter = 186;
constexpr uint8_t kLastHuntKind = 4;

// A whole table: a shorter payload ends the message before anything
// changes; bytes past the table are not read.
template <std::size_t N> void CopyCardTable(std::array<uint8_t, N> &table, const std::string &p) {
  RequirePayload(p, 0, N);
  std::copy_n(p.begin(), N, table.begin());
}

// 186: the hunt counter's kind (u8) and remaining count (u16). Kind 0 takes
// the counter off the bar; a kind the bar has no name for, or a payload too
// short for both fields, changes nothing. Bytes past the two fields are not
// read.
void SetHuntCounter(const std::string &p) {
  RequirePayload(p, 0, 3);
  const uint8_t kind = PayloadU8(p, 0);
  if (kind > kLastHuntKind)
    throw ERangeError("hunt counter of kind " + std::to_string(kind));
  if (!zu_ControlForm)
    return;
  Tzu_ControlForm &bar = *zu_ControlForm;
  bar.HuntKind = kind;
  bar.HuntShown = kind != 0 ? 1 : 0;
  bar.HuntRemaining = kind != 0 ? PayloadU16(p, 1) : 0;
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
  case kHuntCounter:
    SetHuntCounter(rest);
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
