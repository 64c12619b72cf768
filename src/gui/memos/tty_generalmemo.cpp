/*
 * Cuts a text into pieces at its line breaks and at the line width and hands them to LoadLines,
 * after a Clear that leaves one empty line if the text is empty.
 */
#include "gui/memos/tty_generalmemo.h"

#include <vector>

namespace zu {

void Tty_GeneralMemo::SetText(const std::string &text) {
  Clear();
  if (text.empty())
    return;
  std::vector<std::string> pieces;
  const size_t longest = static_cast<size_t>(std::max(LineWidth, 0)) + 1;
  size_t pos = 0;
  size_t lastBreak = text.rfind('\r');
  while (lastBreak != std::string::npos && pos <= lastBreak) {
    const size_t cr = text.find('\r', pos);
    size_t n = cr - pos + 1;
    if (n > longest) {
      // A long line is cut, never inside a double-byte character.
      n = 0;
      while (n < longest) {
        const size_t step = static_cast<uint8_t>(text[pos + n]) >= 0x80 ? 2 : 1;
        if (n + step > longest)
          break;
        n += step;
      }
      // When longest is 1, a double-byte character does not fit; taking one byte keeps pos moving,
      // as the loop would otherwise never end.
      if (n == 0)
        n = 1;
    }
    pieces.push_back(text.substr(pos, n));
    pos += n;
  }
  if (pos < text.size())
    pieces.push_back(text.substr(pos));
  LoadLines(std::move(pieces));
}

} // namespace zu
