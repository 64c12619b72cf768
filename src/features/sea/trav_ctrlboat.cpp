#include "features/sea/trav_ctrlboat.h"

#include "base/clock.h"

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

} // namespace zu
