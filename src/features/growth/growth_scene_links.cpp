#include "features/growth/growth_scene_links.h"

#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_lightform.h"
#include "scene/scene_tables.h"
#include "scene/zu_scene.h"

namespace zu {

void RegisterGrowthSceneLinks() {
  FeatureLinks().artName = [](int32_t artId) {
    return QI_KFManager ? QI_KFManager->GetSkillName(artId) : std::string();
  };
  // The light preview draws; it steps after the frame.
  SceneKindTable(skLightEditor).draw = [] {
    if (VEX_EditLight)
      VEX_EditLight->Draw();
  };
  SceneKindHooks &show = SceneKindTable(skLightShow);
  show.step = [] {
    if (Rav_BuildLight)
      Rav_BuildLight->Animate();
  };
  show.draw = [] {
    if (Rav_BuildLight)
      Rav_BuildLight->Draw();
  };
}

} // namespace zu
