// Platform-internal: character-set conversion at the system's edge.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zu::detail {

// Converts between character sets with iconv (names as iconv knows them);
// nothing when the text does not convert completely.
std::optional<std::string> ConvertCharset(const char *to, const char *from, std::string_view text);

} // namespace zu::detail
