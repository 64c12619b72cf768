#include "dispatch/subcodes/zu_message185_subs.h"

#include "dispatch/social/zu_apprentice_messages.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/trade/zu_safebox_messages.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_choicelists.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"

namespace zu {

void HandleMessage185Sub(TStageHandlers &ctrl, uint8_t subCode, const std::string &payload) {
  if (subCode >= 12 && subCode <= 30)
    HandleApprenticeMessage(ctrl, subCode, payload);
  else if (subCode >= 34 && subCode <= 40)
    HandleSafeBoxMessage(ctrl, subCode, payload);
}

namespace {

// Sub-code 33: a character's travel animation, exactly a role id and the
// animation kind 0..3 (started as leap kinds 3, 0, 1, 2). The own character
// takes no input while its animation runs; the animation's end releases it.
// A kind outside 0..3 starts nothing, so it locks nothing either.
void OnTravelAnimation(const std::string &p) {
  if (p.size() != 5)
    return;
  const int32_t roleId = PayloadNonNegative(PayloadI32(p, 0), "negative role id");
  const uint8_t kind = PayloadU8(p, 4);
  if (kind > 3)
    return;
  Tzu_Man *man = zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(roleId)) : nullptr;
  if (!man)
    return;
  static constexpr uint8_t kLeapOfKind[4] = {3, 0, 1, 2};
  if (man->SkillLeapOn == 0)
    ManStartSkillLeap(*man, 1, kLeapOfKind[kind]);
  // A leap that could not start has ended already and holds no lock.
  if (man->SkillLeapOn != 0 && man->IsOwn() && zu_MenuHandler)
    zu_MenuHandler->SetModal(true, nullptr);
}

// Sub-code 32: the travel to the last memory point is confirmed first.
void OnConfirmTravel(const std::string &p) {
  if (p.size() <= 5)
    return;
  const uint16_t scene = PayloadU16(p, 0);
  (void)PayloadU16(p, 2);
  (void)PayloadU16(p, 4);
  if (scene == 0) {
    SystemNote("无记忆任何点");
    return;
  }
  const std::string name = zu_SceneCtrl ? zu_SceneCtrl->SceneName(scene) : std::string();
  const std::string question = name.empty() ? "确定要传送到上一个记忆点吗？" : "确定要传送到〈" + name + "〉";
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(2, question, OnRememberPlaceAnswer);
}

} // namespace

void TStageHandlers::HandleMemoryPointMessage(uint8_t subCode, const std::string &payload) {
  switch (subCode) {
  case 31: {
    const uint8_t result = PayloadU8(payload, 0);
    if (result == 1)
      SystemNote("已成功记忆这个地点");
    else if (result == 2)
      SystemNote("无法记忆这个地点");
    return;
  }
  case 32:
    return OnConfirmTravel(payload);
  case 33:
    return OnTravelAnimation(payload);
  case 48:
    // The fast-travel art's menu.
    return OpenChoiceListByKind(0, 8, payload);
  default:
    return;
  }
}

} // namespace zu
