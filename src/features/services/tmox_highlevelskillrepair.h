// The repair exchange for advanced equipment: the customer puts the damaged
// item into the item cell and may offer items and a fee, the repairer puts
// repair crystals into the crystal grid, and either side confirms or
// cancels. The server keeps the exchange; the window forwards each move as
// a request and shows what the server sends back.
#pragma once

#include <cstdint>
#include <string>

#include "features/services/tdul_compos.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;
class TRav_Grid;

class Tmox_HighLevelSkillRepair : public Tzu_Form {
public:
  // Builds the window and its controls; makes the recipe table when there
  // is none.
  Tmox_HighLevelSkillRepair();
  ~Tmox_HighLevelSkillRepair() override;

  Tzu_Button *CloseButton = nullptr;
  Tzu_Button *ConfirmButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  Tzu_Button *FeeButton = nullptr;
  TRav_Grid *BagGrid = nullptr;
  TRav_Grid *ItemCell = nullptr;
  TRav_Grid *CrystalGrid = nullptr; // "RepairNeedItems"
  TRav_Grid *GivenGrid = nullptr;   // "GivenItems"
  Tzu_Editor *FeeEditor = nullptr;
  int32_t ScrollPicture = -1, SkillPicture = -1;
  // The recipe of the item in the cell; RecipeId 0 while there is none.
  TComPosRecipeRec Recipe;

  // Focuses the window (repairer) or the fee editor (customer) and takes
  // the modal lock.
  void Show();
  void Confirm();
  void Cancel();
  void PayFee();

  // The grid events: true lets the item move.
  bool DropRepairItem(uint16_t itemId, uint16_t value, uint8_t durability);
  bool DropCrystal(uint16_t itemId, uint16_t value, uint8_t quality);
  bool TakeCrystal(uint16_t itemId, uint16_t value, uint8_t quality);
  bool DropGiven(uint16_t itemId, uint16_t value, uint8_t quality);
  bool TakeGiven(uint16_t itemId, uint16_t value, uint8_t quality);
  bool DropOnBag(uint16_t itemId, uint16_t value, const std::string &sourceCaption, uint8_t quality);

  // Whether a crystal repairs the item in the cell.
  bool CrystalFits(uint16_t itemId) const;
  // Whether the own second-set skill for the item reaches the recipe's
  // repair level.
  bool HasRepairSkill() const;
  // What the item needs, empty until its class is known.
  std::string HelpText() const;
  // The class of the item in the cell: 21 sun, 22 moon, 23 star, 25 ice.
  int32_t ItemClass() const { return Recipe.Skills[0].SkillId / 10000; }
  // The number of crystals in the crystal grid.
  int32_t CrystalCount() const;
  // Puts the item the server accepted into the cell with its recipe.
  void PutRepairItem(uint16_t itemId, uint16_t value, uint8_t quality);
  // The recipe of an item by its product id (the groups of eight from 34481
  // to 34888 share the recipe of their first id); false when none.
  static bool RecipeOfItem(uint16_t itemId, TComPosRecipeRec &out);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

  // Ends the exchange on this side: both invitation flags cleared, modal
  // lock released, the window unregistered and freed.
  static void EndRepair();
};

// The one repair window while an exchange runs.
extern Tmox_HighLevelSkillRepair *mox_HighLevelSkillRepair;

// Message 189 sub-codes 11 to 17: the repair exchange the server relays.
void AskRepairByPlayer(const std::string &payload);
void SetRepairItem(const std::string &payload);
void SetRepairMaterial(const std::string &payload);
void RemoveRepairMaterial(const std::string &payload);
void ChangeRepairCrystal(const std::string &payload);
void SetRepairAmount(const std::string &payload);
void ReportRepairSessionState(const std::string &payload);

} // namespace zu
