#include "features/growth/tqi_delskillform.h"

namespace zu {

std::unique_ptr<TQI_DelSKillForm> QI_DelSKillForm;

} // namespace zu
