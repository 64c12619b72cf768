// The 36 x 36 item cell of every pet window. Its draw type says which list
// of which window it shows, its click kind what a click does; the owning
// window only creates the cells and keeps the list and the scroll position.
#pragma once

#include <cstdint>

#include "gui/widgets/cell_hover.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

class Tty_PetItemImage : public Tzu_Image {
public:
  // Draw types (and the matching click kinds) by owner.
  enum : uint8_t {
    kShop = 0,       // the pet shop's stock
    kFeed = 1,       // the pet window's feed list
    kTrade = 2,      // the pet trade window's offered items
    kBag = 3,        // a bag of the own character (item choice, pet backpack)
    kChosen = 4,     // the item choice window's chosen places
    kPetBag = 5,     // the pet backpack window's pet cells
    kLifeSkill = 6,  // the pet life-skill window's lists
    kLifeSkillB = 7, // its second set of lists
  };

  Tty_PetItemImage(Tzu_GrBasic *owner, uint8_t drawType, uint8_t clickKind, int32_t column, int32_t row,
                   int32_t gridId = 0);

  int32_t Column = 0;
  int32_t Row = 0;
  int32_t GridId = 0; // the item choice window's 0 bag grid and 1 chosen grid
  uint8_t ClickKind = 0;
  uint8_t DrawType = 0;
  TCellHover Hover;
  uint16_t Value = 0; // of the entry last drawn
  int32_t Extra = 0;  // of the entry last drawn

  // The entry the cell shows now (item id 0 when none) and the price the
  // tooltip is given (-1: the item table's price).
  struct TShown {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Quality = 0;
    int32_t Price = -1;
    int32_t Extra = 0;
  };
  TShown Shown() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
};

} // namespace zu
