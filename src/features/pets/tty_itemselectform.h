// The item choice window of the pet trade's receiving side: up to 24 items
// are dragged from the four bags into a chosen grid (their bag entries
// reserved meanwhile) and offered in one request.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/pets/rty_itemtype.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollBar;
class Tzu_TabButton;
class Tty_PetItemImage;

class Tty_ItemSelectForm : public Tzu_Form {
public:
  Tty_ItemSelectForm();

  Tzu_Button *CancelButton = nullptr;
  Tzu_Button *OKButton = nullptr;
  std::array<int32_t, 4> TopRow{}; // bags 1..4 at 0..3
  std::array<Tzu_TabButton *, 4> Tabs{};
  std::array<int32_t, 4> LastRow{};
  std::array<Tty_PetItemImage *, 20> BagCells{};
  std::array<Tty_PetItemImage *, 24> ChosenCells{};
  Tzu_ScrollBar *ScrollBar = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  // Per screen column 0..3 and row 0..5.
  std::array<std::array<Rty_ItemType, 6>, 4> Chosen{};

  int32_t CurrentBag() const { return ID >= 1 && ID <= 4 ? ID : 1; }
  int32_t TopRowOf(int32_t bag) const { return bag >= 1 && bag <= 4 ? TopRow[static_cast<std::size_t>(bag - 1)] : 0; }

  void Open();
  void Close();
  void UpdateScrollRanges();
  void TabClick();
  void ScrollChanged();
  void ItemDropped(Tty_PetItemImage *cell);
  void TakeBagEntry(int32_t bag, int32_t index);
  // False when every place is taken.
  bool AddChosen(uint16_t itemId, uint16_t value, uint8_t quality);
  void ReleaseAll();
  void OkClick();
  void CancelClick();
  void CloseClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

} // namespace zu
