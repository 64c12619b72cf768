// The child command menu, opened by a click on the own child.
// TODO(TRav_KidsMenu): its commands, widgets and painting; so far the menu
// exists once, is registered and stays hidden when opened.
#pragma once

#include "gui/tzu_form.h"

namespace zu {

class TRav_KidsMenu : public Tzu_Form {
public:
  ~TRav_KidsMenu() override;
  // Nothing to show yet: the menu stays hidden.
  void Open();
};

// Created on the first click on the own child, cleared when the menu is
// freed.
extern TRav_KidsMenu *Rav_KidsMenu;

} // namespace zu
