// The windows of the escort agency's errands and of the post office: the
// consignment item window over the four bags, the goods window of the goods
// waiting for the player, the agency's job list and the post office's job
// window. Each lives in a global of its own for one errand.
#pragma once

#include <array>
#include <cstdint>

#include "gui/tzu_form.h"
#include "gui/tzu_label.h"
#include "items/inventory/tzu_itemform.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollBar;
class Tzu_TabButton;
class TQI_BodyGaurdItemForm;
class TQI_BodyGaurdListBox;
class TQI_PostOfficeListBox;

// A bag cell of the consignment window: a left click consigns one unit, a
// right click asks how many.
class TQI_BodyGaurdItemImage : public Tzu_Image {
public:
  TQI_BodyGaurdItemImage(TQI_BodyGaurdItemForm *owner, int32_t column, int32_t row);

  int32_t Column = 0, Row = 0;
  TCellHover Hover;

  void Paint() override;
  void MouseEnter() override { Hover.Enter(); }
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void Pick(uint8_t countMode);
};

class TQI_BodyGaurdItemForm : public Tzu_Form {
public:
  TQI_BodyGaurdItemForm();
  ~TQI_BodyGaurdItemForm() override;

  std::array<Tzu_TabButton *, 5> Tabs{}; // 1..4
  std::array<std::array<TQI_BodyGaurdItemImage *, 4>, 5> Cells{};
  std::array<int32_t, 5> FirstRow{};     // per bag 1..4
  std::array<int32_t, 5> HighestFirst{}; // per bag 1..4
  Tzu_ScrollBar *ScrollBar = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  // The bag shown (1..4): the window's ID, which a pressed tab sets.
  int32_t CurrentBag() const { return ID >= 1 && ID <= 4 ? ID : 1; }
  // The bag entry a cell shows.
  int32_t EntryOf(int32_t column, int32_t row) const;

  void Fill();
  void TabClick();
  void RefreshSlots() {}
  void ScrollChanged();
  void ItemClicked(const TQI_BodyGaurdItemImage &cell);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t picture_ = -1;
};

class TQI_BodyGaurdReciveObjForm : public Tzu_Form {
public:
  TQI_BodyGaurdReciveObjForm();
  ~TQI_BodyGaurdReciveObjForm() override;

  TQI_BodyGaurdListBox *List = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr, *CloseButton = nullptr, *ReceiveButton = nullptr;
  uint8_t GoodsShown = 0; // 1 while the goods list is up

  void PageUp();
  void PageDown();
  // Collects the selected rows (request 63) and ends the errand.
  void ReceiveClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void RightDown(TShiftState, int32_t, int32_t) override {}

private:
  int32_t picture_ = -1;
};

class TQI_BodyGaurdListCanSendForm : public Tzu_Form {
public:
  TQI_BodyGaurdListCanSendForm();
  ~TQI_BodyGaurdListCanSendForm() override;

  TQI_BodyGaurdListBox *List = nullptr;
  Tzu_Button *CloseButton = nullptr;

  // Takes the job of the row (request 67) and ends the errand.
  void JobClicked(int32_t row);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t picture_ = -1;
};

class TQI_PostOfficeWorkForm : public Tzu_Form {
public:
  TQI_PostOfficeWorkForm();
  ~TQI_PostOfficeWorkForm() override;

  TQI_PostOfficeListBox *List = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  void JobClicked(int32_t row);
  void CloseClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t picture_ = -1;
};

extern TQI_BodyGaurdItemForm *QI_BodyGaurdItemForm;
extern TQI_BodyGaurdReciveObjForm *QI_BodyGaurdReciveObjForm;
extern TQI_BodyGaurdListCanSendForm *QI_BodyGaurdListCanSendForm;
extern TQI_PostOfficeWorkForm *QI_PostOfficeWorkForm;

// Takes a window of the errands off the screen: the modal lock released,
// unregistered and freed once the frame's handlers are done with it.
void DisposeEscortWindow(Tzu_GrBasic *window);

} // namespace zu
