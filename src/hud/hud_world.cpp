#include "hud/hud_world.h"
#include "base/code_sets.h"
#include "hud/commands/menu_actions.h"
#include "hud/hud_windows.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "base/le.h"
#include "data/session/stage_session.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_npctable.h"
#include "scene/tdul_draw.h"
#include "scene/tqi_scenehandle.h"
#include "scene/zu_scene.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Option positions of the settings count from 60.
constexpr std::size_t kSystemLineOption = 83 - 60;

} // namespace

bool SystemLineSwitchOn() { return !zu_GameSet || zu_GameSet->options[kSystemLineOption] != 0; }

uint16_t ChatColourSlot(int32_t slot) {
  if (slot < 0 || slot > 7)
    return 0;
  if (!zu_GameSet)
    return 0;
  return zu_GameSet->colours[static_cast<std::size_t>(slot)];
}

int32_t CurrentSceneKind() { return zu_SceneCtrl ? zu_SceneCtrl->Kind : -1; }

namespace {

const Tzu_Man *OwnMan() { return zu_ManManager ? zu_ManManager->GetMan(0) : nullptr; }

} // namespace

bool OwnGameMasterFlag() { return GameMasterFlag; }

uint8_t OwnPractisedSkill() { return zu_Role ? zu_Role->PractisedSkill : 0; }
// The eleven base life skills (level byte and experience).
SkillLevel OwnBaseSkill(int32_t index) {
  if (!zu_Role || index < 0 || index > 10)
    return {};
  return {zu_Role->LifeSkills[index].Level, zu_Role->LifeSkills[index].Exp};
}
SkillLevel OwnSecondarySkill(int32_t index) {
  if (!zu_Role || index < 0 || index > 10)
    return {};
  return {zu_Role->SecondLifeSkills[index].Level, zu_Role->SecondLifeSkills[index].Exp};
}
// The sixteen advanced life-skill records (level word and experience).
SkillLevel OwnLifeSkill(int32_t index) {
  if (!zu_Role || index < 0 || index > 15)
    return {};
  return {zu_Role->HighLifeSkills[index].Level, zu_Role->HighLifeSkills[index].Exp};
}
SkillLevel OwnFurtherSkill() {
  if (!zu_Role)
    return {};
  return {zu_Role->FurtherWorkSkill.Level, zu_Role->FurtherWorkSkill.Exp};
}

std::string OwnRoleName() {
  const Tzu_Man *own = OwnMan();
  if (own && !own->GetName().empty())
    return own->GetName();
  return StageSession() ? StageSession()->enterWorld.name : std::string();
}

int32_t OwnCondition(int32_t index) {
  if (!zu_Role || index < 0 || index > 27)
    return 0;
  return zu_Role->Conditions[index];
}

int32_t OwnSchoolId() {
  const Tzu_Man *own = OwnMan();
  return own && own->Player ? own->Player->schoolId : 0;
}
int32_t OwnOrgId() {
  const Tzu_Man *own = OwnMan();
  return own && own->Player ? own->Player->orgId : 0;
}
bool OwnInTeam() { return zu_GroupManager && zu_GroupManager->OwnGroup; }

int32_t OwnWater() { return zu_Role ? zu_Role->Hydration : 0; }
// The two suspensions the server or a food item sets keep the water full;
// while either holds, the water rules neither refuse nor take water.
bool OwnWaterExempt() {
  return zu_Role && (zu_Role->ThirstSuspended != 0 || zu_Role->FeedingSuspended != 0 || zu_Role->MonthlyFee != 0);
}
int64_t OwnFightingExperience() { return zu_Role ? zu_Role->GetCombatExp64() : 0; }
void SpendOwnWater(int32_t amount) {
  if (zu_Role && amount > 0)
    zu_Role->Hydration = static_cast<uint8_t>(std::max<int32_t>(zu_Role->Hydration - amount, 0));
}

bool KnownPlayerName(int32_t roleId, std::string &name) {
  const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
  if (!p)
    return false;
  name = p->GetName();
  return true;
}

bool KnownPlayerId(const std::string &name, int32_t &roleId) {
  if (!zu_PlayerManager)
    return false;
  const Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfName(name));
  if (!p)
    return false;
  roleId = p->roleId;
  return true;
}

std::vector<int32_t> NearbyRoleIds(int32_t maximum) {
  std::vector<int32_t> ids;
  if (!zu_ManManager || maximum <= 0)
    return ids;
  uint8_t count = 0;
  zu_ManManager->ListNearbyIds(count, ids, maximum - 1);
  ids.resize(count);
  return ids;
}

bool OwnCartPassengers(std::vector<int32_t> &ids) {
  ids.clear();
  if (!HudWindowShown("cart inside") || !zu_Role || zu_Role->RidingCart == 0)
    return false;
  const std::string list = HudTextOf("cart passengers");
  const std::size_t n = list.empty() ? 0 : static_cast<uint8_t>(list[0]);
  for (std::size_t i = 0; i < n && 1 + 4 * i + 4 <= list.size(); ++i)
    ids.push_back(static_cast<int32_t>(GetU32LE(list.data() + 1 + 4 * i)));
  return true;
}

bool HasChatPartnerFriend() {
  if (!zu_GameSet)
    return false;
  for (const std::string &tag : zu_GameSet->friendTags)
    if (tag == "※")
      return true;
  return false;
}

bool IsFriendName(const std::string &name) {
  if (!zu_GameSet)
    return false;
  const auto &names = zu_GameSet->friendNames;
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool OwnWorking() { return zu_Role && zu_Role->WorkState != 0; }

int32_t OwnSex() { return zu_Role ? zu_Role->Sex : 0; }
int32_t OwnReputation() { return zu_Role ? static_cast<int32_t>(std::min<uint32_t>(zu_Role->Fame, INT32_MAX)) : 0; }
int32_t OwnRecommendation() { return zu_Role ? zu_Role->RecommendValue : 0; }
bool OwnActionRateAllows() { return !zu_Role || zu_Role->CheckActionRate(); }
// The martial-art lantern keeps the chosen arts by category; slot 5 is the
// inner-force art.
bool OwnInnerForceArtChosen() { return zu_Role && zu_Role->EquippedArts[5] != 0; }

namespace {

// Whether the own arts hold one of the arts at the level or above.
bool HasArtAtLevel(std::initializer_list<CodeRange> arts, int32_t level) {
  if (!zu_Role)
    return false;
  for (long i = 0; i <= 49; ++i) {
    const TRoleSkill &s = zu_Role->Skills[i];
    if (s.Level >= level && InRanges(s.ArtId, arts))
      return true;
  }
  return false;
}

} // namespace

bool MeetsThirdTurnArtLevels() {
  const bool a = HasArtAtLevel({{2202, 2202}, {3843, 3843}, {4023, 4031}}, 138);
  const bool b = HasArtAtLevel({{3827, 3827}, {4010, 4010}, {4018, 4021}, {4247, 4247}}, 270);
  const bool c = HasArtAtLevel(
      {{5500, 5502}, {5504, 5504}, {5507, 5507}, {5510, 5510}, {5522, 5522}, {5524, 5527}, {5529, 5529}}, 342);
  const bool d = HasArtAtLevel(
      {{5503, 5503}, {5505, 5505}, {5509, 5509}, {5516, 5516}, {5521, 5521}, {5523, 5523}, {5528, 5528}}, 350);
  return a && b && (c || d);
}

bool OwnMapSize(int32_t &width, int32_t &height) {
  if (!Dul_Draw || Dul_Draw->MapWidth <= 0 || Dul_Draw->MapHeight <= 0)
    return false;
  width = Dul_Draw->MapWidth * 16;
  height = Dul_Draw->MapHeight * 16;
  return true;
}

void OwnSay(const std::string &text) {
  // The player's own line shows every link it carries.
  if (Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr)
    own->Say(text, false);
}

} // namespace zu

namespace zu {

VitalsPair OwnVitals(int32_t bar) {
  if (!zu_Role)
    return {};
  const Tzu_Role &r = *zu_Role;
  switch (bar) {
  case 0:
    return {r.Jing, r.JingMax};
  case 1:
    return {r.Qi, r.QiMax};
  case 2:
    return {r.Shen, r.ShenMax};
  case 3:
    return {r.Neili, r.NeiliMax};
  default:
    return {};
  }
}

int64_t OwnStatusValue(int32_t icon) {
  if (!zu_Role)
    return 0;
  const Tzu_Role &r = *zu_Role;
  switch (icon) {
  case 0:
    return r.Satiety;
  case 1:
    return r.Hydration;
  case 2:
    return r.Money;
  case 4:
    return r.GoodEvil;
  case 5:
    return r.LearningPoints;
  case 6:
    return r.GetCombatExp64();
  default:
    return 0;
  }
}

std::string ConditionName(int32_t index) { return index >= 1 && index <= 27 ? ConditionNames[index] : std::string(); }

bool OwnPregnant() { return zu_Role && zu_Role->PregnancyStart != 0; }

int32_t OwnKillValue() { return zu_Role ? zu_Role->KillValue : 0; }

KillLine OwnKillEntry(int32_t n) {
  if (!zu_Role || n < 1 || n > 5)
    return {};
  const Tzu_Role::TKillEntry &e = zu_Role->KillEntries[static_cast<std::size_t>(n - 1)];
  return {e.name, e.count};
}

KillLine OwnSchoolKillEntry(int32_t n) {
  if (!zu_Role || n < 1 || n > 5)
    return {};
  const Tzu_Role::TSchoolKillEntry &e = zu_Role->SchoolKillEntries[static_cast<std::size_t>(n - 1)];
  return {SchoolNameOf(e.school), e.count};
}

bool OwnWorldPosition(int32_t &x, int32_t &y) {
  const Tzu_Man *own = OwnMan();
  if (!own)
    return false;
  x = own->GetX();
  y = own->GetY();
  if (zu_SceneCtrl) {
    x += zu_SceneCtrl->WorldX;
    y += zu_SceneCtrl->WorldY;
  }
  return true;
}

bool CurrentGameCalendar(GameCalendar &out) {
  out = {};
  if (!zu_SceneCtrl)
    return false;
  out.year = zu_SceneCtrl->Year;
  out.monthIndex = zu_SceneCtrl->Month;
  out.dayIndex = zu_SceneCtrl->Day;
  out.period = zu_SceneCtrl->Period;
  out.quarter = zu_SceneCtrl->Quarter;
  return true;
}

std::string LoadedSceneDataName() { return QI_SceneHandle ? QI_SceneHandle->CurrentName : std::string(); }

BattleView CurrentBattle() {
  // The battle controller keeps the war kind and map (RO->WarKind,
  // RO->BattleMap), but the kill, escort, villager, enemy, torch, tree and
  // side counts and the vitals that kinds 11, 13 and 15 show instead of the
  // own ones come from battle messages no handler here reads; passing the
  // kind on alone would empty those bars, so none is passed.
  BattleView v;
  v.exists = FieldBattleRunning();
  return v;
}

CampfireHooks &Campfires() {
  static CampfireHooks hooks;
  return hooks;
}

std::optional<int32_t> HudCampfireId(TObject *target) {
  return Campfires().campfireId ? Campfires().campfireId(target) : std::nullopt;
}

void RoastOnCampfire(int32_t fireId, uint16_t itemId, uint16_t value, uint8_t extra) {
  if (Campfires().roast)
    Campfires().roast(fireId, itemId, value, extra);
}

HudBattleHooks &HudBattle() {
  static HudBattleHooks hooks;
  return hooks;
}

bool BattleControllerExists() { return HudBattle().controllerExists && HudBattle().controllerExists(); }

bool FieldBattleRunning() { return HudBattle().fighting && HudBattle().fighting(); }

} // namespace zu
