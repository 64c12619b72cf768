#include "features/pets/tty_mercenaryform.h"

#include <algorithm>

#include "gui/tzu_menuhandler.h"

namespace zu {

Tty_MercenaryForm *ty_MercenaryForm = nullptr;

Tty_MercenaryForm::~Tty_MercenaryForm() {
  if (ty_MercenaryForm == this)
    ty_MercenaryForm = nullptr;
}

void Tty_MercenaryForm::SetSingleEntry(const Tty_Mercenary &mercenary) {
  Tty_Mercenary m = mercenary;
  if (m.name.size() > 10)
    m.name.resize(10);
  List.assign(1, m);
}

void Tty_MercenaryForm::Open(uint8_t mode) {
  Mode = mode;
  if (mode == 6) {
    FirstPage = 1;
    LastPage = 20;
  } else {
    FirstPage = 0;
    // An empty list has no page beyond the first.
    LastPage = static_cast<uint8_t>(std::clamp<std::size_t>(List.empty() ? 0 : List.size() - 1, 0, 255));
    CurrentPage = 0;
  }
  // TODO(Tty_MercenaryForm.UpdatePageButtons): the page buttons follow.
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  }
}

} // namespace zu
