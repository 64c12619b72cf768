#include "features/services/tdul_work.h"

namespace zu {

std::unique_ptr<TDul_Work> Dul_Work;

} // namespace zu
