/*
 * Holds the helpers that arcade games call while drawing and when reporting a result. Drawing goes
 * through the shared ScenePicture and is left out while that is null; the report goes through
 * zu_ControlForm and zu_Commute and returns false without them.
 */
#include "games/arcade/minigame_contract.h"

#include <algorithm>
#include <string>

#include "games/table/hob_kit.h"
#include "games/table/vextime.h"
#include "hud/controlbar/zu_controlform.h"
#include "items/inventory/zu_ownbag.h"
#include "net/zu_commute.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"

namespace zu {

namespace {

constexpr const char *kNumberPackage = "pic\\RavGame.mrg";
constexpr int32_t kSmallWidth = 24, kLargeWidth = 48, kDigitHeight = 48;
// The hunt-counter kind of a running contest.
constexpr uint8_t kContestHunt = 3;

// Digits lie side by side in the strip, so digit `index` starts at column width * index; a digit
// that would reach past the strip is dropped whole.
void DrawDigit(const Tzu_Mem8bit &strip, int32_t width, int32_t index, int32_t x, int32_t y) {
  // The strip is never read outside its own pixels.
  const TRect src{width * index, 0, width * (index + 1), kDigitHeight};
  if (src.Right > strip.Width || src.Bottom > strip.Height || !ScenePicture)
    return;
  ScenePicture->DrawRect(x, y, strip, src, true);
}

} // namespace

// Works in screen coordinates first, then shifts the cut back into the sprite. A 48-wide source
// starting at column 0 and drawn at x = 64 loses 10 columns: visible runs from 10 to 48 and x
// becomes 74.
void ClipToPlayArea(int32_t &x, int32_t &y, const TRect &source, TRect &visible) {
  const int32_t width = source.Right - source.Left, height = source.Bottom - source.Top;
  const int32_t left = std::max(x, kPlayAreaLeft), top = std::max(y, kPlayAreaTop);
  const int32_t right = std::min(x + width, kPlayAreaRight), bottom = std::min(y + height, kPlayAreaBottom);
  if (left >= right || top >= bottom) {
    visible = TRect{0, 0, 0, 0};
    return;
  }
  visible.Left = source.Left + (left - x);
  visible.Top = source.Top + (top - y);
  visible.Right = visible.Left + (right - left);
  visible.Bottom = visible.Top + (bottom - top);
  x = left;
  y = top;
}

int32_t FindBag3ItemSlot(int16_t itemId) { return FindOwnBagSlotByItemId(static_cast<uint16_t>(itemId)); }

bool QueueContestReport(uint8_t outcome) {
  if (!zu_ControlForm || zu_ControlForm->HuntKind != kContestHunt || !zu_Commute)
    return false;
  std::string request = "\x31\x7C";
  for (uint16_t v : zu_ControlForm->ContestValues)
    request += DicePackInt16LE(v);
  // Appended as one raw byte, so outcome 0 puts a zero byte in the request; std::string keeps it
  // because it stores its length.
  request += static_cast<char>(outcome);
  zu_Commute->QueueRequest(request);
  return true;
}

TRav_Number::TRav_Number()
    : SmallDigits(LoadGamePicture(kNumberPackage, "Number")), LargeDigits(LoadGamePicture(kNumberPackage, "Number01")),
      Board(LoadGamePicture(kNumberPackage, "NumBoard")) {}

TRav_Number::~TRav_Number() = default;

void TRav_Number::Draw(int32_t value) {
  if (ScenePicture)
    ScenePicture->Draw(X, Y, *Board, true);
  value = std::max(value, 0);
  if (value == 0) {
    // The large strip has no 0: a small one stands in the middle.
    DrawDigit(*SmallDigits, kSmallWidth, 0, X + 18, Y + 6);
    return;
  }
  if (value <= 9) {
    // The large strip starts at 1, hence value - 1: a 7 reads columns 288 to 336.
    DrawDigit(*LargeDigits, kLargeWidth, value - 1, X + 6, Y + 6);
    return;
  }
  // From 10 upwards there are at least two characters, so both indexes exist; 120 shows as 12.
  const std::string digits = std::to_string(value);
  DrawDigit(*SmallDigits, kSmallWidth, digits[0] - '0', X + 6, Y + 6);
  DrawDigit(*SmallDigits, kSmallWidth, digits[1] - '0', X + 29, Y + 6);
}

} // namespace zu
