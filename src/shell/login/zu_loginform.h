// The login window of the login stage: account and password entries and the
// log-in, clear and close buttons. The OK procedure checks the entries,
// then hands them to the stage controller, which connects and logs in (first
// press) or logs in again on the open connection (later presses).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_DoCloseButton;
class Tzu_Editor;
class Tzu_PasswdEditor;
class Tzu_GrBasic;

// An entry's length rule: `typed` (GBK, a double-byte character is typed as
// two bytes) is appended to `text` only while the whole stays within
// `maxBytes`; a double-byte character that does not fit whole is dropped.
std::string AppendWithinLimit(const std::string &text, const std::string &typed, std::size_t maxBytes);

// The local checks of the OK procedure on the upper-cased entries: the text
// of the message box for the first failed check, or empty when both pass.
std::string LoginInputRefusal(const std::string &account, const std::string &password);
// The line the login window shows while it waits for the gateway (to
// connect, then to answer the login), empty otherwise.
std::string LoginWaitingText();

class Tzu_LoginForm : public Tzu_Form {
public:
  static constexpr std::size_t kEntryMax = 10; // bytes per entry

  // Empties the account entry, then puts the command line's account and
  // password into the entries.
  Tzu_LoginForm();
  ~Tzu_LoginForm() override;

  // ---- fields ----
  Tzu_Button *OKButton = nullptr;
  Tzu_Button *ClearButton = nullptr;
  Tzu_DoCloseButton *CloseButton = nullptr;
  bool busy = false;
  uint8_t lastResult = 0; // result code of the last login reply
  int32_t pressCount = 0;
  int focus = 0; // 0 the account entry, 1 the password entry

  Tzu_Editor *AccountEntry = nullptr;
  Tzu_PasswdEditor *PasswordEntry = nullptr;
  const std::string &AccountText() const;
  const std::string &PasswordText() const;
  // Typing into an entry keeps the length rule.
  void TypeAccount(const std::string &typed);
  void TypePassword(const std::string &typed);
  // Moves the keyboard focus to entry 0 (account) or 1 (password).
  void FocusEntry(int entry);

  void SetCredentials(const std::string &account, const std::string &password);
  void SetAccount(const std::string &text);

  // Enter and Tab: in the account entry both move to the password entry; in
  // the password entry Enter runs OK and Tab moves back.
  void EnterKey();
  void TabKey();

  void OkClick();
  void ClearClick();
  void ClearAndUnlock();
  // The close button (after its own 250 ms delay): disconnect and quit.
  void CloseClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// Sets an entry's look and limits as the login-stage windows use them: font
// size 2, caret "crt007", text colour 0xFFE0 on 0, `maxBytes` bytes.
void SetupLoginEntry(Tzu_Editor &entry, int32_t left, int32_t top, int32_t width, int32_t height, int32_t maxBytes);
// The index of a login-stage picture in the current text mode: simplified
// display takes the variant whose name ends in "s".
int32_t ModePicture(const std::string &name);

// The login window of the login stage; cleared when the window is freed.
extern std::unique_ptr<Tzu_LoginForm> zu_LoginForm;

} // namespace zu
