// The learning conditions window: for one art of his teaching list the
// master sets the 26 minimum values a disciple must meet (the fifteen basic
// arts, reading, seven attributes, fame, world and combat experience).
// Values above the master's own are refused; powerful arts and finishing
// moves need minimum experience. The whole set goes out as 153/14.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/growth/kf_teaching_tables.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;

class Tmox_LearnRestriction : public Tzu_Form {
public:
  static constexpr int32_t kConditions = TLearnCondRec::kValues;

  Tmox_LearnRestriction();
  ~Tmox_LearnRestriction() override;

  std::string ArtName;
  int32_t ArtId = 0;
  double Power = 0;
  // The slot of the learning conditions being edited; -1 when every slot
  // holds another art.
  int32_t SlotIndex = -1;
  uint8_t RelatedBasic = 0;
  uint8_t TabIndex = 0;
  std::array<Tzu_Editor *, kConditions> Editors{};
  Tzu_Button *ConfirmButton = nullptr, *ReloadButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  void Open(int32_t artId, const std::string &artName);
  void CloseAndFree();
  void Confirm();
  void ReloadSlot();
  void NextEditor();
  void TrackHoveredEditor(int32_t index);
  // Empty when the master's own value for the condition is at least the
  // value, else the refusal.
  static std::string CheckConditionValue(int32_t index, int64_t value);
  // The condition index of the basic art an art relates to (0 when none).
  static uint8_t RelatedBasicOf(int32_t artId);
  static bool IsFinishingMove(int32_t artId);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void ShowSlotValues();
};

extern std::unique_ptr<Tmox_LearnRestriction> mox_LearnRestriction;

// The service list's side: created when missing, registered and opened.
void OpenLearnRestriction(int32_t artId, const std::string &artName);

} // namespace zu
