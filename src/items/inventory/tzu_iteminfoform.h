// The single item tooltip of the client: every item cell of every window
// opens it with the item id, the slot's value word and quality byte, a point
// and an optional price. Fixed-position labels are filled, coloured and
// stacked by the item's kind, its id and the bits packed into the value word.
// It only reads: the item table, the own character, the weapon lists and a
// few fixed tables; it sends nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_FixedLabel;
class Tzu_Image;
struct TCellHover;
struct ItemTableRecord;

class Tzu_ItemInfoForm : public Tzu_PopForm {
public:
  Tzu_ItemInfoForm();
  ~Tzu_ItemInfoForm() override;

  int32_t TextOffsetX = 155;
  int32_t TextOffsetY = 30;
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Quality = 0;
  std::string DescriptionText;
  int32_t BackgroundPicture = -1;

  Tzu_FixedLabel *NameLabel = nullptr;
  Tzu_FixedLabel *PriceLabel = nullptr;
  Tzu_FixedLabel *AttrLabel1 = nullptr;
  Tzu_FixedLabel *AttrLabel2 = nullptr;
  Tzu_FixedLabel *AttrLabel3 = nullptr;
  Tzu_FixedLabel *BonusLabel = nullptr;
  Tzu_FixedLabel *ConditionLabel1 = nullptr;
  Tzu_FixedLabel *ConditionLabel2 = nullptr;
  Tzu_FixedLabel *PoisonLabel1 = nullptr;
  Tzu_FixedLabel *PoisonLabel2 = nullptr;
  Tzu_FixedLabel *PoisonLabel3 = nullptr;
  Tzu_FixedLabel *WeightLabel = nullptr;
  Tzu_FixedLabel *UsesLabel = nullptr;
  Tzu_FixedLabel *RefusalLabel1 = nullptr;
  Tzu_FixedLabel *RefusalLabel2 = nullptr;
  Tzu_FixedLabel *RowLabel1 = nullptr;
  Tzu_FixedLabel *RowLabel2 = nullptr;
  Tzu_FixedLabel *RowLabel3 = nullptr;
  std::array<Tzu_FixedLabel *, 8> GridLabels{};
  Tzu_FixedLabel *PracticeLabel = nullptr;

  // The stacking cursors of the left and the right column.
  int32_t LeftY = 166;
  int32_t RightY = 140;

  // Fills, places and opens the tooltip near (centreX, centreY), at least 20
  // pixels inside the screen. A price of -1 takes the price from the table.
  void ShowItem(uint16_t itemId, uint16_t value, uint8_t quality, int32_t centreX, int32_t centreY, int32_t price);
  // The requirement and refusal lines at the bottom; ends with Height 288.
  void LayoutUseConditions();

  // The display name of an attribute code followed by a blank, empty for a
  // code not listed.
  static std::string AttributeName(int32_t code);
  static std::tuple<int32_t, int32_t, int32_t> SplitLotteryNumbers(uint16_t value);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void PlaceRight(Tzu_FixedLabel *label);
  void PlaceLeft(Tzu_FixedLabel *label);
  void ShowAttributeLines(int32_t price);
  void LayoutGeneral(int32_t price);
  // The general layout's lines before the special-class rows.
  void LayoutGeneralLines(const ItemTableRecord &r);
  // The strength, armour, durability and weight lines of a weapon record.
  void ShowWeaponLines(uint16_t base, uint8_t k1, uint8_t v1, uint8_t k2, uint8_t v2, uint16_t durability,
                       uint16_t maxDurability);
  // Empties the lines a weapon record does not show and takes the item's
  // description.
  void StartWeaponLayout();
  // The use conditions, the record's two attribute texts (`attrText` of its
  // slot) at the foot and, when `marked`, the line `mark`.
  void ShowWeaponFoot(void (*attrText)(int32_t, int32_t, std::string &), int32_t slot, bool marked, const char *mark);
  void LayoutSpecialWeapon();
  void LayoutAncientWeapon();
  void Open();
};

// The tooltip while the world stage lasts (nullptr otherwise).
extern Tzu_ItemInfoForm *zu_ItemInfoForm;

// The address text of the plot a house deed's value word designates; empty
// when none.
std::string HouseDeedAddress(uint16_t value);

// Shows the tooltip when it exists.
void ShowItemInfo(uint16_t itemId, uint16_t value, uint8_t quality, int32_t x, int32_t y, int32_t price);
// Hides the tooltip when it exists.
void HideItemInfo();

// Paints a cell that shows one item, unless the cell is being dragged (the
// pointer carries its icon then): without an item (id 0) the cell is empty;
// with one, its icon stands at the cell's corner and its tooltip opens once
// the pointer has rested on the cell.
void PaintItemCell(Tzu_Image &cell, TCellHover &hover, uint16_t itemId, uint16_t value, uint8_t quality);

} // namespace zu
