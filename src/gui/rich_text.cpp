#include "gui/rich_text.h"

#include "base/errors.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "text/zu_tpu_chin.h"

namespace zu {

namespace {

constexpr std::string_view kOpen = "[[[";
constexpr std::string_view kClose = "]]]";

// The full-width marks that close a clause or a bracket: a line never starts
// with one (a question's "？" alone on the second line of a box reads as a
// stray mark), so it hangs at the end of the line before.
constexpr std::string_view kClosingMarks[] = {"，", "。", "！", "？", "、", "；", "：",
                                              "）", "」", "』", "》", "”",  "’",  "…"};

bool ClosingMarkAt(const std::string &text, std::size_t at) {
  if (at + 2 > text.size())
    return false;
  const std::string_view pair(text.data() + at, 2);
  for (std::string_view mark : kClosingMarks)
    if (pair == mark)
      return true;
  return false;
}

// Applies the items of one markup; false when a value names no colour.
bool ApplyMarkup(std::string_view items, uint16_t &fontColor, uint16_t &backColor) {
  std::size_t i = 0;
  while (i < items.size()) {
    while (i < items.size() && items[i] == ' ')
      ++i;
    std::size_t end = items.find(' ', i);
    if (end == std::string_view::npos)
      end = items.size();
    std::string_view item = items.substr(i, end - i);
    i = end;
    if (item.empty())
      continue;
    std::size_t eq = item.find('=');
    if (eq == std::string_view::npos)
      continue;
    std::string_view key = item.substr(0, eq);
    std::string_view value = item.substr(eq + 1);
    const bool font = SameText(key, "FontColor");
    const bool back = SameText(key, "BackColor");
    if (!font && !back)
      continue;
    uint16_t c = 0;
    if (!RichTextColorByName(value, c))
      return false;
    (font ? fontColor : backColor) = c;
  }
  return true;
}

// Where a piece of n bytes may be cut after `want` bytes without splitting
// a double-byte character.
std::size_t CutBefore(std::string_view s, std::size_t want) {
  std::size_t i = 0;
  while (i < want) {
    std::size_t step = static_cast<uint8_t>(s[i]) >= 0x80 && i + 1 < s.size() ? 2 : 1;
    if (i + step > want)
      break;
    i += step;
  }
  return i;
}

} // namespace

bool RichTextColorByName(std::string_view name, uint16_t &color) {
  // Enumeration names match in any letter case.
  for (int i = 0; i < kColorTypeCount; ++i) {
    const auto c = static_cast<TColorType>(i);
    if (SameText(name, ColorTypeName(c))) {
      color = ColorOf(c);
      return true;
    }
  }
  return false;
}

void GetFontGlyphSize(uint8_t sizeCode, TPoint &cell) {
  switch (sizeCode) {
  case 0:
    cell = {8, 15};
    break;
  case 1:
    cell = {10, 19};
    break;
  case 2:
    cell = {12, 24};
    break;
  default:
    break;
  }
}

void GetFontGlyphSize(uint8_t sizeCode, int32_t &width, int32_t &height) {
  TPoint cell{width, height};
  GetFontGlyphSize(sizeCode, cell);
  width = cell.X;
  height = cell.Y;
}

void DrawRichText(int32_t x, int32_t y, int32_t maxWidth, uint16_t fontColor, uint16_t backColor, uint8_t sizeCode,
                  const std::string &text) {
  if (text.empty())
    return;
  TPoint cell{8, 15};
  GetFontGlyphSize(sizeCode, cell);
  const int32_t columns = cell.X > 0 ? maxWidth / cell.X : 0;
  uint16_t fc = fontColor, bc = backColor;
  int32_t px = x, py = y;
  auto draw = [&](std::string_view piece) {
    GuiCanvas().DrawText(kFontSmall, px, py, 0, fc, bc, maxWidth, cell.Y, piece, true);
  };
  // A segment before a markup: it moves the position on by its cells; one
  // longer than a line is drawn in two pieces, the last `columns` bytes on
  // the next line.
  auto segment = [&](std::string_view seg) {
    const auto n = static_cast<int32_t>(seg.size());
    if (n <= columns) {
      draw(seg);
      px += n * cell.X;
      return;
    }
    std::size_t cut = CutBefore(seg, static_cast<std::size_t>(n - columns));
    draw(seg.substr(0, cut));
    px = x;
    py += cell.Y;
    std::string_view rest = seg.substr(cut);
    draw(rest);
    px += static_cast<int32_t>(rest.size()) * cell.X;
  };

  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t open = rest.find(kOpen);
    std::size_t close = rest.find(kClose);
    if (open == std::string_view::npos || close == std::string_view::npos || close < open + kOpen.size()) {
      draw(rest); // the renderer wraps the last piece itself
      return;
    }
    if (open > 0)
      segment(rest.substr(0, open));
    if (!ApplyMarkup(rest.substr(open + kOpen.size(), close - open - kOpen.size()), fc, bc))
      return;
    rest = rest.substr(close + kClose.size());
  }
}

std::string StripRichText(const std::string &text) {
  std::string s = text;
  for (;;) {
    std::size_t open = s.find(kOpen);
    if (open == std::string::npos)
      return s;
    std::size_t close = s.find(kClose, open + kOpen.size());
    if (close == std::string::npos)
      return s;
    s.erase(open, close + kClose.size() - open);
  }
}

void WrapTextColumns(std::string &text, uint8_t columns) {
  // Positions count from 1 as the line rules are written. The scan runs to
  // the current end, so breaks inserted on the way do not leave the last
  // characters unwrapped.
  int32_t counter = 1;
  std::size_t pos = 1;
  while (pos <= text.size()) {
    if (text[pos - 1] == '\r')
      counter = 1;
    if (counter >= columns && !ClosingMarkAt(text, pos - 1)) {
      text.insert(pos - 1, 1, '\r');
      counter = 1;
      ++pos;
    }
    if (static_cast<uint8_t>(text[pos - 1]) < 127) {
      ++counter;
      ++pos;
    } else {
      counter += 2;
      pos += 2;
    }
  }
}

bool IsAllDigits(const std::string &text) {
  if (text.size() > 255)
    throw ERangeError("IsAllDigits: text longer than 255");
  if (text.empty())
    return false;
  for (char c : text)
    if (c < '0' || c > '9')
      return false;
  return true;
}

void SortBytesAscending(std::vector<uint8_t> &bytes) {
  if (bytes.size() > 256)
    throw ERangeError("SortBytesAscending: more than 256 elements");
  for (std::size_t i = 1; i < bytes.size(); ++i)
    for (std::size_t j = i; j > 0 && bytes[j] < bytes[j - 1]; --j)
      std::swap(bytes[j], bytes[j - 1]);
}

uint8_t QuadrantOf(const TPoint &from, const TPoint &to) {
  if (to.X == from.X && to.Y == from.Y)
    return 0;
  if (to.X >= from.X && to.Y <= from.Y)
    return 1;
  if (to.X >= from.X && to.Y >= from.Y)
    return 2;
  if (to.X <= from.X && to.Y >= from.Y)
    return 3;
  return 4;
}

} // namespace zu
