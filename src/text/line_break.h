// Breaking a GBK text into lines of a given pixel width: between two
// characters of Chinese text, and between words of Latin text (at its
// spaces), never inside a double-byte character. A word wider than a
// whole line is cut where it must.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

// `width` measures a piece of text in pixels.
std::vector<std::string> BreakTextLines(std::string_view text, int32_t maxWidth,
                                        const std::function<int32_t(std::string_view)> &width);

} // namespace zu
