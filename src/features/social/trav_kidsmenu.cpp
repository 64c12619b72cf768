#include "features/social/trav_kidsmenu.h"

namespace zu {

TRav_KidsMenu *Rav_KidsMenu = nullptr;

TRav_KidsMenu::~TRav_KidsMenu() {
  if (Rav_KidsMenu == this)
    Rav_KidsMenu = nullptr;
}

void TRav_KidsMenu::Open() {
  // TODO(TRav_KidsMenu): the menu's commands; until they exist it is not
  // shown.
}

} // namespace zu
