// The six animated buttons at the right screen edge of the world stage and
// the system menu they open: online time, password change, news, music,
// chat channel settings, sound effects, clearing the chat, game settings,
// the on-screen chat switch and quitting the game.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;

class Tzu_SysButton : public Tzu_Button {
public:
  static constexpr int32_t kSlideMin = -309;
  static constexpr uint32_t kHoverFrameMs = 150;

  // Button `index` 0..5 with its bounds and picture strip.
  explicit Tzu_SysButton(int32_t index);

  uint32_t PressCount = 0;
  int32_t Frame = 0; // 0 normal, 1 hover, 2 pressed, 3..8 hover animation
  uint8_t Hovering = 0;
  int32_t SlideOffset = 0; // -309..0, added to the top
  uint8_t SlideAway = 0;
  uint32_t FlipTime = 0;
  uint32_t FrameTime = 0;
  int32_t ArrowPicture = -1; // button 5 only

  int32_t Index() const { return ID; }
  void Click();
  void ToggleSlide();
  // Moves the column by the time since the last flip.
  void StepSlide();
  // True while the column is neither drawn nor hit-tested.
  static bool Suppressed();

  void MouseEnter() override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class Tzu_SysForm : public Tzu_Form {
public:
  Tzu_SysForm();
  ~Tzu_SysForm() override;

  std::array<Tzu_DoCloseButton *, 10> Buttons{};
  Tzu_CloseButton *CloseButton = nullptr;

  // The action of button k (0..9), then AfterAction.
  void RunAction(int32_t k);
  void ShowOnlineTime();
  void OpenPasswordChange();
  void OpenNews();
  void ToggleMusic();
  void OpenChannelSettings();
  void ToggleSound();
  void ClearChat();
  void OpenDisplaySettings();
  void ToggleChatDisplay();
  void AskQuit();
  void QuitAnswered(bool ok, int32_t tag);
  void AfterAction();

  // "累计上线时间：H小时M分" for a count of 75-second units.
  static std::string OnlineTimeText(int32_t count);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// The six edge buttons (nullptr outside the world stage and in the
// cross-server mode) and the system menu.
extern std::array<Tzu_SysButton *, 6> zu_SysButtons;
extern std::unique_ptr<Tzu_SysForm> zu_SysForm;

// Created, registered and shown at world entry; freed when it is left.
void CreateSysButtons();
void FreeSysButtons();
// Every edge button flips its slide (button 5 and Esc in the world).
void ToggleSysButtonsSlide();
// The HUD windows that give way to a mini-game, a dice table or a full-screen
// preview (the six edge buttons and the important-notice window), queued for
// hiding or showing at the start of the next frame.
void QueueHudWindows(bool show);

} // namespace zu
