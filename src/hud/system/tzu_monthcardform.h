// The recharge windows: the recharge centre (payment channels, a stored
// value card, the point balance), the card entry asked for when the
// account's time has run out with its card-number routing, the gift choice
// that comes with some cards, and the entry of the account a card is for.
// Card passwords live only in the masked editors and in the windows' own
// card fields, which are wiped when they close or are freed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"
#include "net/qitime.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;
class Tzu_ModalButton;
class Tzu_ModalButton2;
class Tzu_PasswdEditor;

// The six payment addresses (index 1..6; 0 unused), configuration of the
// operator.
extern std::array<std::string, 7> RechargeChannelAddresses;
// The name of the supported card type shown in the recharge centre.
extern std::string SupportedCardName;
// Restarted at each balance refresh of the recharge centre.
extern TqiTime_New PointBalanceTimer;

// Sends a card to the server (the stored-value card request). False, with
// the card-data box shown, when it could not be sent.
bool SendCardRecharge(const std::string &number, const std::string &password, int32_t kind);

class Tzu_MonthCardForm : public Tzu_Form {
public:
  Tzu_MonthCardForm();
  ~Tzu_MonthCardForm() override;

  Tzu_Button *RefreshButton = nullptr;
  uint8_t FreeRefresh = 1;
  uint8_t LayoutMode = 2;
  Tzu_ModalButton2 *AtmButton = nullptr;
  Tzu_ModalButton2 *OnlineButton = nullptr;
  Tzu_ModalButton *CloseButton = nullptr;
  int32_t HoveredLink = -1;
  std::array<TRect, 6> LinkRects{}; // 1..5
  Tzu_Editor *NumberEditor = nullptr;
  Tzu_PasswdEditor *PasswordEditor = nullptr;
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  std::string TextA, TextB;
  // The last opened payment address (what the browser window was given).
  std::string LastPageAddress;

  static const char *LinkText(int32_t link);
  void Open();
  void Refresh();
  void AtmChannelClick();
  void OnlineChannelClick();
  void OpenPaymentPage(int32_t n);
  void SubmitCard();
  void CancelClick();
  // A click with a hovered link (what a left press on the window does).
  void LinkClick(int32_t link);

  void SetVisible(bool visible) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// Where a typed card goes.
enum class TCardRoute { LongCard, ListKindA, PointCard, ListKindB, Gift, Transfer, Plain };

class Tzu_SaveMonthCardForm : public Tzu_Form {
public:
  Tzu_SaveMonthCardForm();
  ~Tzu_SaveMonthCardForm() override;

  Tzu_Editor *NumberEditor = nullptr;
  Tzu_PasswdEditor *PasswordEditor = nullptr;
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;

  static bool IsSeriesA(const std::string &card);
  static bool IsSeriesBHigh(const std::string &card);
  static bool IsSeriesB(const std::string &card);
  static bool IsGiftSeries(const std::string &card);
  static bool IsTransferCard(const std::string &card);
  // Cut to 10 bytes or filled up to 10 with spaces.
  static std::string Padded(const std::string &text);
  // The route of a typed card (number and password as typed).
  static TCardRoute RouteOf(const std::string &number, const std::string &password);
  // "KA"/"KB"/... + the value as at least 8 digits.
  static std::string CardLabel(const std::string &prefix, const std::string &card);

  void Open();
  void Submit();
  void Cancel();

  void SetVisible(bool visible) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class Tzu_ShoesOrDrug : public Tzu_Form {
public:
  Tzu_ShoesOrDrug();
  ~Tzu_ShoesOrDrug() override;

  std::string CardNumber;
  std::string CardPassword;
  int32_t Chosen = 1;
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_ModalButton *BackButton = nullptr;

  void Open(const std::string &number, const std::string &password);
  void Confirm();
  void Back();
  // The option (1, 2) whose area holds the screen point, 0 none.
  int32_t OptionAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void Forget();
};

// The account a card bought for someone else should go to. Only the
// receiving account is asked for: another player's password is never
// typed here.
class Tzu_MonthCardForm2 : public Tzu_Form {
public:
  Tzu_MonthCardForm2();
  ~Tzu_MonthCardForm2() override;

  Tzu_Editor *AccountEditor = nullptr;
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;
  std::string CardNumber;
  std::string CardPassword;

  void Open();
  void Hand(const std::string &number, const std::string &password);
  void OkClick();
  void CancelClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void Forget();
};

extern Tzu_MonthCardForm *zu_MonthCardForm;
extern Tzu_SaveMonthCardForm *zu_SaveMonthCardForm;
extern Tzu_ShoesOrDrug *zu_ShoesOrDrug;
extern Tzu_MonthCardForm2 *zu_MonthCardForm2;

// Openers: create and register while the global is empty, then open.
void OpenMonthCardForm();
void OpenSaveMonthCardForm();

} // namespace zu
