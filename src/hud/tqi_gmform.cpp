#include "hud/tqi_gmform.h"

namespace zu {

std::unique_ptr<TQI_GMForm> QI_GMForm;

} // namespace zu
