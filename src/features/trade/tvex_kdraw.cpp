#include "features/trade/tvex_kdraw.h"

namespace zu {

std::unique_ptr<TVEX_KDraw> VEX_KDraw;

} // namespace zu
