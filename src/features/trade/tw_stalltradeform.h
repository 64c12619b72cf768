// The portable stalls' buyer's window, which shows a vendor's goods with
// their unit price and the largest quantity the player can take, and the
// hawking-lines window of the own stall.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/trade/stall_window.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;
class TStallInOutItemForm;

class TStallTradeForm : public TStallWindow {
public:
  // The quantity editor takes at most this many digits, so a typed number
  // always fits the request's 16-bit field once capped.
  static constexpr int32_t kQuantityDigits = 5;

  explicit TStallTradeForm(bool jStall);
  ~TStallTradeForm() override;

  struct TText {
    std::string Text;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  };
  TStallEntry Goods;
  TText RemainText, CaptionText, PriceText, PromptText;
  int32_t Largest = 0;
  Tzu_Editor *QuantityEditor = nullptr;
  Tzu_Button *BuyButton = nullptr, *CancelButton = nullptr;
  bool TooltipShown = false;

  static int32_t MaxBuyable(const TStallEntry &record);
  void ShowGoods(const TStallEntry &record);
  void BuyClick();

  void Paint() override;

protected:
  // The goods' tooltip while the mouse is over the goods.
  void RenderOverlay(Tzu_MenuHandler &handler) override;
  void AfterModalReleased() override;

private:
  int32_t picture_ = -1, vendorPicture_ = -1, stripPicture_ = -1;
};

class TW_StallTradeForm;
class TJ_StallTradeForm;
extern TW_StallTradeForm *W_StallTradeForm;
extern TJ_StallTradeForm *J_StallTradeForm;
class TW_StallTradeForm : public TStallKind<TStallTradeForm, TW_StallTradeForm, W_StallTradeForm, false> {};
class TJ_StallTradeForm : public TStallKind<TStallTradeForm, TJ_StallTradeForm, J_StallTradeForm, true> {};
TStallTradeForm *StallTradeForm(bool jStall);

// Parses a typed quantity: digits only, at most kQuantityDigits of them;
// -1 for anything else.
int32_t ParseStallQuantity(const std::string &text);

class TStallSetHawkString : public TStallWindow {
public:
  static constexpr int32_t kLineBytes = 20;

  explicit TStallSetHawkString(bool jStall);
  ~TStallSetHawkString() override;

  std::string Title;
  std::array<std::string, 5> LineLabels;
  std::array<Tzu_Editor *, 5> Editors{};
  Tzu_Button *OkButton = nullptr, *CancelButton = nullptr;
  TStallInOutItemForm *Owner = nullptr;

  void Open(TStallInOutItemForm *owner);
  void LoadLines();
  void OkClick();

  void Paint() override;

protected:
  // The stocking window takes the modal state back when it still exists.
  void AfterModalReleased() override;

private:
  int32_t picture_ = -1;
};

class TW_SetHawkString;
class TJ_SetHawkString;
extern TW_SetHawkString *W_SetHawkString;
extern TJ_SetHawkString *J_SetHawkString;
class TW_SetHawkString : public TStallKind<TStallSetHawkString, TW_SetHawkString, W_SetHawkString, false> {};
class TJ_SetHawkString : public TStallKind<TStallSetHawkString, TJ_SetHawkString, J_SetHawkString, true> {};
TStallSetHawkString *StallSetHawkString(bool jStall);

// The answer to a hawking line (sub-codes 25 and 45): a refused line goes
// back to what it was before it was sent.
void StallHawkAnswer(bool jStall, uint8_t line, uint8_t result);

// The J stall's money withdrawal.
class Tvex_InputEditForm_Money : public TStallWindow {
public:
  static constexpr int64_t kMoneyCap = 6000000;

  Tvex_InputEditForm_Money();
  ~Tvex_InputEditForm_Money() override;

  Tzu_Editor *AmountEditor = nullptr;
  Tzu_Button *OkButton = nullptr, *CancelButton = nullptr;

  static bool IsDigits(const std::string &text);
  void Show();
  void OkClick();

  void Paint() override;

protected:
  // The money held in the stall.
  void RenderOverlay(Tzu_MenuHandler &handler) override;
  // The J stocking window takes the focus and the modal state back.
  void AfterModalReleased() override;
  void ForgetKind() override;

private:
  int32_t picture_ = -1;
};

extern Tvex_InputEditForm_Money *vex_InputEditForm_Money;
void OpenStallMoneyPrompt();

} // namespace zu
