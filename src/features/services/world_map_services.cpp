#include "features/services/world_map_services.h"

#include "scene/tdul_mapform.h"

namespace zu {

bool SpecialWorldMapPoint(TDul_MapForm &form, int32_t scene, int32_t ox, int32_t oy, int32_t &x, int32_t &y) {
  (void)form;
  if (scene == 1368 || scene == 1640 || (scene >= 15935 && scene <= 15950)) {
    x = 215 - ox;
    y = 86 - oy;
    return true;
  }
  if (scene >= 16081 && scene <= 16100) {
    x = -250 - ox;
    y = 110 - oy;
    return true;
  }
  return false;
}

void SmallMapFallback(TDul_MapForm &form) {
  form.SmallMapState = 1;
  // TODO(THob_MapForm.HasMapForScene, THob_MapForm.ShowAtOwnPosition): in
  // scene kind 1 the scenes of the hundreds groups 0, 13, 28, 33, 81 and 82
  // that have a small map show it instead (state 2); until that window
  // exists the world map stays.
}

} // namespace zu
