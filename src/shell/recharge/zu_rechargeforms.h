// The recharge windows of the world: the choice between a prepaid point card
// and the two QR payment channels, the point-card entry that sends the card
// to the server, and the QR window that shows the chosen channel's payment
// picture with the account's points and a refresh. Each is created on first
// use, registered with the window manager (which then owns it) and held in
// its global; the point-card window goes after it sent a card, the QR window
// when it is closed.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"
#include "net/qitime.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;
class Tzu_ModalButton;
class Tzu_PasswdEditor;

// The channel bits of the own character's payment flags and the QR window's
// modes.
inline constexpr uint8_t kAlipayMode = 2;
inline constexpr uint8_t kWeChatMode = 4;

class Tzu_SelectRechargeForm : public Tzu_Form {
public:
  Tzu_SelectRechargeForm();
  ~Tzu_SelectRechargeForm() override;

  Tzu_ModalButton *PointCardButton = nullptr;
  Tzu_ModalButton *AlipayButton = nullptr;
  Tzu_ModalButton *WeChatButton = nullptr;

  void Open();
  void PointCardClick();
  // The QR window of a mode when its channel bit is set, else the line that
  // the channel is not open.
  void ChannelClick(uint8_t mode);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class Tzu_UsePointCardForm : public Tzu_Form {
public:
  static constexpr int32_t kEntryMax = 18;

  Tzu_UsePointCardForm();
  ~Tzu_UsePointCardForm() override;

  Tzu_Editor *CardNumberEntry = nullptr;
  Tzu_PasswdEditor *CardPasswordEntry = nullptr;
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  void Open();
  void Cancel();
  void OkClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class Tzu_PhoneRechargeForm : public Tzu_Form {
public:
  Tzu_PhoneRechargeForm();
  ~Tzu_PhoneRechargeForm() override;

  uint8_t Mode = kAlipayMode;
  bool FirstRefresh = true;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *RefreshButton = nullptr;

  void Open();
  void Refresh();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern Tzu_SelectRechargeForm *zu_SelectRechargeForm;
extern Tzu_UsePointCardForm *zu_UsePointCardForm;
extern Tzu_PhoneRechargeForm *zu_PhoneRechargeForm;

// The unit's two timers: the QR window's refresh timer and its picture
// retry timer (started when the unit starts).
extern TqiTime_New RechargeRefreshTimer;
extern TqiTime_New RechargePictureTimer;

// The command menu's recharge command: the choice window, created and
// registered on first use, opened.
void OpenRechargeChoice();
// Unregisters and frees the three windows that exist (the world's end).
void FreeRechargeWindows();

} // namespace zu
