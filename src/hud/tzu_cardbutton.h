// Small widgets that feature windows build on: the picture button that
// reports its ID with each press, the carriage button that shows its
// caption below itself while hovered, and the clickable martial-art label.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

// The yellow hint box of the two buttons: 8 pixels per byte + 4 wide, 19
// high, from the button's corner.
void DrawButtonHint(const Tzu_GrBasic &button);

class Tzu_CardButton : public Tzu_Button {
public:
  using Tzu_Button::Tzu_Button;
  // (ID, x) at each accepted press; the plain click events are not called.
  std::function<void(int32_t id, int32_t x)> OnCard;

  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void ShowHint() override { DrawButtonHint(*this); }
};

// Fires the click event and then the ID event (OnClickId) with each press.
class TRav_CartButton : public Tzu_Button {
public:
  using Tzu_Button::Tzu_Button;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void ShowHint() override { DrawButtonHint(*this); }
};

// The two vehicle buttons of the world HUD, made hidden with the HUD and
// shown while the own character sees the inside of its cart or ferry: the
// switch button "切换内外" and the alight button ("下车" or "下船").
extern TRav_CartButton *Rav_CartSwitchButton;
extern TRav_CartButton *Rav_CartAlightButton;
void CreateCartButtons();
void FreeCartButtons();

class Tzu_WugonLabel : public Tzu_Label {
public:
  explicit Tzu_WugonLabel(Tzu_GrBasic *owner);

  int32_t CharsPerLine = 16;
  uint8_t Selected = 0;
  uint16_t NormalColor = 0x0841;
  uint16_t SelectedColor = 0xF800;
  uint16_t HoverFontColor = 0xFFFF;
  uint16_t HoverBackColor = 0xF800;
  std::function<void(int32_t id, int32_t x)> OnPick;
  int32_t MarkerPicture = -1;

  void SetSelected(bool flag);
  // The hit area: 8 pixels per character wide, 15 high (30 for a caption
  // longer than one line).
  TRect HitRect() const;

  void MouseEnter() override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

} // namespace zu
