// Message 184: the dispatcher of its sub-codes. So far a launched sky
// lantern (1), the belt pouch (17 to 19), the medicine chest (151 and 152
// put potions in, 153 and 154 take them out, 153 into the bags) and the
// storage bag's contents (177); the other sub-codes wait for their handlers.
#include <memory>

#include "base/clock.h"
#include "dispatch/events/zu_festival_messages.h"
#include "dispatch/events/zu_treasure_messages.h"
#include "dispatch/games/zu_tablegame_messages.h"
#include "dispatch/map/zu_message184_shapes.h"
#include "dispatch/sea/zu_sea_messages.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/subcodes/zu_subcode_dispatch.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/growth/trav_recordwugon.h"
#include "features/lottery/trav_casino.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "hud/lists/trav_form.h"
#include "items/windows/trav_bonus.h"
#include "items/windows/trav_superpili.h"
#include "net/zu_payload.h"
#include "world/map/tty_airlight.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Records of 4 bytes (item id and count) after the sub-code, read while
// whole; a trailing partial record is ignored.
template <typename Fn> void ForEachChestRecord(const std::string &p, Fn fn) {
  for (std::size_t at = 1; at + 4 <= p.size(); at += 4)
    fn(PayloadU16(p, at), PayloadU16(p, at + 2));
}

void OnMedicineChest(uint8_t sub, const std::string &p) {
  if (!zu_Role)
    return;
  Tzu_Role &role = *zu_Role;
  switch (sub) {
  case 151:
  case 152:
    ForEachChestRecord(p, [&](uint16_t id, uint16_t count) { role.AddToMedicineChest(id, count); });
    if (sub == 151)
      role.MedicineChestLoaded = 1;
    break;
  case 153:
  case 154:
    ForEachChestRecord(p, [&](uint16_t id, uint16_t count) {
      role.TakeFromMedicineChest(id, count);
      if (sub == 153)
        role.ChangeItemCount(id, count, 0);
    });
    break;
  default:
    break;
  }
}

// The belt pouch: 17 rewrites the pouch slots from the records that follow
// (item id, value, quality; at most the pouch's seven), 18 confirms an item
// put into it and 19 an item that came back from it into the bags.
void OnBeltPouch(uint8_t sub, const std::string &p) {
  if (!zu_Role)
    return;
  Tzu_Role &role = *zu_Role;
  if (sub == 17) {
    int32_t slot = 0;
    for (std::size_t at = 1; at + 5 <= p.size() && slot < 7; at += 5, ++slot)
      role.SetBeltPouchSlot(PayloadU16(p, at), PayloadU16(p, at + 2), PayloadU8(p, at + 4), 0, slot);
    return;
  }
  const uint16_t id = PayloadU16(p, 1);
  const uint16_t value = PayloadU16(p, 3);
  const uint8_t quality = PayloadU8(p, 5);
  if (sub == 18)
    role.ConfirmPouchEntry(id, value, quality);
  else
    role.ConfirmReturnedEntry(id, value, quality);
}

// A sky lantern someone launched: the launching player's role id, the
// lantern's item kind, its scene, the launch point (map pixels) and the
// wish title. Every client takes it; only those on the scene show it.
void OnSkyLantern(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 1);
  const uint16_t kind = PayloadU16(p, 5), scene = PayloadU16(p, 7);
  const uint16_t x = PayloadU16(p, 9), y = PayloadU16(p, 11);
  const std::string title = PayloadRest(p, 13);
  std::string name;
  if (zu_Role && roleId == zu_Role->RoleId)
    name = zu_Role->GetName();
  else if (const Tzu_Player *player = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr)
    name = player->GetName();
  if (!ty_AirLightManager)
    ty_AirLightManager = std::make_unique<Tty_AirLightManager>();
  ty_AirLightManager->Launch(name, kind, scene, zu_NowTime, x, y, title);
}

} // namespace

void RegisterMessage184Handlers(TMessageTable &table) {
  table.Register(184, "HandleMessage184", [](TStageHandlers &, uint8_t, const std::string &p) {
    const uint8_t sub = PayloadU8(p, 0);
    if (sub == 1)
      return OnSkyLantern(p);
    if (sub >= 151 && sub <= 154)
      return OnMedicineChest(sub, p);
    if (sub == 5)
      return ShowRecordedArts(p.substr(1));
    if (sub == 13)
      return OpenBonusWindow(3, p.substr(1));
    if (sub >= 17 && sub <= 19)
      return OnBeltPouch(sub, p);
    if (sub == 177) {
      // The storage bag's contents, for the mode its choice list chose.
      const int32_t mode = Rav_Form ? Rav_Form->Aux1 : 0;
      if (mode == 1 || mode == 2)
        OpenStorageBag(static_cast<uint8_t>(mode), p.substr(1));
      return;
    }
    if ((sub >= 20 && sub <= 28) || (sub >= 90 && sub <= 95) || sub == 162 || sub == 163)
      return HandlePlacedObjectMessage184(p);
    if (HandleTreasureMessage184(sub, p))
      return;
    if (HandleFestivalMessage184(sub, p))
      return;
    if (HandleCasinoMessage184(sub, p))
      return;
    if (HandleTableGameMessage184(sub, p))
      return;
    if (HandleSeaMessage184(sub, p))
      return;
    if (HandleShapeMessage184(sub, p.substr(1)))
      return;
    LogUnhandledSubCode(184, sub);
  });
}

} // namespace zu
