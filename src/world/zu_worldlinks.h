// What the world model reads of its neighbours (the scene, the own role, the
// stage controller, the window manager), gathered in one place so that the
// characters, the map view and the registries ask one way.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zu {

// The pet backpack the stage keeps: 4 pages of 25 entries of 15 bytes, the
// item id (u16, 0 empty) first.
using TPetBackpack = std::array<std::array<std::array<uint8_t, 15>, 25>, 4>;

class TKDrawWalkGrid;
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
  // The 20-pixel scene moves a map point off its blocked cells to the
  // nearest free one (nothing while no such scene is loaded).
  std::function<void(int32_t &x, int32_t &y)> findFreeScenePosition;
  // ---- the carts and the ships ----
  std::function<bool()> cartViewActive;
  std::function<bool()> shipViewActive;
  // The walk grid of the diamond building layer of a scene kind (8: the
  // home's furniture, else the headquarters' buildings); null when none.
  std::function<const TKDrawWalkGrid *(int32_t sceneKind)> walkGrid;
  // The own character's walk on a ship's deck goes to the server (when on
  // a deck).
  std::function<void(int32_t x, int32_t y)> sendDeckWalk;
  // ---- the windows the world's figures open ----
  // The own horse's naming window.
  std::function<void()> openHorseNameWindow;
  // The window of the mercenary that follows the own character (in a field
  // battle the action-mode picker); false when none follows.
  std::function<bool()> openSelectedMercenary;
  // ---- the martial arts ----
  // The name of a martial art as the arts' table gives it ("" without it).
  std::function<std::string(int32_t artId)> skillName;
  // ---- the message window, the organisation's ranks, the pets' windows ----
  // The message window shows the text (nothing without it).
  std::function<void(const std::string &text)> showMessage;
  // The organisation's rank window opens in a mode (2: changing a rank).
  std::function<void(uint8_t mode)> openOrgRankWindow;
  // The open pet bank's storage holds the item (false while it is closed).
  std::function<bool(uint16_t itemId)> petBankHolds;
  // The pet life-skill window is open.
  std::function<bool()> petLifeSkillWindowOpen;
  // ---- the control bar and the placed stalls ----
  // The control bar holds the Ctrl key down (the ground items' names show).
  std::function<bool()> ctrlHeld;
  // A placed stall of that key still stands on the map.
  std::function<bool(int32_t key)> stallStands;
  // ---- the command menu ----
  // The menu's pick of the proposal's target begins.
  std::function<void()> pickProposalTarget;
  // The weapon class of the self-made art the menu keeps (0 none).
  std::function<uint8_t()> selfMadeWeaponClass;
  // Whether the partner was greeted already; no answer without the menu.
  std::function<std::optional<bool>()> partnerGreeted;
  // ---- the chat window ----
  // The chat window recorded the item link of these five bytes (item id and
  // value low byte first, then the extra) as received.
  std::function<bool(const char *linkBytes)> chatHasItemLink;
  // The friends hear that a player comes online (1) or goes (2).
  std::function<void(int32_t playerId, uint8_t online)> announceFriendPresence;
  // ---- the item window ----
  // The open item window is hidden (a confused character cannot keep it).
  std::function<void()> hideItemWindow;
  // The item window takes its picture and layout (1 short with the belt
  // pouch, 2 tall without it).
  std::function<void(const char *picture, int32_t layout)> setItemWindowLayout;
  // The item selected in the item window is this one (false without one).
  std::function<bool(uint16_t itemId, uint16_t value, uint8_t extra)> itemWindowSelects;
  // ---- the battle ----
  // The running field battle's kind (its WarKind); no answer while none runs.
  std::function<std::optional<int32_t>()> battleKind;
  // ---- the headquarters' work places and the children ----
  // The farm plot 1..20 of the work places: sown with a seed by a player,
  // flagged as a player's, set to a growth stage (nothing without the work
  // places).
  std::function<void(int32_t playerId, uint8_t plot, uint16_t seedId)> sowPlot;
  std::function<void(int32_t playerId, uint8_t plot)> markPlotFlag;
  std::function<void(uint8_t plot, uint8_t stage)> setPlotState;
  // The work zone of a kind at a map point; -1 none.
  std::function<int32_t(int32_t mapX, int32_t mapY, int32_t kind)> findWorkZone;
  // The own child's work target picked on the ground: true once when one
  // was picked, and the pick ends.
  std::function<bool()> takeChildWorkTarget;
  // The own child's menu: whether it is open, and opening it.
  std::function<bool()> childMenuOpen;
  std::function<void()> openChildMenu;
  // ---- the stage controller ----
  std::function<int32_t()> stageRoleId; // 0 without one
  std::function<std::string()> account;
  std::function<bool(int32_t roleId)> contestListed;
  // The role id (0: the own) is on the game masters' list, and the own role is one.
  std::function<bool(int32_t roleId)> listedGameMaster;
  std::function<bool(const std::string &text)> containsForbiddenWord;
  // The edition shows short names (the server's name cut to 5 bytes, not 6).
  std::function<bool()> shortNames;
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
  std::function<void()> assistantSettingsTaken; // the assistant takes its settings, not shown
  // The high-level skills recount what the equipment gives (the attack and
  // defence in mode `attackDefenceMode`, then the extra bonuses).
  std::function<void(int32_t attackDefenceMode)> equipmentBonusesChanged;
  // The high-level skills hold the hunger or the thirst (no loss by the tick).
  std::function<bool()> hungerHeld, thirstHeld;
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
// The first bytes of a name as the edition shows it (6, or 5 with its short
// names).
std::string WorldTruncatedName(std::string_view text);
// A field battle runs, and its kind (0 while none runs).
bool WorldBattleRuns();
int32_t WorldBattleKind();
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
// The own racer's sprint flag and speed (0..10).
bool OwnRaceSprint();
int32_t OwnRaceSpeed();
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
// The connection's modes: masked (a competition hides names; it wins over
// the cross-server mode) and cross-server (running on the second server).
bool MaskedMode();
bool CrossServerMode();
// The own character's map (scene) number, 0 when unknown.
int32_t OwnSceneNumber();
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
