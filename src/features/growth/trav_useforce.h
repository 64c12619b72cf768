// The inner-force menu: recovering energy, breath or spirit, curing an
// internal injury, light-foot movement, breaking through blocked points,
// forcing out poison, medicine and two healing uses of certain arts. A row
// click checks the row's conditions, sends request 98 with the row's
// sub-code (153/43 for one light-foot art) and closes the menu.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;

class TRav_UseForce : public Tzu_Form {
public:
  static constexpr uint8_t kAbsent = 100;

  TRav_UseForce();
  ~TRav_UseForce() override;

  uint8_t lastRow = 7;
  uint16_t clickedRow = 100;
  uint8_t rowA = kAbsent; // the art-1002 healing row
  uint8_t rowB = kAbsent; // the point-healing row
  Tzu_CloseButton *CloseButton = nullptr;

  void Open();
  void Close();
  static void TargetPicked();
  // The inner force that curing, breaking through and forcing out cost.
  static int32_t InnerForceCost();
  // The inner force the art-1002 healing needs at a level of that art.
  static int32_t HealingNeed(int32_t level);
  // The row under a screen point, -1 for none.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

extern std::unique_ptr<TRav_UseForce> Rav_UseForce;

// The command menu's inner-force command, after its own checks.
void OpenUseForce();

} // namespace zu
