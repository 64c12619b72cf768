// The selling stall of a house: the keeper's view (own bags on the left,
// the goods on sale on the right) and the buyer's view (the goods, the
// money, the total of the chosen goods and up to twelve chosen goods).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "gui/widgets/cell_hover.h"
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
struct TRoleItemEntry;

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

  TCellHover Hover;
  int32_t Column = 0, Row = 0;

  // The bag entry index the cell shows.
  int32_t EntryIndex() const;
  // The entry of the chosen bag that the cell shows; none when it is empty
  // or not usable.
  const TRoleItemEntry *ShownEntry() const;
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The goods list both views of the stall show: ten rows at a time (number,
// name and price, 27 pixels apart), scrolled with a row-up and a row-down
// button and a thumb on a track.
class TStallGoodsForm : public Tzu_Form {
public:
  static constexpr int32_t kShownRows = 10;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *RowUpButton = nullptr;
  Tzu_Button *RowDownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  std::array<TStallGoods, kStallGoods> Goods{};
  int32_t TopRow = 0, FirstDrawnRow = 0, VisibleRows = 0, RowCount = 0, ChosenRow = -1;

  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  // Where a view shows the list: the columns of the number, the name and
  // the price, the right edge of the names (the place a click takes), the
  // first row's top, and the thumb's track.
  struct TGoodsLayout {
    int32_t numberX, nameX, nameRight, priceX, rowTop, trackTop, trackBottom;
  };

protected:
  explicit TStallGoodsForm(const TGoodsLayout &layout);

  // The row buttons above and below each other at `x`, and the thumb.
  void BuildScrollControls(int32_t x, int32_t upY, int32_t downY, int32_t thumbX, int32_t thumbY);
  // The rows as many as the stall holds, and those shown from TopRow.
  void CountRows();
  // The shown rows; the name and price under the mouse are lit, and with
  // `markChosen` the names of the chosen goods too.
  void DrawGoodsRows(const Tzu_MenuHandler &handler, bool markChosen) const;
  // The list index of the shown name under (x, y), if any.
  std::optional<int32_t> RowAt(int32_t x, int32_t y) const;

private:
  TGoodsLayout layout_;
};

class Tmox_ChandleryForm : public TStallGoodsForm {
public:
  Tmox_ChandleryForm();
  ~Tmox_ChandleryForm() override;

  std::array<int32_t, 5> FirstBagRow{}; // 1..4
  std::array<Tzu_TabButton *, 5> Tabs{};
  std::array<Tmox_ItemImage *, 20> BagImages{};
  std::array<int32_t, 5> HighestBagRow{};
  Tzu_ScrollBar *BagBar = nullptr;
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

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class Tmox_Chandlery_BuyerForm : public TStallGoodsForm {
public:
  Tmox_Chandlery_BuyerForm();
  ~Tmox_Chandlery_BuyerForm() override;

  Tzu_Button *BuyButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  std::array<Tmox_FurnitureItemImage *, 12> PurchaseImages{};
  int32_t Total = 0;
  uint8_t PurchaseCount = 0;
  int32_t Picture19 = -1, Picture20 = -1;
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

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void ResetChoice();
};

extern Tmox_ChandleryForm *mox_ChandleryForm;
extern Tmox_Chandlery_BuyerForm *mox_Chandlery_BuyerForm;

} // namespace zu
