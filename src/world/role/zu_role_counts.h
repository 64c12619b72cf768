// A server's count of pieces for the own character's bags.
#pragma once

#include <cstdint>

namespace zu {

class Tzu_Role;

// Adds `count` pieces to the role's bags one by one: a refused piece (the
// bags full) ends the count, reported once for `where`, so a count costs at
// most what the bags can hold. Returns the pieces added.
int32_t AddItemCount(Tzu_Role &role, const char *where, uint16_t itemId, uint16_t value, uint8_t extra, int32_t count);

} // namespace zu
