// The game-master windows: the command window with its 22 commands, the
// locked-players list, the attribute list (a queried player's attributes or
// the characters on the own scene) and the small choice of jumping to, or
// watching the battle of, a character picked in the attribute list.
//
// The rows only hide interface: the server authorises every request 115 by
// the account's rights. The window opens only while the server's
// game-master flag is set, and no local machine opens every command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

// The shared layout and list fields of the three list windows.
class TQI_GMListForm : public Tzu_Form {
public:
  static constexpr int32_t kRows = 12;

  TQI_GMListForm();

  std::vector<std::string> Lines;
  int32_t Count = 0;
  int32_t VisibleRows = 0;
  int32_t TopRow = 0;
  int32_t Selected = -1;
  int32_t TrackPicture = -1;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  // Count from the lines recorded, the visible rows, then shown, raised
  // and modal.
  void Open();
  void ScrollUp();
  void ScrollDown();
  void PlaceThumb();
  void ThumbMoved();
  // The row (0-based) under a screen point, -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  virtual void PaintHeader() {}
  virtual void RowAction(int32_t) {}
};

// Command 19 (地表透明) of the game-master window and of its repeat (Alt+Z):
// the administrators toggle the characters' display switch, and the
// narrower set also the scene's elements and the NPCs shown.
void ToggleGmDisplaySwitches(int32_t ownId);

class TQI_GMForm : public TQI_GMListForm {
public:
  TQI_GMForm();
  ~TQI_GMForm() override;

  uint8_t CommandCode = 0;
  uint8_t Senior = 0;
  // The name typed for commands 8 and 14; request 115 carries it while it
  // is not empty, and it is cleared after each request.
  std::string text;
  // The attribute monitor: every repeatMinutes the frame re-sends command
  // 15 for storedValue (the monitored role id).
  int32_t repeatMinutes = 0;
  int32_t storedValue = 0;
  int32_t ItemTarget = 0;
  int32_t LastJumpTarget = 0;
  int32_t SelectedPlayer = 0;
  // 0 none, 1 list A, 2 list B, 3 list C.
  int32_t ListKind = 0;

  // The list a role id gets (0 none).
  static int32_t ListKindOf(int32_t roleId);
  // The caption of a row (1..22) in a list (1..3).
  static std::string Caption(int32_t list, int32_t row);
  // The command code of a row (1..22).
  static int32_t CodeOfRow(int32_t row);

  void ChooseCommand(int32_t row);
  void OnTargetId(bool ok, int32_t n);
  void OnNameEntered(bool ok, const std::string &name);
  void OnSecondNumber(bool ok, int32_t n);
  void OnOrgName(bool ok, const std::string &name);
  void OnLockMinutes(bool ok, int32_t minutes);
  void OnWatchId(bool ok, int32_t n);
  void OnItemCodeOrMinutes(bool ok, int32_t m);
  void OnItemAmount(bool ok, int32_t k);
  void ListSceneCharacters();

protected:
  void PaintHeader() override;
  void RowAction(int32_t line) override;

private:
  void AskId(const std::string &prompt);
  // The command text and the pending target do not carry over to the next
  // request.
  void ClearAfterRequest();
};

class TQI_LockForm : public TQI_GMListForm {
public:
  TQI_LockForm();
  ~TQI_LockForm() override;

protected:
  void PaintHeader() override;
};

class TQI_ShowAtrForm : public TQI_GMListForm {
public:
  TQI_ShowAtrForm();
  ~TQI_ShowAtrForm() override;

  void PickCharacter(int32_t k);

protected:
  void RowAction(int32_t line) override { PickCharacter(line); }
};

class TVEX_SelForm : public Tzu_Form {
public:
  TVEX_SelForm();
  ~TVEX_SelForm() override;

  Tzu_Button *CancelButton = nullptr;

  // The choice (1, 2) whose rectangle holds the screen point, 0 none.
  int32_t ChoiceAt(int32_t x, int32_t y) const;
  void Open();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

extern std::unique_ptr<TQI_GMForm> QI_GMForm;
extern TQI_LockForm *QI_LockForm;
extern TQI_ShowAtrForm *QI_ShowAtrForm;
extern TVEX_SelForm *VEX_SelForm;
// The target kept by the first prompt of commands 5, 8 and 10, and the item
// code of the item grant.
extern int32_t GmPendingTarget;
extern uint16_t GmItemCode;

// The F9 key: for own role ids 70..400 with the server's game-master flag,
// the command window is created and registered when missing and opened.
void OpenGmCommandWindow();
// Alt+T: command 3 again for the last jump target.
void RepeatGmJump();
// The list windows the server's answers fill: created and registered when
// missing; their lines are replaced.
TQI_LockForm &LockFormForFill();
TQI_ShowAtrForm &ShowAtrFormForFill();

} // namespace zu
