// The wish egg: the player enters three numbers from 0 to 31 and pays for a
// draw; the server decides the outcome.
#pragma once

#include <array>
#include <cstdint>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;
class Tzu_FixedLabel;

class TQI_LotteryHandle : public Tzu_Form {
public:
  static constexpr uint32_t kPrice = 300;

  TQI_LotteryHandle();
  ~TQI_LotteryHandle() override;

  std::array<int32_t, 3> Numbers{};
  Tzu_Button *OKButton = nullptr, *CancelButton = nullptr;
  std::array<Tzu_Editor *, 3> Editors{};
  Tzu_FixedLabel *Prompt = nullptr;

  // NPC command 27. An open window is reused: it only gets the focus again.
  static void Open();
  void Confirm();
  void Cancel();

  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t background_ = -1;
  void CloseWindow();
};

extern TQI_LotteryHandle *QI_LotteryHandle;

} // namespace zu
