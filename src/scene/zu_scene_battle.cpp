// The scene's part of a field battle's hand-over.
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "battle/tro.h"
#include "net/zu_msgsender.h"
#include "net/zu_texttables.h"
#include "res/lzss.h"
#include "res/zu_file.h"
#include "scene/scene_package.h"
#include "scene/tdul_draw.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_objarray.h"
#include "scene/tqi_scenehandle.h"
#include "scene/zu_scene.h"
#include "world/zu_man.h"
#include "world/zu_role.h"

namespace zu {

void Tzu_SceneCtrl::Draw(TDirectDrawSurface &target) {
  if (Kind == skFieldBattle && RO)
    RO->DrawBattle(target);
}

void Tzu_SceneCtrl::LeaveBattleState() {
  if (RO)
    RO->LeaveBattle();
}

void Tzu_SceneCtrl::SetUpFieldBattle(int32_t opponent, bool startFlag, uint8_t sideByte, uint8_t opponentMode,
                                     uint8_t battleKind, uint8_t sideOption, uint8_t resultMode, int32_t battleValue,
                                     int32_t battleParam, uint16_t objectIndex) {
  (void)opponent, (void)startFlag, (void)sideByte, (void)opponentMode, (void)sideOption, (void)resultMode,
      (void)battleParam, (void)objectIndex;
  if (!RO_Fight)
    return;
  RO_Fight->WarKind = battleKind;
  RO_Fight->BattleMap = battleValue;
}

void Tzu_SceneCtrl::SetUpEventBattle(int32_t opponent, uint8_t zero, uint16_t effectIndex, int32_t battleParam,
                                     uint8_t sideByte, uint8_t startFlag, int32_t battleValue, uint8_t battleKind,
                                     uint8_t sideOption, uint8_t resultMode, uint8_t opponentMode) {
  (void)opponent, (void)zero, (void)effectIndex, (void)battleParam, (void)sideByte, (void)startFlag, (void)sideOption,
      (void)resultMode, (void)opponentMode;
  if (!RO_Fight)
    return;
  RO_Fight->WarKind = battleKind;
  RO_Fight->BattleMap = battleValue;
}

namespace {

// The ground of a battle request by the scene kind.
void ChooseRequestGround(const Tzu_SceneCtrl &scene, TRO::TBattleRequest &r) {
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

// The contest battle of each school, by school id.
struct TSchoolBattle {
  int32_t school;
  int32_t battle;
};
constexpr TSchoolBattle kSchoolBattles[] = {{10, 24029}, {11, 11415}, {21, 11415}, {22, 11415}, {12, 55207},
                                            {15, 22021}, {19, 21101}, {23, 23104}, {25, 46046}, {26, 52041},
                                            {32, 32019}, {33, 33101}, {36, 36009}};

// TODO(Tzu_SchoolManager): the contest flag of the school manager; until
// the manager exists no school contest runs.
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
  // TODO(TRav_BoatManager): scene 9852 keeps the ground of its kind only
  // while no ship manager exists, and a sea battle of the own ship in state
  // 1 or 2 is fought on ground 990,300; no ship manager exists yet.
  const bool keepsKindGround = SceneNo == 9851 || SceneNo == 9852;
  FillBattleRequest(requestKind, option5, targetSide, option6, option7,
                    !keepsKindGround && (SceneNo == 1801 || (SceneNo >= 9800 && SceneNo <= 9899)));
}

void Tzu_SceneCtrl::FillBattleRequest(uint8_t requestKind, uint8_t option5, uint8_t targetSide, uint8_t option6,
                                      uint8_t option7, bool seaGround) {
  if (!RO)
    return;
  TRO::TBattleRequest &r = RO->BattleRequest;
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
  if (!RO || !Dul_Event || effectIndex >= TDul_EffectTable::kCapacity)
    return;
  const bool hunter = Dul_objArray && objectIndex < 3200 && Dul_objArray->Item(objectIndex).objType == 3;
  PrepareEventBattle(1, 1, hunter ? 2 : 0, 0, 0);
  TRO::TBattleRequest &r = RO->BattleRequest;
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
  // TODO(Tzu_HunterManager): a hunter's battle carries the hunter manager's
  // current hunter value; until the manager exists it is 0.
  const int32_t item = 0;
  if (zu_MsgSender)
    zu_MsgSender->SendStartBattle(0, {r.RequestKind, r.Option5, r.TargetSide, r.GroundSource, r.Option6}, r.Option7,
                                  r.GroundValue, r.Seed, effectIndex, item);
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
