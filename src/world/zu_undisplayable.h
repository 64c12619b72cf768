// The characters the client's fonts cannot show, and the test the name and
// text checks use.
#pragma once

#include <cstdint>

namespace zu {

// kind 1: true for a byte of 0 or a blank (byte 2 unused); kind 2: true when
// the pair (lead byte first) is one of the fixed undisplayable pairs; other
// kinds: false.
bool IsUndisplayableChar(int kind, uint8_t b1, uint8_t b2);

} // namespace zu
