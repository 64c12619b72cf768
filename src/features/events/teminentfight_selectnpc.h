// The role-play fight's selection window: the player picks the famous
// fighter to play, among 21 roles of the two rival groups (scenario 0) or
// the two suitors of the bride contest (scenario 1).
#pragma once

#include <cstdint>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

class TEminentFight_SelectNpc : public Tzu_Form {
public:
  TEminentFight_SelectNpc();
  ~TEminentFight_SelectNpc() override;

  Tzu_Button *ConfirmButton = nullptr, *CancelButton = nullptr;
  uint32_t StepTime = 0, CreateTime = 0;
  uint8_t UpFrame = 0, DownFrame = 0;
  uint8_t Side = 1, Scenario = 0, Page = 1, Selected = 1;
  int32_t Frame = 0;

  // NPC command 38 (side = the menu entry, scenario 0) and NPC command 123
  // (role 22 preselected, scenario 1 with side 2).
  static void Open(uint8_t side, uint8_t scenario);
  void ShowScenario(uint8_t side, uint8_t scenario);
  void Confirm();
  static void CloseAndFree();
  // The role shown in row i (1..) of the current page, or 0 for none.
  int32_t RoleInRow(int32_t i) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t background_ = -1, up_ = -1, down_ = -1;
};

extern TEminentFight_SelectNpc *EminentFight_SelectNpc;

} // namespace zu
