// The lines of a text file, split at LF, each without its LF and without a
// CR before it, so CR LF and LF files read alike. A final line without an LF
// counts; the empty text after a final LF does not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zu {

template <typename F> void ForEachLine(std::string_view text, F &&visit) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    start = end + 1;
    visit(line);
  }
}

inline std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

} // namespace zu
