// What the keyboard and mouse routing ask of the rest of the client: the
// stage, the scene and its kind, the battle, the game-master rights and the
// chat line. Internal to the window manager's input files.
#pragma once

#include <cstdint>

#include "battle/tro.h"
#include "gui/tzu_editor.h"
#include "gui/tzu_menuhandler.h"
#include "hud/zu_controlform.h"
#include "scene/zu_scene.h"
#include "shell/zu_stage.h"
#include "world/zu_role.h"

namespace zu::input {

inline bool HasScene() { return zu_SceneCtrl != nullptr; }
inline int32_t SceneKind() { return zu_SceneCtrl ? zu_SceneCtrl->Kind : -1; }
inline bool InBattle() { return RO_Fight != nullptr; }
inline bool InWorld() { return zu_StageCtrl && zu_StageCtrl->currentStage == stWorld; }
// The game-master flag with the own role id in the administrator ids.
inline bool IsListedGm() { return GameMasterFlag && IsListedGmId(0); }
inline bool ControlBarVisible() { return zu_ControlForm && zu_ControlForm->Visible; }
inline Tzu_Editor *ChatLine() { return zu_ControlForm ? zu_ControlForm->ChatEditor : nullptr; }
inline bool IsArrow(uint16_t key) { return key >= 37 && key <= 40; }

} // namespace zu::input
