// The attribute upgrade of ancient weapons: an ancient weapon (only on the
// element map it belongs to, and only one the server registered) and an
// attribute crystal go into two slots, and the server is asked to raise the
// weapon's attribute.
#pragma once

#include <cstdint>

#include "gui/widgets/tzu_form.h"

namespace zu {

class TRav_Grid;
class Tzu_Button;

class Tvex_WeapPowerAdd : public Tzu_Form {
public:
  // The weapon and the crystal chosen for the slots (item ids 0 while
  // empty).
  struct TChoice {
    uint16_t WeaponId = 0;
    uint16_t WeaponValue = 0;
    uint8_t WeaponQuality = 0;
    uint16_t CrystalId = 0;
    uint16_t CrystalValue = 0;
    uint8_t CrystalQuality = 0;
  };

  Tvex_WeapPowerAdd();
  ~Tvex_WeapPowerAdd() override;

  Tzu_Button *ConfirmButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  TChoice Choice;
  TRav_Grid *BagGrid = nullptr;
  TRav_Grid *WeaponSlot = nullptr;
  TRav_Grid *CrystalSlot = nullptr;

  // The bag view is filled again, then the window takes the focus and the
  // modal lock.
  void Open();
  void CloseAndFree();
  // Asks for the upgrade when both slots hold an item; closes in any case.
  void Confirm();
  // Page 1: the ancient weapons of bag 1 that belong to the own map; page
  // 4: the attribute crystals of bag 4; pages 2 and 3 stay empty.
  void FillBagView();
  bool AcceptWeapon(uint16_t itemId, uint16_t value, uint8_t quality);
  bool AcceptCrystal(uint16_t itemId, uint16_t value, uint8_t quality);
  // An item dragged back out of a slot: always taken.
  bool AcceptBack(uint16_t itemId);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// Held while the window is open.
extern Tvex_WeapPowerAdd *vex_WeapPowerAdd;

// The element map (a scene number) an ancient weapon can be chosen on; 0
// for an item that is no ancient weapon.
int32_t AncientWeaponMap(uint16_t itemId);
inline bool IsAncientWeapon(uint16_t itemId) { return AncientWeaponMap(itemId) != 0; }
inline bool IsAttributeCrystal(uint16_t itemId) { return itemId >= 44076 && itemId <= 44086; }

// The workshop menu's weapon attribute choice: made, registered and opened
// unless it is open already.
void OpenWeapPowerAdd();

} // namespace zu
