/*
 * Builds one id from two parts: word 10 and byte 5 give 131082.
 */
#include "data/tables/zu_formatting.h"

namespace zu {

int32_t CombinePlayerId(uint16_t word, uint8_t byte) {
  const int64_t id = static_cast<int64_t>(byte >> 1) * 65536 + word;
  return id < 0 ? 0 : static_cast<int32_t>(id);
}

} // namespace zu
