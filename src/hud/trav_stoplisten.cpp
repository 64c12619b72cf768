/*
 * Defines the global owner of the filter list, null at start.
 */
#include "hud/trav_stoplisten.h"

namespace zu {

std::unique_ptr<TRav_StopListen> Rav_StopListen;

} // namespace zu
