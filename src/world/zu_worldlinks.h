// What the world model reads of its neighbours (the scene, the own role, the
// stage controller, the window manager), gathered in one place so that the
// characters, the map view and the registries ask one way.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zu {

// The pet backpack the stage keeps: 4 pages of 25 entries of 15 bytes, the
// item id (u16, 0 empty) first.
using TPetBackpack = std::array<std::array<std::array<uint8_t, 15>, 25>, 4>;

class TObject;

// What the world reads of the scene the scene controller runs.
struct WorldSceneFacts {
  int32_t kind = 0;   // 0 16-pixel map, 1 20-pixel map, 2 battle, 3 mini-game, ...
  int32_t number = 0; // the scene number
  int32_t period = 6; // the two-hour game period 0..11
  int32_t quarter = 0;
  int32_t month = 0, day = 0; // the game calendar's
  int32_t cityBase = 0;       // the children's numbering base of the city
  int32_t petValue = 0;
  int32_t homeScene = 0; // nonzero in a home
};

// What the world asks of the floors above it (the scene it stands in, the
// stage controller's records and requests, the sea and cart views). The
// world cannot include those floors: the composition root fills these links
// once at start-up (InstallWorldTables, shell/startup/install_world_tables.cpp,
// called by InstallGameHooks). A link left empty answers as the client does
// before its world exists: no scene, no stage controller, no view; a record
// link answers null.
struct WorldLinkHooks {
  // ---- the scene ----
  std::function<std::optional<WorldSceneFacts>()> scene; // no answer without a scene controller
  std::function<void(int32_t base)> setCityBase;
  // The scene controller drops what it holds of an object about to go.
  std::function<void(const TObject *object)> forgetObject;
  // True (and the player told) when the special scene refuses the action kind.
  std::function<bool(int32_t kind)> refuseInSpecialScene;
  // The own character attacks the NPC `target` (number `npcNumber`) on the
  // map: the field battle is prepared and requested.
  std::function<void(int32_t target, int32_t npcNumber)> startFieldBattle;
  // The loaded ground's blocked-cell test (kind 0: the map's 16-pixel
  // cells, kind 1: the scene's 20-pixel cells); no answer while no such
  // ground is loaded.
  std::function<std::optional<bool>(int32_t kind, int32_t col, int32_t row)> groundCellBlocked;
  // ---- the carts and the ships ----
  std::function<bool()> cartViewActive;
  std::function<bool()> shipViewActive;
  // ---- the stage controller ----
  std::function<int32_t()> stageRoleId; // 0 without one
  std::function<std::string()> account;
  std::function<bool(int32_t roleId)> contestListed;
  // The role id (0: the own) is on the game masters' list, and the own role is one.
  std::function<bool(int32_t roleId)> listedGameMaster;
  std::function<bool(const std::string &text)> containsForbiddenWord;
  // The three city contests' states; no answer without a stage controller.
  std::function<std::optional<std::array<uint8_t, 3>>()> contestStates;
  // The champion's name of a contest place 0..2 ("" when none).
  std::function<std::string(int place)> championName;
  // Dropping items is refused: items locked (1), a match runs (2); else 0.
  std::function<int32_t()> dropRefusal;
  std::function<void(int32_t x, int32_t y)> requestWalk;
  std::function<void(int32_t x, int32_t y, int32_t facing)> sendStandPosition;
  std::function<void(uint16_t itemId, uint8_t change, uint8_t quality)> wornItemChanged;
  std::function<void()> clearSelfMadeWugonState;
  // The records the stage keeps of the own role across a login and a
  // reconnection, written by the role as it fills and works.
  std::function<const TPetBackpack *()> petBackpack;
  std::function<uint8_t *()> combatExpHigh;
  std::function<int32_t *()> loginTailValue;
  std::function<uint32_t *()> roleBirthdayValue;
  std::function<std::array<uint8_t, 13> *()> resumeWorkFields;
  std::function<uint16_t *()> resumeHeldTool;
  // ---- what follows the own role's data as the login fills it ----
  std::function<void()> assistantSettingsTaken;  // the assistant takes its settings, not shown
  std::function<void()> equipmentBonusesChanged; // the high-level skills recount what the equipment gives
  std::function<void(uint16_t featureBits)> paymentFlagsTaken;
};
WorldLinkHooks &WorldLinks();

// The scene kind (0 16-pixel map, 1 20-pixel map, 2 battle, ...; 0 without a
// scene controller) and the current scene number.
int32_t WorldSceneKind();
int32_t WorldSceneNumber();
// The two-hour game period 0..11 of the game calendar.
int32_t WorldGamePeriod();
// The facts of the running scene; no answer without a scene controller.
std::optional<WorldSceneFacts> WorldScene();
// Tells the scene controller (when there is one) that the object goes.
void WorldForgetObject(const TObject *object);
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
