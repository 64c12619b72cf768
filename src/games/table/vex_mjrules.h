// Mahjong tiles, hands and rules as the four-seat table keeps them: the tile
// coding, the lists of every seat, the discard pool, which claims the own
// player may make, the chow check, the winning-hand test and the fan count.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zu {

// Tile codes: 1-9 characters, 11-19 bamboo, 21-29 dots, 31-34 winds, 35-37
// dragons, 41-49 flowers, 51-54 a face-down tile of view seat 1-4.
inline bool MjIsFlower(int32_t tile) { return tile >= 41 && tile <= 49; }
inline bool MjIsHonour(int32_t tile) { return tile >= 31 && tile <= 37; }
// A code the table accepts from the server as a tile of play.
inline bool MjIsTile(int32_t tile) {
  return (tile >= 1 && tile <= 9) || (tile >= 11 && tile <= 19) || (tile >= 21 && tile <= 29) ||
         (tile >= 31 && tile <= 37) || (tile >= 41 && tile <= 49);
}

inline constexpr int32_t kMjFanCount = 39;
inline constexpr size_t kMjMaxDiscards = 70;
inline constexpr size_t kMjMaxMelds = 8;

// The text of a fan code 0..38 as the table shows it, and the points it adds.
const char *MjFanText(int32_t code);
int32_t MjFanPoints(int32_t code);

enum TMjMeldKind : uint8_t { mkPair = 1, mkPong = 2, mkChow = 3, mkKong = 4, mkConcealedKong = 5 };

struct TMjMeld {
  uint8_t Kind = 0;
  uint8_t Tile = 0; // a chow's lowest tile
};

struct TMjSeatTiles {
  std::vector<uint8_t> ConcealedKongs;
  std::vector<uint8_t> Shown;
  std::vector<uint8_t> Hand;
};

// The option flags of the own player.
enum TMjOption : uint8_t {
  moReady = 0,
  moWin = 1,
  moKong = 2,
  moPong = 3,
  moChow = 4,
  moLeave = 6,
  moKongOnDiscard = 8
};

// The winning-hand test and fan count: `tiles` are the concealed tiles with
// the winning tile; the first (14 - n) / 3 records of `melds` stand for the
// claimed and declared melds; `flags` 1 banker, 2 self-drawn. Fan codes are
// appended to `fans` and their points added to `points` when the hand wins.
bool MjWinningHand(std::vector<uint8_t> tiles, int32_t flags, const std::vector<TMjMeld> &melds,
                   std::vector<uint8_t> &fans, int32_t &points);
// The two picked tiles and the discard, in any order, are three
// consecutive codes.
bool MjChowValid(uint8_t a, uint8_t b, uint8_t discard);
// Ranges of the sorted hand that make a concealed kong: the first tile of
// each (at most four).
std::vector<uint8_t> MjConcealedKongCandidates(const std::vector<uint8_t> &hand, uint8_t drawn);

class TVEX_MjHand {
public:
  std::array<TMjSeatTiles, 5> Seats{}; // view seats 1..4
  uint8_t DrawnTile = 0;
  uint8_t ClaimTile = 0;
  uint8_t PrevailingWind = 1;
  std::vector<TMjMeld> Melds; // at most 8
  uint8_t AddKongTile = 0;
  int32_t DrawCount = 0;
  int32_t PongCount = 0;
  std::array<uint8_t, 9> Options{};
  std::vector<uint8_t> Fans;
  int32_t TotalPoints = 0;
  uint8_t Evaluated = 0;
  struct TDiscard {
    uint8_t Face = 0, Suit = 0;
  };
  std::vector<TDiscard> Discards; // at most 70, oldest first

  void Clear();
  uint8_t NewestDiscard() const;
  // A discard into the pool; the 71st and later are not kept.
  void AddDiscard(uint8_t tile);
  // Removes the newest pool entry of the tile (a claimed discard).
  void RemoveDiscard(uint8_t tile);
  // A meld record of the own player; the ninth and later are not kept.
  void AddMeld(uint8_t kind, uint8_t tile);
  // Removes up to `count` tiles of the code from the own hand.
  int32_t TakeFromHand(uint8_t tile, int32_t count);
  void SortHand();
  // Shown non-flower tiles of view seat 1, 3 per concealed kong, the hand.
  int32_t CountedTiles() const;

  // Mode 1 after the deal, 2 after another seat's discard, 3 after the own
  // draw.
  void ClaimOptions(int32_t mode, bool ownOnTurn);
  // Sets the win option and the total when the own hand wins; `selfDrawn`
  // uses the drawn tile, else the claim tile. Returns the refusal text shown
  // ("" when none).
  std::string WinCheck(bool selfDrawn, bool banker, bool ownOnTurn);
};

} // namespace zu
