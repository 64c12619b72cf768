// The map's event script: events made of conditions and effects, the battle
// descriptions of effects, the three tables that hold a loaded script, and
// the event pack (one instance, the global Dul_Event) that also holds the
// texts, the NPCs and hunters placed on the map and the firing state.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

class Tzu_MrgFile;

// A 15-byte entry of a battle description's text lists.
struct TDul_WarText {
  uint8_t b0 = 0;
  int16_t w1 = 0;
  int32_t v3 = 0, v7 = 0, v11 = 0;
};

// A 26-byte enemy entry of a battle description.
struct TDul_WarEnemy {
  int16_t id = 0;
  std::string name; // at most 20 bytes
  uint8_t b23 = 0, b24 = 0, b25 = 0;
};

// The battle description of an effect.
class TDul_War {
public:
  TDul_War();
  void Clear();
  void Assign(const TDul_War &source);

  uint8_t Byte4 = 0;
  int32_t Value = 0; // the battle map
  uint8_t Byte12 = 0;
  uint8_t Byte13 = 0;
  std::vector<TDul_WarText> Texts1;
  std::vector<TDul_WarText> Texts2;
  int32_t Value22 = 0;
  std::vector<TDul_WarEnemy> Enemies;
  int32_t WinEvent = -1;
  int32_t LoseEvent = -1;
};

// (u16, i32): item lists and attribute lists.
struct TDul_IdValue {
  uint16_t id = 0;
  int32_t value = 0;
};
// (u16, u32, 4 bytes): martial-art lists.
struct TDul_SkillEntry {
  uint16_t id = 0;
  uint32_t level = 0;
  uint32_t spare = 0;
};
// (text id, event index): menu options.
struct TDul_Pair {
  int32_t textId = 0;
  int32_t eventIndex = 0;
};

// One effect of an event script; the scene controller's effect queue holds
// copies of them.
class TDul_Effect {
public:
  TDul_Effect() = default;
  TDul_Effect(const TDul_Effect &) = delete;
  TDul_Effect &operator=(const TDul_Effect &) = delete;
  void Clear();
  // Copies every field of the source (its Index too) and sets EventIndex.
  void AssignFrom(const TDul_Effect &source, int32_t eventIndex);
  void AppendPair(int32_t textId, int32_t eventIndex) { Pairs.push_back({textId, eventIndex}); }

  std::vector<TDul_IdValue> ItemEntries;
  uint8_t Kind = 0;
  std::vector<TDul_IdValue> AttrEntries;
  uint8_t Option1 = 0;
  uint8_t Option2 = 0;
  TDul_War War;
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  std::vector<TDul_SkillEntry> SkillEntries;
  int32_t TargetScene = -1;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  uint8_t TargetByte = 0;
  int32_t Value3 = -1;
  int32_t Value4 = -1;
  bool Flag13 = true;
  std::vector<int32_t> IntList1;
  std::vector<int32_t> IntList2;
  int32_t Index = 0;
  std::vector<TDul_Pair> Pairs;
  int32_t EventIndex = 0;
};

// The firing state of the map's events, read and cleared by the scene
// controller, the effect interpreter and the message handlers.
// TODO(TDul_EventPack): the script and text tables, the objects on the map
// and the firing operations.
class TDul_EventPack {
public:
  bool Busy = false;
  int32_t PendingWinEvent = -1;
  int32_t PendingLoseEvent = -1;
  bool NeedsConfirm = false;
  bool Fired = false;
  bool FWaitResult = false;
  bool AwaitingServer = false;
  uint32_t WaitSince = 0;
  bool FromHunter = false;
  bool CloseFight = false;
};

extern std::unique_ptr<TDul_EventPack> Dul_Event;

} // namespace zu
