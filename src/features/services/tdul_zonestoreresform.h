// The building-material store: an NPC sells stone, charcoal, steel and wood
// in steps of 10000 units, paid at once with one order (request 147/15).
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

class TDul_ZoneStoreResForm : public Tzu_Form {
public:
  static constexpr int32_t kStep = 10000;

  TDul_ZoneStoreResForm();
  ~TDul_ZoneStoreResForm() override;

  int32_t StoneAmount = 0;
  int32_t CharcoalAmount = 0;
  int32_t SteelAmount = 0;
  int32_t WoodAmount = 0;
  int32_t OrderTotal = 0;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *BuyButton = nullptr;
  Tzu_Button *StoneMore = nullptr, *StoneLess = nullptr, *CharcoalMore = nullptr, *CharcoalLess = nullptr;
  Tzu_Button *SteelMore = nullptr, *SteelLess = nullptr, *WoodMore = nullptr, *WoodLess = nullptr;

  void ShowModal();
  void StoneUp() { Step(StoneAmount, kStep); }
  void StoneDown() { Step(StoneAmount, -kStep); }
  void CharcoalUp() { Step(CharcoalAmount, kStep); }
  void CharcoalDown() { Step(CharcoalAmount, -kStep); }
  void SteelUp() { Step(SteelAmount, kStep); }
  void SteelDown() { Step(SteelAmount, -kStep); }
  void WoodUp() { Step(WoodAmount, kStep); }
  void WoodDown() { Step(WoodAmount, -kStep); }
  void ComputeTotal();
  // Sends the order when the money carried covers it, then closes.
  void Buy();
  // Ends the NPC's effect and frees the window after the click.
  void Close();
  // The order's groups after the sub-code: code and amount of each material
  // ordered, stone, charcoal, steel, wood.
  std::string OrderGroups() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void Step(int32_t &amount, int32_t by);
};

// The open material store, null while none is open.
extern TDul_ZoneStoreResForm *ActiveMaterialForm;

// The NPC effect's opener: a fresh window with every amount 0, shown modal.
void OpenMaterialStore();
// Leaving the world: an open store goes without ending an effect.
void FreeMaterialStore();

} // namespace zu
