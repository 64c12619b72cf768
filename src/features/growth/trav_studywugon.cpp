#include "features/growth/trav_studywugon.h"

#include "world/zu_role.h"

namespace zu {

std::unique_ptr<TRav_StudyWugon> Rav_StudyWugon;

void TRav_StudyWugon::ApplyStudyResult(const std::string &text) {
  lastResult = text;
  if (zu_Role)
    zu_Role->ApplyStudyResult(text, true); // the window shows the result
}

} // namespace zu
