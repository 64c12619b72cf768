/*
 * Turns a choice made at a guard into a scene change followed by a battle start request, and reads
 * the roadside fight's two fighter records from a package. The headquarters requests share the
 * remembered map number, which must be set before they are called; the summit requests use a fixed
 * map. Both paths end by marking a battle as pending on the scene controller.
 */
#include "battle/tro_hqrequests.h"

#include <algorithm>
#include <cstring>

#include "base/pascal_random.h"
#include "battle/battle_links.h"
#include "battle/tro.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "data/settings/config.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "res/zu_file.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

int32_t HqBattleMapNumber = 0;
uint8_t SummitBattleFlag = 0;
TRoadsideFight RoadsideFight;

namespace {

constexpr int32_t kHqMapFirst = 9601, kHqMapLast = 9613;
constexpr int32_t kSummitMap = 6111, kSummitBattle = 611100;
// Join modes of the battle start request.
constexpr int32_t kJoinSiege = 5, kJoinWatch = 6, kJoinSummit = 8;

int32_t RememberedHqMap() { return HqBattleMapNumber; }

// A random entry cell of the side on the remembered map; the battle
// controller reads the map it keeps, so it is told the map first.
bool HqEntryPoint(int32_t map, int32_t side, int32_t &x, int32_t &y) {
  if (!RO)
    return false;
  // The controller keeps this map after the call, even when no entry cell is found.
  RO->BattleMap = map;
  return RO->RandomHqEntryPoint(side, x, y);
}

void JoinHqBattle(int32_t side, int32_t joinMode) {
  const int32_t map = RememberedHqMap();
  if (map < kHqMapFirst || map > kHqMapLast)
    return;
  int32_t x = 0, y = 0;
  // Without a walkable start cell for the side, neither the scene change nor the battle request
  // goes out.
  if (!HqEntryPoint(map, side, x, y))
    return;
  if (StageLinks().sendChangeScene)
    StageLinks().sendChangeScene(map, x, y, 7);
  if (zu_MsgSender)
    zu_MsgSender->SendStartBattle(0, {1, side, 1, 5, 0}, joinMode, map, Random(65535), 0, 0);
  if (zu_SceneCtrl)
    zu_SceneCtrl->BattlePending = 1;
}

void JoinSummit(int32_t joinMode) {
  // Lands in a 200 by 200 square: x 820 to 1019, y 2600 to 2799.
  const int32_t x = 820 + Random(200), y = 2600 + Random(200);
  if (StageLinks().sendChangeScene)
    StageLinks().sendChangeScene(kSummitMap, x, y, 7);
  if (zu_MsgSender)
    zu_MsgSender->SendStartBattle(0, {1, 1, 1, 3, 0}, joinMode, kSummitBattle, Random(65535), 0, 0);
  if (zu_SceneCtrl)
    zu_SceneCtrl->BattlePending = 1;
}

} // namespace

void RequestHqBattleAttack() {
  const int32_t map = RememberedHqMap();
  // Tested here as well as in JoinHqBattle, so that the popup stays closed while the number is
  // still 0.
  if (map < kHqMapFirst || map > kHqMapLast)
    return;
  const bool first = zu_Role && zu_Role->CompareItemCount(48038, 0, 1);
  const bool second = zu_Role && zu_Role->CompareItemCount(48039, 0, 1);
  if (first || second) {
    // The siege items offer their own ways in.
    OpenSiegeItemsPopup(first && second ? 11 : first ? 12 : 13);
    return;
  }
  JoinHqBattle(2, kJoinSiege);
}

void RequestHqBattleDefence() { JoinHqBattle(1, kJoinSiege); }

// Side 0 may enter on a start cell of either side.
void RequestHqBattleWatch() { JoinHqBattle(0, kJoinWatch); }

void RequestTrialBattle() { JoinSummit(kJoinSummit); }

void RequestTrialBattleWatch() { JoinSummit(kJoinWatch); }

void LoadLimRecords(const std::string &path) {
  // Set ahead of the package read, so it is kept even when the records are not.
  RoadsideFight.DataRoot = DataRootFolder();
  const std::size_t slash = path.rfind('\\');
  const std::size_t dot = path.rfind('.');
  const std::size_t from = slash == std::string::npos ? 0 : slash + 1;
  // A dot before the last backslash belongs to a folder: "a.b\c" gives "c", while "a\b.c.x" gives
  // "b.c".
  const std::string entry = path.substr(from, dot == std::string::npos || dot < from ? std::string::npos : dot - from);
  try {
    Tzu_MrgFile package("rol\\Lim.mrg");
    const int32_t index = package.IndexOf(entry);
    if (index < 0 || package.GetSize(index) < 52)
      return;
    // Read into a local buffer first, so a read that throws cannot leave one record new and the
    // other old.
    std::array<uint8_t, 52> bytes{};
    package.Seek(index, 0);
    package.Read(index, bytes.data(), 52);
    std::copy_n(bytes.begin(), 26, RoadsideFight.NpcFighterRecords[0].begin());
    std::copy_n(bytes.begin() + 26, 26, RoadsideFight.NpcFighterRecords[1].begin());
  } catch (const std::exception &) {
    // A missing or broken package leaves the records as they were.
  }
}

} // namespace zu
