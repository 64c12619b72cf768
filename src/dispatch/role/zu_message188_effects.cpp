// Message 188's timed item effects and point values: the element defence
// pills (91), the exchange points (92), the crystal refiner's cursor (94),
// the seventeen timed effects (95), the large double-practice pill's
// expiry (98) and the tokens' time left (99).
#include "dispatch/role/zu_message188_effects.h"

#include <cmath>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/datetime.h"
#include "base/pstring.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_stonemaker.h"
#include "gui/manager/tzu_cursor.h"
#include "net/nettext.h"
#include "net/zu_payload_reader.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The start line is shown for state 1, the end line for any other state.
struct TEffectLines {
  const char *start;
  const char *end;
};

constexpr TEffectLines kEffectPillLines[4] = {{"烈日丹药效开始 日防加200", "烈日丹药效结束"},
                                              {"月痕丹药效开始 月防加200", "月痕丹药效结束"},
                                              {"星梦丹药效开始 星防加200", "星梦丹药效结束"},
                                              {"寒冰丹药效开始 冰防加200", "寒冰丹药效结束"}};

// The order is fixed by the message: row k belongs to effect k + 1. Rows 1 to 4 are the hearts
// that ApplyTimedItemEffect treats as one group.
constexpr TEffectLines kEffectTimedLines[17] = {{"自修加倍丹药效开始", "自修加倍丹药效结束"},
                                                {"海洋之心药效开始", "海洋之心药效结束"},
                                                {"圣洁之心药效开始", "圣洁之心药效结束"},
                                                {"热血之心药效开始", "热血之心药效结束"},
                                                {"涌泉之心药效开始", "涌泉之心药效结束"},
                                                {"正露丸药效开始", "正露丸药效结束"},
                                                {"战斗狼烟药效开始", "战斗狼烟药效结束"},
                                                {"朝阳无极丹药效开始", "朝阳无极丹药效结束"},
                                                {"烈阳乾坤丹药效开始", "烈阳乾坤丹药效结束"},
                                                {"炽阳扭转丹药效开始", "炽阳扭转丹药效结束"},
                                                {"幸运之星药效开始", "幸运之星药效结束"},
                                                {"无敌幸运之星药效开始", "无敌幸运之星药效结束"},
                                                {"自修加倍丹(大)药效开始", "自修加倍丹(大)药效结束"},
                                                {"无极武卷开始使用", "无极武卷结束使用"},
                                                {"无极铠卷开始使用", "无极铠卷结束使用"},
                                                {"", ""},
                                                {"", ""}};

// The sun, moon and star defence totals follow the three attack totals.
constexpr std::size_t kEffectSunDefence = 3;

} // namespace

void ApplyElementPill(const std::string &payload) {
  TPayloadReader r(payload);
  const int32_t pill = CheckedIndex(r.Byte(), 1, 4, "element pill");
  const uint8_t state = r.Byte();
  // The pill number counts from 1 and the tables from 0. EndBoost below takes the number, not the
  // index.
  const auto k = static_cast<std::size_t>(pill - 1);
  Tmox_HighLevelSkill *skill = mox_HighLevelSkill.get();
  // Any state but 1 is an end and takes back the 200 that the start added.
  const int32_t change = state == 1 ? 200 : -200;
  if (skill) {
    if (state == 1)
      skill->boostTimes[k] = zu_NowTime;
    else
      skill->EndBoost(pill);
    // Only the first three pills have a total in this array: pill 2 changes entry 4. The fourth
    // would reach entry 6, past the three defence totals, so it is kept out and gets only its
    // boost time and its line.
    if (pill <= 3)
      skill->elementTotals[kEffectSunDefence + k] += change;
  }
  SystemNote(state == 1 ? kEffectPillLines[k].start : kEffectPillLines[k].end);
}

void SetExchangePoints(const std::string &payload) {
  const uint16_t points = TPayloadReader(payload).Word();
  if (zu_Role)
    zu_Role->ExchangePoints = points;
}

void StartStoneRefiningCursor() {
  // Both times start from the same instant. The cursor below is set even when there is no refiner
  // window.
  if (mox_StoneMaker)
    mox_StoneMaker->RefineStart = mox_StoneMaker->FrameTime = zu_NowTime;
  if (zu_Cursor) {
    zu_Cursor->LoadCursorSlot(15, "cursor\\cur40_02.ani");
    zu_Cursor->SetShape(15);
    zu_Cursor->SetCommandMode(true);
  }
}

void ApplyTimedItemEffect(const std::string &payload) {
  TPayloadReader r(payload);
  const int32_t effect = CheckedIndex(r.Byte(), 1, 17, "timed effect");
  const uint8_t state = r.Byte();
  const auto k = static_cast<std::size_t>(effect - 1);
  Tmox_HighLevelSkill *skill = mox_HighLevelSkill.get();
  if (state == 1) {
    // One heart at a time: the others stop without a word.
    if (skill && effect >= 2 && effect <= 5)
      for (std::size_t h = 1; h <= 4; ++h)
        skill->timedEffects[h].start = 0;
    // This has to follow the loop, which clears the chosen heart as well: for effect 3, rows 1 to
    // 4 are zeroed and then row 2 is stamped.
    if (skill)
      skill->timedEffects[k].start = zu_NowTime;
    SystemNote(kEffectTimedLines[k].start);
  } else {
    // An end resets the whole entry, not just its start time as the loop above does for the
    // hearts.
    if (skill)
      skill->timedEffects[k] = Tmox_HighLevelSkill::TTimedEffect{};
    SystemNote(kEffectTimedLines[k].end);
  }
}

void SetDoublePracticeExpiry(const std::string &payload) {
  const double days = TPayloadReader(payload).Double();
  // An infinite value or one that is not a number would spoil the stored date and its text, so it
  // is refused before anything is kept.
  if (!std::isfinite(days))
    throw ERangeError("expiry days");
  // The message gives a span, not a date: 1.5 means a day and a half from now. The clock value
  // stored with it records when the expiry was set.
  const double expiry = Now() + days;
  if (Tmox_HighLevelSkill *skill = mox_HighLevelSkill.get()) {
    skill->effectExpiry = expiry;
    skill->effectExpirySetAt = zu_NowTime;
  }
  SystemNote("自修加倍丹(大)期限至" + DateTimeToDisplayText(expiry));
}

void ReportEffectTimeLeft(const std::string &payload) {
  if (payload.empty())
    return;
  TPayloadReader r(payload);
  const uint8_t token = r.Byte();
  // Another token is ignored before the minutes are read, so it needs no further bytes.
  if (token < 1 || token > 2)
    return;
  const uint16_t minutes = r.Word();
  // The minutes are split into hours and a remainder: 135 is shown as 2 hours and 15 minutes.
  SystemNote(std::string(token == 1 ? "根骨令牌" : "胆识令牌") + "效果剩余约" + IntToStr(minutes / 60) + "小时" +
             IntToStr(minutes % 60) + "分");
}

// True means that the sub-code belongs to this group, not that something changed: 99 with an empty
// payload does nothing and still returns true. Exceptions from the handlers pass through to the
// caller.
bool HandleEffectMessage188(uint8_t sub, const std::string &payload) {
  switch (sub) {
  case 91:
    ApplyElementPill(payload);
    return true;
  case 92:
    SetExchangePoints(payload);
    return true;
  case 94:
    StartStoneRefiningCursor();
    return true;
  case 95:
    ApplyTimedItemEffect(payload);
    return true;
  case 98:
    SetDoublePracticeExpiry(payload);
    return true;
  case 99:
    ReportEffectTimeLeft(payload);
    return true;
  default:
    return false;
  }
}

} // namespace zu
