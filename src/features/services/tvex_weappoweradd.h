// The attribute upgrade of an ancient weapon: the weapon (chosen on the map
// of its element, and only when the server registered it) and an attribute
// crystal go into two slots, and the confirm asks the server to raise the
// weapon's attribute.
#pragma once

#include <cstdint>
#include <string>

#include "gui/tzu_form.h"

namespace zu {

class Tzu_Button;
class TRav_Grid;

class Tvex_WeapPowerAdd : public Tzu_Form {
public:
  // The weapon and the crystal chosen; all zero at creation.
  struct TChoice {
    uint16_t weaponId = 0;
    uint16_t weaponValue = 0;
    uint8_t weaponQuality = 0;
    uint16_t crystalId = 0;
    uint16_t crystalValue = 0;
    uint8_t crystalQuality = 0;
  };

  Tvex_WeapPowerAdd();
  ~Tvex_WeapPowerAdd() override;

  Tzu_Button *ConfirmButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  TChoice Choice;
  TRav_Grid *BagGrid = nullptr;
  TRav_Grid *WeaponSlot = nullptr;
  TRav_Grid *CrystalSlot = nullptr;

  // The bag view anew, then focus and the modal lock.
  void Open();
  void CloseAndFree();
  // Sends the upgrade when both slots are filled; closes either way.
  void Confirm();
  void FillBagView();
  bool AcceptWeapon(uint16_t itemId, uint16_t value, uint8_t quality);
  bool AcceptCrystal(uint16_t itemId, uint16_t value, uint8_t quality);
  bool AcceptBack(uint16_t itemId);

  // The element map (9606..9610) on which an ancient weapon may be chosen,
  // 0 for an item that is no ancient weapon.
  static int32_t ElementMapOf(uint16_t itemId);
  static bool IsAttributeCrystal(uint16_t itemId) { return itemId >= 44076 && itemId <= 44086; }
  // Whether the server registered the weapon (value and id) in its list.
  static bool IsRegisteredWeapon(uint16_t itemId, uint16_t value);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern Tvex_WeapPowerAdd *vex_WeapPowerAdd;

// The holy-beast pop-up's choice 4: the window, made and registered when
// missing, opened; nothing while it is up.
void OpenWeapPowerAdd();

} // namespace zu
