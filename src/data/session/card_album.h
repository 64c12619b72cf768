// The card album as the server keeps it, mirrored for the stage controller:
// 6400 placed-card flags (card k of the set with id s is flag (s - 1) x 16 +
// k) and 400 reward-claimed flags (one per set id). Flag n lies in byte
// (n - 1) div 8 under the mask 2^(n mod 8); a number outside a table reads
// as not set. Message 169 fills and updates both.
#pragma once

#include <array>
#include <cstdint>

namespace zu {

struct TCardAlbumFlags {
  static constexpr int32_t kPlacedCardFlags = 6400, kSetRewardFlags = 400;
  std::array<uint8_t, kPlacedCardFlags / 8> PlacedCardFlags{};
  std::array<uint8_t, kSetRewardFlags / 8> SetRewardFlags{};

  bool IsCardPlaced(int32_t n) const;
  bool IsSetRewardClaimed(int32_t setId) const;
  // Sets one flag; a number outside the table changes nothing.
  void SetCardPlaced(int32_t n);
  void SetSetRewardClaimed(int32_t setId);
  void Clear() {
    PlacedCardFlags.fill(0);
    SetRewardFlags.fill(0);
  }
};

extern TCardAlbumFlags CardAlbumFlags;

} // namespace zu
