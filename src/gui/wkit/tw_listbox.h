// The rest of the W kit: a scrolling list of named entries in 16-pixel rows
// with single or multiple selection and per-entry colours, a label that
// reports presses, and a strip animation that can travel along a path.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/tzu_grbasic.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

class TW_Image;
class Tzu_Button;

struct TW_ListBoxEntry {
  std::string name; // at most 30 bytes
  bool selected = false;
  uint16_t color = 0; // 0 = the default 0x0841
};

class TW_ListBox : public Tzu_GrBasic {
public:
  static constexpr int32_t kRowHeight = 16;
  static constexpr size_t kNameBytes = 30;

  explicit TW_ListBox(Tzu_GrBasic *owner);

  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  TW_Image *TrackImage = nullptr;
  TW_Image *ThumbImage = nullptr;
  uint8_t Margin = 10;
  std::vector<TRect> RowRects; // relative to the list
  std::vector<TW_ListBoxEntry> Entries;
  bool ThumbDragging = false;
  uint32_t FirstRow = 0;
  int8_t GrabOffset = 0;
  bool LastPressHitRow = false;
  uint8_t SelectionMode = 0; // 0 single, 1 multiple
  int32_t SelectedIndex = -1;
  std::function<void(int32_t index)> OnRowPress, OnRowRightPress, OnRowHover;
  std::function<void()> OnClick, OnRightClick, OnRowDblClick;
  bool HoverHighlight = false;
  uint16_t HoverColor = 0xFD55;
  bool RowHovered = false;

  // Rows that are made from their index instead of being held: the first
  // VirtualCount rows of the list read their text from VirtualText (a list
  // of millions of computed lines costs no memory). They are never selected.
  int64_t VirtualCount = 0;
  std::function<std::string(int64_t index)> VirtualText;

  int64_t Count() const { return VirtualCount + static_cast<int64_t>(Entries.size()); }
  int32_t RowCount() const { return static_cast<int32_t>(RowRects.size()); }

  int32_t AddItem(const std::string &text);
  void Clear();
  void Delete(int32_t index);
  void Reset(int32_t capacity);
  TW_ListBoxEntry GetItem(int32_t index) const;
  void SetItem(int32_t index, const TW_ListBoxEntry &entry);
  void SetItemText(int32_t index, const std::string &text);
  void SetItemColor(int32_t index, uint16_t color);
  void SetFirstRow(uint32_t row);
  // (picture name, x, y, width, height); an empty name means no picture.
  void SetBackground(const std::string &name, int32_t x, int32_t y, int32_t width, int32_t height);
  void SetUpButton(const std::string &name, int32_t x, int32_t y, int32_t width, int32_t height);
  void SetDownButton(const std::string &name, int32_t x, int32_t y, int32_t width, int32_t height);
  void SetTrack(const std::string &name, int32_t x, int32_t y, int32_t width, int32_t height);
  void SetThumb(const std::string &name, int32_t x, int32_t y, int32_t width, int32_t height);
  void MoveTo(int32_t x, int32_t y);

  void ScrollUp();
  void ScrollDown();
  // A press on the track: a page up or down from the thumb.
  void TrackPressed(int32_t mouseY);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void DblClick() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void RecomputeRows();
  void PlaceThumb();
  void FirstRowFromThumb();
  int32_t ThumbRange() const;
  // The row under a screen point whose entry exists, -1 when none.
  int32_t RowAt(int32_t x, int32_t y) const;
  TRect RowScreenRect(int32_t row) const;
  // The held entry of a list index, nullptr for a virtual row or outside.
  TW_ListBoxEntry *EntryAt(int64_t index);
};

class TW_Label : public Tzu_Label {
public:
  explicit TW_Label(Tzu_GrBasic *owner);

  std::function<void(int32_t id)> OnClick;

  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

} // namespace zu
