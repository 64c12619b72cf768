// The scene's part of a field battle's hand-over.
#include <algorithm>

#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/tables/zu_npctable.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_texttables.h"
#include "platform/surface.h"
#include "res/lzss.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/battle_art_shows.h"
#include "scene/battle_setup.h"
#include "scene/scene_tables.h"
#include "scene/tdul_draw.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_objarray.h"
#include "scene/tqi_scenehandle.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "world/map/scene_package.h"
#include "world/npcs/zu_hunter.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

void StepBattleArtShows() {
  // The shows the battle screen draws, stepped before it is drawn.
  if (FeatureLinks().stepArtShows)
    FeatureLinks().stepArtShows();
}

void Tzu_SceneCtrl::Draw(TDirectDrawSurface &target) {
  if (Kind != skFieldBattle)
    return;
  // What moves on the battle screen steps in the frame's step
  // (StepBeforeDraw, StepAfterDraw): this only draws.
  const SceneBattleLinks &battle = BattleLinks();
  const SceneFeatureLinks &features = FeatureLinks();
  if (battle.composeBattle)
    battle.composeBattle(target);
  // The cooperation light and a forced weather fall over the battle: the
  // battle screen lies on the display surface, so they draw there, through
  // a view of it in place of the scene picture.
  const bool light = features.cooperationLightActive && features.cooperationLightActive();
  const bool weather = BattleWeather != 0 && W_WeatherManager;
  const bool show = features.artShowsActive && features.artShowsActive();
  if (!light && !weather && !show)
    return;
  SurfaceView v;
  if (!target.Lock(v))
    return;
  Tzu_PlainPic view;
  view.Width = v.width;
  view.Height = v.height;
  view.Pitch = v.pitch;
  view.Pixels = v.pixels;
  view.Loaded = true;
  std::unique_ptr<Tzu_PlainPic> scene = std::move(ScenePicture);
  ScenePicture.reset(&view);
  struct Restore {
    std::unique_ptr<Tzu_PlainPic> &global, &saved;
    TDirectDrawSurface &target;
    ~Restore() {
      (void)global.release();
      global = std::move(saved);
      target.Unlock();
    }
  } restore{ScenePicture, scene, target};
  if (show)
    features.drawArtShows();
  if (light)
    features.drawCooperationLight();
  if (weather)
    W_WeatherManager->DrawAll();
}

void Tzu_SceneCtrl::LeaveBattleState() {
  if (BattleLinks().leaveBattle)
    BattleLinks().leaveBattle();
}

namespace {

void PutI16(TBattleSideRecord &r, size_t at, int32_t v) {
  r[at] = static_cast<uint8_t>(v & 0xFF);
  r[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

void PutI32(TBattleSideRecord &r, size_t at, int32_t v) {
  for (size_t i = 0; i < 4; ++i)
    r[at + i] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

uint16_t U16At(const TBattleSideRecord &r, size_t at) { return static_cast<uint16_t>(r[at] | r[at + 1] << 8); }

int32_t I32At(const TBattleSideRecord &r, size_t at) {
  return static_cast<int32_t>(uint32_t{r[at]} | uint32_t{r[at + 1]} << 8 | uint32_t{r[at + 2]} << 16 |
                              uint32_t{r[at + 3]} << 24);
}

// The battle's rules come from the two side records: side A holds what wins
// the battle, side B what loses it, in the same layout (byte 0 the own
// fighter's fall, byte 1 the other camps' elimination, the NPC type at 2,
// the seconds at 5, the cell at 7 and 8, the life rule at 10 and 12). An
// ordinary battle is therefore won by eliminating the others and lost by the
// own fighter's fall.
BattleRules RulesOfSides(const TBattleSideRecord &win, const TBattleSideRecord &lose) {
  BattleRules r;
  r.LoseOnOwnFall = lose[0];
  r.LoseNpcType = U16At(lose, 2);
  r.LoseAfterSeconds = U16At(lose, 5);
  r.LoseCellX = lose[7];
  r.LoseCellY = lose[8];
  r.LoseLifeType = U16At(lose, 10);
  r.LoseLifeAtMost = I32At(lose, 12);
  r.WinOnElimination = win[1];
  r.WinNpcType = U16At(win, 2);
  r.WinAfterSeconds = U16At(win, 5);
  r.WinCellX = win[7];
  r.WinCellY = win[8];
  r.WinLifeType = U16At(win, 10);
  r.WinLifeAtMost = I32At(win, 12);
  return r;
}

bool AwaitsEventResult(uint8_t resultMode) { return resultMode == 5 || resultMode == 6 || resultMode == 8; }

bool ListsOpponents(uint8_t opponentMode) { return opponentMode == 0 || opponentMode == 2; }

// The name of an opponent: the trigger object that met the player, else the
// NPC table's name of that NPC number.
std::string OpponentName(uint16_t objectIndex, int32_t npcNumber) {
  if (objectIndex != 0 && Dul_objArray && objectIndex < 3200)
    return Dul_objArray->Item(objectIndex).Name;
  if (!zu_NpcTable || npcNumber < 0 || npcNumber > 0xFFFF || static_cast<size_t>(npcNumber) >= zu_NpcIdIndex.size())
    return {};
  const uint16_t row = zu_NpcIdIndex[static_cast<size_t>(npcNumber)];
  if (row == 0 || row >= zu_NpcTable->records.size())
    return {};
  return zu_NpcTable->records[row].name();
}

// The headquarters of a war on placed objects: 999901..999915 name the
// scenes 9601..9605; other values stay.
int32_t HeadquartersOfWar(int32_t value) {
  switch (value) {
  case 999901:
  case 999911:
    return 9601;
  case 999902:
  case 999912:
    return 9602;
  case 999903:
  case 999913:
    return 9603;
  case 999914:
    return 9604;
  case 999915:
    return 9605;
  default:
    return value;
  }
}

// The own character's role id (the world's slot 0), 0 without a world: the
// opponent of a war on placed objects.
int32_t OwnSlotRoleId() {
  if (!zu_ManManager || !zu_ManManager->slots[0])
    return 0;
  return zu_ManManager->slots[0]->RoleId;
}

// A fresh battle's own side is weak: little combat experience and nobody
// along, so an event battle sends only one opponent.
bool WeakOwnTeam() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  const bool alone = !own || !own->Team || own->Team->Count == 0;
  return zu_Role && zu_Role->GetCombatExp64() <= 500 && alone;
}

} // namespace

void Tzu_SceneCtrl::SetUpFieldBattle(int32_t opponent, bool startFlag, uint8_t sideByte, uint8_t opponentMode,
                                     uint8_t battleKind, uint8_t sideOption, uint8_t resultMode, int32_t battleValue,
                                     int32_t battleParam, uint16_t objectIndex) {
  std::optional<TBattleSetUpView> fight = BattleLinks().setUp ? BattleLinks().setUp() : std::nullopt;
  if (!fight)
    return;
  TBattleSetUpView &f = *fight;
  TBattleStartValues &v = f.Start;
  v.StartFlag = startFlag ? 1 : 0;
  v.SideByte = sideByte;
  v.OpponentMode = opponentMode;
  f.WarKind = battleKind;
  f.BattleMap = battleValue;
  v.ResultMode = resultMode;
  v.OpponentId = opponent;
  const bool ownHeadquarters = battleValue >= 999901 && battleValue <= 999903;
  if (battleKind == 13 && ownHeadquarters) {
    // A war on the own headquarters.
    f.BattleMap = battleValue - 999901 + 9601;
    v.OpponentId = OwnSlotRoleId();
    // The headquarters floor of the battle map, a free own position, the
    // view and the rebuilt walk grid.
    if (FeatureLinks().enterHeadquartersScene)
      FeatureLinks().enterHeadquartersScene(f.BattleMap);
  } else if (battleKind == 13 && battleValue == 13600) {
    f.BattleMap = 136;
  }
  if (battleKind == 11 || battleKind == 15 || (battleKind == 12 && ownHeadquarters)) {
    // A headquarters war on placed objects.
    f.BattleMap = HeadquartersOfWar(battleValue);
    v.OpponentId = OwnSlotRoleId();
    // The battle map shows the headquarters' layout: its floor goes into
    // the display table. The objects of dat\Bomb<k>.dat (kind 15) and
    // dat\NpcRace<k>.dat are read by no part of the client, and no message
    // is known to fill the stage controller's twelve placed units, so both
    // are left out.
    if ((f.BattleMap / 100 == 96 || f.BattleMap / 100 == 97) && FeatureLinks().loadLayoutFloor)
      FeatureLinks().loadLayoutFloor(2 * (f.BattleMap % 100));
  }
  v.SideA = {};
  v.SideB = {};
  v.SideB[0] = 1;
  v.SideA[1] = 1;
  v.SideA[16] = sideOption;
  f.Rules = RulesOfSides(v.SideA, v.SideB);
  v.Opponents.clear();
  v.OpponentTotal = 0;
  if (!AwaitsEventResult(resultMode) && ListsOpponents(opponentMode)) {
    TBattleOpponent o;
    // The id is a 32-bit field of the battle messages: an opponent near its
    // top wraps round as it does there instead of overflowing.
    o.Id = static_cast<int32_t>(static_cast<uint32_t>(opponent) + 100000000u);
    o.NpcNumber = static_cast<uint16_t>(opponent % 100000);
    o.ObjectIndex = objectIndex;
    o.Name = OpponentName(objectIndex, opponent % 100000);
    o.Byte = 0;
    o.Count = 1;
    v.Opponents.push_back(std::move(o));
    v.OpponentTotal = 1;
  }
  v.BattleParam = battleParam;
}

void Tzu_SceneCtrl::SetUpEventBattle(int32_t opponent, uint8_t zero, uint16_t effectIndex, int32_t battleParam,
                                     uint8_t sideByte, uint8_t startFlag, int32_t battleValue, uint8_t battleKind,
                                     uint8_t sideOption, uint8_t resultMode, uint8_t opponentMode) {
  (void)zero;
  std::optional<TBattleSetUpView> fight = BattleLinks().setUp ? BattleLinks().setUp() : std::nullopt;
  if (!fight || !Dul_Event || effectIndex >= TDul_EffectTable::kCapacity)
    return;
  TBattleSetUpView &f = *fight;
  TBattleStartValues &v = f.Start;
  const TDul_War &w = Dul_Event->EffectTable.Item(effectIndex).War;
  // 1. The message's values.
  v.StartFlag = startFlag == 1 ? 1 : 0;
  v.SideByte = sideByte;
  v.OpponentMode = opponentMode;
  v.EffectIndex = effectIndex;
  v.ResultMode = resultMode;
  v.OpponentId = opponent;
  f.WarKind = battleKind;
  f.BattleMap = battleValue;
  // 2.-4. The two sides from the battle description.
  v.SideA = {};
  v.SideA[1] = 1;
  for (const TDul_WarText &t : w.Texts2) {
    if (t.b0 == 1)
      PutI16(v.SideA, 2, t.w1);
    else if (t.b0 == 2)
      PutI16(v.SideA, 5, t.v3);
  }
  v.SideB = {};
  v.SideB[0] = 1;
  for (const TDul_WarText &t : w.Texts1) {
    switch (t.b0) {
    case 1:
      PutI16(v.SideB, 2, t.w1);
      break;
    case 2:
      v.SideB[4] = static_cast<uint8_t>(t.v3);
      break;
    case 3:
      PutI16(v.SideB, 5, t.v3);
      break;
    case 4:
      v.SideB[7] = static_cast<uint8_t>(t.v7);
      v.SideB[8] = static_cast<uint8_t>(t.v11);
      break;
    case 5:
      PutI16(v.SideB, 10, t.w1);
      PutI32(v.SideB, 12, t.v3);
      break;
    default:
      break;
    }
  }
  v.SideA[16] = sideOption;
  f.Rules = RulesOfSides(v.SideA, v.SideB);
  // 5. The opponents the description lists.
  v.Opponents.clear();
  v.OpponentTotal = 0;
  if (battleKind == 1 || battleKind == 4 || battleKind == 8 || battleKind == 12) {
    v.WarLevel = w.Byte12;
    v.WarOption = w.Byte13 == 1 ? static_cast<uint8_t>(w.Value22) : 0;
    if (ListsOpponents(opponentMode)) {
      const bool weak = WeakOwnTeam();
      size_t count = std::min<size_t>(w.Enemies.size(), 255);
      if (weak)
        count = std::min<size_t>(count, 1);
      int32_t total = 0;
      for (size_t i = 0; i < count; ++i) {
        const TDul_WarEnemy &e = w.Enemies[i];
        TBattleOpponent o;
        o.NpcNumber = static_cast<uint16_t>(e.id);
        o.Name = e.name.substr(0, 20);
        o.Byte = e.b24;
        o.Count = e.b25;
        total += e.b25;
        v.Opponents.push_back(std::move(o));
      }
      v.OpponentTotal = static_cast<uint8_t>(weak ? 1 : std::min(total, 255));
    }
  }
  // 6. The battle parameter.
  v.BattleParam = battleParam;
  // 7.-8. What the event pack runs after the battle, and whether the server
  // is told that a result is awaited.
  TDul_EventPack &pack = *Dul_Event;
  if (!AwaitsEventResult(resultMode)) {
    pack.PendingWinEvent = w.WinEvent;
    pack.PendingLoseEvent = w.LoseEvent;
  } else if (battleValue >= 5601 && battleValue <= 5708) {
    if ((pack.PendingWinEvent == -1 && pack.PendingLoseEvent == -1) || resultMode == 6) {
      pack.FWaitResult = false;
      if (zu_MsgSender)
        zu_MsgSender->SendDialogClosed(5);
      return;
    }
    pack.PendingWinEvent = w.WinEvent;
    pack.PendingLoseEvent = w.LoseEvent;
    pack.FWaitResult = true;
    if (zu_MsgSender)
      zu_MsgSender->SendDialogOpened(5);
  } else {
    pack.PendingWinEvent = -1;
    pack.PendingLoseEvent = -1;
    pack.FWaitResult = false;
  }
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (own && own->Team && !own->IsTeamLeader) {
    pack.FWaitResult = false;
  } else if (pack.PendingWinEvent == -1 && pack.PendingLoseEvent == -1) {
    pack.FWaitResult = false;
    if (zu_MsgSender)
      zu_MsgSender->SendDialogClosed(5);
  } else {
    pack.FWaitResult = true;
    if (zu_MsgSender)
      zu_MsgSender->SendDialogOpened(5);
  }
}

namespace {

// The ground of a battle request by the scene kind.
void ChooseRequestGround(const Tzu_SceneCtrl &scene, TBattleRequest &r) {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  switch (scene.Kind) {
  case skMap16:
    r.GroundSource = 4;
    if (Dul_Draw && own) {
      Dul_Draw->ChooseBattleGround(static_cast<uint16_t>(own->GetX()), static_cast<uint16_t>(own->GetY()), own->Facing);
      r.GroundValue = Dul_Draw->BattleGround;
    }
    break;
  case skScene20:
    r.GroundSource = 1;
    // The battle field is the scene's area nearest the own character.
    r.GroundValue = scene.SceneNo * 100 + (QI_SceneHandle && own ? QI_SceneHandle->NearestArea(own->X, own->Y) : 0);
    break;
  case skHeadquartersMap:
    r.GroundSource = 5;
    r.GroundValue = scene.SceneNo;
    break;
  default:
    break;
  }
}

// The sea ground of battles on scene 1801 and on the sea.
constexpr int32_t kSeaGround = 990200;
// The ground of a sea battle fought from the own ship.
constexpr int32_t kShipGround = 990300;

// The contest battle of each school, by school id.
struct TSchoolBattle {
  int32_t school;
  int32_t battle;
};
constexpr TSchoolBattle kSchoolBattles[] = {{10, 24029}, {11, 11415}, {21, 11415}, {22, 11415}, {12, 55207},
                                            {15, 22021}, {19, 21101}, {23, 23104}, {25, 46046}, {26, 52041},
                                            {32, 32019}, {33, 33101}, {36, 36009}};

// The stage controller's contest flags are left out: no message the client
// knows tells their sub-code or layout, so no school contest runs.
bool SchoolContestRunning() { return false; }

} // namespace

void Tzu_SceneCtrl::PrepareFieldBattle(int32_t &target, uint8_t requestKind, uint8_t option5, uint8_t targetSide,
                                       uint8_t option6, uint8_t option7) {
  if (targetSide == 0)
    target += 100000000;
  FillBattleRequest(requestKind, option5, targetSide, option6, option7, SceneNo == 1801);
}

void Tzu_SceneCtrl::PrepareEventBattle(uint8_t requestKind, uint8_t option5, uint8_t targetSide, uint8_t option6,
                                       uint8_t option7) {
  // Scene 9851, and 9852 while no ship manager exists, keep the ground of
  // their kind.
  const SceneFeatureLinks &features = FeatureLinks();
  const bool shipManager = features.shipManager && features.shipManager();
  const bool keepsKindGround = SceneNo == 9851 || (SceneNo == 9852 && !shipManager);
  const bool sea = SceneNo >= 9800 && SceneNo <= 9899;
  FillBattleRequest(requestKind, option5, targetSide, option6, option7, !keepsKindGround && (SceneNo == 1801 || sea));
  TBattleRequest *request = BattleLinks().battleRequest ? BattleLinks().battleRequest() : nullptr;
  if (keepsKindGround || !sea || !request || !shipManager || !zu_Role)
    return;
  // The own ship, afloat (state 1 or 2), fights on the ship's ground.
  if (features.shipAfloat(zu_Role->OnBoat))
    request->GroundValue = kShipGround;
}

void Tzu_SceneCtrl::FillBattleRequest(uint8_t requestKind, uint8_t option5, uint8_t targetSide, uint8_t option6,
                                      uint8_t option7, bool seaGround) {
  TBattleRequest *request = BattleLinks().battleRequest ? BattleLinks().battleRequest() : nullptr;
  if (!request)
    return;
  TBattleRequest &r = *request;
  r.RequestKind = requestKind;
  r.Option5 = option5;
  r.TargetSide = targetSide;
  ChooseRequestGround(*this, r);
  if (seaGround) {
    r.GroundSource = 8;
    r.GroundValue = kSeaGround;
  }
  r.Option6 = option6;
  r.Option7 = option7;
  r.Seed = Random(113465536);
}

void Tzu_SceneCtrl::StartEffectBattle(uint16_t effectIndex, uint16_t x, uint16_t y, uint8_t facing,
                                      uint16_t objectIndex) {
  (void)x, (void)y, (void)facing;
  TBattleRequest *request = BattleLinks().battleRequest ? BattleLinks().battleRequest() : nullptr;
  if (!request || !Dul_Event || effectIndex >= TDul_EffectTable::kCapacity)
    return;
  const bool hunter = Dul_objArray && objectIndex < 3200 && Dul_objArray->Item(objectIndex).objType == 3;
  PrepareEventBattle(1, 1, hunter ? 2 : 0, 0, 0);
  TBattleRequest &r = *request;
  const TDul_War &w = Dul_Event->EffectTable.Item(effectIndex).War;
  if (w.Value == 0) {
    r.Option6 = w.Byte13 != 0 ? 1 : 0;
    r.Option7 = w.Byte13 != 0 ? 3 : 0;
    EventBattle = 0;
  } else {
    // A battle on a map of its own, within the limits of that map.
    r.GroundSource = 3;
    r.GroundValue = w.Value;
    EventBattle = 1;
    LoadBattleLimits(DataRoot + "rol\\" + IntToStr(w.Value) + ".xxx");
    r.Option6 = BattleLimits[0][16];
    r.Option7 = r.Option6 == 1 ? 3 : 1;
  }
  // A hunter's battle carries the hunter that caught the own character.
  const int32_t item = hunter && zu_HunterManager ? std::max(zu_HunterManager->LastCaughtId, 0) : 0;
  if (BattleLinks().sendBattleRequest)
    BattleLinks().sendBattleRequest(0, effectIndex, item);
}

void Tzu_SceneCtrl::LoadBattleLimits(const std::string &path) {
  BattleLimits = {};
  const size_t slash = path.find_last_of('\\');
  const size_t from = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.find('.', from);
  const std::string name = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
  const std::unique_ptr<Tzu_MrgFile> package = OpenScenePackage("rol\\Lim.mrg", "Tzu_SceneCtrl");
  const int32_t entry = package->IndexOf(name);
  if (entry < 0)
    return;
  bool whole = false;
  const std::vector<uint8_t> body = LzssUnpack(package->ReadEntry(entry), 2 * 26, whole);
  for (size_t i = 0; i < body.size() && i < 2 * 26; ++i)
    BattleLimits[i / 26][i % 26] = body[i];
}

bool Tzu_SceneCtrl::IsSchoolBattleClosed(int32_t value) const {
  if (SchoolContestRunning() || !zu_Role)
    return false;
  const int32_t school = zu_Role->GetFactionId();
  for (const TSchoolBattle &b : kSchoolBattles)
    if (b.school == school)
      return b.battle == value;
  return false;
}

bool Tzu_SceneCtrl::IsSchoolNpcClosed(int32_t school, const std::string &name) const {
  if (SchoolContestRunning())
    return false;
  if (school == 21)
    return name == "门派比武";
  if (school == 22)
    return name == SchoolNames[22 - 10] + "门派比武报名";
  return false;
}

} // namespace zu
