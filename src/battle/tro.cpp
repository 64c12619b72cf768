#include "battle/tro.h"

namespace zu {

std::unique_ptr<TRO> RO;
std::unique_ptr<TRO_Fight> RO_Fight;

} // namespace zu
