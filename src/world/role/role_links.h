// What the own role asks of the floors above it: the running battle, the
// work places its tools reach, the portable stall's stocking windows and
// pending prices, the martial arts' lists (the windows it opens are the
// world's, world/world_windows.h). The world cannot include those floors: the composition root
// fills these links at start-up (InstallWorldSceneLinks,
// shell/startup/install_world_scene_links.cpp). A link left empty answers as
// the client does without that floor: no battle, no work places, no window.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace zu {

struct TStallEntry;
class Tzu_Role;

// What the role reads of the running field battle.
struct RoleBattleFacts {
  int32_t WarKind = 0;
  // A clay figure's effect still holds the equipment.
  int32_t ClayFigureEffect = 0;
  // An attribute weapon's effect (any of the four) still runs.
  bool AttributeWeaponEffectRunning = false;
};

// A placed work spot the scene's pick hit: its kind (-1 none) and entry.
struct RoleWorkHit {
  int32_t Kind = -1;
  int32_t Entry = 0;
};

struct RoleLinkHooks {
  // ---- the battle ----
  // The running field battle; no answer while none runs.
  std::function<std::optional<RoleBattleFacts>()> battle;
  // The battle hears that the own fighter's values changed (it reports them
  // with its next step).
  std::function<void()> noteFighterChanged;
  // The battle recounts the skill commands (the weapon changed).
  std::function<void()> recountSkillCommands;
  // The battle drops the command chosen but not yet sent.
  std::function<void()> cancelPendingCommand;
  // ---- the work places and the tools ----
  // The work kind of a tool (0 none).
  std::function<uint8_t(uint16_t itemId)> workToolKind;
  // The work zone of a kind at a map point (-1 none); no answer without the
  // work places.
  std::function<std::optional<int32_t>(int32_t mapX, int32_t mapY, int32_t kind)> workZone;
  // The farm plot 1..20 is in use.
  std::function<bool(int32_t plot)> plotInUse;
  // The work at a map point with a tool starts (false when refused or
  // without the work places).
  std::function<bool(int32_t mapX, int32_t mapY, uint16_t tool, uint16_t value, uint8_t quality)> startWork;
  // The high-level skills' action mode (null without them); the hoe's rule
  // may set it back.
  std::function<uint8_t *()> highLevelActionMode;
  // The mouse hovers a placed map item.
  std::function<bool()> hoverIsPlacedItem;
  // The tool arms the work cursor when used.
  std::function<bool(int32_t itemId)> isWorkCursorTool;
  // The scene's work-spot pick: on (1) or off, the spot last hit (no answer
  // without a scene's ground), and the kind a resumed work picks.
  std::function<void(uint8_t mode)> setWorkPickMode;
  std::function<std::optional<RoleWorkHit>()> workHit;
  std::function<void(int32_t kind)> setWorkHitKind;
  // ---- the portable stall ----
  // The open stocking windows show the changed row (only the visible ones
  // when asked); the row goes back to the bag when returnToBag.
  std::function<void(const TStallEntry &entry, bool returnToBag, bool onlyWhenVisible)> stallRowChanged;
  // ---- the arts ----
  // The martial arts window rebuilds its lists.
  std::function<void()> rebuildArtLists;
};
RoleLinkHooks &RoleLinks();

} // namespace zu
