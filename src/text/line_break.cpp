#include "text/line_break.h"

#include <algorithm>
#include <initializer_list>

namespace zu {

namespace {

bool IsLead(char c) { return static_cast<uint8_t>(c) >= 0x81; }

bool IsOneOf(std::string_view text, std::size_t at, std::initializer_list<const char *> marks) {
  if (at + 1 >= text.size() || !IsLead(text[at]))
    return false;
  for (const char *c : marks)
    if (text.substr(at, 2) == c)
      return true;
  return false;
}

// Punctuation that never starts a line: it stays with the character before
// (a place's name in angle brackets keeps its closing one).
bool ClosesLine(std::string_view text, std::size_t at) {
  return IsOneOf(
      text, at,
      {"，", "。", "！", "？", "、", "；", "：", "）", "」", "』", "…", "〉", "》", "】", "〕", "”", "’", "］", "｝"});
}

// Brackets that never end a line: they go with the character after.
bool OpensLine(std::string_view text, std::size_t at) {
  return IsOneOf(text, at, {"（", "「", "『", "〈", "《", "【", "〔", "“", "‘", "［", "｛"});
}

// The pieces a line may end after: a double-byte character alone, a run of
// single-byte characters up to and with its spaces.
std::vector<std::string_view> Pieces(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i;
    while (OpensLine(text, i))
      i += 2;
    const bool latin = i < text.size() && !IsLead(text[i]);
    if (latin)
      while (i < text.size() && !IsLead(text[i]) && text[i] != ' ')
        ++i;
    else if (i < text.size())
      i += i + 1 < text.size() ? 2 : 1;
    while (ClosesLine(text, i))
      i += 2;
    if (latin)
      while (i < text.size() && text[i] == ' ')
        ++i;
    out.push_back(text.substr(start, i - start));
  }
  return out;
}

std::string_view TrimRightSpaces(std::string_view s) {
  while (!s.empty() && s.back() == ' ')
    s.remove_suffix(1);
  return s;
}

} // namespace

std::vector<std::string> BreakTextLines(std::string_view text, int32_t maxWidth,
                                        const std::function<int32_t(std::string_view)> &width) {
  std::vector<std::string> lines;
  std::string line;
  const auto fits = [&](std::string_view s) { return width(TrimRightSpaces(s)) <= maxWidth; };
  for (std::string_view piece : Pieces(text)) {
    if (fits(line + std::string(piece))) {
      line += piece;
      continue;
    }
    if (!TrimRightSpaces(line).empty()) {
      lines.emplace_back(TrimRightSpaces(line));
      line.clear();
    }
    // A Latin word longer than a line: cut it byte by byte (a piece with a
    // double-byte character is at most a few glyphs and goes whole).
    const bool latin = std::none_of(piece.begin(), piece.end(), IsLead);
    while (latin && !fits(piece) && piece.size() > 1) {
      std::size_t n = 1;
      while (n < piece.size() && fits(piece.substr(0, n + 1)))
        ++n;
      lines.emplace_back(piece.substr(0, n));
      piece.remove_prefix(n);
    }
    line = std::string(piece);
  }
  if (!TrimRightSpaces(line).empty() || lines.empty())
    lines.emplace_back(TrimRightSpaces(line));
  return lines;
}

} // namespace zu
