#include "features/growth/trav_drillwugon.h"

namespace zu {

std::unique_ptr<TRav_DrillWugon> Rav_DrillWugon;

int32_t TRav_DrillWugon::RowOf(uint16_t skillId) const {
  for (std::size_t i = 0; i < skillIds.size(); ++i)
    if (skillIds[i] == skillId)
      return static_cast<int32_t>(i);
  return -1;
}

void TRav_DrillWugon::CloseAndFree() {
  // The last thing done here: the window is gone afterwards.
  if (Rav_DrillWugon.get() == this)
    Rav_DrillWugon.reset();
}

} // namespace zu
