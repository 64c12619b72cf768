#include "features/social/trav_myfactionform.h"

namespace zu {

std::unique_ptr<TRav_MyFactionForm> Rav_MyFactionForm;

} // namespace zu
