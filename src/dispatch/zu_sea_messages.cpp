/*
 * Passes the sea's share of messages 184 and 188 to its readers, with the sub-code byte cut off,
 * and handles message 194 itself. The two Handle functions return whether the sub-code was theirs,
 * so a dispatcher can offer it to another reader on false.
 */
#include "dispatch/zu_sea_messages.h"

#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_payload.h"
#include "features/sea/tmox_seazoneequ.h"
#include "features/sea/trav_ammumanager.h"
#include "hud/zu_commandform.h"

namespace zu {

bool HandleSeaMessage184(uint8_t sub, const std::string &p) {
  if (sub != 160 && sub != 161)
    return false;
  TRav_AmmuManager *a = EnsureAmmuManager();
  // Still true without a manager: the sub-code belongs here, and the record is dropped.
  if (!a)
    return true;
  if (sub == 160)
    a->HandleThrow(1, p.substr(1));
  else
    a->HandleImpact(1, p.substr(1));
  return true;
}

bool HandleSeaWarMessage188(uint8_t sub, const std::string &p) {
  if (sub < 82 || sub > 90)
    return false;
  OnSeaWarMessage(sub, p.substr(1));
  return true;
}

void RegisterMessage194Handlers(TMessageTable &table) {
  table.Register(194, "OnMessage194", [](Tzu_StageCtrl &, uint8_t, const std::string &p) {
    const uint8_t sub = PayloadU8(p, 0);
    switch (sub) {
    case 1:
      if (zu_CommandForm)
        zu_CommandForm->SeaZoneLayoutText = p.substr(1);
      ApplySeaZoneFacilities(p.substr(1));
      return;
    default:
      // TODO(Tzu_StageCtrl.OnMessage194): the depot, the sea-zone editor and
      // the holy beast (sub-codes 2 to 5).
      return;
    }
  });
}

} // namespace zu
