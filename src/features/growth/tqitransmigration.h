// The rebirth window: the seven base attributes of the own character after
// an attribute pill, moved a point at a time under the rules of the mode the
// server opened it in (message 176), and sent as request 141. The window
// never changes the own character: the new values come back from the
// server.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

class TQITransmigration : public Tzu_Form {
public:
  static constexpr std::size_t kRows = 7;

  TQITransmigration();
  ~TQITransmigration() override;

  // Rows in order: arm strength, courage, comprehension, luck, composure,
  // agility, constitution.
  std::array<int32_t, kRows> values{};
  std::array<int32_t, kRows> initialValues{};
  int32_t freePoints = 0;
  uint8_t mode = 1;

  Tzu_Button *ConfirmButton = nullptr, *ResetButton = nullptr, *CloseButton = nullptr;
  std::array<Tzu_Button *, kRows> PlusButtons{}, MinusButtons{};

  // Values and initial values from the message's seven bytes, then the mode
  // and its free points.
  void Start(const std::string &sevenBytes, uint8_t newMode);
  void Increase(std::size_t row);
  void Decrease(std::size_t row);
  void Reset();
  void Confirm();
  void Close();

  // The range rule of a row: may it rise, may it fall by one.
  bool MayRise(std::size_t row) const;
  bool MayFall(std::size_t row) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void ShowStepButtons(bool on);
};

extern std::unique_ptr<TQITransmigration> QITransmigration;

// Message 176's opening sub-codes: the window is created (or reused),
// registered, shown modal and started in the sub-code's mode.
void OpenRebirthWindow(uint8_t mode, const std::string &sevenBytes);
// Closes the window when it exists (after every result of message 176).
void CloseRebirthWindow();

} // namespace zu
