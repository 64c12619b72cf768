// The own child's work with tools: the tool for the chosen work kind, the
// reach of the tool, and the work click that asks the server.
#include <array>
#include <initializer_list>

#include "base/chat_out.h"
#include "base/le.h"
#include "gui/manager/tzu_cursor.h"
#include "net/requests/zu_msgsender.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// The ids here and the seed ids tried in FindWorkTool must change together. A seed added only
// there would get a reach of -1, and OnWorkClick would then report that the distance is too great.
bool IsSeed(int32_t id) {
  switch (id) {
  case 44201:
  case 44202:
  case 44203:
  case 44204:
  case 44205:
  case 44211:
  case 44218:
  case 44219:
  case 44220:
  case 44221:
  case 44222:
  case 44226:
  case 44227:
  case 44228:
  case 44229:
  case 44231:
  case 55001:
  case 55002:
  case 55003:
    return true;
  default:
    return id >= 55028 && id <= 55048;
  }
}

void SystemLine(const char *text) { PrintSystemLine(text, 0); }

} // namespace

// Squared distances spare IsInWorkReach a root: 12100 is 110 squared, 16900 is 130, 40000 is 200
// and 52900 is 230. The -1 has to be tested before any comparison.
int32_t TRav_ChildManager::WorkReachSquared(int32_t id) {
  if (IsSeed(id) || id == 45014 || id == 45026 || id == 45036 || id == 45040 || id == 45214)
    return 12100;
  switch (id) {
  case 45007:
  case 45010:
  case 45021:
  case 45023:
  case 45034:
  case 45035:
  case 45038:
  case 45039:
    return 16900;
  case 45001:
  case 45018:
  case 45033:
  case 45037:
    return 40000;
  case 45002:
    return 52900;
  default:
    return -1;
  }
}

// List order is preference: with 45001 and 45018 both carried, kind 2 gives 45001. -2 is kept for
// kind 4 without 45014 or 45026, so that OnWorkClick can tell a missing tool from missing seeds
// (-1).
int32_t TRav_ChildManager::FindWorkTool() const {
  const auto carried = [this](int32_t id) { return CountMatchingEntries(1, static_cast<uint16_t>(id), 0, 0) > 0; };
  const auto first = [&](std::initializer_list<int32_t> ids) {
    for (int32_t id : ids)
      if (carried(id))
        return id;
    return -1;
  };
  switch (WorkKind) {
  case 1:
    return first({45010, 45023});
  case 2:
    return first({45001, 45002, 45018});
  case 3:
    return first({45007, 45021});
  case 4: {
    if (first({45014, 45026}) < 0)
      return -2;
    for (int32_t id : {44201, 44202, 44203, 44204, 44205, 44211, 44218, 44219, 44220, 44221, 44222, 44226, 44227, 44228,
                       44229, 44231, 55001, 55002, 55003})
      if (carried(id))
        return id;
    for (int32_t id = 55028; id <= 55048; ++id)
      if (carried(id))
        return id;
    return -1;
  }
  default:
    return -1;
  }
}

// The click is in screen coordinates, so the view is taken off the child's map position. A child
// at 500 under a view of 300 stands at 200; a click 90 across and 60 down from it gives 8100 +
// 3600 = 11700, within 12100.
bool TRav_ChildManager::IsInWorkReach(int32_t sx, int32_t sy, int32_t itemId) const {
  const int32_t reach = WorkReachSquared(itemId);
  if (!OwnChild || reach < 0)
    return false;
  const int32_t vx = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, vy = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  const int64_t dx = OwnChild->X - vx - sx, dy = OwnChild->Y - vy - sy;
  return dx * dx + dy * dy <= reach;
}

void TRav_ChildManager::OnWorkClick() {
  const WorldLinkHooks &links = WorldLinks();
  if (!links.takeChildWorkTarget || !links.takeChildWorkTarget())
    return;
  if (zu_Cursor)
    zu_Cursor->Reset();
  const int32_t tool = FindWorkTool();
  if (WorkKind == 4 && tool < 0) {
    SystemLine(tool == -1 ? "没有种子" : "小孩身上没有此技能的工具");
    WorkKind = 0;
    return;
  }
  if (tool < 0) {
    SystemLine("小孩身上没有此技能的工具");
    WorkKind = 0;
    return;
  }
  const int32_t mx = WorldMouseX(), my = WorldMouseY();
  if (!IsInWorkReach(mx, my, tool)) {
    SystemLine("距离太远，无法工作");
    WorkKind = 0;
    return;
  }
  const int32_t vx = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, vy = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  // The zone lookup wants map coordinates, hence view plus mouse. Without a zone nothing is sent
  // and WorkKind stays set, unlike the failures above.
  const int32_t zone = links.findWorkZone ? links.findWorkZone(vx + mx, vy + my, WorkKind) : -1;
  if (zone < 0)
    return;
  // Kind and zone take a byte each and every item two, low byte first: six bytes for kind 4, four
  // for the others.
  std::string data;
  PutU8(data, WorkKind);
  PutU8(data, static_cast<uint8_t>(zone));
  if (WorkKind == 4)
    PutU16LE(data, 45014);
  PutU16LE(data, static_cast<uint16_t>(tool));
  if (zu_MsgSender)
    zu_MsgSender->SendChildCommand(16, data);
  if (OwnChild) {
    OwnChild->WorkZone = static_cast<uint8_t>(zone);
    OwnChild->WorkItem = static_cast<uint16_t>(tool);
  }
}

// Four entries of six bytes: two single bytes and a 32-bit number. Skills counts from 1, so entry
// 3 is read from offset 12; a shorter block changes nothing.
void TRav_ChildManager::SetSkills(const std::string &b) {
  if (b.size() < 24)
    return;
  for (int32_t i = 1; i <= 4; ++i) {
    const char *s = b.data() + 6 * (i - 1);
    Skills[i] = {static_cast<uint8_t>(s[0]), static_cast<uint8_t>(s[1]), static_cast<int32_t>(GetU32LE(s + 2))};
  }
}

} // namespace zu
