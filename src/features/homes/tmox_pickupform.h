// The command menu of a plot or house (numbered choices in six menu modes)
// and the confirmation a player gives when a house is offered for rent or a
// plot for sale.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

class Tmox_PickUpForm : public Tzu_Form {
public:
  // The menu mode of the plot state must be set first: it chooses the
  // background.
  Tmox_PickUpForm();
  ~Tmox_PickUpForm() override;

  Tzu_CloseButton *CloseButton = nullptr;
  int32_t OwnPlotCount = 0;
  int32_t OwnHouseCount = 0;
  bool DeedFlag = false;

  void ShowModal();
  void Close();
  // The choice under a screen point: 1-based for the numbered modes, the
  // own-plot slot (0-based) in mode 4; -1 for none.
  int32_t ChoiceAt(int32_t x, int32_t y, bool click) const;
  void Choose(int32_t choice);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void PayHouseTax(int32_t slot);
};

class Tmox_TradeAnsForm : public Tzu_Form {
public:
  Tmox_TradeAnsForm();
  ~Tmox_TradeAnsForm() override;

  Tzu_Button *AcceptButton = nullptr;
  Tzu_Button *RefuseButton = nullptr;
  uint16_t Scene = 0; // the house scene (rent) or plot scene (sale)
  uint32_t OwnerId = 0;
  uint32_t Price = 0;
  uint8_t PlotNumber = 0;
  std::string OwnerName;
  std::string Address;

  // Fills the window from an offer of the plot state's trade kind.
  void Show(uint16_t scene, uint32_t ownerId, uint8_t plotNumber, uint32_t price);
  void Accept();
  void Refuse();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void SendAnswer(uint8_t answer);
};

extern Tmox_PickUpForm *mox_PickUpForm;
extern Tmox_TradeAnsForm *mox_TradeAnsForm;

// Creates (with the plot state's menu mode), registers and opens the menu;
// the counts are those of the own-plots message (pay-tax mode).
void OpenPlotMenu(int32_t ownPlots = 0, int32_t ownHouses = 0);
// An offer of the server: kind 0 rent (plot 0), 1 sale. Dropped while a
// field battle runs.
void ShowHouseTradeOffer(uint8_t kind, uint16_t scene, uint32_t ownerId, uint8_t plotNumber, uint32_t price);
// The battle start closes the confirmation without an answer.
void CloseHouseTradeOffer();

} // namespace zu
