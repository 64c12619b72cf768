#include "features/growth/trav_lightform.h"

namespace zu {

std::unique_ptr<TRav_LightForm> Rav_LightForm;
std::unique_ptr<TRav_BuildLight> Rav_BuildLight;
std::unique_ptr<TVEX_EditLight> VEX_EditLight;

} // namespace zu
