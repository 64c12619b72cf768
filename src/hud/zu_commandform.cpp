/*
 * Defines the global command form pointer, which starts out null.
 */
#include "hud/zu_commandform.h"

namespace zu {

std::unique_ptr<Tzu_CommandForm> zu_CommandForm;

} // namespace zu
