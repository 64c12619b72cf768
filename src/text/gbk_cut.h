// Cutting GBK text to a byte limit without leaving half a character at the
// end (a lead byte of 0x81 or above starts a two-byte character).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zu {

inline std::string CutGbkText(const std::string &text, std::size_t limit) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t width = static_cast<uint8_t>(text[at]) >= 0x81 ? 2 : 1;
    if (at + width > limit)
      break;
    at += width;
  }
  return text.substr(0, at);
}

} // namespace zu
