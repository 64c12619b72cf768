// The common engine of the wrapping memos: a multi-line GBK text entry whose
// stored lines each end with a one-byte terminator ("\r" hard, " " soft),
// wrapped at the widget's width in bytes, with a caret, insert and overwrite
// modes, a read-only switch and a limit on the total length. The mail body
// memo and the general memo derive from it and differ only where their
// callers need it (how a text is cut into lines, a digits-only mode).
//
// No operation splits a double-byte character (lead byte 0x80 or above).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_grbasic.h"

namespace zu {

class TWrapMemo : public Tzu_GrBasic {
public:
  explicit TWrapMemo(Tzu_GrBasic *owner);

  uint32_t BlinkTime = 0;
  bool BlinkPhase = false; // the caret shows in this phase while focused
  bool InsertMode = true;
  uint8_t FontSize = 0;
  std::string CurrentLine; // the caret's line without its terminator
  int32_t CurrentLength = 0;
  int32_t TotalLength = 1; // all stored lines with their terminators
  int32_t LineCount = 1;
  int32_t CaretColumn = 0;
  int32_t CaretRow = 0; // caret line minus the first visible line
  int32_t VisibleRows = 0;
  int32_t TextX = 0;
  int32_t TextY = 0;
  int32_t LineWidth = 0; // bytes per line
  int32_t MaxTotal = 225;
  bool LaidOut = false;
  bool LeadPending = false;
  std::string PendingChar;
  int32_t CaretPicture = -1;
  int32_t GlyphWidth = 8;
  int32_t LineHeight = 18;
  std::vector<std::string> Lines{"\r"};
  bool ReadOnly = false;
  int32_t FirstVisible = 0;

  // 0, 1, 2: glyph width and line height 8/18, 10/22, 12/27; other codes
  // change only the stored size.
  void SetFontSize(uint8_t code);
  // Base bounds, Reset, then the line width and the visible rows.
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Reset();
  void Clear();
  void CaretToLineEnd() { CaretColumn = CurrentLength; }
  int32_t CaretLine() const { return FirstVisible + CaretRow; }

  void KeyDown(uint16_t &key, TShiftState shift) override;
  void KeyPress(uint8_t c) override;
  bool AcceptsText() const override { return true; }
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

  // The size of the character after the caret (0, 1 or 2).
  int32_t CharSizeAt(int32_t column) const;

protected:
  // Whether a typed byte is taken at all (the digits-only mode says no).
  virtual bool AcceptsByte(uint8_t) const { return true; }
  // The font the lines are drawn with.
  virtual uint8_t DrawFont() const { return FontSize; }
  // Backspace at the start of a line: removes the last character of the line
  // above. The mail memo removes a line that had no text; the general memo
  // one that has none left.
  virtual bool RemoveLineAboveWhenEmptyAfter() const = 0;

  // Sets the lines from pieces, each ending with its terminator.
  void LoadLines(std::vector<std::string> pieces);
  void NotifyScrolled();

private:
  void NormaliseRow();
  void StoreCurrentLine();
  void ReloadCurrentLine();
  void RecountTotal();
  void Backspace();
  void Enter();
  void Up();
  void Down();
  void Delete();
  void TypeCharacter(const std::string &c);
};

} // namespace zu
