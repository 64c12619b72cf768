// The password change and the confirmation of irreversible actions: both
// collect the account password with the second code in masked editors,
// send them upper-cased and free themselves afterwards. What was typed is
// wiped whenever the window hides or is freed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_ModalButton;
class Tzu_PasswdEditor;

class Tzu_ChgPasswdForm : public Tzu_Form {
public:
  Tzu_ChgPasswdForm();
  ~Tzu_ChgPasswdForm() override;

  // Old password, new password, confirmation, second code.
  std::array<Tzu_PasswdEditor *, 4> Editors{};
  Tzu_Button *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;

  // Empties the editors and focuses the first (which shows the window).
  void Reset();
  void Submit();
  static bool IsPrintableAscii(const std::string &text);

  void SetVisible(bool visible) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void FocusEditor(std::size_t i);
  void WipeAll();
};

class Tzu_DeleteRoleForm : public Tzu_Form {
public:
  Tzu_DeleteRoleForm();
  ~Tzu_DeleteRoleForm() override;

  Tzu_PasswdEditor *PasswordEditor = nullptr;
  Tzu_PasswdEditor *CodeEditor = nullptr;
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;
  std::string ActionText;
  int32_t Action = 0;
  // Action 3 sends the deletion of the marked skill with the two codes: the
  // growth feature's request, installed at start-up.
  static std::function<void(const std::string &password, const std::string &code)> &SkillDeletion();

  // The text of an action's confirmation; nullptr for numbers without one.
  static const char *TextOfAction(int32_t action);
  void OpenForAction(int32_t action);
  void Submit();

  void SetVisible(bool visible) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void SendAction(const std::string &pw, const std::string &code);
  void Layout(bool wide);
  bool submitted_ = false;
};

extern Tzu_ChgPasswdForm *zu_ChgPasswdForm;
extern Tzu_DeleteRoleForm *zu_DeleteRoleForm;

// The openers: create and register the window while its global is empty,
// then reset it (password change) or open it for the action.
void OpenChgPasswdForm();
void OpenDeleteRoleForm(int32_t action);

} // namespace zu
