#include "base/clock.h"

namespace zu {

uint32_t zu_NowTime = 0;

} // namespace zu
