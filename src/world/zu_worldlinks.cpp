#include "world/zu_worldlinks.h"

#include "data/settings/zu_gameset.h"
#include "data/zu_names.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/zu_commute.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

WorldLinkHooks &WorldLinks() {
  static WorldLinkHooks links;
  return links;
}

std::optional<WorldSceneFacts> WorldScene() { return WorldLinks().scene ? WorldLinks().scene() : std::nullopt; }
void WorldForgetObject(const TObject *object) {
  if (WorldLinks().forgetObject)
    WorldLinks().forgetObject(object);
}

int32_t WorldSceneKind() {
  const std::optional<WorldSceneFacts> s = WorldScene();
  return s ? s->kind : 0;
}
int32_t WorldSceneNumber() {
  const std::optional<WorldSceneFacts> s = WorldScene();
  return s ? s->number : 0;
}
// Noon without a scene controller.
int32_t WorldGamePeriod() {
  const std::optional<WorldSceneFacts> s = WorldScene();
  return s ? s->period : 6;
}
// Figures drawn small by the scene's small-people flag: no scene record or
// message sets that flag, so only scene kind 0 draws them small.
std::string WorldTruncatedName(std::string_view text) {
  return TruncateName(text, WorldLinks().shortNames && WorldLinks().shortNames());
}

namespace {
std::optional<int32_t> BattleKind() {
  const WorldLinkHooks &links = WorldLinks();
  return links.battleKind ? links.battleKind() : std::nullopt;
}
} // namespace

bool WorldBattleRuns() { return BattleKind().has_value(); }
int32_t WorldBattleKind() { return BattleKind().value_or(0); }

bool WorldSmallFigures() { return false; }

int32_t OwnRoleId() {
  if (const int32_t id = WorldLinks().stageRoleId ? WorldLinks().stageRoleId() : 0; id != 0)
    return id;
  return zu_Role ? zu_Role->RoleId : 0;
}

bool OwnIsGameMaster() { return GameMasterFlag; }
bool OwnRaceFlag() { return zu_Role && zu_Role->RouteRunning == 1; }
bool OwnRaceSprint() { return zu_Role && zu_Role->RaceSprint != 0; }
int32_t OwnRaceSpeed() { return zu_Role ? zu_Role->RaceSpeed : 0; }
void AddOwnWalkedDistance(float d) {
  if (zu_Role)
    zu_Role->EncounterDistance += d;
}
bool OwnHasRenewingLight() { return zu_Role && zu_Role->HasUsableSpecialItem(); }
int32_t OwnWorkToolId() { return zu_Role ? static_cast<int32_t>(zu_Role->WorkItemId) : 0; }
int32_t OwnGatherToolId() { return zu_Role ? zu_Role->TargetToolId : 0; }
// The movement skill is the light-foot art, equipped in art slot 7.
int32_t OwnMovementSkillId() { return zu_Role ? zu_Role->EquippedArts[7] : 0; }
int32_t OwnSkillLevel(int32_t artId) { return zu_Role ? zu_Role->GetSkillLevel(artId) : 0; }
int32_t OwnWornItemId(int32_t slot) {
  if (!zu_Role || slot < 1 || slot > 9)
    return 0;
  return zu_Role->Worn[slot].ItemId;
}
// The horse race's list is the start line the race's entrants message
// fills: a character listed there by its role id rides the horse of the
// kind that follows the id (the own character stands in it at its place).
int32_t OwnRaceHorseKind(int32_t roleId) {
  if (!zu_Role || roleId <= 0)
    return -1;
  for (long place = 0; place <= 6; ++place)
    if (zu_Role->EffectSprites[place].SpriteId == roleId)
      return zu_Role->EffectSprites[place].Param1;
  return -1;
}
bool CartViewActive() { return WorldLinks().cartViewActive && WorldLinks().cartViewActive(); }
bool ShipViewActive() { return WorldLinks().shipViewActive && WorldLinks().shipViewActive(); }

std::function<bool(int32_t, int32_t, int32_t)> BlockedCellTest;

namespace {
std::optional<bool> GroundCellBlocked(int32_t kind, int32_t col, int32_t row) {
  return WorldLinks().groundCellBlocked ? WorldLinks().groundCellBlocked(kind, col, row) : std::nullopt;
}
} // namespace

bool IsCellBlocked16(int32_t col, int32_t row) {
  if (BlockedCellTest)
    return BlockedCellTest(0, col, row);
  if (const std::optional<bool> blocked = GroundCellBlocked(0, col, row))
    return *blocked;
  if (col < 0 || row < 0)
    return true;
  if (zu_MapCtrl && zu_MapCtrl->MapWidth > 0 && zu_MapCtrl->MapHeight > 0)
    return col >= zu_MapCtrl->MapWidth / 16 || row >= zu_MapCtrl->MapHeight / 16;
  return false;
}

bool IsCellBlocked20(int32_t col, int32_t row) {
  if (BlockedCellTest)
    return BlockedCellTest(1, col, row);
  if (const std::optional<bool> blocked = GroundCellBlocked(1, col, row))
    return *blocked;
  if (col < 0 || row < 0)
    return true;
  if (zu_MapCtrl && zu_MapCtrl->MapWidth > 0 && zu_MapCtrl->MapHeight > 0)
    return col >= zu_MapCtrl->MapWidth / 20 || row >= zu_MapCtrl->MapHeight / 20;
  return false;
}

// Without a window manager the mouse counts as resting in the middle.
int32_t WorldMouseX() { return zu_MenuHandler ? zu_MenuHandler->MouseX : 400; }
int32_t WorldMouseY() { return zu_MenuHandler ? zu_MenuHandler->MouseY : 300; }

// The masked mode is the tournament flag of the competition message; the
// cross-server mode lasts as long as the second socket is the active one
// (its first scene-ready message blocks a further transfer, it does not end
// the mode), and the masked mode wins over it.
bool MaskedMode() { return zu_Commute && zu_Commute->tournamentFlag != 0; }

bool CrossServerMode() { return zu_Commute && zu_Commute->useSecondSocket && !MaskedMode(); }

int32_t OwnSceneNumber() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
  return own ? own->Scene : 0;
}
// Without settings the titles show.
bool LifeSkillTitlesShown() { return !zu_GameSet || zu_GameSet->LifeSkillTitles(); }

bool EdgeScrollingOn() { return zu_GameSet && zu_GameSet->arrowKeysScroll != 0; }

bool SkyLightsShown() { return !zu_GameSet || zu_GameSet->ShowSkyLights(); }

} // namespace zu
