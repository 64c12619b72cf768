// Whole-text conversion between GBK and Big5 through the platform's code
// pages, with the simplified/traditional character mapping. Unlike the table
// converters it knows every character of both code pages. Used where text
// leaves for the operating system on a locale that is not Chinese
// (Simplified).
#pragma once

#include <string>
#include <string_view>

namespace zu {

class TGBBIG5Convert {
public:
  // Big5 text to GBK, traditional characters replaced by simplified ones.
  static std::string Big5ToGb(std::string_view text);
  // GBK text to Big5, simplified characters replaced by traditional ones. A
  // traditional form Big5 lacks falls back to the form the table converter
  // gives (为 -> 為, not 爲); a character Big5 lacks in every form becomes
  // the system's default character '?'.
  static std::string GbToBig5(std::string_view text);
};

} // namespace zu
