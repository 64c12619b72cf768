#include "features/services/tdul_comchooseform2.h"

namespace zu {

TDul_ComChooseForm2 *Dul_ComChooseForm2 = nullptr;

TDul_ComChooseForm2::~TDul_ComChooseForm2() {
  if (Dul_ComChooseForm2 == this)
    Dul_ComChooseForm2 = nullptr;
}

} // namespace zu
