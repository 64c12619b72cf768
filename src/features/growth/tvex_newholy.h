// The holy beasts of the eight organisation headquarters: the beast window
// (its city, name, level, experience bar and animated figure), the item
// feeding window and the leader's money feeding window. The beasts' state is
// the server's and lives in the stage controller; the windows read it.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class TRav_Grid;
class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;

// The headquarters index 1..8 of a scene 9601..9613 (n mod 9600, minus 5
// above 5); 0 on every other scene.
int32_t HeadquartersOfScene(int32_t scene);
// The headquarters the own character stands in, 0 when none.
int32_t OwnHeadquarters();
// "玄武圣兽" .. by headquarters 1..8; empty for others.
std::string HolyBeastName(int32_t headquarters);
// The beast's figure: one of the five beasts, its branch and its level.
int32_t HolyBeastAppearance(int32_t headquarters, uint8_t branch, uint8_t level);
// The experience bar's width in pixels (0..229).
int32_t HolyBeastBarWidth(uint8_t level, int32_t experience);
// Whether an item feeds the beast of a headquarters: its group value is
// 8000 + the beast's branch, or 8004 (every branch).
bool IsHolyBeastFood(uint16_t itemId, int32_t headquarters);

class Tvex_NewHoly : public Tzu_Form {
public:
  Tvex_NewHoly();
  ~Tvex_NewHoly() override;

  Tzu_CloseButton *CloseButton = nullptr;
  uint8_t Frame = 0; // 0..9
  uint32_t FrameTime = 0;
  uint16_t FrameInterval = 100;
  uint8_t Branch = 0;
  uint8_t Level = 0;
  int32_t Experience = 0; // refreshed by the server while the window is open
  int32_t Appearance = 0;
  int32_t Headquarters = 0;

  void Show();
  void Close();
  // The bar's width as the next frame draws it (level 5 is always full).
  int32_t BarWidth() const { return HolyBeastBarWidth(Level, Experience); }

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class Tvex_HolyGrowItem : public Tzu_Form {
public:
  Tvex_HolyGrowItem();
  ~Tvex_HolyGrowItem() override;

  Tzu_Button *CloseButton = nullptr;
  TRav_Grid *ItemGrid = nullptr;
  uint8_t PromptOpen = 0;
  int32_t PromptCount = -1;
  uint16_t FedItem = 0;

  // Pages 1..3 emptied; page 4 holds the bag-4 food of the headquarters'
  // beast, in bag order.
  void FillGrid();
  void AskAmount(uint16_t itemId, uint16_t value);
  void AmountEntered(bool ok, int32_t amount);
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// The leader's money feeding: what one feeding unit costs.
class TInputEditForm : public Tzu_Form {
public:
  TInputEditForm();
  ~TInputEditForm() override;

  Tzu_Editor *Editor = nullptr;
  Tzu_Button *OKButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  void Show();
  void Confirm();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern Tvex_NewHoly *vex_NewHoly;
extern Tvex_HolyGrowItem *vex_HolyGrowItem;
extern TInputEditForm *InputEditForm;

// The beast window of the headquarters the own character stands in, made
// and shown when missing.
void OpenHolyBeastWindow();
// The money feeding window, made and shown unless it is open.
void OpenHolyBeastMoneyWindow();
// A field battle starts: the beast window goes.
void CloseHolyBeastWindow();

} // namespace zu
