// The scene controller's creation, the world set-up and teardown, and the
// small entries other parts of the client call.
#include "scene/zu_scene.h"
#include "world/map/tflashpicmanager.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "data/session/stage_session.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "scene/minigame_kinds.h"
#include "scene/scene_links.h"
#include "scene/scene_tables.h"
#include "scene/tdul_draw.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_objarray.h"
#include "scene/tparticlesystem.h"
#include "scene/tqi_scenehandle.h"
#include "scene/tw_weathermanager.h"
#include "world/children/tchild_route.h"
#include "world/children/trav_childmanager.h"
#include "world/children/trav_kidmanager.h"
#include "world/map/thob_gushitem.h"
#include "world/map/trav_cashgift.h"
#include "world/map/trav_fire.h"
#include "world/map/tty_airlight.h"
#include "world/map/tzu_findpath.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_hunter.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_partymanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tzu_SceneCtrl> zu_SceneCtrl;
int32_t MiniGameResult = 0;
uint8_t MiniGameSuccess = 0;

Tzu_SceneCtrl::Tzu_SceneCtrl() {
  InstallMiniGameClasses();
  WeatherOn = 0;
  SpeechLines.clear();
  // The gathering work.
  RunWorldStage(WorldStage::ControllerMade);
  ParticleSystem = std::make_unique<TParticleSystem>();
  BattleWeather = 0;
  HomeScene = 0;
  ExpelFlag = 0;
  PetValue = 0;
  ActivityTeam.fill({});
  Reserved.fill(0);
  FlashCount = 0;
  LightningTime = 0;
}

Tzu_SceneCtrl::~Tzu_SceneCtrl() {
  ParticleSystem.reset();
  RunWorldStage(WorldStage::ControllerFreed);
  SpeechLines.clear();
  EffectQueue.clear();
  EffectNpcs.clear();
  EffectCount = 0;
}

void Tzu_SceneCtrl::CreateWorld() {
  const int32_t ownRoleId = StageSession() ? StageSession()->ownRoleId : 0;
  // 1. Eight path finders: the own character and its pet, the children, on
  // 16-pixel maps (51 x 39 cells, 360 steps) and on 20-pixel scenes (41 x 31,
  // 288); the diamond finders (28 x 28, 224); the NPCs and hunters on both.
  const auto finder = [](std::unique_ptr<Tzu_FindPath> &f, int32_t columns, int32_t rows, int32_t steps) {
    f = std::make_unique<Tzu_FindPath>();
    f->SetSize(columns, rows);
    f->SetMaxPath(steps);
  };
  const auto diamond = [](std::unique_ptr<Tzu_FindDiamondPath> &f) {
    f = std::make_unique<Tzu_FindDiamondPath>();
    f->SetSize(28, 28);
    f->SetMaxPath(224);
  };
  finder(zu_FindPath16, 51, 39, 360);
  finder(zu_ChildFindPath16, 51, 39, 360);
  finder(zu_FindPath20, 41, 31, 288);
  finder(zu_ChildFindPath20, 41, 31, 288);
  diamond(zu_FindDiamondPath);
  diamond(zu_ChildFindDiamondPath);
  finder(zu_NpcFindPath16, 51, 39, 360);
  finder(zu_NpcFindPath20, 41, 31, 288);
  // 2.-4. The ground renderer, the flashing pictures and the renderer's
  // cache budget.
  Dul_Draw = std::make_unique<TDul_Draw>();
  FlashPicManager = std::make_unique<TFlashPicManager>();
  FlashPicManager->LoadFile();
  Dul_Draw->SetCacheBudget(3145728);
  // 5. The 20-pixel scene loader.
  QI_SceneHandle = std::make_unique<TQI_SceneHandle>();
  // 6. The home furniture layer and the headquarters building layer.
  RunWorldStage(WorldStage::MadeAfterSceneLoader);
  // 7. The people: players, kids, schools, organisations, parties, everyone
  // on the map.
  zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
  Rav_KidManager = std::make_unique<TRav_KidManager>();
  zu_FactionManager = std::make_unique<Tzu_FactionManager>();
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  zu_PartyManager = std::make_unique<Tzu_PartyManager>();
  zu_ManManager = std::make_unique<Tzu_ManManager>();
  // 8. The own character on the map takes slot 0.
  zu_ManManager->OwnMan = zu_ManManager->GetMan(zu_ManManager->AddMan(ownRoleId));
  // 9. The children and their routes.
  Rav_ChildManager = std::make_unique<TRav_ChildManager>();
  Child_Route = std::make_unique<TChild_Route>();
  // 10. The own role.
  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->SetRoleId(ownRoleId);
  // 11. NPCs, hunters, groups, carts, the map view, the trigger objects,
  // ground items, corpses, sky lights, the plot state and the advanced life
  // skill.
  zu_NPCManager = std::make_unique<Tzu_NPCManager>();
  zu_HunterManager = std::make_unique<Tzu_HunterManager>();
  zu_GroupManager = std::make_unique<Tzu_GroupManager>();
  RunWorldStage(WorldStage::MadeAfterGroups);
  zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
  // The trigger objects bring the event pack with them.
  Dul_objArray = std::make_unique<TDul_objArray>();
  zu_GdItemManager = std::make_unique<Tzu_GdItemManager>();
  zu_BodyManager = std::make_unique<Tzu_BodyManager>();
  ty_AirLightManager = std::make_unique<Tty_AirLightManager>();
  RunWorldStage(WorldStage::MadeAtEnd);
}

void Tzu_SceneCtrl::FreeWorld() {
  // The games' objects end with the world, a game still running and those
  // kept after their end (the item and board games, a table between
  // hands): left to their globals, the next world a transfer enters would
  // find the last one's game.
  MiniGameActive = 0;
  ForgetChatModeBeforeGame();
  for (uint8_t c = 1; c < static_cast<uint8_t>(TMiniGameClass::Count); ++c)
    if (const TMiniGameHooks &h = MiniGameHooks(static_cast<TMiniGameClass>(c)); h.Free)
      h.Free();
  // The 20-pixel scene loader goes first.
  QI_SceneHandle.reset();
  // The path finders 1, 3, 5, 2, 4, 6, 7, 8 of the set-up.
  zu_FindPath16.reset();
  zu_FindPath20.reset();
  zu_FindDiamondPath.reset();
  zu_ChildFindPath16.reset();
  zu_ChildFindPath20.reset();
  zu_ChildFindDiamondPath.reset();
  zu_NpcFindPath16.reset();
  zu_NpcFindPath20.reset();
  Dul_Draw.reset();
  // The headquarters building layer.
  RunWorldStage(WorldStage::FreedAfterGroundRenderer);
  zu_BodyManager.reset();
  Hob_GushItemMrg.reset();
  zu_GdItemManager.reset();
  zu_Role.reset();
  zu_GroupManager.reset();
  zu_PartyManager.reset();
  zu_ManManager.reset();
  zu_OrgManager.reset();
  zu_FactionManager.reset();
  zu_PlayerManager.reset();
  zu_NPCManager.reset();
  zu_HunterManager.reset();
  // The carts.
  RunWorldStage(WorldStage::FreedAfterHunters);
  zu_MapCtrl.reset();
  // The cash gift thrown over the map ends with it.
  Rav_LetCashGift.reset();
  Dul_Event.reset();
  Dul_objArray.reset();
  // The ship manager and the ship control panel, when they exist, the
  // home windows, the plot state and the advanced life skill.
  RunWorldStage(WorldStage::FreedAfterTriggerObjects);
  // The children, their register and their routes; then the flashing
  // pictures and the home furniture layer.
  Rav_ChildManager.reset();
  Rav_KidManager.reset();
  Child_Route.reset();
  FlashPicManager.reset();
  RunWorldStage(WorldStage::FreedAfterFlashPictures);
  ty_AirLightManager.reset();
}

void Tzu_SceneCtrl::ForgetObject(const TObject *object) {
  if (!object)
    return;
  if (SpeakerA == object)
    SpeakerA = nullptr;
  if (SpeakerB == object)
    SpeakerB = nullptr;
  if (!SpeakerA && !SpeakerB)
    Speaker = 0;
  for (Tzu_NPC *&npc : EffectNpcs)
    if (npc && static_cast<const TObject *>(npc) == object)
      npc = nullptr;
  if (BoardRef == object)
    BoardRef = nullptr;
  if (Dul_Event && Dul_Event->SourceNpc.npc && static_cast<const TObject *>(Dul_Event->SourceNpc.npc) == object)
    Dul_Event->SourceNpc.npc = nullptr;
}

void Tzu_SceneCtrl::RecoverDuringWork(uint32_t start, uint16_t duration) {
  if (!zu_Role || duration == 0)
    return;
  const uint64_t e = TicksBetween(start, zu_NowTime);
  auto recover = [&](auto &current, auto maximum) {
    using T = std::remove_reference_t<decltype(current)>;
    const int64_t max = static_cast<int64_t>(maximum);
    if (max <= 0)
      return;
    const int64_t add = static_cast<int64_t>(e * static_cast<uint64_t>(max) / duration);
    const int64_t cur = static_cast<int64_t>(current);
    if (cur < max)
      current = static_cast<T>(std::min(cur + add, max));
    else if (cur > max)
      current = static_cast<T>(max);
  };
  Tzu_Role &r = *zu_Role;
  recover(r.Jing, r.JingMax);
  recover(r.Qi, r.QiMax);
  recover(r.Shen, r.ShenMax);
  recover(r.Neili, r.NeiliMax);
}

void Tzu_SceneCtrl::ShowTextFirework(int32_t x, int32_t y, const std::string &text) {
  SceneFeatureLinks &links = FeatureLinks();
  if (!links.textFireworkSlotFree || !links.textFireworkSlotFree())
    return;
  if (ParticleSystem)
    ParticleSystem->BurstAt(x, y, 0, 8);
  const int32_t colour = 1 + Random(6);
  if (links.startTextFirework)
    links.startTextFirework(1, x, y, text, colour);
}

void Tzu_SceneCtrl::LeaveMiniGameScene() {
  Kind = SavedKind;
  ShowHudAfterMiniGame();
  // The game goes without a report; the item and board games (50, 51) are
  // freed here too.
  if (MiniGameActive) {
    MiniGameActive = 0;
    ForgetChatModeBeforeGame();
    FreeMiniGameObjects(MiniGame);
  }
  // The catching games brought their own snow.
  if (MiniGame == 14 || MiniGame == 47 || MiniGame == 48 || MiniGame == 52 || MiniGame == 60)
    W_WeatherManager.reset();
  MiniGameTime = zu_NowTime;
  if (SceneLinks().quietFlag && SceneLinks().quietFlag()) {
    SceneLinks().clearQuietFlag();
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendDialogState(5, 1);
  if (FeatureLinks().endHomeGameBoard)
    FeatureLinks().endHomeGameBoard();
}

} // namespace zu
