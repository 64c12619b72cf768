// The tables through which the scene reaches the floors above it. The scene
// calls them; the features fill them once at start-up
// (shell/startup/install_scene_tables.cpp). Each answers sensibly when
// nothing is installed, so tests and tools run the scene without features.
#pragma once

#include <functional>

namespace zu {

class TDul_Effect;
class Tzu_NPC;
class Tzu_SceneCtrl;

// The NPC commands of effect kinds 19 (`run`) and 27 (`run2`), for the head
// effect and its NPC. Not installed, a command does nothing and its effect
// ends.
struct NpcCommandTable {
  using Runner = std::function<void(Tzu_SceneCtrl &, const TDul_Effect &, Tzu_NPC *)>;
  Runner run;
  Runner run2;
};
NpcCommandTable &NpcCommands();

} // namespace zu
