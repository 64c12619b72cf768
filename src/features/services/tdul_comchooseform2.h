// The crafting window: the recipes of one crafting category, 14 to a page,
// the details of the selected recipe (level, materials, required skills,
// organisation rank) and the make, automatic-repeat and close buttons. The
// rules of the two craft buttons and the equipment choice live in
// tdul_comchooseform2_rules.cpp, the choice of recipes for a category in
// tdul_comchooseform2_list.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/services/tdul_compos.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class TDul_ListBox3;
class TDul_ListBox4;

// One item offered by the equipment choice of a recipe that transforms an
// owned item.
struct SpecialArmorType {
  uint16_t ItemId = 0;
  uint16_t ItemValue = 0; // count or durability word of the bag entry
  uint8_t Extra = 0;
  std::string Name;
};

class TDul_ComChooseForm2 : public Tzu_Form {
public:
  static constexpr int32_t kMaxRows = 256;

  // Builds the window; makes the recipe table when there is none.
  TDul_ComChooseForm2();
  // Releases the recipe table.
  ~TDul_ComChooseForm2() override;

  uint8_t AutoRunning = 0;
  std::string CursorFile; // the crafting cursor animation (data root + file)
  uint8_t UseTalisman = 0;
  TComPosRecipeRec RecipeCopy;
  // Kind codes, tool ids and practice blocks up to 61694: wider than 16 bits.
  int32_t CategoryCode = 0;
  int32_t Page = 0;
  int32_t RowsPerPage = 14;
  uint32_t SelectedRecipeId = 0;
  int32_t DescribedRow = 255;
  uint8_t MaterialsWaived = 0;
  std::array<uint16_t, kMaxRows> RecipeIds{}; // 0 ends the list
  std::array<uint8_t, kMaxRows> ProductExtras{};
  Tzu_Button *PageUpButton = nullptr;
  Tzu_Button *PageDownButton = nullptr;
  Tzu_Button *MakeButton = nullptr;
  Tzu_Button *CloseButton = nullptr;
  Tzu_Button *AutoButton = nullptr;
  TDul_ListBox3 *RecipeList = nullptr;
  TDul_ListBox4 *DetailList = nullptr;
  std::vector<SpecialArmorType> EquipmentChoices;

  // ---- the window ----
  void OpenCategory(int32_t code);
  // The number of rows of the list.
  int32_t RowCount() const;
  void ComputeProductExtras();
  // Appends the product's name (item table index) and stores the recipe id
  // at the counter's row; rows past the last one are dropped whole, so a
  // shown name always crafts its own recipe.
  void AddRecipeRow(int32_t itemIndex, uint16_t recipeId, int32_t &row);
  // The same with a text of its own.
  void AddFixedRow(const std::string &text, uint16_t recipeId, int32_t &row);
  void ShowRecipeDetails(uint16_t recipeId);
  // The recipe list's step for the selected absolute row: describes it when
  // it differs from the described one; the selected recipe id.
  uint32_t DescribeRow(int32_t absoluteRow);
  void CloseClick();
  void PageUpClick();
  void PageDownClick();

  // ---- the recipes of a category ----
  void FillRecipeList(uint16_t code);
  bool IsListedForKind(int32_t code, int32_t n) const;
  int32_t AttributeProductIndex(int32_t code, int32_t n, int32_t flag) const;

  // ---- the craft rules ----
  void MakeClick();
  void AutoRepeatClick();
  void CheckAndCraft();
  void AutoRepeatAnswer(bool ok);
  void AutoTalismanAnswer(bool ok);
  void MakeTalismanAnswer(bool ok);
  void CollectBag1Items(uint16_t itemId);
  void CollectBag2Items(uint16_t itemId);
  void ShowEquipmentList();
  void EquipmentChosen(int32_t line);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  // Closes the window after a one-shot craft: stamps the cursor's craft
  // time, leaves the modal state, queues the window for freeing and
  // refreshes the cursor's shortcut slot.
  void CloseAfterCraft();
  // The record number of the selected recipe (0 when there is none).
  uint16_t SelectedRecord() const;
  void CollectBagItems(int32_t bag, uint16_t itemId);
};

// The open crafting window, nullptr while none is open.
extern TDul_ComChooseForm2 *ComChooseForm2Ref;
// The crafting cursor's last crafting action: a crafting window that closes
// after a craft stamps it, and the make button waits 1500 ms after it.
extern uint32_t CraftActionTime;

// Creates the crafting window when there is none (registered with the
// window manager), opens the category and queues the window to be shown.
void OpenCraftWindow(int32_t category);
// Hover handler of the crafting window's equipment list (0-based line): the
// entry's item tooltip with its price.
void CraftEquipmentHover(int32_t index);
// Closes both crafting windows and releases the recipe table (a battle
// begins).
void CloseCraftWindowsForBattle();
// The crafting cursor's action ended: the next craft of the automatic
// repetition.
void CraftActionEnded();

// Spirit test shared by the craft buttons: restores spirit first when low.
bool CheckCraftSpirit();
// Recipes refused while the own character carries its full load.
bool IsLoadCheckedRecipe(uint16_t recipeId);
// The practice block of a practice recipe: group (grade 1..3) and life-skill
// kind; false for any other recipe.
bool PracticeBlockOf(uint16_t recipeId, uint8_t &group, uint8_t &skill);
// The special-armour recipes among those that transform an owned item.
bool IsSpecialArmourRecipe(uint16_t recipeId);
// The answer to the violet-oil question of item use.
void VioletOilAnswer(bool ok, uint16_t itemId, uint16_t value, uint8_t extra);

} // namespace zu
