#include "items/thob_mapform.h"

#include "scene/tdul_mapform.h"

namespace zu {

THob_MapForm *Hob_MapForm = nullptr;

void THob_MapForm::RefreshMarkers() {
  MarkerPoints.clear();
  if (!Dul_MapForm)
    return;
  for (uint8_t i = 0; i < Dul_MapForm->MarkCount && i < Dul_MapForm->Marks.size(); ++i) {
    const auto &m = Dul_MapForm->Marks[i];
    if (m.Scene == 0)
      continue;
    // TODO(THob_MapForm): the small map's scale turns the position into its
    // own screen point; the position is kept as it came.
    MarkerPoints.push_back({m.Scene, m.X, m.Y});
  }
}

} // namespace zu
