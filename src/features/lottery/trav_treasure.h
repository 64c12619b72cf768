// The treasure-map prompt: where a treasure lies (sea zone and coordinates)
// and, when the own character stands near the spot, whether to dig now (or,
// during a festival, whether to make the festival's offering).
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

class TRav_Treasure : public Tzu_Form {
public:
  static constexpr uint16_t kTreasureMapItem = 58100;

  TRav_Treasure();
  ~TRav_Treasure() override;

  Tzu_Button *OKButton = nullptr, *CancelButton = nullptr;
  uint16_t Zone = 0, X = 0, Y = 0;
  std::string LocationText;
  bool Near = false;
  uint8_t Mode = 0; // 0 from the server message, 1 from the item use

  // Creates the prompt unless one is open (a second opening is ignored).
  static void Open(const std::string &data, uint8_t mode);
  void ShowLocation(const std::string &data, uint8_t mode);
  void OkClick();
  void CancelClick();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t background_ = -1;
};

extern TRav_Treasure *Rav_Treasure;

} // namespace zu
