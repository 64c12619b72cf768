// The tournament prizes: the three best of a class order the prizes of
// their class's catalogue by dragging icons into the places 1, 2 and 3 and
// send them in place order. The two item-cell widgets of the window serve
// other windows with item icons and tooltips too.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gui/widgets/cell_hover.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

class Tzu_Button;
class Tzu_ModalButton;
class Tzu_ScrollButton;

// For each tournament class 1..3 thirty item ids (0 = no item); the prize
// window offers entries 0..14, and no catalogue item can be a wedding gift.
extern const std::array<std::array<uint16_t, 30>, 3> PrizeCatalogue;

// True when the id stands anywhere in the catalogue.
bool InPrizeCatalogue(uint16_t itemId);

// An item cell with a tooltip after a 400 ms rest; it does not draw its
// icon while dragged.
class Tzu_PrizeImage : public Tzu_Image {
public:
  explicit Tzu_PrizeImage(Tzu_GrBasic *owner);

  TCellHover Hover;
  int32_t ItemId = 0;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void DblClick() override {}
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  void PaintIcon(bool whileDragged);
};

// As the prize cell, but the icon shows while dragged and a cell holding an
// item is always draggable.
class Tzu_OrderImage : public Tzu_PrizeImage {
public:
  using Tzu_PrizeImage::Tzu_PrizeImage;
  void Paint() override;
};

class Tzu_PrizeForm : public Tzu_Form {
public:
  static constexpr int32_t kGridCells = 18, kChosenFirst = 18;

  Tzu_PrizeForm();
  ~Tzu_PrizeForm() override;

  // 3 c + r: grid cell of column c (0..5), row r (0..2); 18..20 the places.
  std::array<Tzu_PrizeImage *, 21> Cells{};
  Tzu_ScrollButton *Thumb = nullptr;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_Button *OkButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;

  void ClearCells();
  // cls 1..3; ids: the player's current choice (at most three are placed).
  void ShowPrizes(const std::vector<uint16_t> &ids, int32_t cls);
  void SwapCells(Tzu_Image *dragged, TObject *target);
  void ConfirmClick();

  Tzu_PrizeImage *GridCell(int32_t column, int32_t row) const { return Cells.at(3 * column + row); }
  Tzu_PrizeImage *Place(int32_t p) const { return Cells.at(kChosenFirst + p); }

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern Tzu_PrizeForm *zu_PrizeForm;

// Message 169/7: class, result, the current choice.
void OnTournamentPrizes(uint8_t cls, uint8_t result, const std::vector<uint16_t> &ids);

} // namespace zu
