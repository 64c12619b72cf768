// Message 188: the dispatcher of its 100 sub-codes (0 to 99), with the
// challenge answer (97) handled in place. So far the meridian and
// third-turn marks (63, 96), the weather report (64), the aura (65), the
// trade points (93) and the porter's delivery (45) have their handlers.
#include "base/clock.h"
#include "base/error_log.h"
#include "base/errors.h"
#include "data/zu_sound.h"
#include "dispatch/events/zu_festival_messages.h"
#include "dispatch/role/zu_message188_effects.h"
#include "dispatch/sea/zu_sea_messages.h"
#include "dispatch/social/zu_message188_school.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/subcodes/zu_subcode_dispatch.h"
#include "dispatch/trade/zu_logistics_messages.h"
#include "dispatch/work/zu_lifeskill_messages.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/homes/home_messages.h"
#include "features/lottery/tw_num_gift_form.h"
#include "features/services/tmox_jewelbox.h"
#include "features/services/tmox_wishlight.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "net/zu_payload_reader.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The treasure box's 3-byte records (item id, count); the box has 30
// places, so what follows the 30th is left out. A cut record throws.
std::vector<TJewelBoxRecord> ReadJewelBoxRecords(const std::string &bytes) {
  if (bytes.size() % 3 != 0)
    throw ERangeError("treasure-box records of " + std::to_string(bytes.size()) + " bytes");
  std::vector<TJewelBoxRecord> out;
  for (std::size_t at = 0; at + 3 <= bytes.size() && out.size() < kJewelBoxRecords; at += 3)
    out.push_back({static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8),
                   static_cast<uint8_t>(bytes[at + 2])});
  return out;
}

void ApplyWeatherReport(const std::string &p) {
  const uint8_t code = PayloadU8(p, 0), strength = PayloadU8(p, 1);
  if (code > 7)
    throw ERangeError("weather code " + std::to_string(code));
  TWeatherSetting &w = CurrentWeather;
  // The server counts the strength the other way round.
  if (strength >= 1 && strength <= 3)
    w.Strength = static_cast<uint8_t>(4 - strength);
  switch (code) {
  case 0:
    w.Kind = 0;
    w.Strength = 0;
    if (zu_SceneCtrl)
      zu_SceneCtrl->Lightning = 0;
    break;
  case 1:
    w.Kind = 2;
    break;
  case 2:
    w.Kind = 3;
    break;
  case 3:
    w.Kind = 5;
    break;
  case 4:
    w.Kind = 4;
    break;
  case 5:
    w.Kind = 6;
    break;
  case 7:
    w.Kind = 2;
    w.Strength = 3;
    break;
  case 6:
    // Lightning over the weather that falls.
    if (SceneAllowsWeather(w.Kind)) {
      PlaySoundEffect("lighten", true);
      if (zu_SceneCtrl) {
        zu_SceneCtrl->Lightning = 1;
        zu_SceneCtrl->LightningTime = zu_NowTime;
      }
    }
    return;
  default:
    break;
  }
  if (!W_WeatherManager)
    W_WeatherManager = std::make_unique<TW_WeatherManager>();
  if (SceneAllowsWeather(w.Kind))
    W_WeatherManager->Start(w.Kind, w.Strength);
}

// Sub-codes 63 and 96: role ids of players who opened their meridians or
// did their third turn, until fewer than four bytes are left. The own
// character keeps its flag of the same meaning.
void MarkOpenedOrTurned(bool meridians, const std::string &ids) {
  const int32_t own = StageHandlers() ? StageHandlers()->ownRoleId : 0;
  for (std::size_t at = 0; at + 4 <= ids.size(); at += 4) {
    const int32_t id = PayloadI32(ids, at);
    // A known player's name is drawn on colour 31 after the meridians open,
    // on 43029 after the third turn (the second mark wins).
    if (zu_PlayerManager)
      if (Tzu_Player *player = zu_PlayerManager->FindPlayer(id))
        player->listFlags[meridians ? 0 : 1] = 1;
    if (id == own && zu_Role) {
      if (meridians)
        zu_Role->MeridiansOpened = 1;
      else
        zu_Role->ThirdTurnDone = 1;
    }
  }
}

} // namespace

void DispatchMessage188(TStageHandlers &ctrl, const std::string &p) {
  const uint8_t sub = TPayloadReader(p).Byte();
  switch (sub) {
  case 64:
    ApplyWeatherReport(p.substr(1));
    break;
  case 65: {
    // The aura: a role id; its character on the map shows the aura.
    Tzu_Man *man = zu_ManManager ? zu_ManManager->FindMan(PayloadI32(p, 1)) : nullptr;
    if (man) {
      man->AuraOn = 1;
      ManLoadSkillAura(*man);
    }
    break;
  }
  case 63:
  case 96:
    MarkOpenedOrTurned(sub == 63, p.substr(1));
    break;
  case 93:
    OnTradePoints(p);
    break;
  case 54:
  case 55:
  case 56:
  case 57:
  case 58:
  case 59:
  case 60:
  case 61:
  case 62:
  case 66:
    HandleLifeSkillMarksMessage(ctrl, sub, p.substr(1));
    break;
  case 78:
    LottoPrizePeriod = PayloadU16(p, 1);
    break;
  case 79:
    OpenJewelBox(ReadJewelBoxRecords(p.substr(1)));
    break;
  case 7:
  case 10:
  case 11:
  case 16:
  case 17:
  case 18:
  case 19:
  case 24:
  case 26:
  case 27:
  case 28:
  case 29:
  case 31:
  case 34:
  case 35:
  case 43:
    HandleHomeMessage188(sub, p.substr(1));
    break;
  case 97:
    // The server's challenge; nothing is read.
    if (zu_MsgSender)
      zu_MsgSender->SendChallengeAnswer();
    break;
  case 0:
  case 33:
  case 69:
    break;
  case 45:
    // A porter delivered items: the carried goods (28007) go on the
    // shortcut bar.
    ctrl.PutItemsOnShortcutBar(28007, 400);
    break;
  case 67:
  case 68:
  case 70:
  case 71:
  case 72:
  case 73:
  case 80:
  case 81:
    HandleSchoolMessage188(sub, p.substr(1));
    break;
  case 91:
  case 92:
  case 94:
  case 95:
  case 98:
  case 99:
    HandleEffectMessage188(sub, p.substr(1));
    break;
  default:
    if (sub > 99 || ((sub >= 74 && sub <= 77) && HandleWishLightMessage188(sub, p.substr(1))) ||
        HandleFestivalMessage188(sub, p) || HandleSeaWarMessage188(sub, p) ||
        HandleLogisticsMessage188(sub, p.substr(1)))
      break;
    // The other sub-codes up to 44 (plots, house results, house stalls,
    // rests, the advanced-skill flag) are named with what they report but
    // not with the fields they carry, so they are logged and dropped.
    LogUnhandledSubCode(188, sub);
    break;
  }
}

void LogUnhandledSubCode(int message, int subCode) {
  LogError("message " + std::to_string(message) + " sub-code " + std::to_string(subCode) + " is not handled");
}

void RegisterMessage188Handlers(TMessageTable &table) {
  table.Register(188, "DispatchMessage188",
                 [](TStageHandlers &ctrl, uint8_t, const std::string &p) { DispatchMessage188(ctrl, p); });
}

} // namespace zu
