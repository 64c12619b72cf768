// The text lists of the escort agency and the post office: a page of 14 rows
// drawn straight onto the screen, the row under the mouse highlighted, and
// one selection flag per row. The agency's list selects many rows (plain,
// Shift and Ctrl clicks; a right click clears one) and, in the goods window,
// shows the hovered goods' tooltip; the post office's list selects one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/tzu_grbasic.h"

namespace zu {

class TQI_BodyGaurdListBox : public Tzu_GrBasic {
public:
  static constexpr int32_t kPageRows = 14;
  // One selection flag per row: the lists never hold more rows.
  static constexpr int32_t kMaxRows = 240;
  using TSelectionCallback = std::function<void(int32_t row)>;

  TQI_BodyGaurdListBox(Tzu_GrBasic *owner, TSelectionCallback onSelect);

  int32_t AnchorRow = -1; // the row of the last left click that hit one
  uint8_t FontSize = 0;
  std::vector<std::string> Rows;
  TSelectionCallback OnSelect;
  int32_t FirstShownRow = 0;
  std::array<uint8_t, kMaxRows> Flags{};
  uint8_t TooltipShown = 0;
  int32_t LastHoveredRow = 0;
  int32_t RowsDrawnUnhovered = 0;
  int32_t CharWidth = 8, RowHeight = 15;
  int32_t RowCount = 0;

  // 0: 8 x 15 pixels a byte and a row, 1: 10 x 19, 2: 12 x 24.
  void SetFontSize(uint8_t size);
  // Appends a row; rows past the 240th are not taken.
  void AddItem(const std::string &text);
  // Empties the rows; the flags stay (each list gets a new box).
  virtual void ClearItems();
  // The row of the page whose text rectangle holds the screen point, -1
  // when none.
  int32_t RowAt(int32_t x, int32_t y) const;
  // The rows whose flag is set, in ascending order.
  std::vector<int32_t> SelectedRows() const;

  void Paint() override {}
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  // The screen rectangle of a row of the page.
  TRect RowRect(int32_t row) const;
  // The last row of the page plus one.
  int32_t PageEnd() const;
  void DrawRow(int32_t row, uint16_t colour, uint16_t back) const;
};

// The post office's list: one row selected at a time, no hint, no tooltip
// and no count line.
class TQI_PostOfficeListBox : public TQI_BodyGaurdListBox {
public:
  using TQI_BodyGaurdListBox::TQI_BodyGaurdListBox;

  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
};

} // namespace zu
