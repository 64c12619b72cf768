// Message 188: the dispatcher of its sub-codes. So far the meridian and
// third-turn marks (63, 96), the weather report (64) and the aura (65); the
// other sub-codes wait for their handlers.
#include "base/clock.h"
#include "base/errors.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_festival_messages.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_payload.h"
#include "dispatch/zu_sea_messages.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "shell/zu_sound.h"
#include "shell/zu_stage.h"
#include "world/zu_man.h"
#include "world/zu_role.h"

namespace zu {

namespace {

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
  const int32_t own = zu_StageCtrl ? zu_StageCtrl->ownRoleId : 0;
  for (std::size_t at = 0; at + 4 <= ids.size(); at += 4) {
    const int32_t id = PayloadI32(ids, at);
    // TODO(Tzu_Player meridians and third-turn marks): a known player's name
    // is drawn in colour 31, or 43029 after the third turn.
    if (id == own && zu_Role) {
      if (meridians)
        zu_Role->MeridiansOpened = 1;
      else
        zu_Role->ThirdTurnDone = 1;
    }
  }
}

} // namespace

void RegisterMessage188Handlers(TMessageTable &table) {
  table.Register(188, "OnMessage188", [](Tzu_StageCtrl &, uint8_t, const std::string &p) {
    const uint8_t sub = PayloadU8(p, 0);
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
    default:
      if (HandleFestivalMessage188(sub, p))
        break;
      if (HandleSeaWarMessage188(sub, p))
        break;
      // TODO(Message 188 dispatch): the other sub-codes' handlers.
      break;
    }
  });
}

} // namespace zu
