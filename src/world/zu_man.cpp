#include "world/zu_man.h"

namespace zu {

std::unique_ptr<Tzu_ManManager> zu_ManManager;

} // namespace zu
