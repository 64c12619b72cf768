// The general memo: a wrapping multi-line entry whose SetText keeps the
// text's own line breaks, with a digits-only mode. The sky-lantern window
// takes its wish text with it.
#pragma once

#include <string>

#include "gui/memos/twrapmemo.h"

namespace zu {

class Tty_GeneralMemo : public TWrapMemo {
public:
  explicit Tty_GeneralMemo(Tzu_GrBasic *owner) : TWrapMemo(owner) {}

  bool DigitsOnly = false;

  // Replaces the content: pieces end at each "\r" (kept), or after line
  // width + 1 bytes when the break lies further; the rest after the last
  // break becomes the last line.
  void SetText(const std::string &text);
  // The entry of typed characters.
  void TypeChar(uint8_t c) { KeyPress(c); }

protected:
  bool AcceptsByte(uint8_t b) const override { return !DigitsOnly || (b >= '0' && b <= '9'); }
  bool RemoveLineAboveWhenEmptyAfter() const override { return true; }
};

// The sky-lantern window's memo; nothing of its own.
class Tty_AirLightMemo : public Tty_GeneralMemo {
public:
  using Tty_GeneralMemo::Tty_GeneralMemo;
};

} // namespace zu
