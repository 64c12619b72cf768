// The equipment inlay and strengthening window: the player puts a piece of
// equipment and a material into two cells and confirms; the client checks
// that both fit the window's mode and sends one request, the server does the
// work. Modes 1 to 3 close once the request is sent; mode 4 (strengthening
// with stones) stays open and shows the server's result, so the player can
// strengthen again.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class TRav_Grid;

class THob_Inlay : public Tzu_Form {
public:
  // A text drawn at a place of the window in the small font.
  struct TLevelText {
    std::string Text;
    int32_t X = 0, Y = 0;
    int32_t Width = 0;
    int32_t LineHeight = 18;
  };

  // Builds the window for mode 1..4 and fills the item list from the bags.
  explicit THob_Inlay(uint8_t mode);
  ~THob_Inlay() override;

  Tzu_Button *OkButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  TRav_Grid *ItemList = nullptr;
  TRav_Grid *EquipCell = nullptr;
  TRav_Grid *MaterialCell = nullptr;
  uint8_t Mode = 0;
  int32_t PipPicture = -1;
  int32_t MaxLevel = 0;
  int32_t PipsLeft = 0;
  int32_t SuitStone = -1; // 1-based position in the strengthening table
  TLevelText CurrentText, NextText;

  // Every opener: closes a window that is open, creates one in the mode,
  // registers it and shows it modally. Returns the new window.
  static THob_Inlay &Open(uint8_t mode);
  // Gives the window the focus and the modal lock.
  void ShowModal();
  // When the global holds a window: modal lock off, unregistered, freed.
  static void CloseInlay();

  // The OK button: builds the request from the cells and sends it.
  void Confirm();
  // Message 169 sub-code 210 while the window exists (mode 4 only).
  void StrengthenResult(uint8_t result, uint8_t level);
  void UpdateLevelTexts(int32_t level);

  // The drop filters of the three grids: true lets the item move.
  bool AcceptFirstCell(uint16_t id, uint16_t value);
  bool AcceptSecondCell(uint16_t id);
  bool AcceptBackInList(int32_t cellIndex);

  // The equipment's strengthening level as the window reads it: the value
  // word of the equipment cell, kept within 0..min(MaxLevel, 15).
  int32_t EquipLevel() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  const char *Title() const;
};

// The one inlay window while it is open.
extern THob_Inlay *Hob_Inlay;

} // namespace zu
