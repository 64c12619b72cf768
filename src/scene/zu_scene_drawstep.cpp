// The steps of what the world shows, taken once a frame by the frame loop
// around the composition (or in its place when the frame rests), so that
// drawing the world changes nothing of it.
#include <algorithm>
#include <vector>

#include "data/zu_effect.h"
#include "scene/battle_art_shows.h"
#include "scene/scene_links.h"
#include "scene/telmhandle.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "world/map/map_frame_steps.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/people/zu_man_greet.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {
bool SceneDrawStepMapKind(int32_t kind) {
  return kind == skMap16 || kind == skScene20 || kind == skHeadquartersMap || kind == skHouseMap ||
         kind == skSeaZoneEdit;
}
// The kinds whose drawing shows the map view's overlays.
bool SceneDrawStepOverlayKind(int32_t kind) {
  return kind == skMap16 || kind == skScene20 || kind == skHeadquartersMap || kind == skHouseMap;
}
} // namespace

void Tzu_SceneCtrl::StepBeforeDraw() {
  // The timed effects' frame step.
  if (EffectManager)
    EffectManager->Tick();
  if (Kind == skFieldBattle) {
    // The battle screen, the cooperation light and a forced weather over
    // it.
    if (SceneLinks().battleStepBeforeDraw)
      SceneLinks().battleStepBeforeDraw();
    StepBattleArtShows();
    if (BattleWeather != 0 && W_WeatherManager)
      W_WeatherManager->Step();
    return;
  }
  if (!SceneDrawStepMapKind(Kind))
    return;
  if (zu_ManManager)
    for (int32_t i = 0; i < zu_ManManager->usedCount && i < Tzu_ManManager::kSlots; ++i)
      if (Tzu_Man *m = zu_ManManager->GetMan(i))
        m->StepBeforeDraw();
  if (zu_MapCtrl)
    zu_MapCtrl->StepBeforeDraw();
  // The weather falls on the drawn map.
  if (W_WeatherManager)
    W_WeatherManager->Step();
  if (W_PieceWeatherManager)
    W_PieceWeatherManager->Step();
  if (zu_MapCtrl && SceneDrawStepOverlayKind(Kind)) {
    // A partner or master who comes into view is greeted.
    if (zu_ManManager && (Kind != skMap16 || !CartViewActive()))
      GreetWhenNearInView(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
    StepMapOverlaysBeforeDraw(*zu_MapCtrl);
  }
}

void Tzu_SceneCtrl::StepAfterDraw() {
  // The wedding pictures fly on after they were drawn, first of all, as
  // they did at the end of the overlays.
  if (zu_MapCtrl && SceneDrawStepOverlayKind(Kind))
    StepMapOverlaysAfterDraw(*zu_MapCtrl);
  if (Kind == skFieldBattle) {
    // The light ends after its last frame was drawn (freeing it).
    if (SceneLinks().battleStepAfterDraw)
      SceneLinks().battleStepAfterDraw();
    return;
  }
  // The light preview steps after it was drawn.
  if (Kind == skLightEditor && SceneLinks().lightEditorStep)
    SceneLinks().lightEditorStep();
  // The lamps' and flames' frames step after they were drawn.
  StepDrawnElements();
  if (!zu_MapCtrl || !SceneDrawStepMapKind(Kind))
    return;
  // The characters in the map view's list of the last drawing: the list is
  // only compared with, never followed, since a character it names may have
  // left since.
  static std::vector<const TObject *> drawn;
  drawn.clear();
  for (int32_t i = 0; i < zu_MapCtrl->EntryCount(); ++i) {
    const TDrawEntry &e = zu_MapCtrl->Entry(i);
    if (e.Class == TDrawClass::Man)
      drawn.push_back(e.Object);
  }
  std::sort(drawn.begin(), drawn.end());
  // Characters showing the same skill effect share its frames: the effect
  // steps once a frame, with the first of them, however many show it.
  static std::vector<int32_t> steppedEffects;
  steppedEffects.clear();
  if (zu_ManManager && !drawn.empty())
    for (int32_t i = 0; i < zu_ManManager->usedCount && i < Tzu_ManManager::kSlots; ++i)
      if (Tzu_Man *m = zu_ManManager->GetMan(i); m && std::binary_search(drawn.begin(), drawn.end(), m)) {
        if (m->SkillEffectOn && m->SkillEffectHandle >= 0 &&
            std::find(steppedEffects.begin(), steppedEffects.end(), m->SkillEffectHandle) == steppedEffects.end()) {
          steppedEffects.push_back(m->SkillEffectHandle);
          m->StepSkillEffect(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
        }
        m->StepAfterDraw();
      }
  zu_MapCtrl->StepAfterDraw();
}

} // namespace zu
