#include "features/growth/trav_studywugon.h"

namespace zu {

std::unique_ptr<TRav_StudyWugon> Rav_StudyWugon;

} // namespace zu
