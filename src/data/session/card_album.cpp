/*
 * Keeps the card album's flags in packed byte tables, with one shared pair of range-checked
 * helpers reading and setting both.
 */
#include "data/session/card_album.h"

#include <cstddef>

namespace zu {

TCardAlbumFlags CardAlbumFlags;

namespace {

template <std::size_t N> bool CardFlagGet(const std::array<uint8_t, N> &table, int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(N * 8))
    return false;
  // The byte comes from n - 1 but the bit from n, so flag 8 is mask 1 of byte 0 and flag 9 mask 2
  // of byte 1; CardFlagSet must match.
  return (table[static_cast<std::size_t>(n - 1) / 8] & (1u << (n % 8))) != 0;
}

template <std::size_t N> void CardFlagSet(std::array<uint8_t, N> &table, int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(N * 8))
    return;
  table[static_cast<std::size_t>(n - 1) / 8] |= static_cast<uint8_t>(1u << (n % 8));
}

} // namespace

bool TCardAlbumFlags::IsCardPlaced(int32_t n) const { return CardFlagGet(PlacedCardFlags, n); }
bool TCardAlbumFlags::IsSetRewardClaimed(int32_t setId) const { return CardFlagGet(SetRewardFlags, setId); }
void TCardAlbumFlags::SetCardPlaced(int32_t n) { CardFlagSet(PlacedCardFlags, n); }
void TCardAlbumFlags::SetSetRewardClaimed(int32_t setId) { CardFlagSet(SetRewardFlags, setId); }

} // namespace zu
