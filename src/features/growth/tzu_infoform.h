// The character attribute window.
// TODO(Tzu_InfoForm): the window's pages, drawing and buttons; so far the two
// poison-resistance texts that message 185 keeps in it.
#pragma once

#include <memory>
#include <string>

#include "gui/tzu_form.h"

namespace zu {

class Tzu_InfoForm : public Tzu_Form {
public:
  std::string GeneralPoisonText; // empty while no general resistance runs
  std::string ItemPoisonText;    // empty while no item resistance runs
};

extern std::unique_ptr<Tzu_InfoForm> zu_InfoForm;

} // namespace zu
