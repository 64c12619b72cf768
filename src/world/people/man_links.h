// What the characters ask of the floors above them: the martial arts'
// effects drawn on a character and the movement kind of an art, the
// partner's and the master's greetings, the crew of the own ship and the
// cells the advanced life skills' work areas block. The world cannot include
// those floors: the composition root fills these links at start-up
// (InstallWorldSceneLinks, shell/startup/install_world_scene_links.cpp). A link
// left empty answers as the client does without that floor: no effect, no
// greeting, no ship, nothing blocked.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace zu {

struct ManLinkHooks {
  // ---- the martial arts' effects ----
  // The handle of an art's effect script, read the first time (-1 none).
  std::function<int32_t(int32_t effectId)> loadSkillEffect;
  // One frame of the effect at a point (keyed unless it aims at a target);
  // the step goes on at normal speed.
  std::function<void(int32_t px, int32_t py, int32_t handle, bool keyed)> drawSkillEffectFrame;
  std::function<void(int32_t px, int32_t py, int32_t handle, bool keyed)> stepSkillEffectFrame;
  // The movement kind of an art (its attribute record's first power); -1
  // for an art without a record.
  std::function<int32_t(int32_t artId)> movementKind;
  // ---- the greetings ----
  // The master at (dx, dy) from the own character is near enough for the
  // bow, and the bow is still owed.
  std::function<bool(int32_t dx, int32_t dy, int32_t sceneKind)> masterBowDue;
  std::function<void()> greetPartner;
  std::function<void()> bowToMaster;
  // ---- the ships and the work areas ----
  // The role ids of the seats 1..7 (0 empty) of the own ship the own
  // character is aboard (by its ship id); no answer without such a ship.
  std::function<std::optional<std::array<int32_t, 7>>(int32_t shipId)> shipCrew;
  // The work area of an advanced life skill blocks the cell.
  std::function<bool(int32_t cellX, int32_t cellY)> workAreaBlocks;
};
ManLinkHooks &ManLinks();

} // namespace zu
