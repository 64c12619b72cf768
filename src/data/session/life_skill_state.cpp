/*
 * Finds the current life-skill state through an installable source function, and starts timed
 * effects on it, refusing one whose slot is taken.
 */
#include "data/session/life_skill_state.h"

#include "base/chat_out.h"

namespace zu {

TLifeSkillState *LifeSkillState() { return LifeSkillStateSource() ? LifeSkillStateSource()() : nullptr; }

// The function-local static is built on first call, so a source can be installed even during
// static initialisation.
std::function<TLifeSkillState *()> &LifeSkillStateSource() {
  static std::function<TLifeSkillState *()> source;
  return source;
}

const char *TLifeSkillState::TimedEffectRunningLine(int k) {
  static const char *const kLines[kTimedEffects] = {
      "自修加倍丹药效中...",     "海洋之心药效中...",   "圣洁之心药效中...", "热血之心药效中...",
      "涌泉之心药效中...",       "正露丸药效中...",     "战斗狼烟药效中...", "朝阳无极丹药效中...",
      "烈阳乾坤丹药效中...",     "炽阳扭转丹药效中...", "幸运之星药效中...", "无敌幸运之星药效中...",
      "自修加倍丹(大)药效中...", "无极武卷使用中...",   "无极铠卷使用中...", "爆击丹药效中...",
      "闪避丹药效中..."};
  return k >= 0 && k < kTimedEffects ? kLines[k] : "";
}

bool TLifeSkillState::StartTimedEffect(int k, uint16_t itemId, uint16_t value, uint8_t quality, uint32_t now) {
  // A k outside 0..16 throws here, whereas TimedEffectRunningLine answers it with an empty line.
  TTimedEffect &e = timedEffects.at(static_cast<std::size_t>(k));
  if (e.start != 0) {
    SystemNote(TimedEffectRunningLine(k));
    return false;
  }
  // A start at clock 0 must still count as running.
  e = {itemId, value, quality, now != 0 ? now : 1u};
  return true;
}

} // namespace zu
