// Whether the screen changed since the last frame that was drawn: a frame
// over an unchanged screen need not be composed and shown again (an idle
// client rests). Changes are told here by what causes them: input, the
// network, the windows; whatever drawn changes by itself with the clock (a
// blinking caret, a pressed button's frame, a delayed hint) tells when.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rect.h"

namespace zu {

// Something on the screen changed (or may have): the next frame composes.
void MarkScreenChanged();
// How many changes were told so far; a frame compares it with the count it
// saw when it last composed.
uint64_t ScreenChangeCount();

// Something drawn in this frame looks different from frame-clock time `at`
// on (a caret's blink): a rest ends by then. Told while drawing; the
// earliest time told and not yet come counts.
void ScreenChangesAt(uint32_t at);
// Something drawn in this frame looks different from frame-clock time `at`
// on only inside `area` (screen pixels: a caret's cell): when nothing else
// changed by then, the frame composes that area alone.
void ScreenAreaChangesAt(uint32_t at, const TRect &area);
// Appends the areas whose told times have come at frame-clock time `now`;
// false when none has.
bool ScreenAreasDue(uint32_t now, std::vector<TRect> &areas);
// Forgets the times told, with their areas (the whole frame is about to be
// composed, and tells anew).
void ClearScreenChangeTimes();
// Forgets the times that have come at frame-clock time `now`, with their
// areas, and keeps those still ahead: a frame composed in part paints only
// the windows it meets, and those it leaves out keep what they told.
void ForgetScreenChangesDue(uint32_t now);
// Whether a told time has come at frame-clock time `now` (false when none
// was told).
bool ScreenChangeTimeReached(uint32_t now);

} // namespace zu
