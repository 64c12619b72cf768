// The single item tooltip of the client: every item cell of every window
// opens it with the item and the slot's value word and quality byte.
#pragma once

#include <cstdint>
#include <string>

#include "gui/tzu_form.h"

namespace zu {

class Tzu_ItemInfoForm : public Tzu_PopForm {
public:
  Tzu_ItemInfoForm();

  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Quality = 0;

  // Fills, places and opens the tooltip near (centreX, centreY). A price of
  // -1 takes the price from the item table.
  void ShowItem(uint16_t itemId, uint16_t value, uint8_t quality, int32_t centreX, int32_t centreY, int32_t price);
};

// The tooltip while the world stage lasts (nullptr otherwise).
extern Tzu_ItemInfoForm *zu_ItemInfoForm;

// Shows the tooltip when it exists.
void ShowItemInfo(uint16_t itemId, uint16_t value, uint8_t quality, int32_t x, int32_t y, int32_t price);
// Hides the tooltip when it exists.
void HideItemInfo();

} // namespace zu
