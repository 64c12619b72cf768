/*
 * Defines the global owner of the bounty handle, null at start.
 */
#include "hud/tvex_expelgang.h"

namespace zu {

std::unique_ptr<TQI_PrizeHunterHandle> QI_PrizeHunterHandle;

} // namespace zu
