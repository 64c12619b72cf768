// The bank's windows: the bank item window that stores items (four bag tabs
// over a grid of 5 x 4 cells), the take-out window with its list of the
// bank's lines, and the claim window of the claim bag, whose list works as
// the take-out list does.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/trade/bag_grid_form.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"
#include "items/inventory/tzu_itemform.h"
#include "net/qitime.h"

namespace zu {

class Tzu_CloseButton;
class Tzu_ScrollBar;
class Tzu_TabButton;
class TQI_BankItemForm;

// ---- the bank item window ----

class TQI_BankItemImage : public TBagGridCell {
public:
  TQI_BankItemImage(TQI_BankItemForm *owner, int32_t column, int32_t row);

  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  // The tooltip stands at the cell's place inside the window, taken as a
  // place on the screen.
  TPoint TooltipPlace() const override { return TPoint{Left, Top}; }
};

class TQI_BankItemForm : public TBagGridForm {
public:
  TQI_BankItemForm();
  ~TQI_BankItemForm() override;

  int32_t CurrentTab() const { return CurrentBag(); }
  TQI_BankItemImage &Cell(int32_t column, int32_t row) const { return CellAt<TQI_BankItemImage>(column, row); }

  void UpdateScrollRanges();
  void SelectTab();
  // Collects every entry of the clicked item as store candidates and asks
  // the storage fee.
  void StoreClickedItem(const TQI_BankItemImage &cell);
  // The answer to the fee question: sends the storing of n candidates.
  void ConfirmStore(bool ok, int32_t n);
  void CloseClick();

  void Paint() override;
  void LeftDown(TShiftState, int32_t, int32_t) override {}
  void RightDown(TShiftState, int32_t, int32_t) override {}

protected:
  // A bank window that is no longer the bank's draws nothing but itself.
  bool ShowsControls() const override;
};

// Adds a candidate: in front when its quality is below the first one's,
// else in the second place (first when the lists are empty).
void AddBankCandidate(uint16_t code, uint16_t value, uint8_t quality);

// ---- the list windows ----

// A text list of up to 18 lines a page; the take-out window's list.
class TQI_BankListBox : public Tzu_GrBasic {
public:
  static constexpr int32_t kPageLines = 18;

  explicit TQI_BankListBox(Tzu_GrBasic *owner);

  int32_t SelectedLine = -1;
  uint8_t FontSize = 0;
  int32_t CharWidth = 8, LineHeight = 15;
  int32_t TopLine = 0;
  bool HoverStarted = false, HoverArmed = false;
  uint32_t HoverStart = 0;
  int32_t HoveredLine = -1;
  bool TooltipsOn = true;
  std::vector<std::string> Lines;

  int32_t LineCount() const { return static_cast<int32_t>(Lines.size()); }
  void AddLine(const std::string &text) { Lines.push_back(text); }
  // Empties the lines; no line selected.
  virtual void Clear();
  void SetFontSize(uint8_t size);
  void ScrollUp();
  void ScrollDown();
  // The line at a screen point, -1 when none.
  int32_t LineAt(int32_t x, int32_t y) const;

  void Paint() override {}
  void Render(Tzu_MenuHandler &handler) override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  // The tooltip of a line: item, value and quality; false for none.
  virtual bool TooltipOf(int32_t line, uint16_t &item, uint16_t &value, uint8_t &quality) const;
};

// The claim window's list: lines counted from 1, a click claims the entry.
class TQI_ListBoxBack : public TQI_BankListBox {
public:
  using TQI_BankListBox::TQI_BankListBox;
  TqiTime_New ClickTimer;

  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState, int32_t, int32_t) override {}

protected:
  bool TooltipOf(int32_t line, uint16_t &item, uint16_t &value, uint8_t &quality) const override;
};

// The take-out window's close button; it also writes the window's texts.
class TQI_BankCloseButton : public Tzu_Button {
public:
  explicit TQI_BankCloseButton(Tzu_GrBasic *owner);
  void Paint() override;
};

class TQI_BankReciveObjForm : public Tzu_Form {
public:
  TQI_BankReciveObjForm();
  ~TQI_BankReciveObjForm() override;

  TQI_BankListBox *List = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr, *OkButton = nullptr;
  TQI_BankCloseButton *CloseButton = nullptr;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t picture_ = -1;
};

class TQI_BackFormReciveObj : public Tzu_Form {
public:
  TQI_BackFormReciveObj();
  ~TQI_BackFormReciveObj() override;

  TQI_ListBoxBack *List = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr;
  Tzu_Button *RefreshButton = nullptr, *CloseButton = nullptr, *CornerButton = nullptr;
  TqiTime_New RefreshTimer;

  // The refresh button: at most every 2 s, then the claim bag's refresh.
  void RefreshClick();
  // The refresh text: "刷新时间:可刷新" or the seconds left.
  static std::string RefreshText();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t picture_ = -1;
};

} // namespace zu
