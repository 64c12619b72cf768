// What the scene asks of the floors above it beside its tables
// (scene/scene_tables.h): the control bar's maze and contest flags, the
// battle's war kind and map as the weather reads them, the home's doors and
// the headquarters layout's marked cell. The scene cannot include those
// floors: the composition root fills these links at start-up
// (InstallSceneLinks, shell/startup/install_world_scene_links.cpp). A link
// left empty answers as the client without that window or feature: no flag
// set, no battle, no home, no mark.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace zu {

struct SceneLinkHooks {
  // ---- the control bar ----
  // Every room of the maze was reached (false without the control bar).
  std::function<bool()> mazeAllReached;
  // The contest flags 1..22: cleared on a scene change, read while drawing.
  std::function<void()> clearContestFlags;
  std::function<bool(int32_t slot)> contestFlag;
  // ---- the windows a command cursor comes back to ----
  // The self-practice window shows again; false without it.
  std::function<bool()> showPracticeWindow;
  // The alchemy furnace's cursor slot; no answer without the furnace. The
  // furnace shows again.
  std::function<std::optional<int32_t>()> furnaceCursorSlot;
  std::function<void()> showFurnace;
  // The practice window gets its last click again (while a mini-game holds
  // the cursor); nothing without it.
  std::function<void()> repeatDrillClick;
  // ---- the battle ----
  // The battle's own war kind and map (those of its set-up, not of the
  // fighters' state); false while no fight runs.
  std::function<bool(int32_t &warKind, int32_t &battleMap)> battleSetup;
  // The running fight's fighter of a role id, as its group's picture shows
  // it: its life and maximum life (the last present one of that id, with a
  // maximum of 0 or more); no answer without one.
  std::function<std::optional<std::pair<int32_t, int32_t>>(int32_t roleId)> fighterLife;
  // The fighter is one of the four the running fight marks (false without
  // a fight).
  std::function<bool(int32_t roleId)> fighterMarked;
  // ---- the headquarters' work places ----
  // The farm plot 1..20's growth stage and seed; no answer without the work
  // places or for another plot.
  std::function<std::optional<std::pair<uint8_t, uint16_t>>(int32_t plot)> farmPlot;
  // The work zone of a kind at a map point (-1 none) and whether its
  // resource is there.
  std::function<int32_t(int32_t mapX, int32_t mapY, int32_t kind, bool &available)> workZoneAt;
  // ---- the homes and the headquarters ----
  // The home's door under the mouse leads to the target scene; whether a
  // house stands there. No answer without the homes.
  std::function<std::optional<bool>(uint16_t targetScene)> hoverHomeDoor;
  // The headquarters layout holds a marked cell.
  std::function<bool()> layoutCellMarked;
};
SceneLinkHooks &SceneLinks();

} // namespace zu
