// The contest sign-up window: the competition account and its password that
// the server hands out, shown to the player until OK. Neither is logged nor
// written anywhere; OK wipes both from the kept window, so it cannot show
// them a second time.
#pragma once

#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_DoCloseButton;
class Tzu_FixedLabel;

class Tzu_JoinRaceForm : public Tzu_Form {
public:
  Tzu_JoinRaceForm();
  ~Tzu_JoinRaceForm() override;

  Tzu_DoCloseButton *OkButton = nullptr;
  Tzu_FixedLabel *AccountLabel = nullptr;
  Tzu_FixedLabel *PasswordLabel = nullptr;

  // account and password: the server's 10-byte fields (zero padding is cut,
  // blanks stay).
  void ShowAccount(const std::string &account, const std::string &password);
  // Hides the window, releases the modal lock, focuses nothing and wipes
  // both texts.
  void OkClick();
  void CloseAndWipe() { OkClick(); }
  bool HasSecret() const;
  std::string AccountText() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// Created and registered on first use, kept while the world lasts.
extern Tzu_JoinRaceForm *zu_JoinRaceForm;

// Overwrites a text's bytes before it is emptied.
void WipeText(std::string &text);

} // namespace zu
