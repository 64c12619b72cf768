#include "features/trade/tdul_zoneworkform.h"

namespace zu {

TDul_ZoneWorkForm *Dul_ZoneWorkForm = nullptr;
TDul_ZoneStoreForm *Dul_ZoneStoreForm = nullptr;
TDul_BoxSelectMenu *Dul_BoxSelectMenu = nullptr;

TDul_ZoneWorkForm::~TDul_ZoneWorkForm() {
  if (Dul_ZoneWorkForm == this)
    Dul_ZoneWorkForm = nullptr;
}

TDul_ZoneStoreForm::~TDul_ZoneStoreForm() {
  if (Dul_ZoneStoreForm == this)
    Dul_ZoneStoreForm = nullptr;
}

TDul_BoxSelectMenu::~TDul_BoxSelectMenu() {
  if (Dul_BoxSelectMenu == this)
    Dul_BoxSelectMenu = nullptr;
}

} // namespace zu
