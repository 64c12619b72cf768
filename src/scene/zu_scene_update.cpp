// The scene controller's per-frame update: its fourteen steps in their fixed
// order, the map step, the placement step and the timed-command durations.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "base/clock.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "data/settings/config.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "scene/scene_links.h"
#include "scene/scene_tables.h"
#include "scene/tdul_draw.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_objarray.h"
#include "scene/tparticlesystem.h"
#include "scene/zu_scene.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_hunter.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

void GatheringStep(uint16_t scene, bool miniGame) {
  if (FeatureLinks().gatheringStep)
    FeatureLinks().gatheringStep(scene, miniGame);
}

bool InBattle() { return BattleLinks().inBattle && BattleLinks().inBattle(); }

} // namespace

namespace {

constexpr uint32_t kChangeRetryMs = 20000;
constexpr uint32_t kReadyTimeoutMs = 20000;
constexpr uint32_t kBattleRequestTimeoutMs = 20000;
constexpr uint32_t kConfirmTimeoutMs = 3000;
constexpr uint32_t kRestMs = 15000;

// Whether the own character leads its team group or belongs to none.
bool LeadsOrHasNoGroup() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return !own || !own->Team || own->Team->Key == own->RoleId;
}

// Whether the own character belongs to a team without leading it.
bool FollowsATeam() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own && own->Team && own->IsTeamLeader == 0;
}

// Whether the speech bubble of a conversation's speaker has gone.
bool SpeakerIsSilent(const TObject *speaker) {
  if (const auto *man = dynamic_cast<const Tzu_Man *>(speaker))
    return man->BubbleShown == 0;
  if (const auto *npc = dynamic_cast<const Tzu_NPC *>(speaker))
    return npc->SpeechOn == 0;
  return false;
}

// The work tools of the four work kinds of map parts.
bool ToolFitsWorkKind(int32_t kind, uint32_t tool) {
  static constexpr uint32_t kKind1[] = {45010, 45023, 45035, 45039, 45403, 45423};
  static constexpr uint32_t kKind2[] = {45001, 45002, 45018, 45033, 45037, 45405, 45425};
  static constexpr uint32_t kKind3[] = {45007, 45021, 45034, 45038, 45401, 45421};
  static constexpr uint32_t kKind4[] = {45014, 45026, 45214, 45269, 45321, 45036, 45040, 45408, 45428};
  auto in = [tool](const auto &list) { return std::find(std::begin(list), std::end(list), tool) != std::end(list); };
  switch (kind) {
  case 1:
    return in(kKind1);
  case 2:
    return in(kKind2);
  case 3:
    return in(kKind3);
  case 4:
    return in(kKind4) || (tool <= 0xFFFF && Tzu_Role::IsReusableWorkItem(static_cast<uint16_t>(tool)));
  default:
    return false;
  }
}

} // namespace

// The work cursor over the map part under the mouse: -1 no part, 0 no work,
// 1..4 the work kinds.
void ApplyWorkCursorRule(int32_t hitKind) {
  if (!zu_Cursor)
    return;
  if (hitKind == -1) {
    if (zu_Cursor->Shape == 21)
      zu_Cursor->SetShape(20);
  } else if (hitKind >= 1 && hitKind <= 4) {
    if (zu_Cursor->Shape == 20 && zu_Role && ToolFitsWorkKind(hitKind, zu_Role->WorkItemId))
      zu_Cursor->SetShape(21);
  }
}

int32_t Tzu_SceneCtrl::TimedCommandDuration(int32_t commandMode) const {
  const bool flagA = SceneLinks().serverKindFlag && SceneLinks().serverKindFlag(1);
  // The test settings replace the long practice durations.
  auto test = [](int32_t normal) { return Sp_Wugon_Open != 0 ? Sp_Wugon_ProcessTime : normal; };
  switch (commandMode) {
  case 22:
    // Only the work sub-kind 2 has its own duration; the others take the
    // common one instead of none.
    return zu_Cursor && zu_Cursor->WorkKind == 2 ? 8000 : 5000;
  case 47:
    return test(flagA ? 180000 : 360000);
  case 48:
    return 2500;
  case 49:
    return 1500;
  case 53:
    return zu_Cursor ? zu_Cursor->Countdown : 5000;
  case 55:
  case 60:
    return 15000;
  case 63:
  case 78:
    return 8000;
  case 65:
    // The yes/no window's one flag byte (its substitute flag) shortens the
    // work to 120,000 ms.
    if (flagA)
      return test(600000);
    return test(SceneLinks().yesNoSubstitute && SceneLinks().yesNoSubstitute() ? 120000 : 1200000);
  case 66:
    return 18000;
  case 67:
    return test(flagA ? 450000 : 900000);
  case 102:
    return 10000;
  default:
    return 5000;
  }
}

void Tzu_SceneCtrl::Update() {
  const uint32_t now = zu_NowTime;
  // 1. Particles.
  if (ParticleSystem)
    ParticleSystem->Step();
  // 2. The unanswered scene change is sent again.
  if (ChangePending == 1 && TicksBetween(ChangeRequestTime, now) > kChangeRetryMs)
    RechangeScene();
  // 3. A scene-ready message that never came is replaced.
  if (WaitingReady == 1 && TicksBetween(ChangeTime, now) > kReadyTimeoutMs && StageLinks().sceneReadyTimeout)
    StageLinks().sceneReadyTimeout();
  // 4. Nothing else while a scene is awaited.
  if (WaitingReady == 1 || ChangePending == 1)
    return;
  // 5. A battle request without a battle is forgotten.
  if (BattlePending == 1 && !InBattle() && TicksBetween(BattleRequestTime, now) > kBattleRequestTimeoutMs)
    BattlePending = 0;
  // 6. An event confirmation without an answer is forgotten.
  if (Dul_Event && Dul_Event->AwaitingServer && TicksPassed(Dul_Event->WaitSince, now, kConfirmTimeoutMs))
    Dul_Event->AwaitingServer = false;
  // 7. The headquarters access check (not for game masters).
  if (!GameMasterFlag)
    CheckHeadquartersAccess();
  // 8. Calendar and lighting.
  UpdateCalendar();
  UpdateLighting();
  // 9. Rest recovery.
  RestRecoveryStep();
  // 10. Timed command progress.
  TimedCommandStep();
  // 11. Practice repeat.
  // While a mini-game holds the cursor (command kind 1) the practice window
  // gets its last click again every frame; its 5-second guard spaces the
  // requests.
  if (zu_Cursor && zu_Cursor->CommandKind == 1 && SceneLinks().repeatDrillClick)
    SceneLinks().repeatDrillClick();
  // 12. One scene effect.
  if (EffectBusy == 0 && EffectCount >= 1)
    RunEffect();
  // 13. The conversation.
  if ((Speaker == 1 && SpeakerA && SpeakerIsSilent(SpeakerA)) ||
      (Speaker == 2 && SpeakerB && SpeakerIsSilent(SpeakerB)))
    NextSpeechLine();
  // 14. The step of the scene kind.
  KindStep();
}

void Tzu_SceneCtrl::RestRecoveryStep() {
  if (!RestFlag || !RestRecoveryFlag || !zu_Role)
    return;
  const uint64_t e = TicksBetween(RestStart, zu_NowTime);
  auto recover = [e](auto &current, auto maximum) {
    using T = std::remove_reference_t<decltype(current)>;
    // Unsigned arithmetic; a 64-bit product for the 32-bit pairs.
    const uint64_t max = static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(maximum));
    const uint64_t cur = static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(current));
    const uint64_t add = e * max / kRestMs;
    current = static_cast<T>(cur + add <= max ? cur + add : max);
  };
  Tzu_Role &r = *zu_Role;
  recover(r.Jing, r.JingMax);
  recover(r.Qi, r.QiMax);
  recover(r.Shen, r.ShenMax);
  recover(r.Neili, r.NeiliMax);
  if (e > kRestMs) {
    RestRecoveryFlag = 0;
    if (LeadsOrHasNoGroup() && zu_MsgSender)
      zu_MsgSender->SendRequest87Sub2();
  }
}

void Tzu_SceneCtrl::TimedCommandStep() {
  if (WorkInProgress != 1 || !zu_Cursor)
    return;
  const int32_t mode = zu_Cursor->Shape;
  const int64_t d = TimedCommandDuration(mode);
  const int64_t e = TicksBetween(WorkStart, zu_NowTime);
  if (e <= d)
    zu_Cursor->PracticeTick();
  else
    zu_Cursor->FinishActionByShape();
  if (e < d && mode == 60)
    RecoverDuringWork(WorkStart, static_cast<uint16_t>(d));
}

void Tzu_SceneCtrl::KindStep() {
  switch (Kind) {
  case skMap16:
  case skScene20:
  case skHeadquartersMap:
  case skHouseMap:
    MapStep();
    break;
  case skFieldBattle:
    // The battle tick; the battle's end restores the scene.
    if (BattleLinks().tickBattle && BattleLinks().tickBattle())
      RestoreSceneAfterBattle();
    break;
  case skMiniGame:
    TickMiniGame();
    // The gold stove, and the advanced life skill under command kind 3.
    if (SceneKindTable(skMiniGame).step)
      SceneKindTable(skMiniGame).step();
    // Gathering goes on under command kind 2.
    if (zu_Cursor && zu_Cursor->CommandKind == 2 && zu_Role && zu_Role->WorkPhase == 5) {
      GatheringStep(SceneNo, true);
      ApplyWorkCursorRule(Dul_Draw ? Dul_Draw->HitKind : -1);
    }
    break;
  case skHeadquartersLayout:
  case skHomeLayout:
    PlacementStep();
    break;
  default:
    // The ship building and the light show.
    if (SceneKindTable(Kind).step)
      SceneKindTable(Kind).step();
    break;
  }
}

void Tzu_SceneCtrl::MapStep() {
  // 1. The per-frame steps of the people and objects of the map.
  if (zu_ManManager)
    zu_ManManager->Update();
  if (Rav_ChildManager)
    Rav_ChildManager->Update();
  if (zu_HunterManager)
    zu_HunterManager->Update();
  if (zu_NPCManager)
    zu_NPCManager->UpdateAll();
  // The ships, the carts, the advanced life skill, the gold stove, the item
  // NPCs and the projectiles.
  RunMapLayer(MapLayer::ObjectsStep);
  // 2. The camera follows the own character, aboard a ship (off its deck)
  // the ship.
  int32_t shipX = 0, shipY = 0;
  if (zu_MapCtrl && zu_Role && zu_Role->OnBoat != 0 && FeatureLinks().cameraOnShip &&
      FeatureLinks().cameraOnShip(shipX, shipY))
    zu_MapCtrl->FollowPoint(shipX, shipY);
  else if (zu_MapCtrl && zu_ManManager && zu_ManManager->OwnMan)
    zu_MapCtrl->FollowPoint(zu_ManManager->OwnMan->X, zu_ManManager->OwnMan->Y);
  // 3. A team member who does not lead stops here.
  if (FollowsATeam())
    return;
  // 4.-6. The plot state's hover byte, the trigger under the mouse and the
  // walk-in triggers at the own position.
  RunMapLayer(MapLayer::BeforeTriggers);
  TriggerStep();
  // 7.-8. Gathering and the farm scenes.
  GatheringStep(SceneNo, false);
  // 9. The work cursor over the part under the mouse (maps of 16-pixel
  // cells; elsewhere nothing is hit).
  ApplyWorkCursorRule(Kind == skMap16 && Dul_Draw ? Dul_Draw->HitKind : -1);
}

void Tzu_SceneCtrl::TriggerStep() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (!Dul_Event || !own)
    return;
  // The hover over a walk-in area under the mouse, and the objects at the
  // own position.
  const int32_t mx = (zu_MenuHandler ? zu_MenuHandler->MouseX : 0) + (zu_MapCtrl ? zu_MapCtrl->ViewX : 0);
  const int32_t my = (zu_MenuHandler ? zu_MenuHandler->MouseY : 0) + (zu_MapCtrl ? zu_MapCtrl->ViewY : 0);
  std::vector<int32_t> here;
  const uint8_t hovered = Dul_Event->FindObjectsAt(own->X, own->Y, mx, my, here);
  if (zu_Cursor) {
    const bool overWidget = zu_MenuHandler && zu_MenuHandler->Hover;
    if (hovered == 1 && !overWidget && zu_Cursor->Shape == 0)
      zu_Cursor->SetShape(4);
    else if ((hovered != 1 || overWidget) && zu_Cursor->Shape == 4)
      zu_Cursor->SetShape(0);
  }
  // An object the own character has left may fire again when it is walked
  // into once more.
  std::erase_if(TriggersStoodOn, [&here](int32_t i) { return std::find(here.begin(), here.end(), i) == here.end(); });
  // Walking into a trigger: the objects at the own position are offered in
  // order until one fires.
  if (EffectBusy != 0 || (zu_Role && zu_Role->RidingCart != 0) || (zu_Cursor && zu_Cursor->PickArmed != 0))
    return;
  for (int32_t i : here) {
    if (i < 0 || i >= 3200 || std::find(TriggersStoodOn.begin(), TriggersStoodOn.end(), i) != TriggersStoodOn.end())
      continue;
    // Walking into an NPC's place lets the NPC standing there speak, as a
    // click on him does: without him his dialogue would show no speaker.
    Tzu_NPC *standing = nullptr;
    if (Dul_objArray && Dul_objArray->Item(i).objType == 2 && zu_NPCManager)
      standing = zu_NPCManager->FindByNumber(static_cast<uint16_t>(i));
    if (!Dul_Event->Happen(i, standing))
      continue;
    // A walk-in area or an NPC fires once per entry: standing on it must not
    // fire it again each time its effects have run (a conditioned event
    // would ask the server anew on every answer and pile up its effects).
    // An encounter area stays on offer, its walked distance gates it.
    if (Dul_objArray && Dul_objArray->Item(i).objType != 1)
      TriggersStoodOn.push_back(i);
    break;
  }
}

void Tzu_SceneCtrl::PlacementStep() {
  // The pending click of the layout mode acts on the cell under the mouse.
  if (SceneKindTable(Kind).step)
    SceneKindTable(Kind).step();
}

} // namespace zu
