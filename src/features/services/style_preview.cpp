/*
 * Steps a preview figure through actions 2, 4 to 6, 3 and back to 2, restarting the frame count at
 * each change.
 */
#include "features/services/style_preview.h"

#include "base/clock.h"
#include "base/pascal_random.h"

namespace zu {

void TStylePreview::Step(uint8_t body) {
  if (zu_NowTime - lastStep <= 100)
    return;
  ++frame;
  const uint8_t before = action;
  if (body == 1 || body == 2 || body == 128) {
    if (action == 2 && frame >= 12)
      action = static_cast<uint8_t>(4 + Random(3));
    else if (action == 3 && frame >= 12)
      action = 2;
    else if (action >= 4 && action <= 6 && frame >= 15)
      action = 3;
  } else if (frame >= 7) {
    // These bodies always go from 2 to 4, while the plain ones pick 4, 5 or 6 at random.
    if (action == 2)
      action = 4;
    else if (action == 3)
      action = 2;
    else if (action >= 4 && action <= 6)
      action = 3;
  }
  if (action != before)
    frame = 0;
  lastStep = zu_NowTime;
}

} // namespace zu
