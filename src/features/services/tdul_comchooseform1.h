// The crafting category chooser: a tool that makes several kinds of goods
// (six kinds of weapons, five kinds of armour, rings and necklaces) first
// offers the kinds in a drop-down list; OK opens the crafting window for the
// chosen kind, Cancel closes everything and releases the recipe table.
#pragma once

#include <array>
#include <cstdint>

#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_listbox.h"

namespace zu {

class Tzu_Button;
class Tzu_Label;

// The chooser's drop-down list of kind names; it always works on the
// chooser held in ComChooseForm1Ref.
class TDul_ListBox2 : public Tzu_ListBox {
public:
  explicit TDul_ListBox2(Tzu_GrBasic *owner) : Tzu_ListBox(owner) {}

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class TDul_ComChooseForm1 : public Tzu_Form {
public:
  // Builds the window; makes the recipe table when there is none.
  TDul_ComChooseForm1();
  ~TDul_ComChooseForm1() override;

  uint8_t GroupKind = 0;
  uint8_t ChosenCategory = 25;
  std::array<std::array<uint8_t, 11>, 6> CategoryCodes{};
  Tzu_Button *DropButton = nullptr;
  Tzu_Button *OkButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  TDul_ListBox2 *CategoryList = nullptr;
  Tzu_Label *CategoryLabel = nullptr;
  uint8_t ListOpen = 0;

  void InitCategoryCodes();
  void FillCategories(uint16_t toolCode);
  // The code of row i of the group's table (groups outside 0..5 read the
  // table of group 2).
  uint8_t CodeOfRow(int32_t row) const;
  void OkClick();
  void CancelClick();
  void DropClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// The open chooser, nullptr while none is open.
extern TDul_ComChooseForm1 *ComChooseForm1Ref;

// Creates the chooser when there is none (registered with the window
// manager), fills it for the tool and queues it to be shown.
void OpenCraftCategoryChooser(uint16_t toolCode);

} // namespace zu
