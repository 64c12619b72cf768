#include "features/growth/tqi_kfmanager.h"

namespace zu {

std::unique_ptr<TQI_KFManager> QI_KFManager;

} // namespace zu
