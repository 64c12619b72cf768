// The code-entry window: a short code drawn as four distorted pictures and
// an editor in which the player types it; OK or Enter hands the text to the
// window's callback, which decides whether the answer is taken. The learning
// window uses it as a verification step. Cancel only hides it (it is used
// again); an accepted answer or the last try frees it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;
class Tzu_PlainPic;

class THob_PassForm : public Tzu_Form {
public:
  static constexpr int32_t kCells = 4;
  static constexpr int32_t kCellSize = 24;
  // (ok, last try, text) -> the answer is taken.
  using TextCallback = std::function<bool(bool ok, bool last, const std::string &text)>;

  struct PassCell {
    std::unique_ptr<Tzu_PlainPic> Surface; // made on first draw, freed by the ageing
    int32_t Used = 0;                      // the cell number once a glyph was drawn
    int32_t Age = 0;
  };
  using CellPixels = std::array<std::array<uint16_t, kCellSize>, kCellSize>; // [row][column]

  THob_PassForm();
  ~THob_PassForm() override;

  uint8_t Mode = 0;
  uint8_t CellSize = kCellSize;
  int32_t PromptX = 0;
  uint16_t TextColor = 0x0841;
  uint16_t BackColor = 0;
  Tzu_Editor *Editor = nullptr;
  Tzu_Button *OkButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  std::string Prompt;
  std::string Code;
  uint8_t MaxTries = 0;
  uint8_t Tries = 0;
  std::array<PassCell, kCells> Cells;      // cells 1..4 at 0..3
  std::array<CellPixels, kCells> Pixels{}; // 0 is black
  std::array<int32_t, kCellSize> RowShift{};
  TextCallback OnText;

  void Ask(const std::string &prompt, const std::string &code, TextCallback onText, uint8_t mode, uint8_t maxTries);
  // OK or Enter.
  void Submit();
  // The Cancel button (which hides the window itself).
  void Cancel();
  // Modal lock off, unregistered, freed, the global cleared.
  static void CloseForm();
  // The picture cache's ageing step: frees the cell surfaces that exist.
  void AgeCells();

  void RenderCode();
  // p: cell 1..4.
  void DrawNarrowGlyph(int32_t p, uint8_t ch);
  void DrawWideGlyph(int32_t p, int32_t index);
  void BuildRowOffsets();
  void DrawCell(int32_t i);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  using WorkPicture = std::array<std::array<bool, kCellSize>, kCellSize>;
  void PlaceWork(int32_t p, const WorkPicture &work, uint16_t colour);
};

// The one code-entry window while it exists.
extern THob_PassForm *Hob_PassForm;

// Creates and registers the window when it does not exist.
THob_PassForm &EnsurePassForm();

} // namespace zu
