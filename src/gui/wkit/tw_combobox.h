// The W kit's pop-up list of texts (nine visible rows, its own scroll
// buttons and a draggable thumb) and the combo box: a text entry with a drop
// button that opens such a list below it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class TW_Image;
class Tzu_Button;
class Tzu_Editor;

class TW_SelectForm : public Tzu_PopForm {
public:
  static constexpr int32_t kRowHeight = 20;
  static constexpr int32_t kRowWidth = 130;
  static constexpr int32_t kPictureHeight = 199;

  TW_SelectForm();

  std::vector<std::string> Items;
  uint16_t FirstVisible = 0;
  uint8_t VisibleRows = 9;
  std::string SelectedText;
  int32_t SelectedIndex = -1;
  bool ThumbDragging = false;
  int32_t GrabOffset = 0;
  std::array<TRect, 9> RowRects{};
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  TW_Image *TrackImage = nullptr;
  TW_Image *SpareImage = nullptr;
  TW_Image *ThumbImage = nullptr;
  uint16_t TextColor = 0x001F;
  uint16_t NormalBackColor = 0;
  uint16_t HoverBackColor = 0xFD55;
  std::function<void()> OnSelect;
  int32_t ThumbTopLimit = 15;
  int32_t ThumbBottomLimit = 172;

  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  void AddItem(const std::string &text);
  void Clear();
  std::string GetItem(int32_t index) const;
  int32_t IndexOf(const std::string &text) const;
  // Only an index among the visible rows is taken.
  void Select(int32_t index);
  void SetListHeight(int32_t h);
  void ScrollUp();
  void ScrollDown();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void PlaceThumb();
  // The visible row under a screen point, -1 when none.
  int32_t RowAt(int32_t x, int32_t y) const;
};

class TW_ComboBox : public Tzu_GrBasic {
public:
  explicit TW_ComboBox(Tzu_GrBasic *owner);
  // Hides an open list first; the list goes with the combo box.
  ~TW_ComboBox() override;

  bool Shown = true;
  Tzu_Button *DropButton = nullptr;
  Tzu_Editor *Entry = nullptr;
  TW_SelectForm *List = nullptr;
  uint16_t TextColor = 0x001F;
  uint16_t NormalBackColor = 0;
  uint16_t HoverBackColor = 0xFD55;

  void AddItem(const std::string &text);
  void Clear();
  std::string GetItem(int32_t index) const;
  int32_t IndexOf(const std::string &text) const;
  std::string GetText() const;
  void SetText(const std::string &text);
  // The drop button and the entry move by (dx, dy); the list, a top-level
  // window, by (dx + owner left, dy + owner top).
  void MoveBy(int32_t dx, int32_t dy);
  void SetShown(bool shown);
  void ToggleList();

  void Paint() override {}
  void Render(Tzu_MenuHandler &handler) override;
};

} // namespace zu
