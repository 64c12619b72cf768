// The portable stalls' price list and unit-price input: a left click on a
// row asks the unit price of the goods, a right click withdraws them from
// sale; each change goes to the server and waits in the stall kind's
// pending price list until the server answers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/tzu_form.h"
#include "world/zu_role.h"

namespace zu {

class TW_ListBox;
class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;
class TStallCtrl;
class TStallInOutItemForm;

class TStallSetItemPriceForm : public Tzu_Form {
public:
  static constexpr int32_t kRows = 50;

  explicit TStallSetItemPriceForm(bool jStall);
  ~TStallSetItemPriceForm() override;

  const bool JStall;
  std::array<TStallEntry, kRows> Copies{};
  TW_ListBox *List = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  int32_t HoveredRow = -1;
  std::string PriceCaption, PriceText;
  TStallInOutItemForm *Owner = nullptr;

  TStallCtrl &Ctrl() const;
  int32_t RowCount() const;
  void Open(TStallInOutItemForm *owner);
  void CloseAndFree();
  void Refill();
  int32_t IndexOfEntry(uint16_t itemId, uint16_t value) const;
  void ApplyPendingPrice(uint16_t itemId, uint16_t value);
  void RowClick(int32_t row);
  void ConfirmPrice(int32_t row, uint16_t priceItemId, uint16_t priceItemCount, uint32_t money);
  void RowRightClick(int32_t row);
  void ConfirmWithdraw(bool ok, int32_t row);
  void RowHover(int32_t row);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void SendPrice(int32_t row, uint16_t priceItemId, uint16_t priceItemCount, uint32_t money);
  int32_t picture_ = -1;
};

class TW_SetItemPriceForm : public TStallSetItemPriceForm {
public:
  TW_SetItemPriceForm() : TStallSetItemPriceForm(false) {}
  ~TW_SetItemPriceForm() override;
  static void EnsureCreated();
};

class TJ_SetItemPriceForm : public TStallSetItemPriceForm {
public:
  TJ_SetItemPriceForm() : TStallSetItemPriceForm(true) {}
  ~TJ_SetItemPriceForm() override;
  static void EnsureCreated();
};

extern TW_SetItemPriceForm *W_SetItemPriceForm;
extern TJ_SetItemPriceForm *J_SetItemPriceForm;
TStallSetItemPriceForm *StallSetItemPriceForm(bool jStall);

class TStallInputPriceForm : public Tzu_Form {
public:
  using Completion = std::function<void(int32_t row, uint16_t priceItemId, uint16_t priceItemCount, uint32_t money)>;

  explicit TStallInputPriceForm(bool jStall);
  ~TStallInputPriceForm() override;

  const bool JStall;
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
  void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t picture_ = -1;
};

class TW_InputPriceForm : public TStallInputPriceForm {
public:
  TW_InputPriceForm() : TStallInputPriceForm(false) {}
  ~TW_InputPriceForm() override;
  static void EnsureCreated();
};

class TJ_InputPriceForm : public TStallInputPriceForm {
public:
  TJ_InputPriceForm() : TStallInputPriceForm(true) {}
  ~TJ_InputPriceForm() override;
  static void EnsureCreated();
};

extern TW_InputPriceForm *W_InputPriceForm;
extern TJ_InputPriceForm *J_InputPriceForm;
TStallInputPriceForm *StallInputPriceForm(bool jStall);

} // namespace zu
