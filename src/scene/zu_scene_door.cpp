// The door effect: the own character goes to a cell of another scene or of
// the current one, after the destination's rules (houses, ships,
// headquarters, teams, horses) allowed it. The effect always ends.
#include "base/chat_out.h"
#include "base/clock.h"
#include "base/code_sets.h"
#include "base/pmath.h"
#include "base/pstring.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "data/tfilelog.h"
#include "net/requests/zu_msgsender.h"
#include "scene/scene_links.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "world/people/zu_group.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Carries out a door effect: it checks the destination against the rules, then either moves the
// own character inside the current scene or requests a scene change. RunDoorEffect first works out
// the real destination number, then goes through the refusals in order, and each refusal ends the
// effect through EndCurrentEffect so that the queue moves on. An accepted change is stored in the
// Pending fields, with ChangePending blocking a second one, before the request is sent. A team
// leader's door takes the group's members along.
constexpr auto SceneDoorSystemLine = &SystemNote;

// Destinations whose cells are 48-pixel tiles.
bool TileScene(int32_t n) {
  // Of the numbers from 1000 to 8000 only whole thousands count: 3000 is a tile scene, 3001 is
  // not.
  return (n % 1000 == 0 && InRange(n, 1000, 8000)) || InRange(n, 9000, 9359) || InRange(n, 9364, 9999);
}

// Porters may not be hired there.
bool NoPorterScene(int32_t n) {
  return InRange(n, 9116, 9124) || n == 9134 || n == 9141 || InRange(n, 9801, 9825) || InRange(n, 10100, 10109) ||
         n == 10200 || n == 10201 || InRange(n, 10300, 10311) || InRange(n, 10400, 10404);
}

// Without a role the id is 0, the same value that stands for no owner, so callers must rule out 0
// before comparing the two.
int32_t PlayerOrgId() { return zu_Role ? zu_Role->GetOrgId() : 0; }

// Valid numbers are 1 to 9 and index the owner table directly; anything else, or a missing
// manager, gives 0 instead of reading outside it.
int32_t HeadquartersOwner(int32_t n) {
  if (!zu_OrgManager || n < 1 || n > 9)
    return 0;
  return zu_OrgManager->headquarterOwners[n];
}

std::string SceneDoorAccountName() { return StageSession() ? StageSession()->account : std::string(); }

} // namespace

void Tzu_SceneCtrl::RunDoorEffect(const TDul_Effect &e) {
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  const bool inTeam = own && own->Team;
  const bool leader = own && own->IsTeamLeader;
  const uint16_t current = own ? own->Scene : SceneNo;
  // The number is taken as unsigned 16 bits, so dest starts between 0 and 65535 and the range
  // checks below never meet a negative target.
  int32_t dest = static_cast<uint16_t>(e.TargetScene);
  // Each way out goes through this call, which frees the busy flags and drops the front entry of
  // the queue. If e is that entry it is destroyed there, so nothing may read e afterwards.
  auto end = [this] { EndCurrentEffect(); };
  // Team members who do not lead cannot use a door themselves; the leader's door moves them.
  if ((inTeam && !leader) || BattlePending || Kind == skFieldBattle)
    return end();
  if (StageLinks().clearSelfMadeArtState)
    StageLinks().clearSelfMadeArtState();
  if (NoPorterScene(dest) && SceneLinks().dismissPorter && SceneLinks().dismissPorter()) {
    // No porter goes there: the hired one is dismissed and the door goes on.
    if (zu_MsgSender)
      zu_MsgSender->SendCancelPorter();
    SceneDoorSystemLine("此地不能雇用脚夫 脚夫功能已被取消");
  }
  // On a building map these targets only give a direction, and the scene is counted from the
  // current one: from 23105, target 23001 leads to 23104 and 23002 to 23106. This must come before
  // the checks below, which test the resolved number.
  if (BuildingMap) {
    if (dest == 23001 || dest == 23004 || dest == 23006 || dest == 23037 || dest == 24001 || dest == 24003 ||
        dest == 24007 || dest == 24025)
      dest = current - 1;
    else if (dest == 23002 || dest == 23038 || dest == 24002 || dest == 24026)
      dest = current + 1;
  }
  if ((InRange(dest, 21000, 21009) || InRange(dest, 22000, 22006) || InRange(dest, 23001, 24500)) && zu_GroupManager &&
      zu_GroupManager->OwnGroup) {
    SceneDoorSystemLine("组队中,无法进入玩家的家");
    return end();
  }
  if (InRange(dest, 10600, 10609) || InRange(dest, 16001, 16100))
    return end();
  if (current == 66 && dest == 2885) {
    // The first matching reason wins, so the player reads one refusal even when several apply.
    const char *refusal = nullptr;
    if (zu_Role && zu_Role->SelectedPet != 0)
      refusal = "宠物不能带上船";
    else if (zu_Role && zu_Role->SelectedMercenary != 0)
      refusal = "佣兵不能带上船";
    else if (zu_Role && zu_Role->CarriesRestrictedGoods())
      refusal = "运镖不能上船";
    else if (own && own->Horse)
      refusal = "带马不能上船";
    if (refusal) {
      SceneDoorSystemLine(refusal);
      return end();
    }
  }
  if (dest / 100 == 96 || dest / 100 == 97) {
    // The last two digits give the headquarters, with 6 and above folded down by five: 9602 and
    // 9607 both mean number 2, while 9600 gives 0 and is rejected below.
    int32_t n = dest % 100;
    if (n > 5)
      n -= 5;
    if (n < 1 || n > 8) {
      // No headquarters has that number: the door cannot act, and the
      // effect ends rather than holding up the queue.
      WriteTraceLog(Format("Tzu_SceneCtrl.RunEffect(Door)! map=%d, account=%s", dest, SceneDoorAccountName().c_str()));
      return end();
    }
    if (SceneLinks().headquartersAtWar && SceneLinks().headquartersAtWar(n)) {
      const std::string line = "开战期间,请找总坛看守员";
      if (!SystemLineAlreadyShown(line))
        SceneDoorSystemLine(line);
      return end();
    }
    // Members were turned away at the top, so this stops a leader.
    if (inTeam) {
      SceneDoorSystemLine("组队不能进入");
      return end();
    }
    const int32_t owner = HeadquartersOwner(n);
    // The test for 0 comes first because a player without an organisation also has id 0 and would
    // otherwise match an unowned headquarters.
    if (owner == 0 || owner != PlayerOrgId())
      return end();
  }
  LastDoorScene = dest;
  ApplySceneWeatherOnChange(static_cast<uint16_t>(dest));
  // A house is entered only through the door of a plot that carries one.
  if (dest % 2 == 1 && InRange(dest, 23000, 25000) &&
      !(SceneLinks().houseAtScene && SceneLinks().houseAtScene(static_cast<uint16_t>(dest))))
    return end();
  const bool tiles = TileScene(dest);
  // Cells become pixels at the middle of the cell: column 10 gives 10 * 48 + 24 = 504 on tiles and
  // 10 * 20 + 10 = 210 elsewhere.
  const int32_t x = CheckedCast<uint16_t>(tiles ? e.TargetX * 48 + 24 : e.TargetX * 20 + 10);
  const int32_t y = CheckedCast<uint16_t>(tiles ? e.TargetY * 48 + 24 : e.TargetY * 20 + 10);
  const uint8_t facing = e.TargetByte;
  if (ChangePending)
    return end();
  // Within the same scene nothing is loaded: the new position is reported, the character is placed
  // at once, and ChangePending stays untouched.
  if (own && dest == own->Scene) {
    if (zu_MsgSender)
      zu_MsgSender->SendRequest18(3);
    if (StageLinks().sendStandPosition)
      StageLinks().sendStandPosition(x, y, facing);
    own->PlaceAt(x, y, facing);
    own->StopWalking();
    if (inTeam && leader && zu_GroupManager && zu_GroupManager->OwnGroup)
      zu_GroupManager->OwnGroup->SendMembersStand(static_cast<uint16_t>(x), static_cast<uint16_t>(y), facing);
    return end();
  }
  const bool sameGroup = SameSceneGroup(dest, current);
  // The horse is dealt with only when leaving the scene group, and before the change is requested.
  // A ridden horse gets its mount message before the stable command.
  if (!sameGroup && own && zu_Role && zu_Role->HorseNeedsStable(dest)) {
    if (own->Riding && zu_MsgSender)
      zu_MsgSender->SendHorseMount(2);
    SceneDoorSystemLine("马匹寄放至马厩");
    if (zu_MsgSender)
      zu_MsgSender->SendCategory159Command(std::string(1, '\4'));
  } else if (!sameGroup && own && own->Horse && zu_ManManager) {
    zu_ManManager->KeepOwnHorse();
  }
  if (zu_MsgSender)
    zu_MsgSender->SendDialogStateSub5(2);
  // From here on another door effect ends at the ChangePending check above until the flag is
  // cleared.
  ChangePending = 1;
  PendingScene = static_cast<uint16_t>(dest);
  PendingX = static_cast<int16_t>(x);
  PendingY = static_cast<uint16_t>(y);
  PendingFacing = facing;
  ChangeRequestTime = zu_NowTime;
  if (own)
    own->StopWalking();
  // Scenes of one group use their own request; the others go through the stage's hook, and nothing
  // is sent if that hook is not set.
  if (sameGroup) {
    WriteTraceLog(
        Format("Tzu_SceneCtrl.RunEffect(ChangeScene)! map=%d, account=%s", dest, SceneDoorAccountName().c_str()));
    if (zu_MsgSender)
      zu_MsgSender->SendSceneRequest93(dest, x, y, facing);
  } else if (StageLinks().sendChangeScene) {
    StageLinks().sendChangeScene(dest, x, y, facing);
  }
  if (own && inTeam && leader && zu_GroupManager && zu_GroupManager->OwnGroup)
    zu_GroupManager->OwnGroup->SendMembersToScene(static_cast<uint16_t>(dest), static_cast<uint16_t>(x),
                                                  static_cast<uint16_t>(y), facing);
  if (!sameGroup && current == 66 && dest == 2885 && HeadquartersOwner(9) != 0 &&
      HeadquartersOwner(9) == PlayerOrgId() && zu_MsgSender)
    zu_MsgSender->SendCategory166Command(4, std::string());
  // The effect ends as soon as the request is out; the queue does not wait for the new scene,
  // which ChangePending keeps track of.
  end();
}

} // namespace zu
