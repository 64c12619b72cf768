// Small pieces the school and child windows share: their scroll bar, the
// walk over whole GBK characters, and the open/close steps of a window held
// in a global.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zu {

class Tzu_GrBasic;
class TRav_ScrollBar;

namespace schoolkit {

// A scroll bar of the default pictures (scr001..scr003, vscrBG1) at the
// given place, showing `rows` rows of `rowHeight` pixels; its buttons and
// thumb keep their pictures' sizes whatever the bar's width.
TRav_ScrollBar *MakeScrollBar(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t h, int32_t rows,
                              int32_t rowHeight = 20);

// The bytes of whole characters from `from` while the position stays below
// `limit` (a byte of 0x80 or above starts a two-byte character); never past
// the text's end.
std::size_t WalkChars(const std::string &text, std::size_t from, std::size_t limit);

// The text cut at `limit` bytes without splitting a character.
std::string CutChars(const std::string &text, std::size_t limit);

// A length byte and up to `capacity` bytes at `at`; a length above the
// capacity is taken as the capacity.
std::string ShortAt(const std::string &data, std::size_t at, std::size_t capacity);

// The label box picture is one framed box of kLabelBoxPicture pixels; a
// label longer than it fits is given a box stretched from its pieces: the
// left end, middle pieces cut from inside the frame, then the right end.
constexpr int32_t kLabelBoxPicture = 88;
struct TBoxPiece {
  int32_t srcLeft, srcRight; // columns of the picture
  int32_t dx;                // where the piece stands from the box's left
};
// The width of the box for a label in the small font written 6 pixels
// inside it: never narrower than the picture.
int32_t LabelBoxWidth(const std::string &label);
// The pieces that make a box `width` wide, left to right.
std::vector<TBoxPiece> LabelBoxPieces(int32_t width);

} // namespace schoolkit
} // namespace zu
