// The windows of the escort agency's errands and of the post office: the
// consignment item window over the four bags, the goods window of the goods
// waiting for the player, the agency's job list and the post office's job
// window. Each lives in a global of its own for one errand.
#pragma once

#include <array>
#include <cstdint>

#include "features/trade/bag_grid_form.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"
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
class TQI_BodyGaurdItemImage : public TBagGridCell {
public:
  TQI_BodyGaurdItemImage(TQI_BodyGaurdItemForm *owner, int32_t column, int32_t row);

  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void Pick(uint8_t countMode);
};

class TQI_BodyGaurdItemForm : public TBagGridForm {
public:
  TQI_BodyGaurdItemForm();
  ~TQI_BodyGaurdItemForm() override;

  TQI_BodyGaurdItemImage &Cell(int32_t column, int32_t row) const {
    return CellAt<TQI_BodyGaurdItemImage>(column, row);
  }

  void Fill();
  void TabClick();
  void RefreshSlots() {}
  void ItemClicked(const TQI_BodyGaurdItemImage &cell);

  void Paint() override;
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

} // namespace zu
