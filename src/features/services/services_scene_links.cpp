#include "features/services/services_scene_links.h"

#include "features/services/tdul_store.h"
#include "features/services/tdul_work.h"
#include "features/services/tmox_goldstoveform.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_movingprops.h"
#include "gui/manager/tzu_cursor.h"
#include "res/zu_graph.h"
#include "scene/scene_tables.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The work step of the own character's gathering with the tool in hand,
// then the local growth of the farm plots on the farm scenes (95xx). In a
// mini-game automatic farming tills its plot instead of the work step.
void GatheringStep(uint16_t scene, bool miniGame) {
  if (!Dul_Work || !zu_Role)
    return;
  const Tzu_Role &r = *zu_Role;
  const auto tool = static_cast<uint16_t>(r.WorkItemId);
  if (r.WorkPhase == 5) {
    if (miniGame && r.AutoWorkType == 1) {
      Dul_Work->WorkKind = 4;
      Dul_Work->FarmWorkTick(tool, r.WorkItemValue, r.WorkItemExtra);
    } else {
      Dul_Work->WorkTick(tool, r.WorkItemValue, r.WorkItemExtra);
    }
  }
  if (scene / 100 == 95)
    Dul_Work->GrowthTick();
}

} // namespace

void RegisterServicesSceneLinks() {
  FeatureLinks().advancedSkillActive = [] { return mox_HighLevelSkill && mox_HighLevelSkill->activeSkill != 0; };
  FeatureLinks().openShopStock = [] { ActiveStore = std::make_unique<TDul_Store>(); };
  // Between the carts (20) and the item NPCs (50) of the sea.
  RegisterMapLayer(MapLayer::ObjectsStep, 30, [] {
    if (mox_HighLevelSkill)
      mox_HighLevelSkill->Tick();
  });
  RegisterMapLayer(MapLayer::ObjectsStep, 40, [] {
    if (mox_GoldStoveForm)
      mox_GoldStoveForm->Tick();
  });
  SceneKindTable(skMiniGame).step = [] {
    if (mox_GoldStoveForm)
      mox_GoldStoveForm->Tick();
    // The advanced life skill's per-frame step runs under command kind 3.
    if (zu_Cursor && zu_Cursor->CommandKind == 3 && mox_HighLevelSkill)
      mox_HighLevelSkill->Tick();
  };
  RegisterWorldStage(WorldStage::ControllerMade, 10, [] { Dul_Work = std::make_unique<TDul_Work>(); });
  RegisterWorldStage(WorldStage::ControllerFreed, 10, [] { Dul_Work.reset(); });
  // After the plot state (10) at both ends.
  RegisterWorldStage(WorldStage::MadeAtEnd, 20, [] { mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>(); });
  // The moving arrow and the trap on the map go with it too: the next world
  // a transfer enters would draw them on its own map.
  RegisterWorldStage(WorldStage::FreedAfterTriggerObjects, 40, [] {
    mox_HighLevelSkill.reset();
    mox_MovingArrow.reset();
    mox_MovinGjiguan.reset();
  });
  FeatureLinks().gatheringStep = GatheringStep;
  // The moving arrow and the traps on the scene picture.
  RegisterMapLayer(MapLayer::Props, 10, [] {
    if (ScenePicture && zu_MapCtrl)
      DrawMapProps(*ScenePicture, zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
  });
}

} // namespace zu
