// What the world map window asks of the services around the small map: the
// fixed points of a few special scenes, and the choice of the small map
// window instead of the world map.
#pragma once

#include <cstdint>

namespace zu {

class TDul_MapForm;

// The fixed world-map point of the scenes 1368, 1640, 15935..15950 and
// 16081..16100, minus the view offsets; false for every other scene.
bool SceneMapOffset(TDul_MapForm &form, int32_t scene, int32_t ox, int32_t oy, int32_t &x, int32_t &y);
// Decides, on the world map's first drawn frame, whether the small map
// window shows instead (small-map state 2) or the world map stays (1).
void DecideSceneMap(TDul_MapForm &form);

} // namespace zu
