// The battle controller's life cycle: entering a battle, the per-frame tick,
// the battle-joined requests and leaving.
#include "battle/tro.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "base/pstring.h"
#include "battle/battle_links.h"
#include "battle/protocol/battle_sender.h"
#include "net/requests/zu_msgsender.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "res/zu_file.h"
#include "scene/tqi_scenehandle.h"

namespace zu {

std::unique_ptr<TRO> RO;
std::unique_ptr<TRO_Fight> RO_Fight;

void SetBattleResultFlag() {
  if (RO_Fight)
    RO_Fight->ResultFlag = 1;
}

const char *const kRandomTableFile = "FightDat\\RandomTab.Dat";

TRO::TRO() : DataFolder(DataRoot) { LoadRandomTable(DataRoot + kRandomTableFile); }

TRO::~TRO() = default;

void TRO::LoadRandomTable(const std::string &path) {
  std::fill(RandomTable.begin(), RandomTable.end(), 0);
  std::string bytes;
  if (!ReadWholeFile(path, bytes))
    return;
  std::memcpy(RandomTable.data(), bytes.data(), std::min(bytes.size(), RandomTable.size()));
}

namespace {

uint8_t CapacityOf(uint8_t warKind, int32_t map) {
  if (warKind == 5 || (warKind >= 11 && warKind <= 15) || warKind == 28 || warKind == 29)
    return 250;
  if (warKind == 3 && map == 21208)
    return 55;
  if (warKind == 3 && ((map >= 5601 && map <= 5603) || (map >= 16015 && map <= 16017)))
    return 250;
  return 50;
}

} // namespace

void TRO::EnterBattle() {
  if (!RO_Fight) {
    try {
      RO_Fight = std::make_unique<TRO_Fight>(WarKind, BattleMap);
      CreateFailed = 0;
    } catch (const std::exception &) {
      CreateFailed = 1;
      return;
    }
  }
  TRO_Fight &f = *RO_Fight;
  Bonus.steps = 0;
  f.FighterCapacity = CapacityOf(WarKind, BattleMap);
  for (Human &p : f.Players) {
    p.OwnerIndex = p.CompanionIndex = p.MercenarySlot = -1;
    p.ExtraValue = 0;
  }
  for (Human &n : f.Npcs) {
    n.OwnerIndex = n.CompanionIndex = n.MercenarySlot = -1;
    n.OwnerId = 0;
    n.ExtraValue = 0;
  }
  f.MouseX = 400;
  f.MouseY = 300;
  f.EndCode = 0;
  f.ResetViewAndTimers();
  f.RebuildFighterList();
  SceneLoaded = 0;
  RosterReceived = 0;
  TurnsWithoutRoster = 0;
  ViewCentred = 0;
  StrikeStarted.fill(-1);
  OwnBlowReported = -1;
  BattleRebuildArtLists();
}

uint8_t TRO::TickBattle() {
  if (!RO_Fight)
    // Without a battle state (it could not be created) there is no battle
    // to show: the scene goes back to the map.
    return CreateFailed ? 1 : 0;
  TRO_Fight &f = *RO_Fight;
  // The scene's set-up places the fighters the roster named, so it waits
  // for the roster: the battle's start and its roster can come in two
  // reads, and a scene set up between them stood empty, the own fighter
  // never placed. The hero battle names its heroes through messages of its
  // own; a battle whose roster does not come within a fifth of a second is
  // set up without it (until then the own fighter is not named, and a
  // message for it, such as its leaving, would miss it).
  if (!SceneLoaded && (RosterReceived || f.WarKind == 19 || ++TurnsWithoutRoster > kRosterWaitTurns))
    LoadBattleScene();
  if (RosterReceived && SceneLoaded)
    SendJoinedRequests();
  // The view comes to the own fighter once the frame has run: a fighter the
  // roster placed before the grid had its positions lands on its cell in
  // the frame's first step, and the view follows a fighter's steps, so a
  // view brought to it before would be carried off by that landing.
  const bool centre = !ViewCentred && f.SceneReady;
  const uint8_t end = f.RunFrame();
  if (centre && f.Players[0].Present) {
    const Human &own = f.Players[0];
    f.CenterViewOn(f.StandX(own.CellY, own.CellX), f.StandY(own.CellY, own.CellX));
    ViewCentred = 1;
  }
  if (end == 0)
    LandBlows();
  return end;
}

void TRO::SendJoinedRequests() {
  RosterReceived = 0;
  if (!RO_Fight)
    return;
  const TRO_Fight &f = *RO_Fight;
  const uint8_t mode = f.JoinMode;
  if (f.ClientAi && mode != 5 && mode != 6 && mode != 7 && mode != 13 && mode != 19)
    for (uint8_t id : {217, 210, 218, 219})
      SendBattleCommand(id, 0, 0);
  if (mode == 5 || mode == 6 || mode == 7)
    SendBattleCommand(238, 0, 0);
  if (f.WarKind == 11 || f.WarKind == 13 || f.WarKind == 15 || f.WarKind == 29)
    SendBattleCommand(227, 0, 0);
}

bool TRO::MemoryNotEnough(bool showMessage) const {
  (void)showMessage;
  return false;
}

void TRO::LeaveBattle() {
  // The battle's skill effects are freed with their pictures.
  BattleResetArtEffects();
  RO_Fight.reset();
  // The fog goes with its battle, so the next fog battle makes its own.
  ReleaseBattleFog();
  FogCreated = 0;
  SceneLoaded = 0;
  RosterReceived = 0;
  GroundPicture.reset();
  spotCells_.clear();
}

void TRO::QuerySceneElement(int32_t index, int32_t &x, int32_t &y, int32_t &number, int32_t &count) const {
  x = y = number = count = 0;
  if (!QI_SceneHandle || index < 0 || index >= TQI_SceneHandle::kGroupSize)
    return;
  std::string name;
  QI_SceneHandle->GetElementInfo(0, 0, index, x, y, name, count);
  number = StrToIntDef(name, 0) % 1000;
}

void TRO::LoadBossPicture() {
  if (!BossPicture)
    BossPicture = LoadMrgPicture8("pic\\twelve2.mrg", "twelve_9");
  BossPictureShown = 1;
}

void TRO::LoadSnakeBossPictures() {
  if (RO_Fight)
    RO_Fight->SnakeBoss = 1;
  for (int32_t k = 0; k < 4; ++k)
    SnakePictures[static_cast<size_t>(k)] = LoadMrgPicture8("pic\\twelve2.mrg", "Snake" + std::to_string(k + 1));
}

void TRO::SendBattleRequest(int64_t targetId, int32_t a, int32_t b) const {
  if (!zu_MsgSender)
    return;
  const TBattleRequest &r = BattleRequest;
  zu_MsgSender->SendStartBattle(targetId, {r.RequestKind, r.Option5, r.TargetSide, r.GroundSource, r.Option6},
                                r.Option7, r.GroundValue, r.Seed, a, b);
}

} // namespace zu
