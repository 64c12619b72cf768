// The one-line text entry of the in-game toolkit (login fields, the chat
// line, name and number prompts, amounts) and its password variant.
//
// Text is GBK and edited byte by byte; positions are byte offsets from 0.
// A double-byte character (lead byte 0x80 or above, one trail byte) is never
// split: the caret, deletion and the length limit treat it as one. Up to
// five item links live inside the raw text as 6-byte codes (0x00 and five
// data bytes) and are shown as the item's name in brackets; a link moves and
// deletes as one character.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/widgets/tzu_grbasic.h"

namespace zu {

class Tzu_Editor : public Tzu_GrBasic {
public:
  using KeyEvent = std::function<void(uint16_t &key, TShiftState shift)>;

  struct TLink {
    std::string display;           // the item's name in brackets
    std::array<uint8_t, 5> data{}; // item id (16 bits), a 16-bit value, a byte
    uint16_t position = 0;         // offset of the display form in DisplayText
  };

  explicit Tzu_Editor(Tzu_GrBasic *owner);

  uint8_t LinkCount = 0;
  uint32_t BlinkTime = 0;
  int32_t DisplayLength = 0;
  int32_t RawLength = 0;
  int32_t CaretPos = 0;
  int32_t RawCaretPos = 0;
  int32_t CaretColumn = 0;
  int32_t TextX = 0;
  int32_t TextY = 0;
  int32_t MaxLength = 0;
  int32_t VisibleChars = 0;
  int32_t CaretPicture = -1;
  int32_t MinValue = 0;
  int32_t MaxValue = 0;
  bool CaretVisible = false;
  bool InsertMode = true;
  bool LimitOn = false;
  bool LeadPending = false;
  bool Editable = true;
  bool HasLinks = false;
  bool CaretOnLink = false;
  bool CanAddLink = true;
  std::string Text;
  std::string PendingChar;
  std::string DisplayText;
  uint8_t Alignment = 0; // 0 grows right from the caption, 2 right-aligned
  uint8_t FontSize = 0;
  uint8_t InputMode = 0; // 0 any character, 1 digits only
  // The text is drawn straight onto the field under it, without the back
  // colour's cells (an entry on a light field that writes dark text).
  bool TransparentText = false;
  KeyEvent OnEnter, OnTab, OnPageUp, OnPageDown;
  std::array<TLink, 5> Links{};
  int32_t GlyphWidth = 8;
  int32_t GlyphHeight = 15;

  void SetText(const std::string &text);
  void Clear();
  // n > 0 turns the limit on, 0 off; a negative n keeps LimitOn.
  void SetMaxLength(int32_t n);
  void SetInputMode(uint8_t mode) { InputMode = mode; }
  void SetAlignment(uint8_t a) { Alignment = a; }
  void SetFontSize(uint8_t code);
  void SetLeft(int32_t v) override;
  void SetTop(int32_t v) override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void UpdateLayout();

  void KeyPress(uint8_t c) override;
  void KeyDown(uint16_t &key, TShiftState shift) override;
  bool AcceptsText() const override { return true; }
  // Inserts a link code (or any text) at the caret and puts the caret
  // behind it; refused (CanAddLink false) when it would pass MaxLength.
  void InsertText(const std::string &s);
  // LinkCount, then the five data bytes of each link in order.
  std::string GetItemLinkBlock() const;

  // Double-byte helpers on the shown text: p is 1-based, pos 0-based.
  bool IsSingleByteAt(int32_t p) const;
  int32_t CharLenBefore(int32_t pos);
  int32_t CharLenAt(int32_t pos);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LoadFromStream(TWidgetStream &stream) override;

protected:
  const std::string &Shown() const { return HasLinks ? DisplayText : Text; }
  void DrawPicture(int32_t x, int32_t y);
  // The caret: its x inside the parent's client area, blinking by the clock.
  int32_t CaretX() const;
  void DrawCaret(int32_t x, int32_t y);

private:
  // Replaces each well-formed link code by its display form and records it.
  std::string ExpandLinks(const std::string &text);
  void Refresh(); // DisplayText and both lengths from Text
  void ReenableLinks();
  int32_t ScrollBack() const;
  int32_t ScrollForward() const;
  int32_t ColumnAtEnd() const;
  int32_t ColumnAtHome() const;
  // The caret column after the caret moved n cells right: it follows until
  // it would pass the last visible column, then the text scrolls forward.
  void AdvanceColumn(int32_t n);
  // The caret column after the caret moved n cells left: it follows while it
  // stays right of the first column, else the text scrolls back.
  void RetreatColumn(int32_t n);
  // The display length of the link that covers byte `at` of the shown text,
  // 0 when none does; CaretOnLink tells which.
  int32_t LinkLengthAt(int32_t at);
  bool AcceptChar(); // inserts or overwrites PendingChar; false when refused
  void ClampDigits();
  void KeyBackspace();
  void KeyDelete();
  void KeyEnd();
  void KeyHome();
  void KeyLeft();
  void KeyRight();
};

class Tzu_PasswdEditor : public Tzu_Editor {
public:
  explicit Tzu_PasswdEditor(Tzu_GrBasic *owner) : Tzu_Editor(owner) {}

  std::string Mask;

  // One "*" per byte, no caption; the caret blinks every six frames.
  void Paint() override;
};

} // namespace zu
