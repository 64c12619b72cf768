#include "features/services/tmox_highlevelskill.h"

namespace zu {

std::unique_ptr<Tmox_HighLevelSkill> mox_HighLevelSkill;

} // namespace zu
