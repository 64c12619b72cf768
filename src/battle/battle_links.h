// What the battle asks of the features above it: the martial-art manager's
// stages, attribute records and loaded effects, the martial arts window's
// lists, the hero battle's screen, the headquarters' building layer, the
// ship battle's state, the fog of a fog battle, the joint attack's light and
// the art show, the siege items' pop-up and the mercenary's window. The
// battle cannot include those floors: the composition root fills these
// links at start-up (InstallBattleLinks, shell/startup/install_battle_links.cpp).
// A link left empty answers as the client does without that feature: no art
// table, no window, no layer, nothing drawn or opened.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace zu {

class TDirectDrawSurface;
struct TFurnitureRec;

// What the battle reads of an art's attribute record.
struct BattleArtAttr {
  uint8_t AiByte = 0;
  uint8_t FirstCategory = 0;
  float PowerA = 0; // the leap class, kept as a real
  int16_t CommandValue = 0;
};

// The headquarters' building layer holds this many object records.
inline constexpr int32_t kBuildingRecords = 1500;

struct BattleFeatureHooks {
  // ---- the martial arts ----
  // The stage of an own art, and of an art at a level.
  std::function<int32_t(int32_t art)> ownArtStage;
  std::function<int32_t(int32_t art, int32_t level)> artStageAtLevel;
  // The art's attribute record; none for an art the table does not hold.
  std::function<std::optional<BattleArtAttr>(int32_t art)> artAttr;
  std::function<int32_t(int32_t art)> createdArtCategory;
  // The art's effect is loaded ahead for an owner; the answer is its range
  // shape.
  std::function<int32_t(int32_t art, int32_t shape, int32_t owner)> effectRangeShape;
  std::function<void()> resetArtEffects;
  std::function<void()> clearArtEffectCounters;
  // The martial arts window: its list for the wielded weapon (none without
  // the window), the art at a place of a list and of the unique arts' list
  // (0 without the window), and rebuilding its lists.
  std::function<std::optional<int32_t>()> weaponArtList;
  std::function<uint16_t(int32_t list, int32_t position)> listArt;
  std::function<uint16_t(int32_t position)> uniqueListArt;
  std::function<void()> rebuildArtLists;

  // ---- the hero battle's screen (war kind 19) ----
  std::function<bool()> heroScreenOpen;
  std::function<void(uint16_t item, uint8_t itemByte)> heroPickUpGroundItem;
  std::function<bool()> heroSelectsOnField;
  std::function<void(int32_t x, int32_t y)> heroFieldLeftClick;
  std::function<void()> heroFieldRightClick;
  std::function<void()> heroSendPendingItem;
  std::function<bool(int32_t y, int32_t x)> heroCheckSkillTarget;
  std::function<void(uint16_t key)> heroKey;
  std::function<void()> heroCancelLearnMode;

  // ---- the headquarters' building layer ----
  // The layer's objects (cut to its records; 0 without the layer) and one of
  // them (null beyond them).
  std::function<int32_t()> buildingObjectCount;
  std::function<const TFurnitureRec *(int32_t slot)> buildingObject;
  std::function<void(int32_t slot, uint8_t state)> setBuildingObjectState;
  // The layer (made when missing) loads a floor of the headquarters.
  std::function<void(int32_t floor)> loadBuildingFloor;
  // A trap's action starts again from its first frame.
  std::function<void(int32_t slot)> restartBuildingAction;

  // ---- the ship battle, the fog, the lights ----
  std::function<uint8_t()> boatBattleState;
  std::function<void(int32_t w, int32_t h)> moveFog;
  std::function<void(TDirectDrawSurface &target, int32_t ox, int32_t oy)> drawFog;
  std::function<void()> releaseFog;
  // The joint attack's light starts unless one plays already.
  std::function<void()> startCooperateLight;
  std::function<void()> releaseArtShow;

  // ---- the windows ----
  std::function<void(int32_t kind)> openSiegeItemsPopup;
  std::function<void()> openSelectedMercenary;
};
BattleFeatureHooks &BattleFeatures();

// The same, answering as without the feature while a link is empty.
int32_t BattleOwnArtStage(int32_t art);
int32_t BattleArtStageAtLevel(int32_t art, int32_t level);
std::optional<BattleArtAttr> BattleArtAttrOf(int32_t art);
int32_t BattleCreatedArtCategory(int32_t art);
// The shape as given while no effect is loaded.
int32_t BattleEffectRangeShape(int32_t art, int32_t shape, int32_t owner);
void BattleResetArtEffects();
void BattleClearArtEffectCounters();
std::optional<int32_t> BattleWeaponArtList();
uint16_t BattleListArt(int32_t list, int32_t position);
uint16_t BattleUniqueListArt(int32_t position);
void BattleRebuildArtLists();

bool HeroScreenOpen();
void HeroPickUpGroundItem(uint16_t item, uint8_t itemByte);
bool HeroSelectsOnField();
void HeroFieldLeftClick(int32_t x, int32_t y);
void HeroFieldRightClick();
void HeroSendPendingItem();
// True without the screen: nothing refuses.
bool HeroCheckSkillTarget(int32_t y, int32_t x);
void HeroKey(uint16_t key);
void HeroCancelLearnMode();

int32_t BuildingObjectCount();
const TFurnitureRec *BuildingObject(int32_t slot);
void SetBuildingObjectState(int32_t slot, uint8_t state);
void LoadBuildingFloor(int32_t floor);
void RestartBuildingAction(int32_t slot);

uint8_t BattleBoatState();
void MoveBattleFog(int32_t w, int32_t h);
void DrawBattleFog(TDirectDrawSurface &target, int32_t ox, int32_t oy);
void ReleaseBattleFog();
void StartBattleCooperateLight();
void ReleaseBattleArtShow();

void OpenSiegeItemsPopup(int32_t kind);
void OpenBattleMercenary();

} // namespace zu
