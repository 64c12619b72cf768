// Message 179: combination partners (the invitation, the affection-training
// command, the bond made or cancelled, harmony and rapport), and the answers
// of the partner, intimacy and child questions.
#include <string>

#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Turns message 179 into a chat line, a question to the player or an update of the own role. The
// first payload byte picks the branch: 12 carries only a value, 4 to 7 need nothing more, and the
// rest of 1 to 11 carry a role id whose name is looked up on the map. An invitation stores its
// role id in partnerInviterId, and AnswerPartnerInvitation later sends the reply to that id.
constexpr auto PartnerLine = &SystemNote;
// The settings window's "建立默契" switch: partner invitations are shown.
constexpr std::size_t kAcceptPartnerOption = 70 - 60;

// Without loaded settings this is false, so an invitation is then dropped without a question.
bool AcceptsPartnerInvitations() { return zu_GameSet && zu_GameSet->options[kAcceptPartnerOption] != 0; }

// The name of the character with the role id on the map.
bool NameOnMap(int32_t roleId, std::string &name) {
  Tzu_Man *man = zu_ManManager ? zu_ManManager->FindMan(roleId) : nullptr;
  if (!man)
    return false;
  name = man->GetName();
  return true;
}

} // namespace

void TStageHandlers::OnPartnerMessage(const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  // Handled ahead of the id read below, because byte 1 is the value itself here and not the start
  // of a role id.
  if (sub == 12) {
    const uint8_t harmony = PayloadU8(p, 1);
    PartnerLine("目前的配合度:" + IntToStr(harmony));
    if (zu_Role)
      zu_Role->Cooperation = harmony;
    return;
  }
  if (sub < 1 || sub > 11)
    return;
  // The sub-codes 4 to 7 name nobody.
  switch (sub) {
  case 4:
    PartnerLine("使用感情培养指令成功");
    return;
  case 5:
    PartnerLine("合体对象不在线上");
    return;
  case 6:
    PartnerLine("配合度不足");
    return;
  case 7:
    PartnerLine("您没有合体对象");
    return;
  default:
    break;
  }
  const int32_t roleId = PayloadI32(p, 1);
  // Raised before any line is shown or any field of the role changes.
  if (roleId < 0)
    throw ERangeError("role id " + std::to_string(roleId));
  std::string name;
  // An unknown name is no error: it silences most lines, but 9 and 11 still store the partner's
  // id.
  const bool known = NameOnMap(roleId, name);
  switch (sub) {
  case 1:
    if (!AcceptsPartnerInvitations())
      return;
    // The question is asked with tag 0 and its callback ignores the tag, so this field is the only
    // way the answer finds the inviter.
    partnerInviterId = roleId;
    if (known && zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, name + "想要邀你成为合体对象",
                                  [this](bool ok, int32_t) { AnswerPartnerInvitation(ok); });
    return;
  case 2:
    if (known)
      PartnerLine(name + "对你使用感情培养指令");
    return;
  case 3:
    if (known)
      PartnerLine(name + "与你取消合体关系");
    return;
  case 8:
    if (known)
      PartnerLine(name + "已有其他合体对象");
    return;
  case 9:
    if (zu_Role)
      zu_Role->PartnerId = roleId;
    if (known)
      PartnerLine(name + "与您成为合体对象");
    return;
  case 10:
    if (known)
      PartnerLine("指定" + name + "成为合体对象失败");
    return;
  case 11: {
    // The id fills bytes 1 to 4, so the two values follow at 5 and 6.
    const uint8_t harmony = PayloadU8(p, 5), rapport = PayloadU8(p, 6);
    if (zu_Role)
      zu_Role->PartnerId = roleId;
    PartnerLine("目前的配合度:" + IntToStr(harmony) + " " + "目前默契值:" + IntToStr(rapport));
    if (zu_Role) {
      zu_Role->Cooperation = harmony;
      zu_Role->Rapport = rapport;
    }
    return;
  }
  default:
    return;
  }
}

void TStageHandlers::AnswerPartnerInvitation(bool ok) {
  // The reply code is 1 for yes and 2 for no.
  if (zu_MsgSender)
    zu_MsgSender->SendCombinationAnswer(partnerInviterId, ok ? 1 : 2);
}

void RegisterPartnerHandlers(TMessageTable &table) {
  table.Register(179, "OnPartnerMessage", &TStageHandlers::OnPartnerMessage);
}

} // namespace zu
