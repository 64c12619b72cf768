/*
 * Finds character borders in lines of mixed one-byte and two-byte characters, and builds typed
 * bytes into whole characters. The caret moves and erasures take their step from MemoCharSizeAt
 * and MemoCharSizeBefore, which answer 0 at the line's ends, so a key pressed there changes
 * nothing. The caller owns the line, its length and the caret column, and the erasing functions
 * keep them in step.
 */
#include "gui/memos/memo_caret.h"

#include "text/charset.h"
#include "text/textmode.h"
#include "text/typed_text.h"

namespace zu {

namespace {

bool CaretIsLead(char c) { return static_cast<uint8_t>(c) >= 0x80; }

} // namespace

int32_t MemoCharSizeAt(const std::string &line, int32_t length, int32_t column) {
  if (column < 0 || column >= length)
    return 0;
  return CaretIsLead(line[static_cast<size_t>(column)]) ? 2 : 1;
}

int32_t MemoCharSizeBefore(const std::string &line, int32_t length, int32_t column) {
  if (column <= 0 || column > length)
    return 0;
  if (length < 2 || column == 1)
    return 1;
  // The walk starts at the line's start because a trail byte can also be 0x80 or above, so the
  // byte before the caret does not tell its own role. For B0 A1 41, column 2 gives 2 and column 3
  // gives 1.
  int32_t i = 0;
  while (i < column) {
    const int32_t step = CaretIsLead(line[static_cast<size_t>(i)]) ? 2 : 1;
    if (i + step >= column)
      return i + 1 == column ? 1 : 2;
    i += step;
  }
  return 1;
}

bool MemoCaretKey(uint16_t key, const std::string &line, int32_t length, int32_t &column) {
  switch (key) {
  case 35:
    column = length;
    return true;
  case 36:
    column = 0;
    return true;
  case 37:
    column -= MemoCharSizeBefore(line, length, column);
    return true;
  case 39:
    column += MemoCharSizeAt(line, length, column);
    return true;
  default:
    return false;
  }
}

void MemoEraseBefore(std::string &line, int32_t &length, int32_t &column) {
  const int32_t n = MemoCharSizeBefore(line, length, column);
  // The column moves back first, so that the erasure starts at the character's first byte.
  column -= n;
  line.erase(static_cast<size_t>(column), static_cast<size_t>(n));
  length -= n;
}

void MemoEraseAt(std::string &line, int32_t &length, int32_t column) {
  const int32_t n = MemoCharSizeAt(line, length, column);
  line.erase(static_cast<size_t>(column), static_cast<size_t>(n));
  length -= n;
}

bool TakeTypedByte(bool &leadPending, std::string &pendingChar, uint8_t b, std::string &c) {
  // A held lead byte is dealt with first: whatever comes next is its trail, even a byte below
  // 0x80.
  if (leadPending) {
    leadPending = false;
    c = pendingChar + static_cast<char>(b);
    pendingChar.clear();
    if (!IsSimplifiedText(true))
      c = Big5ToGbText(c);
    c = EditorFormOfTypedChar(c);
    if (c.empty())
      return false;
  } else if (b >= 0x80) {
    leadPending = true;
    pendingChar.assign(1, static_cast<char>(b));
    return false;
  } else {
    c.assign(1, static_cast<char>(b));
  }
  return true;
}

} // namespace zu
