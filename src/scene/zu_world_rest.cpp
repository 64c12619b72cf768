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
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_hunter.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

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
  if (m.Player && m.Player->eventCamp >= 4 && m.Player->eventCamp <= 10)
    return false;
  return true;
}

// A crown, a holder's badge or the union head's mark over the figure: their
// frames are the figure manager's counters, which the look then follows.
bool ManWearsHolderMarks(const Tzu_Man &m) {
  if (const Tzu_PlayerManager *pm = zu_PlayerManager.get(); pm && m.RoleId != 0)
    if (pm->IsTitleHolder(m.RoleId) || pm->IsEffectHolder(m.RoleId) ||
        std::find(pm->markedRoles.begin(), pm->markedRoles.end(), m.RoleId) != pm->markedRoles.end())
      return true;
  return zu_RankUnion && zu_RankUnion->headId > 0 && zu_RankUnion->headId == m.RoleId;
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
  // What the last drawing listed: the ground's parts, figures, NPCs,
  // hunters, ground items and the dead's bones only.
  for (int32_t i = 0; i < map.EntryCount(); ++i) {
    const TDrawClass c = map.Entry(i).Class;
    if (c != TDrawClass::Element && c != TDrawClass::Man && c != TDrawClass::Npc && c != TDrawClass::Hunter &&
        c != TDrawClass::GroundItem && c != TDrawClass::Body)
      return false;
  }
  if (zu_ManManager)
    for (int32_t i = 0; i < zu_ManManager->usedCount && i < Tzu_ManManager::kSlots; ++i)
      if (const Tzu_Man *m = zu_ManManager->GetMan(i); m && NearView(m->X, m->Y) && !ManRests(*m))
        return false;
  // A stunned hunter's mark turns as it is drawn.
  if (zu_HunterManager)
    for (int32_t i = 0; i < zu_HunterManager->UsedCount && i < Tzu_HunterManager::kSlots; ++i)
      if (const Tzu_Hunter *h = zu_HunterManager->Slots[static_cast<size_t>(i)].get();
          h && h->State == 6 && NearView(h->X, h->Y))
        return false;
  return true;
}

uint64_t WorldScreenLook() {
  uint64_t look = 0xCBF29CE484222325ull;
  if (!zu_SceneCtrl || !zu_MapCtrl)
    return look;
  const Tzu_MapCtrl &map = *zu_MapCtrl;
  look = RestLookMix(look, static_cast<uint64_t>(zu_SceneCtrl->Kind));
  look = RestLookMix(look, WorldRestPair(map.ViewX, map.ViewY));
  look = RestLookMix(look, WorldRestPair(zu_SceneCtrl->Brightness, zu_SceneCtrl->Tint));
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
      look = RestLookMix(look, ++steps);
  }
  // The bones lie as received, picked up or dragged by messages and input.
  for (int32_t i = 0; i < map.EntryCount(); ++i)
    if (const TDrawEntry &e = map.Entry(i); e.Class == TDrawClass::Body) {
      const auto *b = static_cast<const Tzu_Body *>(e.Object);
      look = RestLookMix(look, reinterpret_cast<uintptr_t>(b));
      look = RestLookMix(look, uint64_t{b->X} | uint64_t{b->Y} << 16 | uint64_t{b->ItemId} << 32 |
                                   uint64_t{b->dragged} << 48 | uint64_t{b->status} << 56);
    }
  if (zu_ManManager) {
    bool holderMarks = false;
    for (int32_t i = 0; i < zu_ManManager->usedCount && i < Tzu_ManManager::kSlots; ++i) {
      const Tzu_Man *m = zu_ManManager->GetMan(i);
      if (!m || !NearView(m->X, m->Y))
        continue;
      holderMarks = holderMarks || ManWearsHolderMarks(*m);
      look = RestLookMix(look, reinterpret_cast<uintptr_t>(m));
      look = RestLookMix(look, WorldRestPair(m->X, m->Y));
      look = RestLookMix(look, WorldRestPair(m->DeckX, m->DeckY));
      look =
          RestLookMix(look, uint64_t{m->Frame} | uint64_t{m->Facing} << 8 | uint64_t{m->Anim} << 16 |
                                uint64_t{m->StateFlags} << 24 | uint64_t{m->HeadMark} << 32 |
                                uint64_t{m->MarkShown} << 40 | uint64_t{m->Mark21} << 48 | uint64_t{m->Mark22} << 56);
      for (int32_t k = 1; k <= 3; ++k)
        look = RestLookMix(look, m->EquipLook[k].itemId);
    }
    if (holderMarks) {
      const Tzu_ManManager &mm = *zu_ManManager;
      look = RestLookMix(look, WorldRestPair(mm.SixStep, mm.UnionFrame));
      for (const int32_t f : mm.HolderFrames)
        look = RestLookMix(look, static_cast<uint32_t>(f));
    }
  }
  if (zu_HunterManager)
    for (int32_t i = 0; i < zu_HunterManager->UsedCount && i < Tzu_HunterManager::kSlots; ++i) {
      const Tzu_Hunter *h = zu_HunterManager->Slots[static_cast<size_t>(i)].get();
      if (!h || !NearView(h->X, h->Y))
        continue;
      look = RestLookMix(look, reinterpret_cast<uintptr_t>(h));
      look = RestLookMix(look, WorldRestPair(h->X, h->Y));
      look = RestLookMix(look, uint64_t{h->Frame} | uint64_t{h->Facing} << 8 | uint64_t{h->State} << 16 |
                                   uint64_t{h->Shown} << 24 | uint64_t{h->Figure} << 32);
      look = RestLookMix(look, static_cast<uint32_t>(h->GhostFigure));
    }
  if (zu_NPCManager)
    for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i) {
      const Tzu_NPC *n = zu_NPCManager->Get(i);
      if (!n || !NearView(n->X, n->Y))
        continue;
      look = RestLookMix(look, reinterpret_cast<uintptr_t>(n));
      look = RestLookMix(look, WorldRestPair(n->X, n->Y));
      look =
          RestLookMix(look, uint64_t{n->Frame} | uint64_t{n->Facing} << 8 | uint64_t{n->AnimState} << 16 |
                                uint64_t{n->Shown} << 24 | uint64_t{n->SpeechOn} << 32 | uint64_t{n->InBattle} << 40);
      look = RestLookMix(look, WorldRestPair(n->ChatterTextId, n->Look));
    }
  return look;
}

} // namespace zu
