#include "features/trade/tvex_homeworkform.h"

namespace zu {

TVEX_HomeWorkForm *VEX_HomeWorkForm = nullptr;
TVEX_HomeStoreForm *VEX_HomeStoreForm = nullptr;

TVEX_HomeWorkForm::~TVEX_HomeWorkForm() {
  if (VEX_HomeWorkForm == this)
    VEX_HomeWorkForm = nullptr;
}

TVEX_HomeStoreForm::~TVEX_HomeStoreForm() {
  if (VEX_HomeStoreForm == this)
    VEX_HomeStoreForm = nullptr;
}

} // namespace zu
