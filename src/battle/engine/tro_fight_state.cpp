// The battle state's creation and destruction, the battle music, the fighter
// counts and the combined fighter list.
#include <algorithm>

#include "battle/battle_links.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "data/session/stage_session.h"
#include "data/zu_sound.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/zu_commute.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The name of the music that played when the battle began.
std::string &MusicBeforeBattle() {
  static std::string name;
  return name;
}

// War kinds whose battles play the second battle piece.
bool PlaysSecondBattleMusic(uint8_t warKind) {
  switch (warKind) {
  case 3:
  case 5:
  case 6:
  case 7:
  case 9:
  case 10:
  case 11:
  case 12:
  case 13:
  case 15:
  case 18:
  case 19:
  case 22:
  case 23:
  case 24:
  case 25:
  case 26:
  case 28:
  case 29:
  case 31:
  case 32:
    return true;
  default:
    return false;
  }
}

} // namespace

int32_t OwnCharacterId() {
  if (!zu_ManManager || !zu_ManManager->slots[0])
    return 0;
  return zu_ManManager->slots[0]->RoleId;
}

TRO_Fight::TRO_Fight(uint8_t warKind, int32_t battleMap)
    : WarKind(warKind), BattleMap(battleMap), ground_(kGridSide, kGridSide), cells_(kGridSide + 1, kGridSide + 1) {
  NpcControl = std::make_unique<TNpcCtrl>();
  for (TableStructure &command : Commands)
    command.FlashTimer = std::make_unique<TGTime>();
  Players[0].GaugeTimer = std::make_shared<TGTime>();
  for (Human &npc : Npcs)
    npc.GaugeTimer = std::make_shared<TGTime>();
  if (!(RO && RO->MusicOff))
    PlayBattleMusic(2);
  // A listed game master watches without the NPC side acting, unless the
  // battle was asked for in mode 6.
  if (GameMasterFlag && IsListedGmId(OwnCharacterId()) && !(RO && RO->RequestMode == 6))
    GmView = 1;
}

TRO_Fight::~TRO_Fight() {
  // The value of the event reply's sub-code 25 at 10000 or more, with item
  // 58494 held, sends the request 49/15.
  if (zu_Role && zu_Role->EventReplyValue >= 10000 && zu_Role->CompareItemCount(58494, 0, 1) && zu_Commute)
    zu_Commute->QueueRequest(std::string{'\x31', '\x0F'});
  // The weather switch a snowfield battle saved comes back, and the own
  // map's weather with it.
  if (zu_SceneCtrl) {
    Tzu_SceneCtrl &scene = *zu_SceneCtrl;
    if (scene.BattleWeather == 1)
      scene.WeatherOn = 1;
    else if (scene.BattleWeather == 2)
      scene.WeatherOn = 0;
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
    ApplySceneWeather(own ? own->Scene : scene.SceneNo);
    scene.BattleWeather = 0;
  }
  // An event map's borrowed caption gives way to the bar's own again.
  if (!SavedBarText.empty() && zu_ControlForm)
    zu_ControlForm->SceneName = SavedBarText;
  // The art show above the fighters ends with the battle.
  ReleaseBattleArtShow();
  if (!(RO && RO->MusicOff))
    PlayBattleMusic(1);
}

void TRO_Fight::PlayBattleMusic(uint8_t mode) {
  if (mode == 2) {
    MusicBeforeBattle() = CurrentMusicName();
    PlayMusic(PlaysSecondBattleMusic(WarKind) ? "Fight3" : "Fight");
  } else if (mode == 1) {
    if (zu_SceneCtrl && zu_SceneCtrl->SceneNo / 100 == 98)
      PlayMusic("sea");
    else
      PlayMusic(MusicBeforeBattle());
  }
}

void TRO_Fight::ResetViewAndTimers() {
  TalkOffset = 0;
  RepeatTarget = -1000;
  StateClock.Restart();
  AnimClock.Restart();
  ReportClock.Restart();
  TalkClock.Restart();
  LogicClock.Restart();
  ViewX = 0;
  ViewY = 0;
  GridOriginX = MapWidth / 2 - 96;
  GridOriginY = -(MapHeight / 2);
  GridMax = static_cast<uint8_t>(std::clamp(MapHeight / 16, 0, 250));
  if (RO)
    RO->TalkMode = 0;
}

int32_t TRO_Fight::RecountFighters() {
  auto highest = [](const CheckedArray<Human, 0, 249> &list) {
    int32_t count = 0;
    for (int32_t i = 0; i < 250; ++i)
      if (list[i].Present)
        count = i + 1;
    return count;
  };
  int32_t players = highest(Players);
  int32_t npcs = highest(Npcs);
  const int32_t total = players + npcs;
  if (total > 250) {
    FighterCapacity = 250;
  } else if (total > 0) {
    FighterCapacity = static_cast<uint8_t>(total);
  } else {
    const bool large = WarKind == 5 || WarKind == 11 || WarKind == 13 || WarKind == 15 || WarKind == 28 ||
                       (WarKind == 12 && BattleMap >= 9601 && BattleMap <= 9603);
    FighterCapacity = large ? 250 : 50;
    players = npcs = FighterCapacity;
  }
  PlayerCount = static_cast<uint8_t>(std::min(players, 250));
  NpcCount = static_cast<uint8_t>(std::min(npcs, 250));
  if (WarKind == 29 && RO) {
    int32_t living = 0;
    for (const Human &npc : Npcs)
      if (npc.Present && npc.Life > 0)
        ++living;
    RO->LivingNpcCount = living;
  }
  return total;
}

void TRO_Fight::CountFightersByCamp() {
  if (WarKind == 5 || WarKind == 11 || WarKind == 13 || WarKind == 15)
    return;
  int32_t c1 = 0, c2 = 0, other = 0;
  for (int32_t i = 0; i < PlayerCount; ++i) {
    const Human &h = Players[i];
    if (!h.Present)
      continue;
    if (h.Camp == 1)
      ++c1;
    else if (h.Camp == 2)
      ++c2;
    else if (h.Camp > 2)
      ++other;
  }
  Camp1Count = static_cast<uint8_t>(c1);
  Camp2Count = static_cast<uint8_t>(c2);
  OtherCampCount = static_cast<uint8_t>(other);
}

void TRO_Fight::RebuildFighterList() {
  for (int32_t i = 0; i < PlayerCount; ++i) {
    Fighters[i] = Players[i];
    Fighters[i].ListSide = 1;
  }
  for (int32_t j = 0; j < NpcCount; ++j) {
    Fighters[PlayerCount + j] = Npcs[j];
    Fighters[PlayerCount + j].ListSide = 2;
  }
}

int32_t TRO_Fight::FindPlayerFighter(int32_t roleId) const {
  for (int32_t i = 0; i < PlayerCount; ++i)
    if (Players[i].Present && Players[i].FighterId == roleId)
      return i;
  return -1;
}

bool TRO_Fight::IsListedFighterDrawn(int32_t k) const {
  const Human &h = Fighters[k];
  // A fallen fighter shows while it sinks out of sight.
  if (h.Fallen)
    return h.FallSteps < kFallSteps;
  if (h.TypeId == OwnCharacterId())
    return true;
  return !(h.Hidden == 0 && h.HitAnimation[0] == 1);
}

int32_t TRO_Fight::FindListedFighter(int32_t fighterId) const {
  if (fighterId == 0)
    return -1;
  const int32_t n = PlayerCount + NpcCount;
  for (int32_t k = 0; k < n && k < 500; ++k)
    if (Fighters[k].Present && Fighters[k].FighterId == fighterId)
      return k;
  return -1;
}

void TRO_Fight::ShowEventMapCaption() {
  if (WarKind != 14 || (BattleMap != 645500 && BattleMap != 645600 && BattleMap != 819100))
    return;
  // These event battles show the caption of the event's home map; the bar's
  // own caption comes back when the battle state goes.
  if (!zu_ControlForm || !zu_SceneCtrl)
    return;
  // A second roster keeps the caption saved by the first: the bar's own.
  if (SavedBarText.empty())
    SavedBarText = zu_ControlForm->SceneName;
  zu_SceneCtrl->GetSceneName(3337, zu_ControlForm->SceneName);
}

} // namespace zu
