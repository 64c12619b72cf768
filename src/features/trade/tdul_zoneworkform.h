// The headquarters layout windows: the object list, the object store and the
// storage choice menu.
// TODO(TDul_ZoneWorkForm, TDul_ZoneStoreForm, TDul_BoxSelectMenu): only what
// their lists read and call so far.
#pragma once

#include <cstdint>

#include "gui/tzu_form.h"

namespace zu {

class TDul_ZoneWorkForm : public Tzu_Form {
public:
  ~TDul_ZoneWorkForm() override;

  int32_t PageNumber = 0; // 10 objects a page
  uint8_t State = 0;      // previews only while below 2
  // TODO(TDul_KDraw): the object follows the mouse for placing; that belongs
  // to the zone layout editing, which is not built, so the index is only
  // noted.
  void PreviewObject(int32_t index) { previewed = index; }
  int32_t previewed = -1;
};

class TDul_ZoneStoreForm : public Tzu_Form {
public:
  ~TDul_ZoneStoreForm() override;

  int32_t PageNumber = 0; // 10 rows a page
};

class TDul_BoxSelectMenu : public Tzu_Form {
public:
  ~TDul_BoxSelectMenu() override;
};

extern TDul_ZoneWorkForm *Dul_ZoneWorkForm;
extern TDul_ZoneStoreForm *Dul_ZoneStoreForm;
extern TDul_BoxSelectMenu *Dul_BoxSelectMenu;

} // namespace zu
