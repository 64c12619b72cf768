#include "hud/zu_controlform.h"

namespace zu {

std::unique_ptr<Tzu_ControlForm> zu_ControlForm;

} // namespace zu
