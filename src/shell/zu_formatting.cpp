/*
 * Builds a player id from its two parts and spells out a duration in Chinese units.
 */
#include "shell/zu_formatting.h"

#include "base/pstring.h"

namespace zu {

int32_t CombinePlayerId(uint16_t word, uint8_t byte) {
  // Byte 3 and word 5 give 1 * 65536 + 5 = 65541.
  const int64_t id = static_cast<int64_t>(byte >> 1) * 65536 + word;
  return id < 0 ? 0 : static_cast<int32_t>(id);
}

std::string FormatDuration(int64_t seconds) {
  std::string text;
  if (seconds / 86400 > 0)
    text += IntToStr(seconds / 86400) + "天";
  // 90061 seconds become "1天1小时1分"; the last second is dropped.
  if (seconds % 86400 / 3600 > 0)
    text += IntToStr(seconds % 86400 / 3600) + "小时";
  if (seconds % 3600 / 60 > 0)
    text += IntToStr(seconds % 3600 / 60) + "分";
  return text;
}

} // namespace zu
