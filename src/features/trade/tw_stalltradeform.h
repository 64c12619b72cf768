// The portable stalls' buyer's window, which shows a vendor's goods with
// their unit price and the largest quantity the player can take, and the
// hawking-lines window of the own stall.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/tzu_form.h"
#include "world/zu_role.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;
class TStallInOutItemForm;

class TStallTradeForm : public Tzu_Form {
public:
  // The quantity editor takes at most this many digits, so a typed number
  // always fits the request's 16-bit field once capped.
  static constexpr int32_t kQuantityDigits = 5;

  explicit TStallTradeForm(bool jStall);
  ~TStallTradeForm() override;

  const bool JStall;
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
  void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t picture_ = -1, vendorPicture_ = -1, stripPicture_ = -1;
};

class TW_StallTradeForm : public TStallTradeForm {
public:
  TW_StallTradeForm() : TStallTradeForm(false) {}
  ~TW_StallTradeForm() override;
  static void EnsureCreated();
};

class TJ_StallTradeForm : public TStallTradeForm {
public:
  TJ_StallTradeForm() : TStallTradeForm(true) {}
  ~TJ_StallTradeForm() override;
  static void EnsureCreated();
};

extern TW_StallTradeForm *W_StallTradeForm;
extern TJ_StallTradeForm *J_StallTradeForm;
TStallTradeForm *StallTradeForm(bool jStall);

// Parses a typed quantity: digits only, at most kQuantityDigits of them;
// -1 for anything else.
int32_t ParseStallQuantity(const std::string &text);

class TStallSetHawkString : public Tzu_Form {
public:
  static constexpr int32_t kLineBytes = 20;

  explicit TStallSetHawkString(bool jStall);
  ~TStallSetHawkString() override;

  const bool JStall;
  std::string Title;
  std::array<std::string, 5> LineLabels;
  std::array<Tzu_Editor *, 5> Editors{};
  Tzu_Button *OkButton = nullptr, *CancelButton = nullptr;
  TStallInOutItemForm *Owner = nullptr;

  void Open(TStallInOutItemForm *owner);
  void LoadLines();
  void OkClick();
  void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t picture_ = -1;
};

class TW_SetHawkString : public TStallSetHawkString {
public:
  TW_SetHawkString() : TStallSetHawkString(false) {}
  ~TW_SetHawkString() override;
  static void EnsureCreated();
};

class TJ_SetHawkString : public TStallSetHawkString {
public:
  TJ_SetHawkString() : TStallSetHawkString(true) {}
  ~TJ_SetHawkString() override;
  static void EnsureCreated();
};

extern TW_SetHawkString *W_SetHawkString;
extern TJ_SetHawkString *J_SetHawkString;
TStallSetHawkString *StallSetHawkString(bool jStall);

// The answer to a hawking line (sub-codes 25 and 45): a refused line goes
// back to what it was before it was sent.
void StallHawkAnswer(bool jStall, uint8_t line, uint8_t result);

class Tvex_InputEditForm_Money : public Tzu_Form {
public:
  static constexpr int64_t kMoneyCap = 6000000;

  Tvex_InputEditForm_Money();
  ~Tvex_InputEditForm_Money() override;

  Tzu_Editor *AmountEditor = nullptr;
  Tzu_Button *OkButton = nullptr, *CancelButton = nullptr;

  static bool IsDigits(const std::string &text);
  void Show();
  void OkClick();
  void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t picture_ = -1;
};

extern Tvex_InputEditForm_Money *vex_InputEditForm_Money;
void OpenStallMoneyPrompt();

} // namespace zu
