// Message 50's flashing overlays (a character starts or ends one) and the
// world map's reported marks (149).
#include <algorithm>

#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_payload.h"
#include "items/windows/thob_mapform.h"
#include "scene/tdul_mapform.h"
#include "scene/tflashpicmanager.h"
#include "shell/zu_stage.h"
#include "world/zu_man.h"

namespace zu {

namespace {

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
void OnMapMarks(Tzu_StageCtrl &, uint8_t, const std::string &p) {
  if (!Dul_MapForm)
    return;
  const size_t count = std::min<size_t>(p.size() / 6, Dul_MapForm->Marks.size());
  Dul_MapForm->MarkCount = static_cast<uint8_t>(count);
  for (size_t i = 0; i < count; ++i)
    Dul_MapForm->Marks[i] = {PayloadU16(p, 6 * i), PayloadU16(p, 6 * i + 2), PayloadU16(p, 6 * i + 4)};
  if (Hob_MapForm)
    Hob_MapForm->RefreshTeamMarks();
}

} // namespace

// Message 50's event replies (sub-codes 12 and up); the challenges before
// them are the stage controller's own (zu_challenge_messages.cpp).
void Tzu_StageCtrl::HandleEventReplyMessage(const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  if (sub == kOverlaySubCode) {
    OnOverlay(p);
    return;
  }
  // TODO(HandleEventReplyMessage): the other event replies of this message
  // are not handled yet.
}

void RegisterOverlayHandlers(TMessageTable &table) { table.Register(149, "HandleMapMarks", OnMapMarks); }

} // namespace zu
