// The portable stalls' price list and unit-price input: a left click on a
// row asks the unit price of the goods, a right click withdraws them from
// sale; each change goes to the server and waits in the stall kind's
// pending price list until the server answers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "features/trade/stall_window.h"

namespace zu {

class TW_ListBox;
class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;
class TStallCtrl;
class TStallInOutItemForm;

class TStallSetItemPriceForm : public TStallGoodsWindow {
public:
  explicit TStallSetItemPriceForm(bool jStall);
  ~TStallSetItemPriceForm() override;

  TW_ListBox *List = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  TStallInOutItemForm *Owner = nullptr;

  void Open(TStallInOutItemForm *owner);
  void Refill();
  int32_t IndexOfEntry(uint16_t itemId, uint16_t value) const override;
  void RowClick(int32_t row);
  void ConfirmPrice(int32_t row, uint16_t priceItemId, uint16_t priceItemCount, uint32_t money);
  void RowRightClick(int32_t row);
  void ConfirmWithdraw(bool ok, int32_t row);
  void RowHover(int32_t row);

  void Paint() override;

protected:
  // The stocking window takes the modal state back when it still exists.
  void AfterModalReleased() override;

private:
  void SendPrice(int32_t row, uint16_t priceItemId, uint16_t priceItemCount, uint32_t money);
  int32_t picture_ = -1;
};

class TW_SetItemPriceForm;
class TJ_SetItemPriceForm;
extern TW_SetItemPriceForm *W_SetItemPriceForm;
extern TJ_SetItemPriceForm *J_SetItemPriceForm;
class TW_SetItemPriceForm : public TStallKind<TStallSetItemPriceForm, TW_SetItemPriceForm, W_SetItemPriceForm, false> {
};
class TJ_SetItemPriceForm : public TStallKind<TStallSetItemPriceForm, TJ_SetItemPriceForm, J_SetItemPriceForm, true> {};
TStallSetItemPriceForm *StallSetItemPriceForm(bool jStall);

class TStallInputPriceForm : public TStallWindow {
public:
  using Completion = std::function<void(int32_t row, uint16_t priceItemId, uint16_t priceItemCount, uint32_t money)>;

  explicit TStallInputPriceForm(bool jStall);
  ~TStallInputPriceForm() override;

  struct TText {
    std::string Text;
    int32_t Left = 0, Top = 0, Width = 0;
  };
  TText Title;
  std::array<TText, 5> FixedLabels;
  Tzu_Editor *NameEditor = nullptr, *CountEditor = nullptr, *MoneyEditor = nullptr;
  Tzu_Button *OkButton = nullptr, *CancelButton = nullptr;
  Completion OnComplete;
  int32_t Row = -1;

  void Open(int32_t row, const std::string &title, uint32_t money, uint16_t priceItemCount,
            const std::string &priceItemName, Completion onComplete);
  void OkClick();

  void Paint() override;

private:
  int32_t picture_ = -1;
};

class TW_InputPriceForm;
class TJ_InputPriceForm;
extern TW_InputPriceForm *W_InputPriceForm;
extern TJ_InputPriceForm *J_InputPriceForm;
class TW_InputPriceForm : public TStallKind<TStallInputPriceForm, TW_InputPriceForm, W_InputPriceForm, false> {};
class TJ_InputPriceForm : public TStallKind<TStallInputPriceForm, TJ_InputPriceForm, J_InputPriceForm, true> {};
TStallInputPriceForm *StallInputPriceForm(bool jStall);

} // namespace zu
