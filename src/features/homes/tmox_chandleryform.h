// The selling stall of a house: the keeper's view (own bags on the left,
// the goods on sale on the right) and the buyer's view (the goods, the
// money, the total of the chosen goods and up to twelve chosen goods).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;
class Tzu_ScrollBar;
class Tzu_ScrollButton;
class Tzu_TabButton;
class Tmox_FurnitureItemImage;

// One kind of goods on the stall, or one chosen purchase.
struct TStallGoods {
  std::string name; // at most 10 bytes
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t quality = 0;
  int32_t tablePrice = 0;
  int32_t price = 0;
  uint8_t inUse = 0;
  uint8_t chosen = 0;
  uint8_t entryNumber = 0; // 1-based place on the stall
};

constexpr int kStallGoods = 30;

// A bag cell of the keeper's view.
class Tmox_ItemImage : public Tzu_Image {
public:
  Tmox_ItemImage(Tzu_GrBasic *owner, int32_t column, int32_t row);

  bool Hovered = false;
  uint32_t HoverStart = 0;
  int32_t Column = 0, Row = 0;

  // The bag entry index the cell shows.
  int32_t EntryIndex() const;
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class Tmox_ChandleryForm : public Tzu_Form {
public:
  Tmox_ChandleryForm();
  ~Tmox_ChandleryForm() override;

  std::array<int32_t, 5> FirstBagRow{}; // 1..4
  std::array<Tzu_TabButton *, 5> Tabs{};
  std::array<Tmox_ItemImage *, 20> BagImages{};
  std::array<int32_t, 5> HighestBagRow{};
  Tzu_ScrollBar *BagBar = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *RowUpButton = nullptr;
  Tzu_Button *RowDownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  std::array<TStallGoods, kStallGoods> Goods{};
  int32_t TopRow = 0, FirstDrawnRow = 0, VisibleRows = 0, RowCount = 0, ChosenRow = -1;
  int32_t SecondPicture = -1;

  void Open();
  // A good the server confirmed; with thirty goods the stall is full and
  // nothing is added.
  void AddEntry(const std::string &name, uint16_t itemId, int32_t price, int32_t tablePrice, uint8_t quality,
                uint16_t value);
  // The chosen good taken back (by its row number).
  void RemoveChosen();
  void CloseAndFree();
  void TabClicked();
  void BarChanged();
  void UpdateBagPageLimits();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class Tmox_Chandlery_BuyerForm : public Tzu_Form {
public:
  Tmox_Chandlery_BuyerForm();
  ~Tmox_Chandlery_BuyerForm() override;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *BuyButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  Tzu_Button *RowUpButton = nullptr;
  Tzu_Button *RowDownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  std::array<Tmox_FurnitureItemImage *, 12> PurchaseImages{};
  int32_t Total = 0;
  uint8_t PurchaseCount = 0;
  int32_t TopRow = 0, FirstDrawnRow = 0, VisibleRows = 0, RowCount = 0, ChosenRow = -1;
  int32_t Picture19 = -1, Picture20 = -1;
  std::array<TStallGoods, kStallGoods> Goods{};
  std::array<TStallGoods, 12> Purchases{};

  void CreatePurchaseIcons();
  void Open();
  // A click on goods row n (0-based list index).
  void ChooseRow(int32_t n);
  void Buy();
  void Cancel();
  void CloseAndFree();
  // A refused purchase: the listed goods lose their choice, and the choice
  // starts again from nothing.
  void Refused(const std::string &entries);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void ResetChoice();
};

extern Tmox_ChandleryForm *mox_ChandleryForm;
extern Tmox_Chandlery_BuyerForm *mox_Chandlery_BuyerForm;

} // namespace zu
