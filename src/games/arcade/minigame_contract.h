// What every arcade game shares with its host: the play area of the scene
// picture and the clipping of sprites to it, the number board that counts
// down or shows a target, the bag look-up of the games that use up an item,
// and the report that a contest game sends itself.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;

// The 640 x 480 play area of the 800 x 600 scene picture; games draw their
// background at its corner and their sprites at play-area coordinates plus
// the corner.
inline constexpr int32_t kPlayAreaLeft = 74;
inline constexpr int32_t kPlayAreaTop = 4;
inline constexpr int32_t kPlayAreaRight = 714;
inline constexpr int32_t kPlayAreaBottom = 484;

// Clips a blit of `source` at (x, y) to the play area. Nothing visible:
// `visible` is all zeros and x, y stay. Otherwise `visible` is the part of
// `source` that shows and x, y its corner on the screen.
void ClipToPlayArea(int32_t &x, int32_t &y, const TRect &source, TRect &visible);

// The first bag-3 entry holding the item, -1 when none does. Ids above
// 32767 arrive negative; their 16-bit pattern is compared.
int32_t FindBag3ItemSlot(int16_t itemId);

// A contest game's outcome (0 won, 1 lost) goes to the server with the
// three contest values, while the hunt counter is of kind 3; true when it
// was queued.
bool QueueContestReport(uint8_t outcome);

// A 60 x 60 board with one large digit (1..9) or two small ones (10 and
// more, the first two digits of the number); 0 and below show a small "0".
class TRav_Number {
public:
  TRav_Number();
  ~TRav_Number();
  TRav_Number(const TRav_Number &) = delete;
  TRav_Number &operator=(const TRav_Number &) = delete;

  int32_t X = 90;
  int32_t Y = 60;
  std::unique_ptr<Tzu_Mem8bit> SmallDigits; // "Number": 0..9, 24 x 48 each
  std::unique_ptr<Tzu_Mem8bit> LargeDigits; // "Number01": 1..9, 48 x 48 each
  std::unique_ptr<Tzu_Mem8bit> Board;       // "NumBoard": 60 x 60

  void Draw(int32_t value);
};

} // namespace zu
