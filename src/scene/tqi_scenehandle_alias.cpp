// Scene numbers that share the record of another scene: copies of arenas,
// homes and caves. No target is itself an alias, so one look-up suffices.
#include "scene/tqi_scenehandle.h"

namespace zu {

namespace {

struct AliasRange {
  int32_t first, last, target;
};

const AliasRange kAliases[] = {
    {67, 69, 15},
    {80, 82, 5200},
    {15319, 15320, 15028},
    {15354, 15354, 10209},
    {15355, 15355, 1601},
    {15433, 15433, 15028},
    {15451, 15451, 15028},
    {17012, 17090, 2410},
    // The contest arenas' copies.
    {17176, 17195, 17152},
    {17196, 17215, 17153},
    {17216, 17235, 17154},
    {17236, 17255, 17155},
    {17256, 17275, 17156},
    {17276, 17295, 17157},
    {17296, 17315, 17158},
    // The homes' copies.
    {21001, 21009, 21000},
    {22001, 22006, 22000},
};

} // namespace

int32_t TQI_SceneHandle::ResolveSceneAlias(int32_t scene) {
  for (const AliasRange &a : kAliases)
    if (scene >= a.first && scene <= a.last)
      return a.target;
  return scene;
}

} // namespace zu
