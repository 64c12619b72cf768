// The caret steps and typed characters of the text memos. Text is GBK: a
// byte of 0x80 or above starts a double-byte character, so the caret moves
// and deletes by one or two bytes and a typed lead byte waits for its trail.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// The size of the character at `column` of a line of `length` bytes; 0 at
// or past the end.
int32_t MemoCharSizeAt(const std::string &line, int32_t length, int32_t column);
// The size of the character before `column`; 0 at the start or past the end.
int32_t MemoCharSizeBefore(const std::string &line, int32_t length, int32_t column);

// The caret keys the memos take alike: End (35), Home (36), Left (37) and
// Right (39) within the line of `length` bytes, over a double-byte
// character whole; false for any other key.
bool MemoCaretKey(uint16_t key, const std::string &line, int32_t length, int32_t &column);
// The character before the caret goes, the caret moving back over it.
void MemoEraseBefore(std::string &line, int32_t &length, int32_t &column);
// The character at the caret goes.
void MemoEraseAt(std::string &line, int32_t &length, int32_t column);

// Takes one typed byte. A lead byte is held in `pendingChar` until its
// trail byte arrives; a whole character (a Big5 one converted to GBK when
// the text is not simplified, then in the form the editors keep it,
// EditorFormOfTypedChar) goes to `c` and the answer is true. A character
// the glyph sets cannot show is dropped with the answer false.
bool TakeTypedByte(bool &leadPending, std::string &pendingChar, uint8_t b, std::string &c);

} // namespace zu
