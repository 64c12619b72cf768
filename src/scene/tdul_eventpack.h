// The map's event script: events made of conditions and effects, the battle
// descriptions of effects, the three tables that hold a loaded script, and
// the event pack (one instance, the global Dul_Event) that also holds the
// texts, the NPCs and hunters placed on the map and the firing state.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "world/npcs/npc_links.h"

namespace zu {

class Tzu_MrgFile;
class Tzu_NPC;
class TDul_Object;

// Whom an event runs for: a clicked NPC, or a trigger object (walk-in and
// encounter areas, hunters) by its slot.
struct TDul_Source {
  Tzu_NPC *npc = nullptr;
  int32_t object = -1;
};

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

private:
  // Every field, member by member: only AssignFrom copies an effect.
  TDul_Effect &operator=(const TDul_Effect &) = default;
};

// One event: conditions that must all hold, then effects run in order.
class TDul_Event {
public:
  void Clear();

  std::vector<int32_t> Conditions;
  bool Status = true; // an event that is off is never fired
  std::array<uint8_t, 20> Label{};
  std::vector<int32_t> Effects;
};

// One condition of an event; what it tests depends on its kind.
class TDul_Condition {
public:
  TDul_Condition() { Clear(); }
  void Clear();

  uint8_t Extra = 0;
  uint8_t Kind = 0;
  std::array<uint8_t, 5> FromTime{}; // 255: no bound
  std::array<uint8_t, 5> ToTime{};
  std::array<int16_t, 9> Worn{}; // 0: any
  int32_t Compare = -1;
  int32_t SubKind = 0;
  int32_t Compare2 = -1;
  int32_t Value = 0;
  int32_t Mode = -1;
  int32_t Value2 = 0;
  std::vector<TDul_IdValue> ItemChecks;
  std::vector<TDul_IdValue> AttrChecks;
  std::vector<TDul_SkillEntry> SkillChecks;
};

// A table of script records, up to N of them, overwritten in place by each
// script. Records are made when a script first writes them, so a map with a
// small script does not hold the room of the largest; a record never made
// reads as an empty one. Records keep their place as the table grows.
template <typename T, int32_t N> class TDul_TableOf {
public:
  static constexpr int32_t kCapacity = N;
  // Records 0..N-1; ERangeError outside.
  T &Item(int32_t index) {
    const size_t i = Checked(index);
    while (Items.size() <= i)
      Items.emplace_back();
    return Items[i];
  }
  const T &Item(int32_t index) const {
    const size_t i = Checked(index);
    return i < Items.size() ? Items[i] : Empty();
  }
  // Clears the first Count records.
  void ClearUsed() {
    for (size_t i = 0; i < static_cast<size_t>(std::max(Count, 0)) && i < Items.size(); ++i)
      Items[i].Clear();
  }

  int32_t Count = 0;
  std::deque<T> Items;

private:
  static size_t Checked(int32_t index);
  static const T &Empty() {
    static const T empty;
    return empty;
  }
};

class TDul_EffectTable : public TDul_TableOf<TDul_Effect, 3200> {};
class TDul_ConditionTable : public TDul_TableOf<TDul_Condition, 2048> {};
class TDul_EventTable : public TDul_TableOf<TDul_Event, 2048> {
public:
  // The destination scene of an event whose first effect is a door (kind
  // 3); 0 otherwise and for an index outside the table.
  int32_t GetSceneChangeTarget(int32_t eventIndex) const;
  const TDul_EffectTable *EffectSource = nullptr;
};

// One entry of a text index: the text's id, its length and its offset in
// the unpacked text data.
struct RDul_TextEntry {
  uint32_t textId = 0;
  uint16_t length = 0;
  uint32_t offset = 0;
};

// The key byte the event texts are stored with.
constexpr uint8_t kEventTextKey = 0x5C;
// The event texts are stored scrambled (the odd positions mirrored and
// combined with the key); the same step scrambles and unscrambles.
std::string UnscrambleText(const std::string &text);

// The name of a map's script and objects in the packages: the map number
// with leading zeros up to four digits.
std::string MapEntryName(int32_t mapNumber);

// The event pack of the current map (one instance, the global Dul_Event):
// the map's script, its texts, and the firing state that the scene
// controller, the effect interpreter and the message handlers read and
// clear.
class TDul_EventPack {
public:
  // Opens the script and text packages and reads both text entries.
  TDul_EventPack();
  ~TDul_EventPack();
  TDul_EventPack(const TDul_EventPack &) = delete;
  TDul_EventPack &operator=(const TDul_EventPack &) = delete;

  // Replaces the script by the one stored under `name`. A script that does
  // not fit its tables or is cut short is refused (logged) and leaves the
  // tables empty. False when no script was read.
  bool LoadScript(const std::string &name);
  // Reads an unpacked script body into the tables; false (and empty
  // tables) when the body is refused.
  bool ReadScript(const std::vector<uint8_t> &body);
  void ClearScript();
  // The unscrambled text of an id; empty when neither index holds it.
  std::string GetText(int32_t textId) const;
  // Reads a stored text entry (sizes, index, packed texts) into an index
  // and its text data; false (both left empty) when the entry is refused.
  static bool ReadTexts(const std::vector<uint8_t> &entry, std::vector<RDul_TextEntry> &index, std::string &data);

  // ---- the trigger objects' lists (Dul_objArray holds the objects) ----
  // Rebuilds the NPC and hunter lists from every object.
  void BuildObjectLists();
  // Writes one object into the lists at the given positions and gives the
  // new counts; false once a list is full (its last entry written but not
  // counted).
  bool AddObjectToLists(int32_t objectIndex, int32_t npcPos, int32_t hunterPos, int32_t &npcCount,
                        int32_t &hunterCount);
  // The objects hit at the list point go into `out` in slot order; 1 when a
  // walk-in area covers the test point and it may be walked on, else 255.
  uint8_t FindObjectsAt(int32_t listX, int32_t listY, int32_t testX, int32_t testY, std::vector<int32_t> &out) const;
  // The server's extra NPC object (sub-code 41; the others are ignored).
  void AddServerObject(uint8_t subCode, const std::string &payload);
  bool IsHunterAllowed(int32_t objectIndex) const;

  // ---- conditions and firing ----
  // Gathers the event's conditions and checks them in order.
  bool CheckEventConditions(int32_t eventIndex);
  // Offers a trigger object that was touched: walked into, met or clicked
  // (npc: the clicked NPC, nil for the object itself).
  bool Happen(int32_t objectIndex, Tzu_NPC *npc);
  bool Happen1(int32_t eventIndex, TDul_Source source);
  // The encounter test of an encounter area touched by the own character.
  bool Encounter(int32_t objectIndex, const TDul_Object &object, TDul_Source source);
  // Fires an event on behalf of an effect, a menu choice or a result.
  bool RunEventFor(int32_t eventIndex, TDul_Source source);
  void HappenByNumber(const std::string &text);
  // An event that needs the server's confirmation, or whose result the server
  // gives, sends its effects there instead of running them (Sent); a battle
  // effect without the memory for it refuses the event (Refused); other
  // events are Kept for the local queue.
  enum class THandOver { Kept, Sent, Refused };
  THandOver HandOverToServer(int32_t eventIndex, const TDul_Event &event, bool logged);
  // Queues the event's effects in the scene controller for the source; false
  // when an effect refused (the effects before it stay queued). On behalf of
  // an effect, the merchants' command 35 needs a merchant.
  bool QueueEffects(int32_t eventIndex, const TDul_Event &event, TDul_Source source, bool onBehalf, bool logged);
  void FireWarResult(int32_t result, int32_t effectIndex);
  void CancelWait();
  // A battle ended the way its event expected: the object's pending event
  // list and the fired and waiting flags are dropped.
  void ClearTriggers();
  void SetConfirmedEffects(int32_t count, const std::string &payload);
  static uint16_t WordOf(char low, char high);
  void SetSourceNpc(TDul_Source source);
  static int32_t RandomPercent();
  static int32_t RandomPermille();
  static bool IsEncounterScene(int32_t map);
  // The server's answer to a confirmation (message 125): the event index and
  // the effects it confirmed.
  void OnConfirmAnswer(const std::string &payload);

  TDul_Source SourceNpc;
  int16_t SourceNpcId = 0;
  bool ObjectsInSceneCells = false;
  int32_t NpcCount = 0, HunterCount = 0;
  std::vector<RDul_NpcEntry> NpcList = std::vector<RDul_NpcEntry>(801);
  std::vector<RDul_HunterEntry> HunterList = std::vector<RDul_HunterEntry>(501);
  std::unique_ptr<TDul_Condition> CurrentCondition;
  std::unique_ptr<TDul_Effect> SpareEffect;
  TDul_EventTable EventTable;
  TDul_ConditionTable ConditionTable;
  TDul_EffectTable EffectTable;
  std::vector<RDul_TextEntry> TextIndex, TextIndex2;
  std::string TextData, TextData2;
  std::unique_ptr<Tzu_MrgFile> EvtPackage2, EvtPackage3, TextPackage, TextPackage2;
  std::vector<int32_t> ObjectEvents;
  uint32_t ObjectEventPos = 0;
  std::vector<int32_t> EventConditions;
  std::vector<int32_t> EventEffects;

  // The firing state.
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
