#include "features/social/trav_myfactionfeature.h"

namespace zu {

std::unique_ptr<TRav_MyFactionFeature> Rav_MyFactionFeature;

} // namespace zu
