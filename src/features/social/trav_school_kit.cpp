/*
 * Builds shared pieces for windows: a ready scroll bar, byte-counting helpers for text mixing one-
 * and two-byte characters, a bounded reader of length-prefixed strings, and the slices of a
 * stretchable label box. LabelBoxWidth gives the width that LabelBoxPieces then cuts into slices.
 */
#include "features/social/trav_school_kit.h"

#include <algorithm>

#include "gui/gui_canvas.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/widgets/tzu_grbasic.h"

namespace zu::schoolkit {

TRav_ScrollBar *MakeScrollBar(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t h, int32_t rows,
                              int32_t rowHeight) {
  auto *bar = new TRav_ScrollBar(owner);
  // Only the low byte is kept, so a row height must stay within 0 to 255.
  bar->RowHeight = static_cast<uint8_t>(rowHeight);
  bar->SetBounds(x, y, w, h);
  // The buttons and the thumb take the size of their pictures' faces (18 x
  // 20 and 24 x 20, as the other lists using them place them): a button as
  // wide as the bar showed half of its pressed face beside the plain one.
  bar->PlaceUpButton(x, y, 18, 20);
  bar->PlaceDownButton(x, y + h - 20, 18, 20);
  bar->PlaceThumb(x + 1, y + 20, 24, 20);
  bar->VisibleRows = rows;
  bar->SetUpButtonPicture("scr001");
  bar->SetDownButtonPicture("scr002");
  bar->SetThumbPicture("scr003");
  bar->SetBackgroundPicture("vscrBG1");
  bar->SetVisibleAll(true);
  return bar;
}

std::size_t WalkChars(const std::string &text, std::size_t from, std::size_t limit) {
  std::size_t n = 0;
  while (n < limit && from + n < text.size())
    n += static_cast<uint8_t>(text[from + n]) >= 0x80 ? 2 : 1;
  // A character begun below the limit is counted whole, so limit 5 over two-byte characters gives
  // 6; the clamp covers a lead byte that ends the text.
  return std::min(n, text.size() - std::min(from, text.size()));
}

std::string CutChars(const std::string &text, std::size_t limit) {
  std::size_t n = 0;
  while (n < text.size()) {
    const std::size_t step = static_cast<uint8_t>(text[n]) >= 0x80 ? 2 : 1;
    // Unlike WalkChars, this stops before a character that would cross the limit: limit 5 over
    // two-byte characters gives 4.
    if (n + step > limit)
      break;
    n += step;
  }
  return text.substr(0, std::min(n, text.size()));
}

std::string ShortAt(const std::string &data, std::size_t at, std::size_t capacity) {
  if (at >= data.size())
    return std::string();
  const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(data[at]), capacity);
  return data.substr(at + 1, std::min(n, data.size() - at - 1));
}

int32_t LabelBoxWidth(const std::string &label) {
  return std::max<int32_t>(kLabelBoxPicture, GuiCanvas().TextWidth(kFontSmall, label, false) + 12);
}

std::vector<TBoxPiece> LabelBoxPieces(int32_t width) {
  constexpr int32_t half = kLabelBoxPicture / 2, inset = 8;
  if (width <= kLabelBoxPicture)
    return {{0, kLabelBoxPicture, 0}};
  std::vector<TBoxPiece> pieces{{0, half, 0}};
  // Middle slices are at most 72 pixels wide and the last is trimmed to meet the right end: width
  // 200 gives slices at 0, 44, 116 and 156.
  for (int32_t x = half; x < width - half; x += kLabelBoxPicture - 2 * inset)
    pieces.push_back({inset, std::min(kLabelBoxPicture - inset, inset + width - half - x), x});
  pieces.push_back({half, kLabelBoxPicture, width - half});
  return pieces;
}

} // namespace zu::schoolkit
