#include "features/growth/growth_scene_links.h"

#include <algorithm>

#include "battle/tro.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_lightform.h"
#include "features/growth/trav_studywugon.h"
#include "features/growth/tvex_cooperatelight.h"
#include "scene/scene_tables.h"
#include "scene/zu_scene.h"

namespace zu {

namespace {

// The special-art show over each player fighter (the first 250 of the
// list): the art's name while an art status is set, else the inner force's.
void DrawArtShows() {
  const int32_t players = std::min<int32_t>(RO_Fight->PlayerCount, 250);
  for (int32_t k = 0; k < players; ++k) {
    int32_t x = 0, y = 0;
    if (!VEX_PureShow || !RO->FighterFeet(k, x, y))
      continue;
    Human &h = RO_Fight->Fighters[k];
    if (h.ArtStatus1 == 0 && h.InnerForceStatus == 0)
      continue;
    VEX_PureShow->Draw(h.ArtStatus1 != 0 ? 2 : 3, x, y,
                       {h.FighterId, &h.ArtStatus1, &h.ArtStatus2, &h.InnerForceStatus});
  }
}

// The shows the battle screen draws, stepped before it is drawn.
void StepArtShows() {
  if (!VEX_PureShow || !RO || !RO_Fight)
    return;
  const int32_t players = std::min<int32_t>(RO_Fight->PlayerCount, 250);
  for (int32_t k = 0; k < players; ++k) {
    int32_t x = 0, y = 0;
    if (!RO->FighterFeet(k, x, y))
      continue;
    Human &h = RO_Fight->Fighters[k];
    if (h.ArtStatus1 == 0 && h.InnerForceStatus == 0)
      continue;
    VEX_PureShow->Step(h.ArtStatus1 != 0 ? 2 : 3, {h.FighterId, &h.ArtStatus1, &h.ArtStatus2, &h.InnerForceStatus});
  }
}

} // namespace

void RegisterGrowthSceneLinks() {
  SceneFeatureLinks &links = FeatureLinks();
  links.openNpcTeaching = [](int32_t npcId) { OpenNpcTeaching(npcId); };
  links.cooperationLightActive = [] { return VEX_CooperateLight && VEX_CooperateLight->Active; };
  links.drawCooperationLight = [] { VEX_CooperateLight->DrawFrame(); };
  links.artShowsActive = [] { return VEX_PureShow && RO && RO_Fight; };
  links.drawArtShows = DrawArtShows;
  links.stepArtShows = StepArtShows;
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
