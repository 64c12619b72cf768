// The windows' painting in a frame composed in part.
#pragma once

#include "platform/rect.h"

namespace zu {

class Tzu_GrBasic;

// Whether a window whose extent lies outside the rectangle being composed
// still renders there with the probe canvas (its logic and the hover run,
// its drawing is skipped); unset, it always does. A frame composed in
// several rectangles runs such a window's logic once, not once a rectangle.
extern bool (*WindowProbedOutsidePart)(const Tzu_GrBasic &w, const TRect &extent);

} // namespace zu
