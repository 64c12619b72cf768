// The pet skill windows: the skill window of the pet window, which shows
// the profession skill and the six life skills and starts an errand with a
// skill the pet has; and the choice of a life skill for the pet to develop,
// opened by the NPC's pet service.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

class Tmox_PetSkillForm : public Tzu_Form {
public:
  Tmox_PetSkillForm();
  ~Tmox_PetSkillForm() override;

  uint16_t ProfessionItem = 0;
  std::string ProfessionName;
  int32_t SkillPoints = 0;
  int32_t ProfessionLevel = 0;
  std::array<int32_t, 6> LifeSkillExp{};
  std::array<uint8_t, 6> LifeSkillLevel{};
  int32_t ChosenSkill = -1;
  int32_t FirstRow = 0, LastRow = 5;
  Tzu_CloseButton *CloseButton = nullptr;

  void Open();
  void CloseAndFree();
  // The life-skill row whose hot area holds the screen point, -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class Tmox_SelSkillForm : public Tzu_Form {
public:
  Tmox_SelSkillForm();
  ~Tmox_SelSkillForm() override;

  Tzu_Button *CloseButton = nullptr;

  void Open();
  void CloseAndFree();
  int32_t EntryAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

extern Tmox_PetSkillForm *mox_PetSkillForm;
extern Tmox_SelSkillForm *mox_SelSkillForm;

// The pet window's skills button: the skill window created when missing and
// opened.
void OpenPetSkillForm();
// The NPC's pet life-skill service, once its checks passed: the choice
// window created when missing and opened.
void ShowPetSkillChoice();

} // namespace zu
