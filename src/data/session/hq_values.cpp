/*
 * Defines the process-wide headquarters values with their defaults before any server message.
 */
#include "data/session/hq_values.h"

namespace zu {

int32_t HqFeedingPerUnit = 0;
int32_t HqBeastValue = -1;
uint8_t HqBeastLevel = 0;

} // namespace zu
