// The workshop of an organisation headquarters: the choice menu of its
// workshop objects (crafting, the necklace upgrade, the holy beast's upgrade
// and window, the weapon attribute upgrade) and the necklace upgrade window,
// in which a necklace and an attribute stone are combined.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class TRav_Grid;
class Tzu_Button;
class Tzu_CloseButton;

class Tvex_ZoneCompound_Pop : public Tzu_Form {
public:
  static constexpr std::array<const char *, 5> kOptions = {"1. 制作武器装备", "2. 升级装备", "3. 圣兽升级",
                                                           "4. 圣兽养成", "5. 属性提升"};

  Tvex_ZoneCompound_Pop();
  ~Tvex_ZoneCompound_Pop() override;

  Tzu_CloseButton *CloseButton = nullptr;
  uint16_t ObjectKind = 0;
  uint8_t Mode = 0;
  uint16_t BandHeight = 110;

  // The option under a screen point (the last one whose rectangle holds
  // it), -1 when none.
  int32_t OptionAt(int32_t x, int32_t y) const;
  void Choose(int32_t index);
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class Tvex_ZoneCompound : public Tzu_Form {
public:
  struct TChosen {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Quality = 0;
    uint8_t Spare = 0;
  };

  Tvex_ZoneCompound();
  ~Tvex_ZoneCompound() override;

  TChosen Necklace, Stone;
  TRav_Grid *ItemGrid = nullptr;
  TRav_Grid *NecklaceSlot = nullptr;
  TRav_Grid *StoneSlot = nullptr;
  Tzu_Button *ConfirmButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  void Open();
  // Page 2: the headquarters' necklaces of bag 2; page 4: its attribute
  // stones of bag 4 (only on the headquarters scenes).
  void Fill();
  bool NecklaceDropped(uint16_t itemId, uint16_t value, uint8_t quality);
  bool StoneDropped(uint16_t itemId, uint16_t value, uint8_t quality);
  bool ItemReturned(uint16_t itemId);
  void Confirm();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern Tvex_ZoneCompound_Pop *vex_ZoneCompound_Pop;
extern Tvex_ZoneCompound *vex_ZoneCompound;

// The necklace and attribute stone a headquarters 1..8 upgrades with.
uint16_t HeadquartersNecklace(int32_t headquarters);
uint16_t HeadquartersStone(int32_t headquarters);

// A click on a workshop object: the menu is made for the object's kind
// unless it or the holy beast's item feeding window is open.
void OpenWorkshopMenu(uint16_t objectKind);

} // namespace zu
