// The second-code window: after the server accepted the account, the player
// sets a new password and a second code, each typed twice.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_PasswdEditor;

// A code is acceptable when it is not empty and every single-byte character
// is above 32 (a byte of 0x80 or above starts a double-byte character).
bool IsAcceptableCode(const std::string &text);

// The error pictures, in the order the checks run.
enum class TDarkCodeError { None, PasswordsDiffer, CodesDiffer, PasswordScope, CodeScope };

// The checks of the OK procedure on the four upper-cased entries.
TDarkCodeError CheckDarkCodes(const std::array<std::string, 4> &entries);

// The picture name of an error in the given text mode.
std::string DarkCodeErrorPicture(TDarkCodeError e, bool simplified);

class Tzu_DarkCodeForm : public Tzu_Form {
public:
  static constexpr std::size_t kEntryMax = 10;

  // Built hidden; the login reply shows it by focusing its first entry.
  Tzu_DarkCodeForm();
  ~Tzu_DarkCodeForm() override;

  Tzu_Button *OKButton = nullptr;
  bool sent = false;
  bool errorShown = false;
  uint32_t errorTime = 0;
  TDarkCodeError error = TDarkCodeError::None;
  int focus = 0; // entry 1..4 as 0..3

  // 1: new password, 2: again, 3: second code, 4: again (at 0..3).
  std::array<Tzu_PasswdEditor *, 4> Entries{};
  const std::string &EntryText(int entry) const;
  void Type(int entry, const std::string &typed);
  void FocusEntry(int entry);

  void EnterKey();
  void TabKey();
  void OkClick();
  // The paint's clock duty: the error picture goes after 2000 ms.
  void ExpireError();

  // The player's first contact: focus entry 1, which brings the window up.
  void FocusFirstEntry();

  // While the error picture shows it replaces the window, centred on it, and
  // the entries and the button are neither drawn nor usable.
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern std::unique_ptr<Tzu_DarkCodeForm> zu_DarkCodeForm;

} // namespace zu
