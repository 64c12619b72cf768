#include "features/trade/tdul_kdraw.h"

namespace zu {

std::unique_ptr<TDul_KDraw> Dul_KDraw;

} // namespace zu
