// What the keyboard and mouse routing ask of the rest of the client: the
// stage, the scene and its kind, the battle, the game-master rights and the
// chat line. Internal to the game's input routing files.
#pragma once

#include <cstdint>

#include "gui/gui_hooks.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"

namespace zu::input {

inline bool HasScene() { return GuiHooks().hasScene && GuiHooks().hasScene(); }
inline int32_t SceneKind() { return GuiHooks().sceneKind ? GuiHooks().sceneKind() : -1; }
inline bool InBattle() { return GuiHooks().inBattle && GuiHooks().inBattle(); }
inline bool InWorld() { return GuiHooks().inWorldStage && GuiHooks().inWorldStage(); }
// The game-master flag with the own role id in the administrator ids.
inline bool IsListedGm() { return GuiHooks().listedGameMaster && GuiHooks().listedGameMaster(); }
inline bool ControlBarVisible() { return GuiHooks().controlBarVisible && GuiHooks().controlBarVisible(); }
inline Tzu_Editor *ChatLine() { return GuiHooks().chatLine ? GuiHooks().chatLine() : nullptr; }
inline bool IsArrow(uint16_t key) { return key >= 37 && key <= 40; }

} // namespace zu::input
