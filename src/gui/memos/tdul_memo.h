// The mail windows' text entries: the mail body memo (also the message of
// the gift and flower windows) and the one-line mail editor.
#pragma once

#include <string>

#include "gui/memos/twrapmemo.h"
#include "gui/widgets/tzu_editor.h"

namespace zu {

// A multi-line memo whose SetText cuts the text into pieces of 24 bytes
// (25 when a double-byte character starts at the 24th byte), each ending
// with a soft terminator " "; the last piece keeps its own terminator or
// gets " ".
class TDul_Memo : public TWrapMemo {
public:
  explicit TDul_Memo(Tzu_GrBasic *owner) : TWrapMemo(owner) {}

  void SetText(const std::string &text);
  // The mail list's name for SetText.
  void LoadText(const std::string &text) { SetText(text); }

protected:
  // The lines are drawn in the small font.
  uint8_t DrawFont() const override { return 0; }
  bool RemoveLineAboveWhenEmptyAfter() const override { return false; }
};

// The one-line entry of the mail windows: the base editor with fewer keys
// (no Tab, Page Up or Page Down) and its own caret picture.
class TDul_Editor : public Tzu_Editor {
public:
  explicit TDul_Editor(Tzu_GrBasic *owner);

  void KeyDown(uint16_t &key, TShiftState shift) override;
};

} // namespace zu
