// Whether the world's screen may rest: a frame over an unchanged town need
// not be composed again. The screen rests only while everything it shows is
// known to change through input, received messages or the steps its look
// follows: the ground with its water and animated parts, standing or
// walking figures without effects, NPCs and ground items.
#pragma once

#include <cstdint>

namespace zu {

// False while anything else shows (timed effects, weather, particles,
// fireworks, sky lanterns, bursts, shots, vehicles, a figure with an effect,
// a bubble, an emote or a state icon...): such a screen composes every
// frame.
bool WorldScreenQuiet();
// The look of the world's screen as of this frame's step: the view, a step
// of the ground's animations due in this frame, every figure and NPC near
// the view (place, pose, frame). Two frames with one look show the same.
uint64_t WorldScreenLook();
// One value folded into a screen's look (the FNV-1a step).
inline uint64_t RestLookMix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull; }

} // namespace zu
