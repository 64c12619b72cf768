#include "features/social/trav_factionrule.h"

namespace zu {

std::unique_ptr<TRav_FactionRule> Rav_FactionRule;

} // namespace zu
