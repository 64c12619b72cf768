// Two small reward windows: the online-time slot machine (22 prizes in a
// ring, a reel that stops on the prize the server names, one more spin after
// the first prize) and the picture of a treasure box opened with a key.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

class TUX_Online_Laba : public Tzu_Form {
public:
  TUX_Online_Laba();
  ~TUX_Online_Laba() override;

  Tzu_Button *StartButtonWidget = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  uint8_t Position = 1;
  uint8_t State = 0; // 0 idle, 1 spinning, 2 stopped
  std::function<void(int32_t cell)> OnPrizeInfo;
  uint8_t Target = 0, Spins = 0;
  uint32_t StepTime = 0, StartTime = 0;
  int32_t InfoCell = -1;
  uint8_t RenderFlag = 1;

  // Message 50: 112 the prize list (groups of kind, item code, count), 113
  // the won prize.
  static void OnPrizes(const std::string &groups);
  static void OnResult(uint8_t kind, uint16_t item, uint8_t count);

  void StartButton();
  static void Close();
  void ShowModal();
  void ShowPrizeInfo(int32_t cell);
  void StepReel(uint32_t now);
  static TPoint CellAt(int32_t cell);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t background_ = -1, highlight_ = -1, startCaption_ = -1, leave_ = -1;
};

// The treasure-box picture: closed for a second, then open; after 2.4 s the
// open request of the key goes out.
class TVex_ShowBmp : public Tzu_Form {
public:
  TVex_ShowBmp();
  ~TVex_ShowBmp() override;

  uint32_t OpenTime = 0;
  uint8_t Kind = 0;

  // Created when missing and registered, then shown with the box kind 0..3.
  static void Open(uint8_t kind);
  void ShowKind(uint8_t kind);
  void Finish();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t closed_ = -1, open_ = -1, strip_ = -1;
};

extern TUX_Online_Laba *UX_Online_Laba;
extern TVex_ShowBmp *Vex_ShowBmp;

} // namespace zu
