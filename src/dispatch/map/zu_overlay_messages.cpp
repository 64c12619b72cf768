// Message 50's flashing overlays (a character starts or ends one) and the
// world map's reported marks (149).
#include <algorithm>

#include "base/pstring.h"
#include "dispatch/battle/zu_crossgame_messages.h"
#include "dispatch/events/zu_festival_messages.h"
#include "dispatch/events/zu_treasure_messages.h"
#include "dispatch/games/zu_amusement_messages.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/subcodes/zu_subcode_dispatch.h"
#include "dispatch/work/zu_workshop_messages.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/growth/tvex_drillwugon.h"
#include "features/lottery/tfob_laba.h"
#include "features/trade/tw_stallinoutitemform.h"
#include "items/inventory/zu_itemrules.h"
#include "items/windows/thob_mapform.h"
#include "net/zu_payload.h"
#include "scene/tdul_mapform.h"
#include "scene/zu_scene.h"
#include "world/map/tflashpicmanager.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr uint8_t kBoxPrizesSubCode = 115;
constexpr uint8_t kEventValueSubCode = 25;

// Message 50, sub-code 121: action (1 start, 2 end), role id, overlay id,
// seconds (0 without limit).
void OnOverlay(const std::string &p) {
  const uint8_t action = PayloadU8(p, 1);
  const int32_t roleId = PayloadI32(p, 2);
  const uint16_t id = PayloadU16(p, 6);
  // Only overlays the data file describes: the id picks a slot of the
  // manager's list.
  if (!FlashPicManager || id < 1 || id > FlashPicManager->Records.size())
    return;
  Tzu_Man *man = zu_ManManager ? zu_ManManager->FindMan(roleId) : nullptr;
  if (!man)
    return;
  if (action == 1)
    man->StartOverlay(id, PayloadI32(p, 8));
  else if (action == 2)
    man->StopOverlay(id);
}

// 149: records of scene, x, y (16 bits each), at most ten.
void OnMapMarks(TStageHandlers &, uint8_t, const std::string &p) {
  if (!Dul_MapForm)
    return;
  const size_t count = std::min<size_t>(p.size() / 6, Dul_MapForm->Marks.size());
  Dul_MapForm->MarkCount = static_cast<uint8_t>(count);
  for (size_t i = 0; i < count; ++i)
    Dul_MapForm->Marks[i] = {PayloadU16(p, 6 * i), PayloadU16(p, 6 * i + 2), PayloadU16(p, 6 * i + 4)};
  if (Hob_MapForm)
    Hob_MapForm->RefreshTeamMarks();
}

// Message 50, sub-code 115: the own eighteen treasure-box prizes, four
// bytes each (flag, item code, count). They land on the cells in a fresh
// random order, so the board never shows the prizes where the server listed
// them. A short list fills nothing.
void OnBoxPrizes(const std::string &p) {
  constexpr std::size_t kCells = 18, kCellBytes = 4;
  RequirePayload(p, 1, kCells * kCellBytes);
  if (!zu_Role)
    return;
  std::string order;
  ShuffleNumbersToText(kCells, 1, order);
  for (std::size_t m = 1; m <= kCells; ++m) {
    const auto n = static_cast<std::size_t>(StrToIntDef(Trim(order.substr(2 * (m - 1), 2)), 0));
    if (n < 1 || n > kCells)
      continue;
    const std::size_t at = 1 + (n - 1) * kCellBytes;
    zu_Role->BoxPrizeCells[static_cast<int32_t>(m)] = {PayloadU8(p, at), PayloadU16(p, at + 1), PayloadU8(p, at + 3)};
  }
  TFOB_Laba::Open();
}

} // namespace

// Message 50's event replies (sub-codes 12 and up); the challenges before
// them are the stage controller's own (zu_challenge_messages.cpp).
void TStageHandlers::HandleEventReplyMessage(const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  if (sub == kOverlaySubCode) {
    OnOverlay(p);
    return;
  }
  if (sub == kBoxPrizesSubCode) {
    OnBoxPrizes(p);
    return;
  }
  if (HandleEventWindowReply50(sub, p) || HandleAmusementLabaReply50(sub, p) || HandleWorkshopReply50(sub, p) ||
      HandleTreasureReply50(sub, p) || HandleCrossGameReply50(sub, p))
    return;
  if (sub == kEventValueSubCode) {
    if (zu_Role)
      zu_Role->EventReplyValue = PayloadU16(p, 1);
    return;
  }
  switch (sub) {
  case 67:
    OnServerTransfer(p);
    return;
  case 23:
    StoreAllocationCaps(PayloadRest(p, 1));
    return;
  case 43: {
    // The own character's five special-skill points.
    const std::string points = PayloadBytes(p, 1, 5);
    if (zu_Role)
      for (std::size_t i = 0; i < 5; ++i)
        zu_Role->SpecialSkillPoints[i] = static_cast<uint8_t>(points[i]);
    return;
  }
  case 44:
    if (const uint16_t left = PayloadU16(p, 1); zu_Role)
      zu_Role->SpecialPointsLeft = left;
    return;
  case 45:
    // The contest scenes close the W stall when their event starts.
    if (PayloadU8(p, 1) == 1 && zu_SceneCtrl &&
        (zu_SceneCtrl->SceneNo == 1300 || zu_SceneCtrl->SceneNo == 2800 || zu_SceneCtrl->SceneNo == 3300 ||
         zu_SceneCtrl->SceneNo == 8100))
      CloseWStallWindows();
    return;
  default:
    break;
  }
  LogUnhandledSubCode(50, sub);
}

void RegisterOverlayHandlers(TMessageTable &table) { table.Register(149, "HandleMapMarks", OnMapMarks); }

} // namespace zu
