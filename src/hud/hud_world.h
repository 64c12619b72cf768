// What the HUD windows read of the rest of the client (the settings, the
// connection's modes, the scene, the own character), in one place, so that
// each window states its rule and not where the value lives.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "world/zu_worldlinks.h"

namespace zu {

class TObject;

// The per-role option that shows the system line and kind-12 chat lines.
bool SystemLineSwitchOn();
// Per-role chat colour slot 0..7 (RGB565).
uint16_t ChatColourSlot(int32_t slot);
// The scene kind, -1 without a scene.
int32_t CurrentSceneKind();
// The connection's modes (MaskedMode, CrossServerMode) and the own
// character's map number (OwnSceneNumber) are the world's
// (world/zu_worldlinks.h).
// The game-master flag of the own role data.
bool OwnGameMasterFlag();

// A skill record of the own character: its level and value (for life
// skills the experience).
struct SkillLevel {
  int32_t level = 0;
  int64_t value = 0;
};
// The practised-skill selector: 1..99 base skill, 100..200 life skill,
// 201.. secondary skill, 0 none.
uint8_t OwnPractisedSkill();
SkillLevel OwnBaseSkill(int32_t index);      // 0..10
SkillLevel OwnSecondarySkill(int32_t index); // 0..10
SkillLevel OwnLifeSkill(int32_t index);      // 0..15
SkillLevel OwnFurtherSkill();

// ---- what the chat line checks ----
std::string OwnRoleName();
// (The own role id: OwnRoleId of world/zu_worldlinks.h.)
// Condition 1..27 of the own character (9 is coma), 0 when unknown.
int32_t OwnCondition(int32_t index);
int32_t OwnSchoolId();
int32_t OwnOrgId();
bool OwnInTeam();
// Drinking water and its exemptions; the fighting experience (32-bit part).
int32_t OwnWater();
bool OwnWaterExempt();
int64_t OwnFightingExperience();
// Lowers the own character's water after a line that costs it.
void SpendOwnWater(int32_t amount);
// A known player's name by role id; false when the player is not known.
bool KnownPlayerName(int32_t roleId, std::string &name);
// A known player's role id by name (letter case ignored); false when none.
bool KnownPlayerId(const std::string &name, int32_t &roleId);
// The role ids of the other characters near the own character, at most
// `maximum`; riders of a cart are left out.
std::vector<int32_t> NearbyRoleIds(int32_t maximum);
// True while the own character rides a cart or ferry, with the fellow
// passengers' ids.
bool OwnCartPassengers(std::vector<int32_t> &ids);
// At least one friend is marked as a chat partner.
bool HasChatPartnerFriend();
// The name is among the per-role friend names.
bool IsFriendName(const std::string &name);
// The own character shows a speech bubble.
void OwnSay(const std::string &text);

// ---- what the command menu reads ----
// The own character is at work (gathering, crafting).
bool OwnWorking();
// 1 male, 2 female, 0 unknown.
int32_t OwnSex();
// The own map's size in pixels; false when unknown.
bool OwnMapSize(int32_t &width, int32_t &height);
// The own character's action throttle: at most five commands a second.
bool OwnActionRateAllows();
// An inner-force art is chosen in the martial-art lantern.
bool OwnInnerForceArtChosen();
// Reputation (名声) and the recommendation value (举荐值).
int32_t OwnReputation();
int32_t OwnRecommendation();
// Whether the own arts reach the levels of the third turn: one art of group
// A, one of group B, and one of group C or D, each at its group's level.
bool MeetsThirdTurnArtLevels();

// ---- what the control bar draws ----
struct VitalsPair {
  int64_t current = 0;
  int64_t maximum = 0;
};
// The four vitals bars: 0 精, 1 气, 2 神, 3 内力.
VitalsPair OwnVitals(int32_t bar);
// The seven status values: food, water, money, (state), good and evil,
// study points, fighting experience (64-bit).
int64_t OwnStatusValue(int32_t icon);
// The name of condition 1..27.
std::string ConditionName(int32_t index);
bool OwnPregnant();
int32_t OwnKillValue();
// Entry 1..5 of the own character's name-and-count kill entries, and of its
// school-and-count entries (named by the school table); empty and 0 outside
// 1..5 or without an own character.
struct KillLine {
  std::string name;
  int32_t count = 0;
};
KillLine OwnKillEntry(int32_t n);
KillLine OwnSchoolKillEntry(int32_t n);
// The own character's map position plus the scene's origin offsets; false
// without an own character.
bool OwnWorldPosition(int32_t &x, int32_t &y);
// The scene's calendar: month and day indexes, period 0..11, quarter and
// year; false without a scene.
struct GameCalendar {
  int32_t year = 0, monthIndex = 0, dayIndex = 0, period = 0, quarter = 0;
};
bool CurrentGameCalendar(GameCalendar &out);
// The loaded twenty-pixel scene's data name (for the game-master line).
std::string LoadedSceneDataName();

// What the event counters read of a running field battle.
struct BattleView {
  bool exists = false;
  int32_t kind = 0;
  int32_t map = 0;
  // Vitals shown instead of the own ones in battle kinds 11, 13 and 15.
  int64_t life = 0, lifeMax = 0, innerForce = 0, fighterInnerForceMax = 0;
  // Counts the battle controller holds.
  int32_t killCount = 0, escorted = 0, villagersKilled = 0, enemiesKilled = 0, torches = 0, trees = 0;
  std::array<int32_t, 3> sideCounts{};
};
BattleView CurrentBattle();

// The campfire placed on the map under a dropped shortcut item (its object
// id, none for anything else), and the roast request for it: the sea
// feature's placed objects, installed at start-up.
struct CampfireHooks {
  std::function<std::optional<int32_t>(TObject *target)> campfireId;
  std::function<void(int32_t fireId, uint16_t itemId, uint16_t value, uint8_t extra)> roast;
};
CampfireHooks &Campfires();
std::optional<int32_t> HudCampfireId(TObject *target);
void RoastOnCampfire(int32_t fireId, uint16_t itemId, uint16_t value, uint8_t extra);

// What the HUD reads of the battle and asks of it: the battle controller's
// and the field battle's existence, a battle request, dropping the command
// being aimed, and the fighters still standing at their cells (the own
// fighter included). The battle installs them at start-up; without them
// there is no battle.
struct HudFighter {
  int32_t id = 0;
  uint32_t cellX = 0, cellY = 0;
  std::string name;
};
struct HudBattleHooks {
  std::function<bool()> controllerExists;
  std::function<bool()> fighting;
  std::function<void(int64_t targetId, int32_t a, int32_t b)> sendBattleRequest;
  std::function<void()> cancelPendingCommand;
  std::function<std::vector<HudFighter>()> standingFighters;
};
HudBattleHooks &HudBattle();
bool BattleControllerExists();
bool FieldBattleRunning();

} // namespace zu
