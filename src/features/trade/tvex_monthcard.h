// Stored-value card trading between players: the list of offers the server
// sends (points, days, the seller and the asked price of money and items),
// buying and withdrawing an offer, and the small window that offers a card.
// The card's password is typed into a masked editor and wiped once sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;
class Tzu_ScrollButton;

// One offer, 37 bytes on the wire.
struct TCardOfferRec {
  int32_t SellerId = 0;
  uint16_t Points = 0, Days = 0;
  int32_t Price = 0; // negative: no money asked
  uint16_t ItemCount = 0, ItemId = 0, ItemValue = 0;
  uint8_t ItemQuality = 0;
  std::string SellerName;
  uint8_t Kind = 0;
};

class Tvex_MonthCard_info_type : public Tzu_Form {
public:
  static constexpr std::size_t kRecordBytes = 37;
  static constexpr int32_t kRows = 14;
  static constexpr int32_t kThumbMin = 42, kThumbMax = 345;

  Tvex_MonthCard_info_type();
  ~Tvex_MonthCard_info_type() override;

  std::vector<TCardOfferRec> Offers;
  int32_t OfferCount = 0, VisibleRows = 0, ScrollOffset = 0, Selected = -1;
  Tzu_Button *CloseButton = nullptr, *UpButton = nullptr, *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  // Decodes the offers of message 169/105 (a shorter rest is ignored).
  static std::vector<TCardOfferRec> ReadOffers(const std::string &payload);
  // Refills the list with the offers of a message; made and registered on
  // first need.
  static void ShowOffers(const std::string &payload);

  void Clear();
  void Recount();
  void OpenSellForm();
  void BuyCard();
  void CancelSale();
  void OpenPointStore();
  void CloseWindow();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t background_ = -1, panel_ = -1, underline_ = -1;
};

class Tvex_InputPriceForm : public Tzu_Form {
public:
  static constexpr int32_t kMaxQuantity = 65000, kMaxMoney = 6000000;

  Tvex_InputPriceForm();
  ~Tvex_InputPriceForm() override;

  // 0 card number, 1 password (masked), 2 item name, 3 quantity, 4 money.
  Tzu_Editor *Fields[5] = {};
  Tzu_Button *OkButton = nullptr, *CancelButton = nullptr;

  void FocusField(int32_t n);
  void CloseForm();
  void SubmitOffer();
  bool CheckPriceItem();
  static bool IsAllDigits(const std::string &text);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  // Refuses with a line (colour 2) and the focus on a field.
  void Refuse(const char *line, int32_t field);
  int32_t background_ = -1;
};

extern Tvex_MonthCard_info_type *vex_MonthCard_info_type;
extern Tvex_InputPriceForm *vex_InputPriceForm;

} // namespace zu
