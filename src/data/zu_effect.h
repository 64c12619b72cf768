// The timed effects acting on the own character: up to 50 slots counted down
// once per second while the scene runs, added and removed by the server's
// effect messages, and the online-time conditions of effect items.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/tables/zu_effecttable.h"

namespace zu {

class TEffectManager;

class TEffectOperator {
public:
  explicit TEffectOperator(int32_t slot) : slotNumber(slot) {}

  void Clear();
  // Stores the values and the record (or the table's record for the id).
  void Set(int32_t effectId, uint8_t flag, int64_t remainingMs, int32_t valueB, int32_t valueA, int32_t valueC,
           const EffectRecord *rec);
  // Counts down; at 0 or below the manager removes the effect.
  void CountDown(TEffectManager &owner, int64_t ms);

  // The fields from the remaining time through the last run-time field, as
  // the control bar's effect display copies them.
  struct Snapshot {
    int64_t remaining = 0;
    int32_t valueA = 0, valueB = 0, effectId = 0, runTime = 0;
    uint8_t flag = 0;
    int32_t valueC = 0;
    std::array<uint8_t, 8> runTime2{};
  };
  Snapshot TakeSnapshot() const;

  const int32_t slotNumber;
  const EffectRecord *record = nullptr;
  int64_t remaining = 0;
  int32_t valueA = 0;
  int32_t valueB = 0;
  int32_t effectId = 0;
  int32_t runTime = 0;
  uint8_t flag = 0;
  int32_t valueC = 0;
  std::array<uint8_t, 8> runTime2{};
  bool active = false;
};

class TEffectManager {
public:
  static constexpr int kSlots = 50;

  TEffectManager();

  void Reset();
  // 0 when the id is 0 or all 50 slots hold effects, else the slot number.
  int AddEffect(int32_t effectId, uint8_t flag, int32_t remainingHigh, uint32_t remainingLow, int32_t valueB,
                int32_t valueA, int32_t valueC1, int32_t valueC2, int32_t valueC3, const EffectRecord *rec);
  bool RemoveEffect(int32_t effectId);
  TEffectOperator *FindEffectSlot(int32_t effectId);
  TEffectOperator *FindEffectOfKind(int32_t kind);
  TEffectOperator *SlotAt(int i);
  int Count() const { return count_; }

  // Once per composed frame; counts every effect down by whole seconds.
  void Tick();
  void Tick(int64_t nowMs);

  bool CheckConditions(const EffectRecord *rec) const;
  void ReportCondition(int code, int32_t value) const;

  void SetStateMask(uint8_t flags, uint32_t value);
  bool HasState(uint8_t flags, int bit) const;

  // Where the conditions read the online time (75-second units, 48 an hour)
  // and where the refusals are written; the stage controller and the message
  // window bind them.
  static std::function<int32_t()> OnlineTimeSource;
  static std::function<void(const std::string &)> SystemLineSink;

  uint32_t stateMask = 0;

private:
  std::array<std::unique_ptr<TEffectOperator>, kSlots> slots_;
  int count_ = 0;
  int64_t lastTick_ = 0;
};

extern std::unique_ptr<TEffectManager> EffectManager;
// The scratch operator (slot 0) the item use fills before it checks conditions.
extern TEffectOperator EffectOperator0;

} // namespace zu
