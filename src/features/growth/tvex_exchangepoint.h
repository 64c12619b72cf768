// The special-skill window: the own character's five resistances (绝技)
// with their points, each raised one point at a time for learning points
// after a question in the small confirmation window. That small window also
// asks for the battle and action modes of two items and the slot machine's
// double-or-nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_AddButton;
class Tzu_Button;
class Tzu_CloseButton;
class Tzu_FixedLabel;
class Tzu_RandomPath;

class Tvex_ExchangePoint : public Tzu_Form {
public:
  static constexpr uint16_t kLearningPointsPerPoint = 16300;
  static constexpr uint8_t kSkillCeiling = 80;

  Tvex_ExchangePoint();
  ~Tvex_ExchangePoint() override;

  std::unique_ptr<Tzu_RandomPath> WanderPath;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_FixedLabel *NameLabel = nullptr;
  std::array<Tzu_AddButton *, 5> AddButtons{};

  void Close();
  // Skill j is 1..5.
  void AddClicked(int32_t skill);
  void KeepModal();

  static const char *SkillName(int32_t skill);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class Tvex_OkCancelForm : public Tzu_Form {
public:
  Tvex_OkCancelForm();
  ~Tvex_OkCancelForm() override;

  uint8_t kind = 0;
  int32_t value = 0;
  uint8_t savedReinforce = 0, savedActiveAction = 0;
  Tzu_Button *OkButton = nullptr, *CancelButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  void Open(uint8_t newKind, int32_t newValue);
  void Confirm();
  void Cancel();
  // The two lines of the question.
  std::string Line1() const;
  std::string Line2() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void Free();
  int32_t RowAt(int32_t x, int32_t y) const;
};

extern std::unique_ptr<Tvex_ExchangePoint> vex_ExchangePoint;
extern std::unique_ptr<Tvex_OkCancelForm> vex_OkCancelForm;

// Scene effect 130: the window, or "无剩余绝技点数" when every point is spent.
void OpenExchangePoint();
// The confirmation window created when missing and opened.
void OpenOkCancelForm(uint8_t kind, int32_t value);
// Items 63026 and 63027: the control bar's two modes are saved and asked.
void AskCompanionModes();

} // namespace zu
