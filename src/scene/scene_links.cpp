#include "scene/scene_links.h"

namespace zu {

SceneLinkHooks &SceneLinks() {
  static SceneLinkHooks hooks;
  return hooks;
}

SceneTalkHooks &SceneTalk() {
  static SceneTalkHooks hooks;
  return hooks;
}

void ShowHudAfterMiniGame() {
  if (SceneLinks().queueHudWindows)
    SceneLinks().queueHudWindows(true);
  if (SceneLinks().showChatLines)
    SceneLinks().showChatLines(false);
}

} // namespace zu
