// The contest sign-up window: the competition account and its password that
// the server hands out, shown to the player once. Neither is logged nor
// written anywhere; both are wiped when the window closes, so the window
// cannot show them a second time.
#pragma once

#include <string>

#include "gui/tzu_form.h"

namespace zu {

class Tzu_CloseButton;

class Tzu_JoinRaceForm : public Tzu_Form {
public:
  Tzu_JoinRaceForm();
  ~Tzu_JoinRaceForm() override;

  // account and password: the server's 10-byte fields (zero padding is cut).
  void ShowAccount(const std::string &account, const std::string &password);
  // Hides the window and wipes both texts.
  void CloseAndWipe();
  bool HasSecret() const { return !Password.empty(); }
  const std::string &AccountText() const { return Account; }

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  std::string Account;
  std::string Password;
  Tzu_CloseButton *CloseButton = nullptr;
};

// Created and registered on first use, kept while the world lasts.
extern Tzu_JoinRaceForm *zu_JoinRaceForm;

// Overwrites a text's bytes before it is emptied.
void WipeText(std::string &text);

} // namespace zu
