#include "gui/memos/tdul_memo.h"

#include "gui/gui_canvas.h"

namespace zu {

namespace {

constexpr size_t kPieceBytes = 24;

} // namespace

void TDul_Memo::SetText(const std::string &text) {
  Clear();
  if (text.empty())
    return;
  std::vector<std::string> pieces;
  size_t pos = 0;
  while (text.size() - pos >= kPieceBytes) {
    size_t n = 0;
    while (n < kPieceBytes && pos + n < text.size())
      n += static_cast<uint8_t>(text[pos + n]) >= 0x80 ? 2 : 1;
    n = std::min(n, text.size() - pos);
    pieces.push_back(text.substr(pos, n) + " ");
    pos += n;
  }
  // Every line is drawn and edited without its last byte, so a text that
  // does not end with a terminator gets one: else its last character would
  // be cut in half on screen and under the caret.
  if (pos < text.size()) {
    std::string rest = text.substr(pos);
    if (rest.back() != ' ' && rest.back() != '\r')
      rest += ' ';
    pieces.push_back(std::move(rest));
  }
  LoadLines(std::move(pieces));
}

TDul_Editor::TDul_Editor(Tzu_GrBasic *owner) : Tzu_Editor(owner) {
  SetAlignment(0);
  SetFontSize(0);
  BackColor = 0;
  FontColor = 0xFFFF;
  CaptionColor = 0x07E0;
  InsertMode = true;
  CaretPicture = GuiCanvas().PictureIndex("crt001");
}

void TDul_Editor::KeyDown(uint16_t &key, TShiftState shift) {
  switch (key) {
  case 8:  // Backspace
  case 13: // Enter: the Enter action
  case 27: // Esc: clears
  case 35: // End
  case 36: // Home
  case 37: // Left
  case 39: // Right
  case 45: // Insert
  case 46: // Delete
    Tzu_Editor::KeyDown(key, shift);
    break;
  default:
    break;
  }
}

} // namespace zu
