#include "features/trade/tqi_sellsmainform.h"

namespace zu {

TQI_SellsMainForm *QI_SellsMainForm = nullptr;

} // namespace zu
