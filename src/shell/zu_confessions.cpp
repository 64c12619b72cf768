/*
 * Defines the one shared array of confession records, every string empty at start.
 */
#include "shell/zu_confessions.h"

namespace zu {

std::array<TConfessionRecord, 100> ConfessionRecords;

} // namespace zu
