// The house attribute window of the house's keeper: who keeps it, its kind,
// address, prices, tax, loan and instalments, the furniture items carried
// in bag 3 and the house commands. Its item cells, which the two house stall
// windows use as well, show what the plot state's item-image context names.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gui/widgets/cell_hover.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

// The furniture group of a furniture item 49501..49522, 0 for others.
uint8_t FurnitureGroupOfItem(uint16_t itemId);

class Tmox_FurnitureItemImage : public Tzu_Image {
public:
  Tmox_FurnitureItemImage(Tzu_GrBasic *owner, int32_t column, int32_t row);

  int32_t Column = 0, Row = 0;
  TCellHover Hover;
  bool Selected = false;
  uint8_t ChosenGroup = 0;
  uint16_t ShownValue = 0;
  uint32_t ShownExtra = 0;

  // What the cell shows in the current context: item id, value word,
  // quality and extra value; false when nothing.
  struct Shown {
    uint16_t itemId = 0, value = 0;
    uint8_t quality = 0;
    int32_t extra = 0;
  };
  Shown Entry() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
};

struct TFurnitureEntry {
  uint16_t itemId = 0;
  int16_t value = 0;
  uint8_t quality = 0;
  uint32_t extra = 0;
};

class Tmox_homeAttForm : public Tzu_Form {
public:
  static constexpr int kMaxFurniture = 240;

  Tmox_homeAttForm();
  ~Tmox_homeAttForm() override;

  std::vector<TFurnitureEntry> Furniture;
  int32_t FirstRow = 0;
  int32_t Rows = 0;
  int32_t VisibleRows = 3;
  int32_t Page = 1, PageCount = 1;
  std::array<Tmox_FurnitureItemImage *, 12> Images{};
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_ScrollButton *VThumb = nullptr;
  Tzu_ScrollButton *HThumb = nullptr;
  int32_t HousePicture = -1;

  void Open();
  void Close();
  void RebuildFurnitureList();
  // A 241st entry raises ERangeError.
  void AddFurniture(uint16_t itemId, int16_t value, uint8_t quality, uint32_t extra);
  void ScrollUp();
  void ScrollDown();
  void PrevPage();
  void NextPage();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void PlaceThumb();
};

extern Tmox_homeAttForm *mox_homeAttForm;

// The command bar's house-attribute command: opens the window for the
// keeper of the house the own character stands in, else the refusal.
void RunHouseAttributeCommand();

} // namespace zu
