// The crafting recipe window: recipes of an NPC, 14 a page.
// TODO(TDul_ComChooseForm2): only what the recipe list reads and calls so far.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/tzu_form.h"

namespace zu {

class TDul_ComChooseForm2 : public Tzu_Form {
public:
  TDul_ComChooseForm2() = default;
  ~TDul_ComChooseForm2() override;

  int32_t PageNumber = 0;            // 14 recipes a page
  std::vector<uint16_t> RecipeItems; // per recipe: item id
  std::vector<uint8_t> RecipeBytes;  // per recipe: item byte
  int32_t ChosenIndex = -1;          // absolute index of the recipe shown
  uint16_t CurrentItem = 0;
  bool AutoRepeat = false; // crafting goes on by itself after each result

  // Shows the recipe of an item (level, materials, skills, rank) in the
  // window's detail list.
  // TODO(TDul_ComChooseForm2.ShowRecipe): the detail lines come from the
  // item's record of the recipe table (ComPosTable); the window has no
  // detail list yet, so far the item is only noted.
  void ShowRecipe(uint16_t itemId) { shownRecipe = itemId; }
  uint16_t shownRecipe = 0;
};

extern TDul_ComChooseForm2 *Dul_ComChooseForm2;

} // namespace zu
