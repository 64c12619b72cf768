/*
 * Draws the two text lists straight onto the canvas and turns mouse clicks into row flags. RowRect
 * is the shared geometry: row painting, row hovering and RowAt's hit test all go through it, so a
 * changed margin or row height moves them together. Clicks write Flags and AnchorRow, Render reads
 * Flags for the highlight, and SelectedRows collects them for callers. The post office's list
 * inherits storage and geometry and replaces the drawing and the clicks.
 */
#include "features/social/tqi_bodygaurdlistbox.h"

#include <algorithm>

#include "base/pstring.h"
#include "features/social/tqi_bodygaurdforms.h"
#include "features/social/tqi_bodygaurdhandle.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "items/inventory/tzu_iteminfoform.h"

namespace zu {

namespace {

constexpr uint16_t kEscortListGround = 0x31E0;
constexpr uint16_t kEscortRowWhite = 0xFFFF, kEscortRowGreen = 0x07E0, kEscortRowRed = 0xF800;
constexpr uint16_t kEscortRowYellow = 0xFFE0, kEscortRowBlue = 0x001F, kEscortCountColour = 0xFE04;

} // namespace

TQI_BodyGaurdListBox::TQI_BodyGaurdListBox(Tzu_GrBasic *owner, TSelectionCallback onSelect)
    : Tzu_GrBasic(owner), OnSelect(std::move(onSelect)) {
  Visible = true;
  Enabled = true;
}

// CharWidth and RowHeight have to change together with FontSize, since RowRect computes the
// clickable area from them.
void TQI_BodyGaurdListBox::SetFontSize(uint8_t size) {
  if (size > kFontLarge)
    return;
  FontSize = size;
  CharWidth = kFontHalfWidth[size];
  RowHeight = kFontRowHeight[size];
}

// The clicks index Flags by row without a bounds check, so a text beyond kMaxRows is dropped
// silently instead of being stored.
void TQI_BodyGaurdListBox::AddItem(const std::string &text) {
  if (RowCount >= kMaxRows)
    return;
  Rows.push_back(text);
  ++RowCount;
}

void TQI_BodyGaurdListBox::ClearItems() {
  Rows.clear();
  RowCount = 0;
  AnchorRow = -1;
}

// Example: 20 rows with FirstShownRow 10 give min(24, 20) = 20, a short page of rows 10 to 19.
int32_t TQI_BodyGaurdListBox::PageEnd() const {
  return std::min<int32_t>(FirstShownRow + kPageRows, std::min<int32_t>(RowCount, static_cast<int32_t>(Rows.size())));
}

// The rectangle is as wide as the text's bytes, not as the box: with the default CharWidth a
// 6-byte row is 48 pixels wide, and a click to the right of it hits nothing. The row must exist in
// Rows.
TRect TQI_BodyGaurdListBox::RowRect(int32_t row) const {
  const TPoint o = Origin();
  const int32_t x = o.X + Left + 20, y = o.Y + Top + 10 + (row - FirstShownRow) * RowHeight;
  return {x, y, x + static_cast<int32_t>(Rows[static_cast<std::size_t>(row)].size()) * CharWidth, y + RowHeight};
}

int32_t TQI_BodyGaurdListBox::RowAt(int32_t x, int32_t y) const {
  for (int32_t r = std::max(FirstShownRow, 0); r < PageEnd(); ++r)
    if (RowRect(r).Contains(x, y))
      return r;
  return -1;
}

// Flags outlive ClearItems, so the scan stops at RowCount and passes over flags without a row.
std::vector<int32_t> TQI_BodyGaurdListBox::SelectedRows() const {
  std::vector<int32_t> rows;
  for (int32_t r = 0; r < std::min(RowCount, kMaxRows); ++r)
    if (Flags[static_cast<std::size_t>(r)] == 1)
      rows.push_back(r);
  return rows;
}

void TQI_BodyGaurdListBox::DrawRow(int32_t row, uint16_t colour, uint16_t back) const {
  const TRect r = RowRect(row);
  GuiCanvas().DrawText(FontSize, r.Left, r.Top, 0, colour, back, Width, RowHeight, Rows[static_cast<std::size_t>(row)],
                       true);
}

void TQI_BodyGaurdListBox::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  TGuiCanvas &canvas = GuiCanvas();
  const TPoint o = Origin();
  const TRect box{o.X + Left, o.Y + Top, o.X + Left + Width, o.Y + Top + Height};
  canvas.FillRect(box, kEscortListGround);
  const int32_t first = std::max(FirstShownRow, 0), end = PageEnd();
  if (first >= end)
    return;
  const Tzu_GrBasic *owner = Parent;
  const int32_t ownerLeft = owner ? owner->Left : 0, ownerTop = owner ? owner->Top : 0;
  const bool goodsShown = QI_BodyGaurdReciveObjForm && QI_BodyGaurdReciveObjForm->GoodsShown == 1;
  RowsDrawnUnhovered = 0;
  for (int32_t r = first; r < end; ++r) {
    if (RowRect(r).Contains(handler.MouseX, handler.MouseY)) {
      DrawRow(r, kEscortRowGreen, kEscortRowRed);
      if (goodsShown) {
        canvas.DrawText(FontSize, ownerLeft + 40, ownerTop + 25, 0, kEscortRowYellow, 0, Width, RowHeight,
                        "多选->加按Shift或Ctrl，按右键取消", true);
        // TooltipShown lets the item window open once per hover, not on each frame. Moving
        // straight from row 3 to row 4 finds it at 1 with LastHoveredRow 3: this frame resets it
        // to 0 and the next one opens row 4's tooltip.
        if (TooltipShown == 0) {
          // Only goods the agency listed have a tooltip.
          if (QI_BodyGaurdHandle && r < static_cast<int32_t>(QI_BodyGaurdHandle->Goods.size())) {
            const auto &goods = QI_BodyGaurdHandle->Goods[static_cast<std::size_t>(r)];
            ShowItemInfo(goods.ItemId, goods.Value, goods.Quality, 150, 150, -1);
          }
          TooltipShown = 1;
        } else if (r != LastHoveredRow) {
          TooltipShown = 0; // the newly hovered row's tooltip opens next frame
        }
      }
      // Set after the comparison above, which needs the row of the previous frame.
      LastHoveredRow = r;
    } else {
      DrawRow(r, kEscortRowWhite, 0);
      ++RowsDrawnUnhovered;
    }
    // Painted over the first pass, so on a selected row the selection colours win over the hover
    // colours.
    if (Flags[static_cast<std::size_t>(r)] == 1)
      DrawRow(r, kEscortRowYellow, kEscortRowBlue);
  }
  canvas.DrawText(FontSize, ownerLeft + 238, ownerTop + 330, 0, kEscortCountColour, 0, Width, RowHeight,
                  "镖局内已有" + IntToStr(RowCount) + "种物品", true);
  // All rows of the page drawn unhovered means the mouse is on no row's text, even if it is inside
  // the box; the tooltip state then starts afresh.
  if (RowsDrawnUnhovered == end - first) {
    if (TooltipShown == 1)
      HideItemInfo();
    TooltipShown = 0;
    LastHoveredRow = -1;
  }
  if (box.Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void TQI_BodyGaurdListBox::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  const int32_t r = RowAt(x, y);
  if (r >= 0) {
    // Shift adds the range to the flags already set: a click on 2, then Shift on 5, flags 2 to 5.
    // Without an anchor, or with Shift alone on the anchor itself, the click counts as a plain one
    // and clears the rest.
    if ((shift & ssShift) != 0 && AnchorRow >= 0 && r != AnchorRow) {
      for (int32_t i = std::min(AnchorRow, r); i <= std::max(AnchorRow, r); ++i)
        Flags[static_cast<std::size_t>(i)] = 1;
    } else if ((shift & ssCtrl) != 0 && AnchorRow >= 0) {
      Flags[static_cast<std::size_t>(r)] = 1;
    } else {
      Flags.fill(0);
      Flags[static_cast<std::size_t>(r)] = 1;
    }
    // The anchor moves with each hit, so a following Shift click on 8 starts its range at 5, not
    // at 2.
    AnchorRow = r;
  }
  // Runs on a miss too, with the earlier anchor, or -1 when there is none.
  if (OnSelect)
    OnSelect(AnchorRow);
}

void TQI_BodyGaurdListBox::RightDown(TShiftState, int32_t x, int32_t y) {
  const int32_t r = RowAt(x, y);
  if (r < 0)
    return;
  Flags[static_cast<std::size_t>(r)] = 0;
  if (r != AnchorRow)
    return;
  // Clearing the anchor row hands the anchor to the highest row still flagged: with 2, 4 and 7
  // flagged, a right click on 7 leaves 4. With none left it stays -1, and the next left click is a
  // plain one.
  AnchorRow = -1;
  for (int32_t i = kMaxRows - 1; i >= 0; --i)
    if (Flags[static_cast<std::size_t>(i)] == 1) {
      AnchorRow = i;
      break;
    }
}

// ---- the post office's list ----

void TQI_PostOfficeListBox::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const TPoint o = Origin();
  const TRect box{o.X + Left, o.Y + Top, o.X + Left + Width, o.Y + Top + Height};
  GuiCanvas().FillRect(box, kEscortListGround);
  const int32_t first = std::max(FirstShownRow, 0), end = PageEnd();
  if (first >= end)
    return;
  // The page loop without the tooltip bookkeeping: TooltipShown, LastHoveredRow and
  // RowsDrawnUnhovered are not touched here.
  for (int32_t r = first; r < end; ++r) {
    if (RowRect(r).Contains(handler.MouseX, handler.MouseY))
      DrawRow(r, kEscortRowGreen, kEscortRowRed);
    else
      DrawRow(r, kEscortRowWhite, 0);
    if (Flags[static_cast<std::size_t>(r)] == 1)
      DrawRow(r, kEscortRowYellow, kEscortRowBlue);
  }
  if (box.Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void TQI_PostOfficeListBox::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (const int32_t r = RowAt(x, y); r >= 0) {
    AnchorRow = r;
    Flags[static_cast<std::size_t>(r)] = 1;
  }
  // As in the agency's list, a miss still reports the last anchor.
  if (OnSelect)
    OnSelect(AnchorRow);
}

void TQI_PostOfficeListBox::RightDown(TShiftState, int32_t x, int32_t y) {
  if (const int32_t r = RowAt(x, y); r >= 0)
    Flags[static_cast<std::size_t>(r)] = 0;
}

} // namespace zu
