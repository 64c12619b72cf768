// The organisation member dialog of the head: a name and a value (a title
// in mode 1, a rank 2..5 in mode 2, picked from a small popup or typed),
// handed joined to the organisation manager, which checks and sends them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;
class Tzu_ModalButton;
class Tzu_OrgRankForm;

// The four ranks a head can give, at a fixed place on the screen.
class Tzu_RankPop : public Tzu_PopForm {
public:
  explicit Tzu_RankPop(Tzu_OrgRankForm *dialog);

  Tzu_OrgRankForm *Dialog;
  int32_t Background = -1;

  // The row (1..4) whose click area (the upper 11 pixels of the row) holds
  // the screen point, 0 when none.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class Tzu_OrgRankForm : public Tzu_Form {
public:
  using TCallback = std::function<void(bool flag, const std::string &text)>;

  Tzu_OrgRankForm();
  ~Tzu_OrgRankForm() override;

  uint8_t Mode = 0; // 1 grant a title, 2 set a rank
  Tzu_Editor *NameField = nullptr;
  Tzu_Editor *ValueField = nullptr;
  Tzu_ModalButton *OkButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;
  Tzu_Button *DropDownButton = nullptr;
  Tzu_RankPop *RankPop = nullptr;
  TCallback Callback;

  void SetMode(uint8_t mode);
  void ShowWithCallback(int32_t ignored, TCallback callback);
  // The callback's text: the trimmed name's length, "@#@", the trimmed
  // name and the trimmed value.
  std::string CallbackText() const;
  void NameEntered();
  void DropDownClick();
  void GrantTitleOk() { Ok(); }
  void SetRankOk() { Ok(); }
  void CancelClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void Ok();
  void Finish(bool flag, const std::string &text);
  bool closed_ = false;
};

// The dialog while it is open; nullptr else.
extern Tzu_OrgRankForm *zu_OrgRankForm;

// Creates, registers and shows the dialog in a mode with the organisation
// manager's check as its callback.
Tzu_OrgRankForm *OpenOrgRankForm(uint8_t mode);
// Leaving the world frees an open dialog.
void FreeOrgRankForm();

} // namespace zu
