#include "features/growth/trav_drillwugon.h"

namespace zu {

std::unique_ptr<TRav_DrillWugon> Rav_DrillWugon;

} // namespace zu
