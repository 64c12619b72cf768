/*
 * Defines the fixed table of 100 confession letters, all empty at start.
 */
#include "data/session/zu_confessions.h"

namespace zu {

std::array<TConfessionRecord, 100> ConfessionRecords;

} // namespace zu
