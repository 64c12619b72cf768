#include "dispatch/zu_message185_subs.h"

#include "dispatch/zu_payload.h"
#include "gui/tzu_menuhandler.h"
#include "hud/tzu_noteform.h"
#include "shell/zu_stage.h"
#include "world/zu_man.h"

namespace zu {

void HandleMessage185Sub(uint8_t subCode, const std::string &payload) {
  // TODO(HandleMessage185Sub): the master-and-apprentice and safe-box
  // routines.
  (void)subCode;
  (void)payload;
}

namespace {

// Sub-code 33 starts or ends a character's travel leap. Its layout is
// inferred: the role id (32 bits), on (1) or off (0), and the way of travel
// 0..3, which the leap numbers 3, 0, 1, 2.
void OnTravelLeap(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  const uint8_t on = PayloadU8(p, 4), way = PayloadU8(p, 5);
  if (way > 3)
    throw ERangeError("travel leap way " + std::to_string(way));
  Tzu_Man *man = zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(roleId)) : nullptr;
  if (!man)
    return;
  static constexpr uint8_t kKindOfWay[4] = {3, 0, 1, 2};
  if (on != 0 && man->SkillLeapOn != 0)
    return;
  ManStartSkillLeap(*man, on != 0 ? 1 : 0, kKindOfWay[way]);
  // The own character takes no input while it leaps (a leap that could not
  // start has ended already).
  if (on != 0 && man->SkillLeapOn != 0 && man->IsOwn() && zu_MenuHandler)
    zu_MenuHandler->SetModal(true, nullptr);
}

} // namespace

void Tzu_StageCtrl::HandleMemoryPointMessage(uint8_t subCode, const std::string &payload) {
  if (subCode == 33)
    return OnTravelLeap(payload);
  if (subCode == 31) {
    // The answer to remembering the place the character stands on.
    const uint8_t result = PayloadU8(payload, 0);
    if (result == 1)
      SystemNote("已成功记忆这个地点");
    else if (result == 2)
      SystemNote("无法记忆这个地点");
    return;
  }
  // TODO(MemoryPointTravelChoose): the teleport question of
  // sub-code 32 and sub-code 48.
}

} // namespace zu
