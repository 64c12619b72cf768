#include "features/sea/trav_ctrlboat.h"

#include "base/chat_out.h"
#include "base/clock.h"
#include "hud/hud_world.h"
#include "hud/tzu_noteform.h"
#include "hud/zu_controlform.h"

namespace zu {

std::unique_ptr<TRav_CtrlBoat> Rav_CtrlBoat;

TRav_CtrlBoat &TRav_CtrlBoat::Init() {
  Rav_CtrlBoat = std::make_unique<TRav_CtrlBoat>();
  // TODO(TRav_CtrlBoat): registered with the window manager once it draws.
  return *Rav_CtrlBoat;
}

void TRav_CtrlBoat::Fill(const std::string &data) {
  // TODO(TRav_CtrlBoat): crew, supplies and ammunition from the data.
  FillData = data;
}

void TRav_CtrlBoat::HandleServerMessage(const std::string &payload) {
  // TODO(TRav_CtrlBoat): boarding, crew work and leaving the ship.
  Messages.push_back(payload);
}

void TRav_CtrlBoat::UseAmmunition(uint8_t kind) {
  if (kind >= Ammunition.size() || Ammunition[kind] <= 0)
    return;
  --Ammunition[kind];
  if (AmmunitionTotal > 0)
    --AmmunitionTotal;
}

void TRav_CtrlBoat::StartReload() {
  Reloading = 1;
  ReloadStart = zu_NowTime;
}

void TRav_CtrlBoat::StartSeaBattle(int32_t roleId, int32_t secondRoleId) {
  // TODO(TRav_CtrlBoat.StartSeaBattle): "起锚", request 156/40 and the sea
  // battle between the two ships.
  BattleOwnId = roleId;
  BattleOtherId = secondRoleId;
}

void TRav_CtrlBoat::SetTalkTargetByName(const std::string &name) {
  int32_t id = 0;
  if (!KnownPlayerId(name, id)) {
    SystemNote(name + " 不在游戏中");
    return;
  }
  if (zu_ControlForm)
    zu_ControlForm->WhisperTarget = id;
  if (zu_NoteForm)
    zu_NoteForm->AddChatLine("交谈对象设为 " + name, 3, -1, 1);
  Channel = 1;
}

} // namespace zu
