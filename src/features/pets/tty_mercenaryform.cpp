#include "features/pets/tty_mercenaryform.h"

#include <algorithm>

#include "gui/tzu_menuhandler.h"
#include "net/zu_msgsender.h"
#include "world/zu_role.h"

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

bool OpenSelectedMercenary() {
  if (!zu_Role || zu_Role->SelectedMercenary == 0)
    return false;
  if (!ty_MercenaryForm) {
    ty_MercenaryForm = new Tty_MercenaryForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(ty_MercenaryForm);
  }
  Tty_Mercenary m;
  m.kindId = zu_Role->GetSelectedMercenaryId();
  m.name = zu_Role->GetSelectedMercenaryName();
  m.level = static_cast<uint8_t>(zu_Role->GetSelectedMercenaryLevel());
  m.experience = zu_Role->GetSelectedMercenaryExp();
  m.qi = zu_Role->GetSelectedMercenaryQi();
  m.maxQi = zu_Role->GetSelectedMercenaryMaxQi();
  m.actionMode = zu_Role->GetSelectedMercenaryMode();
  ty_MercenaryForm->SetSingleEntry(m);
  ty_MercenaryForm->Open(0);
  if (zu_MsgSender)
    zu_MsgSender->SendMercenaryOrder();
  return true;
}

} // namespace zu
