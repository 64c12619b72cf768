#include "features/lottery/trav_laba.h"

namespace zu {

std::unique_ptr<TRav_Laba> Rav_Laba;

} // namespace zu
