// The self-practice window: the own character's martial arts with their
// levels and proficiency. A row click that passes the practice rules sends
// the practice request; while practising, the scene's action timer repeats
// the last row click after each progress report (message 112), so the
// character practises until a refusal, message 181/4, a press in the world
// or the window's close stops it. It also switches the automatic energy
// refill and starts the joint practice of art 2501.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/growth/own_art_list.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

class TRav_DrillWugon : public Tzu_Form {
public:
  static constexpr int32_t kRows = TOwnArtList::kRows;
  static constexpr uint32_t kGuardMs = 5000;

  TRav_DrillWugon();
  ~TRav_DrillWugon() override;

  TOwnArtList Arts;
  // 1 while no practice runs, 0 while practising.
  uint8_t stopped = 1;
  uint32_t lastActionTime = 0;
  // The class-1 or class-2 art whose full checks last passed; 0 for none.
  uint16_t lastCheckedArt = 0;
  int32_t clickX = 0, clickY = 0;
  uint8_t autoRefill = 0;
  std::string refillCaption = "自动补精";
  // The practice item that opened the window (0 for none); the first
  // practice request carries it and the window closes after it.
  uint16_t practiceItemId = 0;
  // 1 when the practice is to go on offline (the request builder reads it).
  uint8_t offlinePractice = 0;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  // Fills the list from the own character and gives the window the focus;
  // may close the window (see the .cpp): the caller must test the global
  // afterwards.
  void OpenSkillList();
  // Ends the practice, unregisters and frees the window, clears the global.
  // Nothing may touch the window afterwards.
  void CloseAndFree();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  // After a reconnect: auto refill on, the saved scroll and click replayed.
  void ResumePractice(uint16_t ignored, uint8_t autoRefillByte);

  // ---- the practice rules ----
  static bool IsForbiddenAfterCastration(int32_t artId);
  bool CheckSchoolScripture(int32_t artId);
  bool CheckClassRequirements(int32_t klass);
  static bool CheckLevelCap(int32_t artId, uint8_t level);
  // The category (1..15) in which an art of a class other than 1 and 2 is
  // practised, after the equipped-slot, basic-level and experience checks;
  // 0 for a refusal (shown) or an art without attribute record (silent).
  static int32_t ChooseCategory(int32_t artId, int32_t level);

  // ---- joint practice of art 2501 ----
  void BeginJointPractice();
  static void PartnerPicked();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void Practise(uint16_t artId, int32_t kind);
  void ToggleRefill();
};

extern std::unique_ptr<TRav_DrillWugon> Rav_DrillWugon;

// Opens the window (created and registered when missing) and fills its
// list; `practiceItemId` is the item that opened it, 0 for none.
void OpenDrillWugon(uint16_t practiceItemId = 0);

struct GuiGameHooks;
// Installs the window's hooks into the window manager and the cursor.
void BindDrillWugonHooks(GuiGameHooks &h);

// The repeat of the practice: the last row click, replayed while the window
// exists and practises. The scene's action timer and the mini-game host
// call it.
void RepeatDrillClick();

} // namespace zu
