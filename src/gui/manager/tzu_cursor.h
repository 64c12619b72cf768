// The cursor manager: which system cursor shows, the command modes of the
// pointer (the next click uses a skill, tool or item there), the one-shot
// target pick, the timed command, the advanced-work and practice steps, and
// the dragging of icons, ground items and bodies.
//
// Shapes are cursor slots: 0 is the arrow, other shapes show the cursor
// loaded into that slot (the arrow while none is).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/tobject.h"
#include "platform/input.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Cursor {
public:
  using PickCallbackFn = std::function<void()>;
  using TimerCallbackFn = std::function<void(int32_t elapsedMs)>;

  // Loads the cursor files of the fixed slots.
  Tzu_Cursor();
  Tzu_Cursor(const Tzu_Cursor &) = delete;
  Tzu_Cursor &operator=(const Tzu_Cursor &) = delete;

  uint8_t Dragging = 0;
  uint8_t DragIconShown = 0;
  uint8_t CommandMode = 0;
  int32_t LastCommandShape = 0; // 20..22 kept as 20, 24 as 23
  int32_t Shape = 0;
  // The shape a hovered widget gave the cursor, while the cursor still shows
  // it; -1 when the shape is not a widget's.
  int32_t WidgetShape = -1;
  TObject *DraggedObject = nullptr; // a Tzu_GroundItem or Tzu_Body
  PickCallbackFn PickCallback;
  int32_t PickTimeout = 5000;
  int16_t CommandArgA = 0;
  int16_t CommandArgB = 0;
  uint8_t CommandArgC = 0;
  int32_t Countdown = 0;
  uint8_t CommandKind = 0; // 2 shows the arrow whatever the shape; 3 leaves input to the windows
  TimerCallbackFn TimerCallback;
  uint8_t PickArmed = 0;
  uint32_t TimerStart = 0;
  uint8_t ShortcutSlot = 255;
  // The item the cursor carries (an item being applied; the firework
  // cursor keeps its value and quality too) and whether an item cursor is
  // active.
  uint16_t CarriedItemId = 0;
  uint16_t CarriedValue = 0;
  uint8_t CarriedQuality = 0;
  uint8_t ItemCursorOn = 0;
  uint32_t PracticeMessageTime = 0;
  uint32_t LastThrowTime = 0;
  uint16_t SeaDepartX = 0;
  uint16_t SeaDepartY = 0;
  uint8_t Locked = 0;
  uint8_t PracticeKind = 0;
  uint8_t WorkPhase = 0; // 1 working, 2 repeating, 0 idle
  uint8_t WorkKind = 0;
  uint8_t WorkValue = 0;
  uint16_t CommandItem = 0;
  uint8_t TimerArmed = 0;
  uint32_t CommandModeTime = 0; // the clock when the command mode last began

  // Cursor files.
  void LoadCursorFiles();
  void LoadToolCursors(int32_t toolId);
  void LoadSecondToolCursors(int32_t toolId);
  void LoadNpcCursor(int32_t npcId);
  // type 0..10 from the scene's scripts; other types load nothing.
  void LoadEventCursor(int32_t type);
  // Loads a file (its name under the data root, given whole) into a slot,
  // shows that shape and switches the command mode on; mode 2 also starts
  // the scene's advanced work.
  void UseCursorFile(int32_t mode, int32_t slot, const std::string &fileName);
  // Loads a file into a slot without touching the shape or the modes.
  void LoadCursorSlot(int32_t slot, const std::string &fileName) { LoadSlot(slot, fileName); }

  // A shape outside the 16-bit range is a range error.
  void ApplyCursor(int32_t shape);
  // Refused while Locked; the arrow shows in command kind 2.
  void SetShape(int32_t shape);
  void SetCommandMode(bool on);
  void SetDragging(bool on) { Dragging = on ? 1 : 0; }
  void SetCountdown(int32_t ms) { Countdown = ms; }
  void SetCommandArgs(int16_t a, int16_t b, uint8_t c);
  void BeginTargetPick(PickCallbackFn callback);
  void StartTimedCommand(int32_t ms, TimerCallbackFn callback);
  // Ends every mode and abandons a drag; refused while Locked.
  void Reset();

  // The presses of the mouse routing while a pick is armed (it disarms the
  // pick first) and the right press on nothing. What each command shape
  // does is the game's (gui/manager/input_routing.h).
  void PickTargetClick();
  void CancelPick();
  void RepeatLastCommand();

  // Work and practice steps (server answers and the scene's update).
  bool BeginAdvancedWork(bool start);
  void EndTimedAction(int32_t reason);
  void FinishActionByShape();
  void PracticeTick();
  bool IsInSafeArea(int32_t x, int32_t y) const;
  // The text of practice stage 1..6 (a stage past the last shows the last).
  static const char *PracticeStageText(int32_t stage);
  // Keeps the shape whose command a right press on nothing repeats (the
  // tool shapes 20..22 as 20, 24 as 23).
  void StoreLastCommandShape(int32_t shape);

  // After every flip: the dragged icon first, then the update.
  void DrawDraggedIcon();
  void UpdatePerFrame();

private:
  void LoadSlot(int32_t slot, const std::string &pathUnderRoot);
};

extern std::unique_ptr<Tzu_Cursor> zu_Cursor;

} // namespace zu
