#include "scene/zu_world_rest.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "features/sea/trav_ammumanager.h"
#include "scene/tdul_draw.h"
#include "scene/tparticlesystem.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "shell/zu_effect.h"
#include "shell/zu_rankunion.h"
#include "world/map/thob_gushitem.h"
#include "world/map/tty_airlight.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

uint64_t WorldRestMix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull; }
uint64_t WorldRestPair(int32_t a, int32_t b) {
  return static_cast<uint32_t>(a) | uint64_t{static_cast<uint32_t>(b)} << 32;
}

// Near enough to the view for its picture, name or marks to reach into it.
bool NearView(int32_t x, int32_t y) {
  const int32_t vx = zu_MapCtrl->ViewX, vy = zu_MapCtrl->ViewY;
  return x >= vx - 400 && x < vx + 1200 && y >= vy - 300 && y < vy + 900;
}

// A figure whose every drawn piece follows its place, pose and frame: no
// effect, bubble, emote, icon, mark or companion, whose looks run on the
// clock as they are drawn.
bool ManRests(const Tzu_Man &m) {
  const uint8_t s = m.State();
  const bool stateIcon = !(s <= 1 || (s >= 7 && s <= 10) || s == 12 || s == 14);
  if (stateIcon || (m.Anim != 0 && m.Anim != 1) || m.BubbleShown || m.EmoteShown || m.FightIconShown ||
      m.FaceIconShown || m.FaceIconPending || m.SkillEffectOn || m.SkillLeapOn || m.LiftActive || m.EffectBits ||
      m.EffectRunning || m.AuraOn || m.HeadIconOn || m.StallFlags || m.Riding || m.VehicleNo || m.InVehicle ||
      m.AppearDelay || m.LightDuration || m.ActionPose || m.Pet || m.Horse || m.EscortCart || m.Mercenary ||
      m.FigureFollower || m.ExtraFollower || ManWearsSpecialLook(m))
    return false;
  if (m.IsOwn() && zu_Role && zu_Role->SpritesShown != 0)
    return false;
  if (const Tzu_PlayerManager *pm = zu_PlayerManager.get(); pm && m.RoleId != 0) {
    if (pm->IsTitleHolder(m.RoleId) || pm->IsEffectHolder(m.RoleId) ||
        std::find(pm->markedRoles.begin(), pm->markedRoles.end(), m.RoleId) != pm->markedRoles.end())
      return false;
  }
  if (m.Player && m.Player->eventCamp >= 4 && m.Player->eventCamp <= 10)
    return false;
  if (zu_RankUnion && zu_RankUnion->headId > 0 && zu_RankUnion->headId == m.RoleId)
    return false;
  return true;
}

} // namespace

bool WorldScreenQuiet() {
  if (!zu_SceneCtrl || !zu_MapCtrl)
    return false;
  const int32_t kind = zu_SceneCtrl->Kind;
  if ((kind != skMap16 && kind != skScene20) || CartViewActive() || ShipViewActive())
    return false;
  if (EffectManager && EffectManager->Count() > 0)
    return false;
  for (const TW_WeatherManager *w : {W_WeatherManager.get(), W_PieceWeatherManager.get()})
    if (w && !w->Particles.empty())
      return false;
  if (ParticleSystem && ParticleSystem->ParticleCount > 0)
    return false;
  if ((ty_AirLightManager && ty_AirLightManager->UsedCount > 0) || (Hob_GushItemMrg && Hob_GushItemMrg->UsedCount > 0))
    return false;
  if (Rav_AmmuManager && (Rav_AmmuManager->EffectCount > 0 || Rav_AmmuManager->ShotCount > 0))
    return false;
  const Tzu_MapCtrl &map = *zu_MapCtrl;
  if (map.ShowRunning || map.BannerRequested || map.FinalePhase || map.ClosingPhase || map.DraggedGroundItem)
    return false;
  for (const TFireworkSlot &f : map.Fireworks)
    if (f.Kind != 0)
      return false;
  // What the last drawing listed: the ground's parts, figures, NPCs and
  // ground items only.
  for (int32_t i = 0; i < map.EntryCount(); ++i) {
    const TDrawClass c = map.Entry(i).Class;
    if (c != TDrawClass::Element && c != TDrawClass::Man && c != TDrawClass::Npc && c != TDrawClass::GroundItem)
      return false;
  }
  if (zu_ManManager)
    for (int32_t i = 0; i < zu_ManManager->usedCount && i < Tzu_ManManager::kSlots; ++i)
      if (const Tzu_Man *m = zu_ManManager->GetMan(i); m && NearView(m->X, m->Y) && !ManRests(*m))
        return false;
  return true;
}

uint64_t WorldScreenLook() {
  uint64_t look = 0xCBF29CE484222325ull;
  if (!zu_SceneCtrl || !zu_MapCtrl)
    return look;
  const Tzu_MapCtrl &map = *zu_MapCtrl;
  look = WorldRestMix(look, static_cast<uint64_t>(zu_SceneCtrl->Kind));
  look = WorldRestMix(look, WorldRestPair(map.ViewX, map.ViewY));
  look = WorldRestMix(look, WorldRestPair(zu_SceneCtrl->Brightness, zu_SceneCtrl->Tint));
  // A step of the ground's animations due in this frame's drawing makes
  // this look unlike any other.
  if (zu_SceneCtrl->Kind == skMap16 && Dul_Draw) {
    static std::vector<std::pair<int32_t, int32_t>> depthParts;
    depthParts.clear();
    for (int32_t i = 0; i < map.EntryCount(); ++i)
      if (const TDrawEntry &e = map.Entry(i); e.Class == TDrawClass::Element)
        depthParts.emplace_back(e.ElementIndex, i);
    static uint64_t steps = 0;
    if (Dul_Draw->ShownGroundStepsNow(depthParts))
      look = WorldRestMix(look, ++steps);
  }
  if (zu_ManManager)
    for (int32_t i = 0; i < zu_ManManager->usedCount && i < Tzu_ManManager::kSlots; ++i) {
      const Tzu_Man *m = zu_ManManager->GetMan(i);
      if (!m || !NearView(m->X, m->Y))
        continue;
      look = WorldRestMix(look, reinterpret_cast<uintptr_t>(m));
      look = WorldRestMix(look, WorldRestPair(m->X, m->Y));
      look = WorldRestMix(look, WorldRestPair(m->DeckX, m->DeckY));
      look =
          WorldRestMix(look, uint64_t{m->Frame} | uint64_t{m->Facing} << 8 | uint64_t{m->Anim} << 16 |
                                 uint64_t{m->StateFlags} << 24 | uint64_t{m->HeadMark} << 32 |
                                 uint64_t{m->MarkShown} << 40 | uint64_t{m->Mark21} << 48 | uint64_t{m->Mark22} << 56);
      for (int32_t k = 1; k <= 3; ++k)
        look = WorldRestMix(look, m->EquipLook[k].itemId);
    }
  if (zu_NPCManager)
    for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i) {
      const Tzu_NPC *n = zu_NPCManager->Get(i);
      if (!n || !NearView(n->X, n->Y))
        continue;
      look = WorldRestMix(look, reinterpret_cast<uintptr_t>(n));
      look = WorldRestMix(look, WorldRestPair(n->X, n->Y));
      look =
          WorldRestMix(look, uint64_t{n->Frame} | uint64_t{n->Facing} << 8 | uint64_t{n->AnimState} << 16 |
                                 uint64_t{n->Shown} << 24 | uint64_t{n->SpeechOn} << 32 | uint64_t{n->InBattle} << 40);
      look = WorldRestMix(look, WorldRestPair(n->ChatterTextId, n->Look));
    }
  return look;
}

} // namespace zu
