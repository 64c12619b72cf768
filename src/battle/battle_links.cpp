/*
 * Forwards the battle's calls to features above it through one shared table of std::function
 * links. Each wrapper tests its link before calling it, because calling an empty std::function
 * throws std::bad_function_call. With the link empty, a command does nothing and a query returns a
 * fixed neutral answer or, for the range shape, the caller's own value. The table can be filled or
 * changed at any time, since nothing is remembered between calls.
 */
#include "battle/battle_links.h"

namespace zu {

// The table is a function-local static, built on the first call, so start-up code may fill it
// whatever the order in which other globals are initialised. The reference is to the one shared
// table: an assignment through it changes what the wrappers below do from their next call on.
BattleFeatureHooks &BattleFeatures() {
  static BattleFeatureHooks hooks;
  return hooks;
}

namespace {

// Gives the wrappers a const view, so that they can call the links but not replace one by mistake.
const BattleFeatureHooks &Links() { return BattleFeatures(); }

} // namespace

// The fallback is stage 1, not 0, as it is for an art at a given level.
int32_t BattleOwnArtStage(int32_t art) { return Links().ownArtStage ? Links().ownArtStage(art) : 1; }

int32_t BattleArtStageAtLevel(int32_t art, int32_t level) {
  return Links().artStageAtLevel ? Links().artStageAtLevel(art, level) : 1;
}

// An art without a record and a missing link both come back as nullopt, so the caller has to test
// the result before reading a field.
std::optional<BattleArtAttr> BattleArtAttrOf(int32_t art) {
  return Links().artAttr ? Links().artAttr(art) : std::nullopt;
}

int32_t BattleCreatedArtCategory(int32_t art) {
  return Links().createdArtCategory ? Links().createdArtCategory(art) : 0;
}

int32_t BattleEffectRangeShape(int32_t art, int32_t shape, int32_t owner) {
  return Links().effectRangeShape ? Links().effectRangeShape(art, shape, owner) : shape;
}

void BattleResetArtEffects() {
  if (Links().resetArtEffects)
    Links().resetArtEffects();
}

void BattleClearArtEffectCounters() {
  if (Links().clearArtEffectCounters)
    Links().clearArtEffectCounters();
}

// Nullopt means that there is no list at all, which keeps it apart from a list numbered 0.
std::optional<int32_t> BattleWeaponArtList() { return Links().weaponArtList ? Links().weaponArtList() : std::nullopt; }

uint16_t BattleListArt(int32_t list, int32_t position) { return Links().listArt ? Links().listArt(list, position) : 0; }

uint16_t BattleUniqueListArt(int32_t position) { return Links().uniqueListArt ? Links().uniqueListArt(position) : 0; }

void BattleRebuildArtLists() {
  if (Links().rebuildArtLists)
    Links().rebuildArtLists();
}

bool HeroScreenOpen() { return Links().heroScreenOpen && Links().heroScreenOpen(); }

void HeroPickUpGroundItem(uint16_t item, uint8_t itemByte) {
  if (Links().heroPickUpGroundItem)
    Links().heroPickUpGroundItem(item, itemByte);
}

bool HeroSelectsOnField() { return Links().heroSelectsOnField && Links().heroSelectsOnField(); }

void HeroFieldLeftClick(int32_t x, int32_t y) {
  if (Links().heroFieldLeftClick)
    Links().heroFieldLeftClick(x, y);
}

void HeroFieldRightClick() {
  if (Links().heroFieldRightClick)
    Links().heroFieldRightClick();
}

void HeroSendPendingItem() {
  if (Links().heroSendPendingItem)
    Links().heroSendPendingItem();
}

// The row comes before the column here, while HeroFieldLeftClick takes x first. The negated test
// answers true for an empty link and stops before the call.
bool HeroCheckSkillTarget(int32_t y, int32_t x) {
  return !Links().heroCheckSkillTarget || Links().heroCheckSkillTarget(y, x);
}

void HeroKey(uint16_t key) {
  if (Links().heroKey)
    Links().heroKey(key);
}

void HeroCancelLearnMode() {
  if (Links().heroCancelLearnMode)
    Links().heroCancelLearnMode();
}

int32_t BuildingObjectCount() { return Links().buildingObjectCount ? Links().buildingObjectCount() : 0; }

// The pointer may be null even for a slot that was valid on another floor, so callers test it each
// time.
const TFurnitureRec *BuildingObject(int32_t slot) {
  return Links().buildingObject ? Links().buildingObject(slot) : nullptr;
}

void SetBuildingObjectState(int32_t slot, uint8_t state) {
  if (Links().setBuildingObjectState)
    Links().setBuildingObjectState(slot, state);
}

void LoadBuildingFloor(int32_t floor) {
  if (Links().loadBuildingFloor)
    Links().loadBuildingFloor(floor);
}

void RestartBuildingAction(int32_t slot) {
  if (Links().restartBuildingAction)
    Links().restartBuildingAction(slot);
}

uint8_t BattleBoatState() { return Links().boatBattleState ? Links().boatBattleState() : 0; }

void MoveBattleFog(int32_t w, int32_t h) {
  if (Links().moveFog)
    Links().moveFog(w, h);
}

void DrawBattleFog(TDirectDrawSurface &target, int32_t ox, int32_t oy) {
  if (Links().drawFog)
    Links().drawFog(target, ox, oy);
}

void ReleaseBattleFog() {
  if (Links().releaseFog)
    Links().releaseFog();
}

void StartBattleCooperateLight() {
  if (Links().startCooperateLight)
    Links().startCooperateLight();
}

void ReleaseBattleArtShow() {
  if (Links().releaseArtShow)
    Links().releaseArtShow();
}

void OpenSiegeItemsPopup(int32_t kind) {
  if (Links().openSiegeItemsPopup)
    Links().openSiegeItemsPopup(kind);
}

void OpenBattleMercenary() {
  if (Links().openSelectedMercenary)
    Links().openSelectedMercenary();
}

} // namespace zu
