// Text helpers the widgets share: a line of text whose colours change in the
// middle through "[[[FontColor=Red BackColor=Black]]]" markups, removing
// those markups again, the glyph cell of a font size code, breaking GBK text
// into lines of a column count, and a few small checks and sorts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rect.h"

namespace zu {

// The two markup keys.
enum class TCommandType : uint8_t { FontColor, BackColor };

// Draws text with markups onto the back surface from (x, y). Text always
// draws in the small font; the size code only sets the cell used to count
// columns and lines. A markup naming no colour ends the drawing there.
void DrawRichText(int32_t x, int32_t y, int32_t maxWidth, uint16_t fontColor, uint16_t backColor, uint8_t sizeCode,
                  const std::string &text);
// The text without any markup; unmatched brackets stay.
std::string StripRichText(const std::string &text);
// Advance of a half-width character and line height of a size code: 0 gives
// 8 x 15, 1 gives 10 x 19, 2 gives 12 x 24; other codes leave cell as it is.
void GetFontGlyphSize(uint8_t sizeCode, TPoint &cell);
// The same cell kept in two fields (a widget's GlyphWidth and GlyphHeight).
void GetFontGlyphSize(uint8_t sizeCode, int32_t &width, int32_t &height);
// Inserts carriage returns (byte 13) so that the lines fit `columns`; never
// inside a double-byte character, nor before a full-width closing mark
// (，。！？ ...), which stays on the line it closes. The whole text is wrapped.
void WrapTextColumns(std::string &text, uint8_t columns);
// False for an empty text; true when every byte is a digit. Texts longer
// than 255 bytes are a range error.
bool IsAllDigits(const std::string &text);
// Ascending insertion sort in place (up to 256 elements).
void SortBytesAscending(std::vector<uint8_t> &bytes);
// 0 for the same point, else 1 right-up, 2 right-down, 3 left-down, 4 left-up
// (screen y grows downwards; ties go to the earlier quadrant).
uint8_t QuadrantOf(const TPoint &from, const TPoint &to);

// The RGB565 colour of a colour name, matched in any letter case.
bool RichTextColorByName(std::string_view name, uint16_t &color);

} // namespace zu
