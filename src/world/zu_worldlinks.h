// What the world model reads of its neighbours (the scene, the own role, the
// stage controller, the window manager), gathered in one place so that the
// characters, the map view and the registries ask one way.
#pragma once

#include <cstdint>
#include <functional>

namespace zu {

// The scene kind (0 16-pixel map, 1 20-pixel map, 2 battle, ...; 0 without a
// scene controller) and the current scene number.
int32_t WorldSceneKind();
int32_t WorldSceneNumber();
// The two-hour game period 0..11 of the game calendar.
int32_t WorldGamePeriod();
// The small-figure switch of the scene controller.
bool WorldSmallFigures();
// The own role id (the stage controller's), 0 outside the world.
int32_t OwnRoleId();
// The game-master flag of the own role.
bool OwnIsGameMaster();
// The own role's race flag.
bool OwnRaceFlag();
// Adds to the own role's walked distance.
void AddOwnWalkedDistance(float d);
// True when the own role's bag holds a light that renews itself.
bool OwnHasRenewingLight();
// The work tool and the gathering tool the own role holds (0 none).
int32_t OwnWorkToolId();
int32_t OwnGatherToolId();
// The own role's movement-skill art id, its level of an art (0 when not
// learnt) and the item worn in an equipment slot 1..9 (0 none).
int32_t OwnMovementSkillId();
int32_t OwnSkillLevel(int32_t artId);
int32_t OwnWornItemId(int32_t slot);
// The horse kind of a role in the own role's race list, -1 when not listed.
int32_t OwnRaceHorseKind(int32_t roleId);
// True while the scheduled-cart ride view is on.
bool CartViewActive();
// True when a ship scene is active (characters move on the deck).
bool ShipViewActive();
// The blocked-cell test of the loaded ground (kind 0: 16-pixel cells, kind 1:
// 20-pixel cells), when one is set; without it only the map's edge blocks.
extern std::function<bool(int32_t kind, int32_t col, int32_t row)> BlockedCellTest;
// The 16-pixel cell (column, row) is outside the map or blocked.
bool IsCellBlocked16(int32_t col, int32_t row);
// The 20-pixel cell (column, row) is outside the scene or blocked.
bool IsCellBlocked20(int32_t col, int32_t row);
// The window manager's mouse position (screen pixels).
int32_t WorldMouseX();
int32_t WorldMouseY();
// The per-role setting that shows life-skill titles on name plates.
bool LifeSkillTitlesShown();
// The per-role edge-scrolling setting.
bool EdgeScrollingOn();
// The per-role setting that shows the sky lanterns.
bool SkyLightsShown();

} // namespace zu
