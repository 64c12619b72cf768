// The fixed fighting slots of the martial arts 5500-5529.
#pragma once

#include <cstdint>

namespace zu {

// The slot the martial art is used from: a fixed slot for the arts
// 5500-5529, the given slot for every other art.
int32_t WugonSlotFor(int32_t slot, int32_t artId);

} // namespace zu
