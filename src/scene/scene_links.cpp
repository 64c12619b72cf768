#include "scene/scene_links.h"

namespace zu {

SceneLinkHooks &SceneLinks() {
  static SceneLinkHooks hooks;
  return hooks;
}

} // namespace zu
