// The little ghost's window: name, hunger, life, experience, the growth
// stage with its special attack and skill, the animated ghost, feeding from
// the bag, renaming and discarding. The ghost lives on the server; the
// window only shows what it reports and sends the player's requests.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Label;
class TRav_ScrollBar;
class TW_ItemGrid;

class TW_DevilForm : public Tzu_Form {
public:
  TW_DevilForm();
  ~TW_DevilForm() override;

  uint8_t Unnamed = 1;     // until the server names the ghost
  uint8_t NamePending = 0; // a name request went out
  std::string Name;        // at most 10 bytes
  uint32_t MaxLife = 0, Life = 0, Experience = 0;
  uint8_t Hunger = 0; // the bar is full at 24
  uint16_t Appearance = 0;
  uint8_t Frame = 0;
  uint32_t FrameTime = 0;
  uint8_t Stage = 0; // 0 soul embryo, 1 growing, 2 mature
  uint8_t SkillType = 0;
  int32_t HungerBarWidth = 0;

  Tzu_Label *StageLabel = nullptr;
  Tzu_Label *NameLabel = nullptr;
  Tzu_Label *AttackLabel = nullptr;
  Tzu_Label *SkillLabel = nullptr;
  Tzu_Label *LifeLabel = nullptr;
  Tzu_Label *ExperienceLabel = nullptr;
  TW_ItemGrid *FoodGrid = nullptr;
  TRav_ScrollBar *ScrollBar = nullptr;
  Tzu_Button *DiscardButton = nullptr;
  Tzu_Button *RenameButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  // Creates the window, hidden, when there is none.
  static void EnsureCreated();
  // Shows the window with the focus and the modal state.
  void Activate();
  // Frees the window (death, discard, a first name refused).
  void Close();

  // The server's reports.
  void SetGrowth(uint16_t growth);
  void SetLife(uint32_t life);
  void SetHunger(uint8_t hunger);
  void SetSkill(uint8_t type);
  void SetExperience(uint32_t experience);
  void SetMaxLife(uint32_t maxLife);
  void SetName(const std::string &text);

  // The food of the current stage from bag 3.
  void FillFoodGrid();
  void AskName();
  void OnNameEntered(bool ok, const std::string &text);
  // A right press on the food cell `index`.
  void FeedItem(int32_t index);
  void AskDiscard();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void RefreshLife();
  bool closed_ = false;
};

extern TW_DevilForm *W_DevilForm;

// Using the ghost item outside a battle: names a new ghost or shows the
// window. False (with the refusal line) when the poison art is too low.
bool UseLittleGhostItem();

} // namespace zu
