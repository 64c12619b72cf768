#include "world/zu_mapctrl.h"

namespace zu {

std::unique_ptr<Tzu_MapCtrl> zu_MapCtrl;

} // namespace zu
