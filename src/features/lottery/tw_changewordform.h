// The lotto-character trade between two players: each side offers
// characters and money, confirms its offer, then confirms the trade. The
// own side (0) is on the left, the partner's (1) on the right; the server
// reports the partner's offer and both sides' confirmations.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class TW_Image;
class TW_Label;
class TW_ListBox;
class Tzu_CloseButton;
class Tzu_Label;

class TW_ChangeWordForm : public Tzu_Form {
public:
  TW_ChangeWordForm();
  ~TW_ChangeWordForm() override;

  std::array<TW_ListBox *, 2> Lists{};
  std::array<Tzu_Label *, 2> NameLabels{}, MoneyLabels{};
  std::array<TW_Label *, 2> MoneyCaptions{};
  std::array<TW_Image *, 2> ConfirmImages{}, TradeImages{};
  Tzu_CloseButton *CloseButtonWidget = nullptr;
  std::array<uint16_t, 22> Held{}, Offered{};
  int32_t PanelPicture = -1; // "clrball5"

  static void Open();
  void ShowModal();
  static void CloseAndFree();
  void SetHeldCounts(const std::string &payload);
  void ConfirmOffer(int32_t side);
  void ConfirmTrade(int32_t side);
  void MarkConfirmed(int32_t side);
  void MarkTradeConfirmed(int32_t side);
  void SetMoney(int32_t side, uint32_t amount);
  void ClearList(int32_t side);
  void SetPartnerItem(int32_t row, uint16_t count);
  void SetPartnerName(int32_t id);
  void AskMoney();
  void OnMoneyEntered(bool ok, int32_t number);
  void AskCount(int32_t row);
  void OnCountEntered(bool ok, int32_t number);
  int32_t CountRow = -1; // the row the count prompt asks for
  void CloseButton();
  // Whether an image shows its pressed frame.
  static bool Pressed(const TW_Image &image);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  static void Press(TW_Image &image);
  int32_t background_ = -1;
};

extern TW_ChangeWordForm *W_ChangeWordForm;

} // namespace zu
