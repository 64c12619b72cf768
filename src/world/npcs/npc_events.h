// What the NPCs read and ask of the hunts and the map events that the
// control bar and the command menu keep: the NPCs stand below them and reach
// them only through these hooks, which the composition root fills
// (InstallWorldTables, shell/startup/install_world_tables.cpp). Left empty,
// they answer as the client does before its windows exist: no hunt, no
// event, no flag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace zu {

struct NpcEventHooks {
  // ---- the control bar's hunts ----
  std::function<bool()> huntShown;
  std::function<int32_t()> huntKind; // 3: the golden pigs
  std::function<bool()> ghostHuntActive;
  // The clicked ghost's text, kept for the bar's next request.
  std::function<void(const std::string &text)> keepGhostHuntText;
  // The hunt's field battle against NPC `npcId` (`a` and `d` its two
  // position values, `c` the battle mark: 5 for a marked quarry, else 0).
  std::function<void(int32_t npcId, int32_t a, int32_t c, int32_t d)> startHuntBattle;
  // ---- the control bar's map events ----
  std::function<int32_t()> eventStage;
  // The bar's event entry 1..8 (0: not taken part).
  std::function<uint8_t(std::size_t entry)> eventEntry;
  // The bar's event stamp; null without the control bar.
  std::function<uint32_t *()> eventStamp;
  // The NPCs of one event set exchange their places (set 1 or 2).
  std::function<void(int32_t set)> shuffleNpcPositions;
  // ---- what the hunters read of the features and the ground ----
  // The advanced skills' event speed is on: the hunters react faster.
  std::function<bool()> eventSpeedOn;
  // The ship of that id is of kind 7, which hunters cannot spot.
  std::function<bool(int32_t shipId)> hiddenShip;
  // The water's edge of the 16-pixel map stops a ship hunter at the map
  // point; false without the map's ground.
  std::function<bool(int32_t x, int32_t y)> shipBlockedAt;
  // ---- the command menu ----
  // The menu's event flag of an event NPC is set.
  std::function<bool(int32_t npcId)> npcEventFlag;
};
NpcEventHooks &NpcEvents();

} // namespace zu
