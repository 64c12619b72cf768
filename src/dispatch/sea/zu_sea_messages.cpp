/*
 * Passes the sea parts of three server messages on to the windows and editors that hold the state.
 * The handlers for 184 and 188 answer whether the sub-code was theirs, while 194 is registered in
 * the message table and consumed whole. In 194 one reader walks the fields, and several branches
 * also hand on the raw body after the sub-code byte.
 */
#include "dispatch/sea/zu_sea_messages.h"

#include "base/pstring.h"
#include "data/session/hq_values.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "features/sea/tmox_seazoneequ.h"
#include "features/sea/tnal_feedstbeast.h"
#include "features/sea/tnal_inquiredepotform.h"
#include "features/sea/tnal_seazoneedit.h"
#include "features/sea/trav_ammumanager.h"
#include "features/services/tmox_highlevelskill.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "net/zu_payload.h"
#include "net/zu_payload_reader.h"

namespace zu {

bool HandleSeaMessage184(uint8_t sub, const std::string &p) {
  if (sub != 160 && sub != 161)
    return false;
  // True means that the sub-code belongs here, even when there is no manager and the event is
  // dropped.
  TRav_AmmuManager *a = EnsureAmmuManager();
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

void HandleMessage194(const std::string &payload) {
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  switch (sub) {
  case 1:
    // The text is kept as well as applied, because the ship list of message 186 applies it again
    // in scene 9857.
    if (zu_CommandForm)
      zu_CommandForm->SeaZoneLayoutText = r.Rest();
    ApplySeaZoneFacilities(payload.substr(1));
    return;
  case 2:
    // The depot window when it is open, else the stock of the edit window.
    if (!ShowDepotStock(r.Rest()))
      SetSeaBuildStock(payload.substr(1));
    return;
  case 3:
    HandleSeaHqLayoutMode(r);
    return;
  case 4:
    // The beast's level, fed amount and fee, refused when negative; the
    // feeding window takes them when it exists.
    r.Byte();
    r.Count("negative feeding value");
    r.Count("negative fee value");
    ShowSeaBeastState(payload.substr(1));
    return;
  case 5:
    r.Count("negative feeding value");
    ReportSeaBeastContribution(payload.substr(1));
    return;
  case 6:
    if (mox_HighLevelSkill)
      mox_HighLevelSkill->ApplyBonusBytes(r.Rest());
    return;
  default:
    return;
  }
}

void HandleSeaHqLayoutMode(TPayloadReader &r) {
  switch (r.Byte()) {
  case 1:
    EnterSeaZoneEditing();
    return;
  case 2:
    // Only the low 16 bits are shown: a value of 65541 (0x10005) reads as 5.
    StageMessageBox(IntToStr(r.Int32() & 0xFFFF) + "正在布置中!");
    return;
  case 3:
    StageMessageBox("布置总坛失败");
    return;
  case 4:
    StageMessageBox("布置总坛成功");
    return;
  default:
    return;
  }
}

void RegisterMessage194Handlers(TMessageTable &table) {
  table.Register(194, "OnMessage194", [](TStageHandlers &, uint8_t, const std::string &p) { HandleMessage194(p); });
}

} // namespace zu
