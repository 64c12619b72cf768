// The W kit's item grid: items shown as icons in cells whose rectangles the
// owner window lays out, scrolled by rows, with item events and a tooltip
// after the mouse rests two seconds on one item.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gui/widgets/tzu_grbasic.h"

namespace zu {

struct TW_ItemGridEntry {
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t extra = 0;
};

class TW_ItemGrid : public Tzu_GrBasic {
public:
  using ItemEvent = std::function<void(int32_t index)>;

  explicit TW_ItemGrid(Tzu_GrBasic *owner);

  uint32_t HoverTime = 0;
  bool LayoutSet = false;
  uint8_t Columns = 0;
  uint8_t Rows = 0;
  std::vector<TW_ItemGridEntry> Items;
  int32_t HoveredItem = -1;
  ItemEvent OnItemDblClick, OnItemLeftDown, OnItemLeftUp, OnItemRightDown;
  // [row][column] of (x, y, width, height) relative to the owner's client
  // origin, filled by the owner after SetLayout.
  std::vector<std::vector<TRect>> CellRects;
  uint8_t FirstRow = 0; // 1-based; 0 while no layout is set
  bool TooltipShown = false;

  void SetLayout(uint8_t columns, uint8_t rows);
  void AddItem(const TW_ItemGridEntry &entry) { Items.push_back(entry); }
  void Clear();
  void Delete(int32_t index);
  TW_ItemGridEntry GetItem(int32_t index) const;
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  // The item whose cell holds the mouse, -1 when none.
  int32_t HitTest() const;

  void Paint() override {}
  void Render(Tzu_MenuHandler &handler) override;
  void DblClick() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightUp(TShiftState, int32_t, int32_t) override {}
  void MouseMove(TShiftState, int32_t, int32_t) override {}
  void Update() override;

private:
  // The screen rectangle of the visible cell of an item, empty when none.
  TRect ScreenCellOf(int32_t index) const;
  void Fire(const ItemEvent &event) const;
  int32_t lastHit_ = -1;
};

} // namespace zu
