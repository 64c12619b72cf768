// The small map window.
// TODO(THob_MapForm): only the marker refresh that message 149 asks for;
// the window itself (its map, the own position, drawing) is not built, and
// nothing creates it yet.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/tzu_form.h"

namespace zu {

class THob_MapForm : public Tzu_Form {
public:
  struct TMarkerPoint {
    uint16_t scene = 0;
    int32_t x = 0, y = 0;
  };
  // The markers of the full-screen map window that are not empty, in order.
  std::vector<TMarkerPoint> MarkerPoints;
  // Takes the markers again from the full-screen map window's table
  // (markers whose value A is 0 are skipped).
  void RefreshMarkers();
};

extern THob_MapForm *Hob_MapForm;

} // namespace zu
