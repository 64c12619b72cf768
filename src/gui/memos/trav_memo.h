// A simple multi-line text area of short lines (at most 30 bytes) on a fixed
// page, for the school, organisation and master-and-disciple windows. Lines
// are stored without terminators; a line that grows too long reflows the
// whole text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_grbasic.h"

namespace zu {

class TRav_Memo : public Tzu_GrBasic {
public:
  explicit TRav_Memo(Tzu_GrBasic *owner);

  uint32_t BlinkCounter = 0;
  bool BlinkPhase = false;
  bool InsertMode = true;
  uint8_t FontSize = 0;
  std::string CurrentLine;
  int32_t CurrentLength = 0;
  int32_t CaretColumn = 0;
  int32_t CaretLine = 0; // absolute line index
  int32_t TextX = 0;
  int32_t TextY = 0;
  int32_t LengthLimit = 0;
  // The bytes all lines may hold together (0: no such limit): a window that
  // keeps a text of a fixed size stops the typing where it would be cut.
  int32_t TextLimit = 0;
  int32_t LastRowIndex = 0;
  bool LimitOn = false;
  bool LeadPending = false;
  std::string PendingChar;
  int32_t CaretPicture = -1;
  uint8_t MaxLineLength = 30;
  int32_t GlyphWidth = 8;
  int32_t GlyphHeight = 15;
  std::vector<std::string> Lines{std::string()};
  int32_t FirstVisible = 0;

  void SetFontSize(uint8_t code);
  // n > 0 stores n and turns the limit on, 0 turns it off, a negative n is
  // stored and leaves the switch as it was.
  void SetMaxLength(int32_t n);
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Relayout();
  // The current line's text (the line list is not touched), caret at its end.
  void SetText(const std::string &text);
  // With -1 all lines are joined and cut again into lines of 29 bytes (30
  // when a double-byte character starts at the 29th); with a line index n
  // only lines n and n + 1.
  void Reflow(int32_t n);

  void KeyDown(uint16_t &key, TShiftState shift) override;
  void KeyPress(uint8_t c) override;
  bool AcceptsText() const override { return true; }
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

  int32_t CharSizeAt(int32_t column) const;

private:
  int32_t LineCount() const { return static_cast<int32_t>(Lines.size()); }
  // Whether `more` bytes, in place of `less`, keep the text within TextLimit.
  bool TextTakes(int32_t more, int32_t less) const;
  void StoreCurrentLine();
  void ReloadCurrentLine();
  void RemoveCurrentLine();
  void Backspace();
  void Enter();
  void Delete();
  // Reflow(-1), the caret staying after the same character of the text.
  void ReflowAroundCaret();
};

} // namespace zu
