#include "scene/scene_links.h"

#include <optional>

namespace zu {

SceneLinkHooks &SceneLinks() {
  static SceneLinkHooks hooks;
  return hooks;
}

SceneTalkHooks &SceneTalk() {
  static SceneTalkHooks hooks;
  return hooks;
}

namespace {
// The player's chat mode while a game holds the window at announcements
// only: without it every game left the chat showing no talk at all until
// the player cycled the mode by hand.
std::optional<uint8_t> chatModeBeforeGame;
} // namespace

void ChatAnnouncementsOnlyForMiniGame() {
  if (!SceneLinks().setChatMode)
    return;
  // A second start while a game runs keeps the mode from before the first.
  if (!chatModeBeforeGame && SceneLinks().chatMode)
    chatModeBeforeGame = SceneLinks().chatMode();
  SceneLinks().setChatMode(3);
}

void ShowHudAfterMiniGame() {
  if (SceneLinks().queueHudWindows)
    SceneLinks().queueHudWindows(true);
  if (SceneLinks().showChatLines)
    SceneLinks().showChatLines(false);
  if (chatModeBeforeGame && SceneLinks().setChatMode)
    SceneLinks().setChatMode(*chatModeBeforeGame);
  chatModeBeforeGame.reset();
}

void ForgetChatModeBeforeGame() { chatModeBeforeGame.reset(); }

} // namespace zu
