// The mercenary window: the mercenaries of a list (the own character's
// followers, the merchant's offers) with their pages.
// TODO(Tty_MercenaryForm): its widgets, painting, the picker of action modes,
// the page buttons and the confirm button's requests; so far the list, the
// pages and the opening that the map's mercenary command uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/tzu_form.h"
#include "platform/rect.h"

namespace zu {

struct Tty_Mercenary {
  int32_t kindId = 0;
  std::string name; // at most 10 bytes
  uint8_t level = 0;
  int32_t experience = 0;
  int32_t qi = 0;
  int32_t maxQi = 0;
  uint8_t actionMode = 0;
};

class Tty_MercenaryForm : public Tzu_Form {
public:
  ~Tty_MercenaryForm() override;

  // The list becomes the one mercenary (its name cut to 10 bytes).
  void SetSingleEntry(const Tty_Mercenary &mercenary);
  // Opens in a mode (0 attributes, 1 hire, 2 take back, 3 dismiss, 6 buy a
  // house): mode 6 pages through the house styles 1..20 from the page the
  // caller set, every other mode through the list from its first entry. The
  // window takes the focus and holds the modal lock.
  void Open(uint8_t mode);

  uint8_t Mode = 0;
  uint8_t PendingMode = 0;
  uint8_t FirstPage = 0;
  uint8_t LastPage = 0;
  int32_t CurrentPage = 0;
  // The picture cell of the offered house type in "home07" (house purchase).
  TRect HouseCell{};
  std::vector<Tty_Mercenary> List;
};

// Created on first use, cleared when the window is freed.
extern Tty_MercenaryForm *ty_MercenaryForm;

// Shows the attributes of the mercenary following the own character (the
// window is created on first use) and sends the mercenary order; false, with
// nothing shown, when no mercenary follows.
bool OpenSelectedMercenary();

} // namespace zu
