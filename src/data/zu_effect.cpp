/*
 * Keeps a fixed pool of effect slots, numbered from 1, and counts their remaining time down.
 * AddEffect fills a slot through Clear and Set, Tick takes a second off the occupied slots, and
 * CountDown hands an expired id to RemoveEffect, which clears the slot in place. An effect id of 0
 * marks a free slot, and count_ is the highest slot used since Reset, not the number of running
 * effects. CheckConditions works apart from the slots: it tests a record against the online time
 * and reports a refusal through SystemLineSink.
 */
#include "data/zu_effect.h"

#include "base/chat_out.h"

#include <algorithm>

#include "base/pstring.h"
#include "net/qitime.h"

namespace zu {

std::unique_ptr<TEffectManager> EffectManager;
TEffectOperator EffectOperator0(0);
// The stage controller binds it to the playing time of the game-clock
// message; unbound, the conditions read 0.
std::function<int32_t()> TEffectManager::OnlineTimeSource;
std::function<void(const std::string &)> TEffectManager::SystemLineSink = SystemNote;

void TEffectOperator::Clear() {
  record = nullptr;
  active = false;
  remaining = 0;
  valueA = valueB = effectId = runTime = valueC = 0;
  flag = 0;
  runTime2.fill(0);
}

void TEffectOperator::Set(int32_t id, uint8_t f, int64_t remainingMs, int32_t b, int32_t a, int32_t c,
                          const EffectRecord *rec) {
  effectId = id;
  flag = f;
  remaining = remainingMs;
  valueB = b;
  valueA = a;
  valueC = c;
  // A record passed in wins over the table's; without either the pointer is null, so
  // FindEffectOfKind tests it first.
  record = rec ? rec : (EffectTBManager ? EffectTBManager->FindEffect(id) : nullptr);
  active = true;
}

void TEffectOperator::CountDown(TEffectManager &owner, int64_t ms) {
  if (effectId == 0)
    return;
  remaining -= ms;
  if (remaining <= 0)
    owner.RemoveEffect(effectId);
}

TEffectOperator::Snapshot TEffectOperator::TakeSnapshot() const {
  Snapshot s;
  s.remaining = remaining;
  s.valueA = valueA;
  s.valueB = valueB;
  s.effectId = effectId;
  s.runTime = runTime;
  s.flag = flag;
  s.valueC = valueC;
  s.runTime2 = runTime2;
  return s;
}

TEffectManager::TEffectManager() {
  for (int i = 0; i < kSlots; ++i)
    slots_[static_cast<std::size_t>(i)] = std::make_unique<TEffectOperator>(i + 1);
  Reset();
}

void TEffectManager::Reset() {
  count_ = 0;
  for (auto &s : slots_)
    s->Clear();
}

int TEffectManager::AddEffect(int32_t effectId, uint8_t flag, int32_t remainingHigh, uint32_t remainingLow,
                              int32_t valueB, int32_t valueA, int32_t, int32_t, int32_t valueC3,
                              const EffectRecord *rec) {
  if (effectId == 0)
    return 0;
  // The halves are joined unsigned, so the low one cannot spread a sign into the high one: high 1
  // and low 500 give 4294967796 ms.
  int64_t remaining =
      static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(remainingHigh)) << 32) | remainingLow);
  auto place = [&](TEffectOperator &slot) {
    slot.Clear();
    slot.Set(effectId, flag, remaining, valueB, valueA, valueC3, rec);
    return slot.slotNumber;
  };
  // An effect already running is refreshed in its own slot, so an id never holds two slots and
  // RemoveEffect can stop at the first match.
  for (int i = 0; i < count_; ++i)
    if (slots_[static_cast<std::size_t>(i)]->effectId == effectId)
      return place(*slots_[static_cast<std::size_t>(i)]);
  // Next a freed slot is reused; count_ grows only when there is none. After ids 7, 8 and 9 fill
  // slots 1 to 3 and 8 is removed, a new id lands in slot 2.
  for (int i = 0; i < count_; ++i)
    if (slots_[static_cast<std::size_t>(i)]->effectId == 0)
      return place(*slots_[static_cast<std::size_t>(i)]);
  if (count_ >= kSlots)
    return 0;
  ++count_;
  return place(*slots_[static_cast<std::size_t>(count_ - 1)]);
}

bool TEffectManager::RemoveEffect(int32_t effectId) {
  if (effectId == 0)
    return false;
  for (int i = 0; i < count_; ++i)
    if (slots_[static_cast<std::size_t>(i)]->effectId == effectId) {
      // count_ stays as it is: the other effects keep their slot numbers, and Tick can go on with
      // its loop when an effect expires inside it.
      slots_[static_cast<std::size_t>(i)]->Clear();
      return true;
    }
  return false;
}

TEffectOperator *TEffectManager::FindEffectSlot(int32_t effectId) {
  if (effectId == 0)
    return nullptr;
  for (int i = 0; i < count_; ++i)
    if (slots_[static_cast<std::size_t>(i)]->effectId == effectId)
      return slots_[static_cast<std::size_t>(i)].get();
  return nullptr;
}

TEffectOperator *TEffectManager::FindEffectOfKind(int32_t kind) {
  if (kind == 0)
    return nullptr;
  for (int i = 0; i < count_; ++i) {
    TEffectOperator &s = *slots_[static_cast<std::size_t>(i)];
    if (s.effectId != 0 && s.record && s.record->effectKind() == kind)
      return &s;
  }
  return nullptr;
}

TEffectOperator *TEffectManager::SlotAt(int i) {
  if (i < 1 || i > kSlots)
    return nullptr;
  return slots_[static_cast<std::size_t>(i - 1)].get();
}

void TEffectManager::Tick() { Tick(NowMs()); }

void TEffectManager::Tick(int64_t nowMs) {
  if (count_ == 0)
    return;
  if (nowMs - lastTick_ < 1000)
    return; // also when the clock went back
  lastTick_ = nowMs;
  for (int i = 0; i < count_; ++i) {
    TEffectOperator &s = *slots_[static_cast<std::size_t>(i)];
    if (s.effectId != 0)
      s.CountDown(*this, 1000);
  }
}

bool TEffectManager::CheckConditions(const EffectRecord *rec) const {
  if (!rec)
    return false;
  int32_t online = OnlineTimeSource ? OnlineTimeSource() : 0;
  int n = std::clamp(rec->pairCount(1), 0, 8);
  for (int i = 0; i < n; ++i) {
    int code = rec->pairCode(1, i) & 0xFF;
    int32_t v = rec->pairValue(1, i);
    bool pass = true;
    switch (code) {
    case 0:
      // A pair with code 0 within the count refuses without a message.
      return false;
    case 27:
      // At 48 units an hour, v = 2 asks for at least 96; 48LL keeps the product from overflowing
      // int32_t.
      pass = v <= 0 || static_cast<int64_t>(online) >= 48LL * v;
      break;
    case 28:
      pass = v <= 0 || 48LL * v >= static_cast<int64_t>(online);
      break;
    default:
      break;
    }
    if (!pass) {
      ReportCondition(code, v);
      return false;
    }
  }
  return true;
}

void TEffectManager::ReportCondition(int code, int32_t v) const {
  std::string line;
  if (code == 27)
    line = v <= 0 ? std::string("上线时间不足") : Format("上线时间不足，需要%d小时", v);
  else if (code == 28)
    line = v <= 0 ? std::string("上线时间过高") : Format("上线时间高于%d小时,不可使用", v);
  if (!line.empty() && SystemLineSink)
    SystemLineSink(line);
}

void TEffectManager::SetStateMask(uint8_t flags, uint32_t value) {
  // Without bit 0x02 the old mask stays, and HasState answers false for such flags.
  if (flags & 0x02)
    stateMask = value;
}

bool TEffectManager::HasState(uint8_t flags, int bit) const {
  if (!(flags & 0x02) || bit < 0 || bit > 31)
    return false;
  return (stateMask >> bit) & 1u;
}

} // namespace zu
