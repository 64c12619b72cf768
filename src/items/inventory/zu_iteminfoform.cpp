/*
 * Records the hovered item in the tooltip form, places the form near the given centre and hands it
 * to the menu handler as popup; the free functions do nothing while the global pointer is null.
 */
#include "items/inventory/zu_iteminfoform.h"

#include <algorithm>

#include "gui/tzu_menuhandler.h"

namespace zu {

Tzu_ItemInfoForm *zu_ItemInfoForm = nullptr;

Tzu_ItemInfoForm::Tzu_ItemInfoForm() { SetBounds(242, 112, 316, 288); }

void Tzu_ItemInfoForm::ShowItem(uint16_t itemId, uint16_t value, uint8_t quality, int32_t centreX, int32_t centreY,
                                int32_t) {
  ItemId = itemId;
  Value = value;
  Quality = quality;
  // TODO(Tzu_ItemInfoForm.ShowItem): the labels of the item's kind.
  Left = std::clamp(centreX - Width / 2, 20, 800 - 20 - Width);
  // With Height 288 the top stays within 20..292: a centre of 500 gives 356, which is clamped to
  // 292.
  Top = std::clamp(centreY - Height / 2, 20, 600 - 20 - Height);
  if (zu_MenuHandler)
    zu_MenuHandler->SetPopup(this);
}

void ShowItemInfo(uint16_t itemId, uint16_t value, uint8_t quality, int32_t x, int32_t y, int32_t price) {
  if (zu_ItemInfoForm)
    zu_ItemInfoForm->ShowItem(itemId, value, quality, x, y, price);
}

void HideItemInfo() {
  if (zu_ItemInfoForm)
    zu_ItemInfoForm->SetVisible(false);
}

} // namespace zu
