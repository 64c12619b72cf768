// Message 185: carts and ferries, master and apprentice, the safe box,
// memory points and map event objects go to their features; the poison
// resistance, the school member and trainee lists and the dismissal of a
// trainee are handled here.
#include <string>

#include "base/errors.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/subcodes/zu_message185_subs.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/growth/tzu_infoform.h"
#include "features/sea/trav_cartmanager.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/lists/zu_listwindow.h"
#include "net/zu_payload.h"
#include "scene/tdul_eventpack.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

namespace {

// The payload still carries its sub-code at offset 0, so the level is read at 1 and the state at
// 2. A level above 0 selects the item-poison text and 0 the general one; a state other than 1 or 2
// changes neither.
void OnPoisonResistance(const std::string &p) {
  const uint8_t level = PayloadU8(p, 1), state = PayloadU8(p, 2);
  if (!zu_InfoForm)
    return;
  std::string &text = level > 0 ? zu_InfoForm->ItemPoisonText : zu_InfoForm->GeneralPoisonText;
  if (state == 1) {
    // An empty text means the resistance was not running, so its start is noted once. A second
    // message with another level, say 2 and then 3, only rewrites the text.
    if (text.empty())
      SystemNote(level > 0 ? "抗物品毒药效状态" : "抗一般毒药效状态");
    text = level > 0 ? "抗" + std::to_string(level) + "等级物品毒" : "抗一般毒";
  } else if (state == 2) {
    if (!text.empty())
      SystemNote(level > 0 ? "抗物品毒药效结束" : "抗一般毒药效结束");
    // Emptying the text lets the next start be noted again.
    text.clear();
  }
}

// The pending command, not the payload, decides which list is opened. With no command form, or
// with another command pending, the reply is dropped.
void OnMemberList(const std::string &p) {
  const int32_t pending = zu_CommandForm ? zu_CommandForm->PendingCommandId : 0;
  if (pending != 111 && pending != 112)
    return;
  // School members for command 111, trainees for command 112.
  OpenListWindowForReply(185, pending == 111 ? 46 : 47, p.size() > 1 ? p.substr(1) : std::string());
}

void OnTraineeDismissal(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 1);
  const uint8_t result = PayloadU8(p, 5);
  if (roleId < 0)
    throw ERangeError("negative role id");
  // An unknown player leaves the name empty; the notes for results 1 and 3 then appear without it.
  const Tzu_Player *pl = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
  const std::string name = pl ? pl->GetName() : std::string();
  switch (result) {
  case 1:
    SystemNote("开除" + name + "成功");
    break;
  case 2:
    SystemNote("开除失败");
    break;
  case 3:
    SystemNote(name + "不是见习生");
    break;
  default:
    break;
  }
}

// The cart manager and the handlers above get the payload with its sub-code, the other features
// get it without, so their offsets differ by one. A sub-code above 48 matches no branch and is
// ignored.
void OnMessage185(TStageHandlers &ctrl, uint8_t, const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  const std::string rest = p.substr(1);
  if (sub <= 11) {
    if (!Rav_CartManager)
      Rav_CartManager = std::make_unique<TRav_CartManager>();
    Rav_CartManager->HandleMessage(p);
  } else if ((sub >= 12 && sub <= 30) || (sub >= 34 && sub <= 40)) {
    HandleMessage185Sub(ctrl, sub, rest);
  } else if ((sub >= 31 && sub <= 33) || sub == 48) {
    ctrl.HandleMemoryPointMessage(sub, rest);
  } else if (sub >= 41 && sub <= 44) {
    if (Dul_Event)
      Dul_Event->AddServerObject(sub, rest);
  } else if (sub == 45) {
    OnPoisonResistance(p);
  } else if (sub == 46) {
    OnMemberList(p);
  } else if (sub == 47) {
    OnTraineeDismissal(p);
  }
}

} // namespace

void RegisterMessage185Handlers(TMessageTable &table) { table.Register(185, "OnMessage185", OnMessage185); }

} // namespace zu
