#include "features/trade/tkdul_cachepic.h"

namespace zu {

std::unique_ptr<TKDul_CachePic> KDul_CachePic;

} // namespace zu
