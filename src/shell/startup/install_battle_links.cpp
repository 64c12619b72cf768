/*
 * Fills the table returned by BattleFeatures with small functions through which the battle reaches
 * arts, the hero window, building objects, fog and a few popups. InstallBattleLinks passes one
 * reference to that table through four helpers, each filling its own group, and then registers the
 * item links. The lambdas capture nothing and look up the global objects on each call, so the
 * table can be filled before those objects exist.
 */
#include "shell/startup/install_battle_links.h"

#include <algorithm>

#include "battle/battle_item_links.h"
#include "battle/battle_links.h"
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "features/events/tvex_pop_5.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/tvex_cooperatelight.h"
#include "features/growth/tzu_wugonform.h"
#include "features/pets/tty_mercenaryform.h"
#include "features/sea/trav_boatmanager.h"
#include "features/services/tmox_movingprops.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"

namespace zu {

// The slot checks below use kRecords while kBuildingRecords is a separate constant, so the build
// stops here if the two drift apart.
static_assert(kBuildingRecords == TDul_KBuildingNPC::kRecords);

namespace {

void InstallArtLinks(BattleFeatureHooks &b) {
  b.ownArtStage = [](int32_t art) { return TQI_KFManager::GetOwnArtStage(art); };
  b.artStageAtLevel = [](int32_t art, int32_t level) { return TQI_KFManager::GetArtStageAtLevel(art, level); };
  b.artAttr = [](int32_t art) -> std::optional<BattleArtAttr> {
    // A missing manager and an art without a record give the same empty result. Of the record's
    // categories only the first is passed on.
    const TKFAtrRec *rec = QI_KFManager ? QI_KFManager->FindSkillAttr(art) : nullptr;
    if (!rec)
      return std::nullopt;
    return BattleArtAttr{rec->aiByte, rec->categories[0], rec->powerA, rec->commandValue};
  };
  b.createdArtCategory = [](int32_t art) { return QI_KFManager ? QI_KFManager->GetCreatedArtCategory(art) : 0; };
  b.effectRangeShape = [](int32_t art, int32_t shape, int32_t owner) { return EffectRangeShape(art, shape, owner); };
  b.resetArtEffects = [] {
    if (QI_KFManager)
      QI_KFManager->ResetEffects();
  };
  b.clearArtEffectCounters = [] {
    if (QI_KFManager)
      QI_KFManager->ClearEffectCounters();
  };
  b.weaponArtList = []() -> std::optional<int32_t> {
    if (!zu_WugonForm)
      return std::nullopt;
    return Tzu_WugonForm::WeaponList();
  };
  b.listArt = [](int32_t list, int32_t position) -> uint16_t {
    return zu_WugonForm ? zu_WugonForm->ArtAt(list, position) : 0;
  };
  b.uniqueListArt = [](int32_t position) -> uint16_t {
    return zu_WugonForm ? zu_WugonForm->ArtAt(Tzu_WugonForm::kUniqueList, position) : 0;
  };
  b.rebuildArtLists = [] { RebuildWugonLists(); };
}

void InstallHeroScreenLinks(BattleFeatureHooks &b) {
  b.heroScreenOpen = [] { return vex_Warkind_19_Form != nullptr; };
  b.heroPickUpGroundItem = [](uint16_t item, uint8_t itemByte) {
    if (vex_Warkind_19_Form)
      vex_Warkind_19_Form->PickUpGroundItem(item, itemByte);
  };
  b.heroSelectsOnField = [] { return vex_Warkind_19_Form && vex_Warkind_19_Form->SelectsOnField(); };
  b.heroFieldLeftClick = [](int32_t x, int32_t y) {
    if (vex_Warkind_19_Form)
      vex_Warkind_19_Form->FieldLeftClick(x, y);
  };
  b.heroFieldRightClick = [] {
    if (vex_Warkind_19_Form)
      vex_Warkind_19_Form->FieldRightClick();
  };
  b.heroSendPendingItem = [] {
    if (vex_Warkind_19_Form)
      vex_Warkind_19_Form->SendPendingItem();
  };
  b.heroCheckSkillTarget = [](int32_t y, int32_t x) {
    // Without the hero window every target passes, so the check restricts only a battle that has
    // one. The arguments come y first, unlike those of heroFieldLeftClick.
    return !vex_Warkind_19_Form || vex_Warkind_19_Form->CheckSkillTarget(y, x);
  };
  b.heroKey = [](uint16_t key) {
    if (vex_Warkind_19_Form)
      vex_Warkind_19_Form->HandleKey(key);
  };
  b.heroCancelLearnMode = [] {
    if (vex_Warkind_19_Form)
      vex_Warkind_19_Form->CancelLearnMode();
  };
}

void InstallBuildingLinks(BattleFeatureHooks &b) {
  b.buildingObjectCount = [] {
    // The count is held to 0 to kRecords, so each slot below it also passes the range check in
    // buildingObject.
    return Dul_KBuildingNPC ? std::clamp(Dul_KBuildingNPC->DisplayCount, 0, TDul_KBuildingNPC::kRecords) : 0;
  };
  b.buildingObject = [](int32_t slot) -> const TFurnitureRec * {
    if (!Dul_KBuildingNPC || slot < 0 || slot >= TDul_KBuildingNPC::kRecords)
      return nullptr;
    // This points into the Display array itself, so it must not be kept beyond the life of
    // Dul_KBuildingNPC.
    return &Dul_KBuildingNPC->Display[static_cast<size_t>(slot)];
  };
  b.setBuildingObjectState = [](int32_t slot, uint8_t state) {
    if (Dul_KBuildingNPC)
      Dul_KBuildingNPC->SetObjectState(slot, state);
  };
  // Uses the accessor instead of testing the pointer as its neighbours do, so the load is not
  // skipped when Dul_KBuildingNPC is null.
  b.loadBuildingFloor = [](int32_t floor) { GetKBuildingNPC().LoadFloor(floor); };
  b.restartBuildingAction = [](int32_t slot) {
    // Setting the frame to 0 starts the slot's action over; a slot outside the array is ignored.
    if (Dul_KDraw && slot >= 0 && slot < TDul_KBuildingNPC::kRecords)
      Dul_KDraw->ActionFrames[static_cast<size_t>(slot)] = 0;
  };
}

void InstallSceneryLinks(BattleFeatureHooks &b) {
  b.boatBattleState = [] { return BoatBattleState; };
  b.moveFog = [](int32_t w, int32_t h) {
    if (mox_MovingPic)
      mox_MovingPic->Move(w, h);
  };
  b.drawFog = [](TDirectDrawSurface &target, int32_t ox, int32_t oy) {
    if (mox_MovingPic)
      mox_MovingPic->DrawFogs(target, ox, oy);
  };
  // After this reset the move and draw links above find a null pointer and do nothing until a new
  // fog object is made.
  b.releaseFog = [] { mox_MovingPic.reset(); };
  b.startCooperateLight = [] {
    // A light that already exists is left alone, so repeated calls do not start it again.
    if (!VEX_CooperateLight)
      StartCooperateLight(0);
  };
  b.releaseArtShow = [] { TVEX_PureShow::Release(); };
  b.openSiegeItemsPopup = [](int32_t kind) { OpenPop5(2, kind, false); };
  b.openSelectedMercenary = [] { OpenSelectedMercenary(); };
}

} // namespace

void InstallBattleLinks() {
  BattleFeatureHooks &b = BattleFeatures();
  InstallArtLinks(b);
  InstallHeroScreenLinks(b);
  InstallBuildingLinks(b);
  InstallSceneryLinks(b);
  RegisterBattleItemLinks();
}

} // namespace zu
