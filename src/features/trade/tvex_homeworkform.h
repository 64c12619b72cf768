// The home layout windows: the furniture list and the furniture store.
// TODO(TVEX_HomeWorkForm, TVEX_HomeStoreForm): only what their lists read
// and call so far.
#pragma once

#include <cstdint>

#include "gui/tzu_form.h"

namespace zu {

class TVEX_HomeWorkForm : public Tzu_Form {
public:
  ~TVEX_HomeWorkForm() override;

  int32_t PageNumber = 0; // 10 pieces a page
  uint8_t State = 0;      // previews only while below 2
  // TODO(TVEX_KDraw): the piece follows the mouse for placing; that belongs to
  // the house layout editing, which is not built, so the index is only noted.
  void PreviewFurniture(int32_t index) { previewed = index; }
  int32_t previewed = -1;
};

class TVEX_HomeStoreForm : public Tzu_Form {
public:
  ~TVEX_HomeStoreForm() override;

  int32_t PageNumber = 0; // 10 rows a page
};

extern TVEX_HomeWorkForm *VEX_HomeWorkForm;
extern TVEX_HomeStoreForm *VEX_HomeStoreForm;

} // namespace zu
