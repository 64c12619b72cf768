// The growth points window: the selected pet's unspent growth points go to
// learning, strength, stamina and speed point by point, and OK sends the
// distribution in one request.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

class Tty_PetPointForm : public Tzu_Form {
public:
  // The four values in the order of their codes 1..4.
  enum : int32_t { kLearning = 0, kStrength = 1, kStamina = 2, kSpeed = 3 };

  Tty_PetPointForm();

  uint8_t Points = 0;
  std::array<uint8_t, 4> AtOpening{};
  std::array<uint8_t, 4> Now{};
  std::array<uint8_t, 4> Limit{200, 200, 200, 200};
  Tzu_CloseButton *CloseButton = nullptr;
  std::array<Tzu_Button *, 4> PlusButtons{};
  std::array<Tzu_Button *, 4> MinusButtons{};
  Tzu_Button *OKButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  void LoadValues();
  void Open();
  // Releases the modal lock, hides the window and stores the points left
  // as the pet's growth points (after OK they are what the server gave).
  void Close();
  void AddPoint(int32_t value);
  void RemovePoint(int32_t value);
  // The pairs (value code, points given) of the values that changed.
  std::string Distribution() const;
  void OkClick();
  // Sends nothing and leaves the pet's growth points as they are.
  void CancelClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

} // namespace zu
