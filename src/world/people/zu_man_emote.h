// The emote over a figure's head as its overlay pass draws it.
#pragma once

#include <cstdint>

namespace zu {

class Tzu_Man;

// The frame of the emote picture shown at frame-clock time `now`, -1 once
// the emote's 4 s have passed (or none was played): what the overlay pass
// draws, which the screen's look follows.
int32_t EmoteFrameAt(const Tzu_Man &man, uint32_t now);

} // namespace zu
