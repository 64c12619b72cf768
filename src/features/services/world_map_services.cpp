#include "features/services/world_map_services.h"

#include "items/windows/thob_mapform.h"
#include "scene/tdul_mapform.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"

namespace zu {

bool SceneMapOffset(TDul_MapForm &form, int32_t scene, int32_t ox, int32_t oy, int32_t &x, int32_t &y) {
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

void DecideSceneMap(TDul_MapForm &form) {
  form.SmallMapState = 1;
  // In scene kind 1 the scenes of the hundreds groups 0, 13, 28, 33, 81 and
  // 82 that lie on a region picture show the region map instead (state 2).
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
  if (!zu_SceneCtrl || zu_SceneCtrl->Kind != 1 || !own)
    return;
  const int32_t group = own->Scene / 100;
  if (group != 0 && group != 13 && group != 28 && group != 33 && group != 81 && group != 82)
    return;
  THob_MapForm &map = EnsureMapForm();
  if (!THob_MapForm::IsRegionMap(own->Scene))
    return;
  form.SmallMapState = 2;
  map.Open();
}

} // namespace zu
