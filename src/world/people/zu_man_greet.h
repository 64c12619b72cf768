// The greetings of a partner or master who comes into the drawn view of the
// map, taken in the frame's step before the drawing (the drawing only
// collects what it shows).
#pragma once

#include <cstdint>

namespace zu {

class Tzu_Man;

// Whether the map view at (viewX, viewY) of scene kind `kind` draws the
// character (on the own scene, on the ground, in the view, not carried in
// another's vehicle).
bool ManInDrawnView(const Tzu_Man &m, int32_t viewX, int32_t viewY, int32_t kind);
// The depth a character standing at y is sorted by in the draw list: a lifted
// character sorts by its lift.
int32_t ManDrawDepth(const Tzu_Man &m, int32_t y);
// Greets the partner and bows to the master once they show near the own
// character, in the order of the characters.
void GreetWhenNearInView(int32_t viewX, int32_t viewY);

} // namespace zu
