// The own character's full state as the server reports it: vitals, base
// attributes, experience and money, conditions, martial arts and skills, the
// five item bags with worn equipment, belt pouch and shortcut bar,
// mercenaries, pets and apprentices. One instance, created with the world and
// freed with it; the server's role messages overwrite it field by field and
// the rest of the client reads it directly.
//
// Item ids and item values are kept unsigned everywhere (the wire and the
// item table carry them as 16-bit words, and ids pass 32767).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/checked_array.h"
#include "base/tobject.h"

namespace zu {

class JTime;
class TRole_SyncInfo;
class Tzu_Mem8bit;
class Tzu_Man;

constexpr int kBagEntries = 515;

// One bag entry (11 bytes on the wire of the original record).
struct TRoleItemEntry {
  uint16_t ItemId = 0; // 0 = empty entry
  uint16_t Value = 0;  // count, durability or use value
  uint8_t Extra = 0;   // wear or time counter (200 = never wears); active mark
  uint8_t Filled = 0;  // 1 when the entry was filled
  uint8_t State = 0;   // low 7 bits the state, bit 7 `Listed`
  int32_t ListPrice = 0;

  static constexpr uint8_t kListed = 0x80;
  uint8_t StateOnly() const { return State & 0x7F; }
  bool Listed() const { return (State & kListed) != 0; }
};

// A worn slot: state 0, or 18 while an equip request awaits the server.
struct TRoleEquipSlot {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Extra = 0;
  uint8_t State = 0;
};

// A belt pouch slot: state 0, or 22 while a put-in awaits the server.
struct TBeltPouchSlot {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Extra = 0;
  uint8_t State = 0;
  uint8_t SourceBag = 0; // 1..4
};

// A shortcut slot; the per-page entries of the settings share the layout.
struct TShortcutSlot {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Extra = 0;
  uint8_t Filled = 0;      // 1 when set
  uint16_t EntryIndex = 0; // the bound entry in bag 3
  uint8_t Bound = 0;       // nonzero when bound to a bag-3 entry
  uint8_t Page = 0;        // 1..50, the page current when the slot was placed

  bool operator==(const TShortcutSlot &) const = default;
};

// A learned martial art.
struct TRoleSkill {
  uint8_t Kept = 0; // first byte, kept only
  uint16_t Level = 0;
  int32_t Exp = 0;
  uint16_t ArtId = 0; // 0 = empty
};

struct TRoleLifeSkill {
  uint8_t Level = 0;
  int32_t Exp = 0;
};

struct TRoleAdvSkill {
  uint16_t Level = 0;
  int32_t Exp = 0;
};

struct TRoleHighLifeSkill {
  uint8_t Group = 0;
  uint8_t Skill = 0;
  uint16_t Level = 0;
  int32_t Exp = 0;
};

struct TRoleMercenary {
  std::string Name; // at most 10 bytes
  int32_t Id = 0;   // follower kind id
  std::array<uint8_t, 4> Unused1{};
  uint16_t Level = 0;
  std::array<uint8_t, 4> Unused2{};
  int32_t Exp = 0;
  int32_t Qi = 0;
  int32_t MaxQi = 0;
  uint8_t ActionMode = 0;
  uint8_t Present = 0;
};

struct TRolePet {
  std::string Name; // at most 10 bytes
  int32_t Species = 0;
  uint8_t Learning = 0;
  uint8_t Stamina = 0;
  uint8_t Strength = 0;
  uint8_t Speed = 0;
  std::array<uint8_t, 2> Unused1{};
  uint8_t Tameness = 0;
  int32_t Growth = 0;
  uint8_t Satiety = 0;
  uint8_t Fatigue = 0; // out of 200
  uint8_t Mood = 0;    // 0..100
  uint8_t Emotion = 0; // 0 normal, 2 happy, 3 angry, 4 sad
  uint8_t Health = 0;  // 1 sick
  uint8_t GrowthPoints = 0;
  std::array<uint8_t, 4> Unused2{};
  uint8_t Present = 0;
  int32_t Money = 0;
  int32_t SkillPoints = 0;
  std::array<uint8_t, 2> Unused3{};
  struct LifeSkill {
    uint8_t Level = 0; // kept only
    int32_t Exp = 0;
  };
  CheckedArray<LifeSkill, 1, 6> LifeSkills;
  uint8_t Unused4 = 0;
};

struct TRoleApprentice {
  int32_t RoleId = 0; // 0 = empty record
  std::string Name;   // at most 16 bytes
};

// One of the seven route-activity effect sprites.
struct TRoleEffectSprite {
  int32_t SpriteId = 0; // values above 100,000,000 are shown
  uint8_t Param1 = 0;
  uint8_t Param2 = 0;
};

class Tzu_Role : public TObject {
public:
  Tzu_Role();
  ~Tzu_Role() override;

  // ---- the record's own operations ----

  // Vitals to their maxima; every condition except 17 cleared.
  void RefillAll();
  void SetRoleId(int32_t id) { RoleId = id; }
  // The own character's name (from its character on the map).
  std::string GetName() const;
  // School, organisation and party ids, kept in the own player record.
  uint16_t GetFactionId() const;
  int16_t GetOrgId() const;
  int16_t GetPartyId() const;
  void SetFactionId(uint16_t id);
  void SetOrgId(uint16_t id);
  void SetPartyId(uint16_t id);
  // The own map position, each coordinate moved by -10..+9 (0..65535).
  std::pair<uint16_t, uint16_t> GetDropPosition() const;
  // Empties the five bags, the counters, the shortcut bar and the worn slots.
  void ClearItems();

  // The own character on the map (slot 0), nil when there is none.
  static Tzu_Man *OwnMan();

  // ---- work, timing and bookkeeping ----
  uint8_t ShortcutPageHold = 0;
  uint16_t MaxLoadBonus = 0;
  uint32_t ItemActionTime = 0;
  uint32_t LastPointsStoreTime = 0;
  uint8_t WorkItemExtra = 0;
  uint8_t TargetItemExtra = 0;
  uint8_t EncounterMissed = 0;

  // ---- base attributes and personal values ----
  uint8_t Agility = 0;       // code 35
  uint8_t ArmStrength = 0;   // code 30
  uint8_t Courage = 0;       // code 31
  uint8_t Insight = 0;       // code 32
  uint8_t Fortune = 0;       // code 33
  uint8_t Composure = 0;     // code 34
  uint8_t Constitution = 0;  // code 36
  uint8_t SelfCastrated = 0; // code 37
  uint8_t Satiety = 0;       // code 52
  uint8_t Hydration = 0;     // code 54
  uint8_t PkValue = 0;       // code 56
  uint8_t Sex = 0;           // 1 male, 2 female; code 64
  uint8_t SchoolSkill = 0;   // code 73

  uint32_t PlayCoins = 0;
  uint32_t AccountPoints = 0;
  uint8_t Cooperation = 0;    // code 82
  uint8_t Rapport = 0;        // code 84
  uint8_t NeiliUsage = 0;     // code 175
  uint8_t SkillCount = 0;     // code 180
  uint8_t Look = 0;           // code 230
  uint8_t Shape = 0;          // code 231
  uint8_t RecommendValue = 0; // code 250
  uint8_t RecommendLeft = 0;  // code 251
  uint8_t Attr238 = 0, Attr239 = 0, Attr245 = 0;
  uint8_t WorkState = 0; // 0 idle, 1 automatic practice, 2 work under way
  uint8_t AutoWorkType = 0;
  uint8_t AutoWorkSpotKind = 0;
  uint8_t LastBag = 0;
  uint8_t RefillPending = 0;
  uint8_t WorkKind = 0;
  uint8_t RequestTag = 0;
  uint8_t AspectFrame = 0, AspectFrameAlt = 0;
  uint8_t SpriteSpread = 0;
  uint8_t AspectRow = 0;   // route 1..4
  uint8_t AspectIndex = 0; // point 1..75

  // ---- vitals and main values ----
  uint16_t WorkItemValue = 0;
  uint16_t TargetItemValue = 0;
  uint16_t Jing = 0;           // code 22
  uint16_t ShenMax = 0;        // code 25
  uint16_t Shen = 0;           // code 26
  uint16_t JingMax = 0;        // code 21
  uint16_t LearningPoints = 0; // code 40
  int32_t WeaponStrength = 0;  // code 47
  int32_t ArmourStrength = 0;  // code 48
  uint16_t CarriedWeight = 0;  // code 50
  uint16_t RefillUseCount = 0; // code 51
  uint16_t ReadingLevel = 0;   // code 170
  uint16_t TradingLevel = 0;   // code 172
  uint16_t RidingCart = 0;     // the scheduled cart ridden, 0 none
  uint16_t AutoWorkX = 0, AutoWorkY = 0;
  uint16_t AutoWorkMaterialId = 0, AutoWorkToolId = 0;
  uint16_t WorkToolType = 0;
  uint32_t CombatExp = 0; // code 43, the low part
  uint32_t Money = 0;     // code 60
  uint32_t Fame = 0;      // code 61
  uint32_t JianghuExp = 0;
  uint32_t Attr252 = 0, Attr253 = 0, Attr254 = 0, Attr255 = 0;
  uint32_t Attr247 = 0, Attr248 = 0, Attr249 = 0;
  uint32_t RateWindowStart = 0;
  uint32_t AspectTime = 0;
  int16_t GoodEvil = 0;       // code 69; value + 2000 on the wire
  int16_t ArtInclination = 0; // code 80; value + 2000 on the wire
  int32_t RoleId = 0;
  uint32_t WorkItemId = 0;
  int32_t TargetToolId = 0;
  int32_t Attr41 = 0;
  int32_t QiMax = 0;    // code 23
  int32_t Qi = 0;       // code 24
  int32_t Neili = 0;    // code 27
  int32_t NeiliMax = 0; // code 28
  int32_t Attr42 = 0, Attr44 = 0, Attr45 = 0, Attr46 = 0;
  int32_t KillingAura = 0; // code 55
  int32_t Attr57 = 0, Attr58 = 0;
  int32_t MasterNpcId = 0; // code 66
  int32_t SpouseId = 0;    // code 67
  int32_t Level = 0;       // code 74
  int32_t Attr81 = 0, Attr83 = 0;
  int32_t ReadingExp = 0;  // code 171
  int32_t TradingExp = 0;  // code 173
  int32_t MentorVotes = 0; // code 246
  int32_t LotteryRound = 0;
  int32_t OnBoat = 0;
  int32_t RateCount = 0;
  int32_t AutoWorkSpotEntry = 0;
  int32_t MasterRoleId = 0;
  float LoadFactorA = 0, LoadFactorB = 0;
  float EncounterDistance = 0;
  double PregnancyAllowedAt = 0;
  double PregnancyStart = 0;
  uint8_t GuardSmoke = 0;
  uint8_t SpritesShown = 0, RouteRunning = 0;
  uint8_t RouteClickOff = 0;
  uint8_t PillTimer1On = 0, PillTimer2On = 0;
  uint8_t QuizChallenge = 0;
  std::array<uint8_t, 8> Birthday{}; // 0..3 a value for the stage controller; 4 month, 5 day
  uint8_t HorseKind = 0;             // 0 none, else kind + 1
  std::string HorseName;             // at most 10 bytes
  int32_t HorseStamina = 0;
  uint16_t HorseValue1 = 0, HorseValue2 = 0;
  uint8_t LoginFlag = 0;
  double LoginValue = 0;
  uint8_t WorkPhase = 0; // 0 idle, 5 a work step under way

  // ---- item storage ----
  CheckedArray<CheckedArray<TRoleItemEntry, 0, kBagEntries - 1>, 1, 5> Bags;
  CheckedArray<TRoleEquipSlot, 1, 9> Worn; // slot 6 is the weapon
  CheckedArray<TBeltPouchSlot, 0, 6> BeltPouch;
  CheckedArray<TShortcutSlot, 0, 7> Shortcut; // the shown page of the bar
  int32_t TotalItems = 0;
  CheckedArray<int32_t, 1, 5> ItemCount; // occupied entries per bag
  CheckedArray<int32_t, 1, 5> UsedCount; // entries in use from the start, holes included
  std::unique_ptr<JTime> TimerA, TimerB, TimerC;
  CheckedArray<int16_t, 0, 27> Conditions;
  std::array<int16_t, 3> ReservedWords{};
  CheckedArray<uint16_t, 0, 14> EquippedArts;            // codes 85..99
  std::string SpouseName, FusionPartnerName, MasterName; // at most 16 bytes each
  CheckedArray<TRoleAdvSkill, 0, 14> AdvSkills;
  CheckedArray<TRoleSkill, 0, 49> Skills;
  CheckedArray<TRoleLifeSkill, 0, 10> LifeSkills;
  CheckedArray<TRoleHighLifeSkill, 0, 15> HighLifeSkills;
  uint8_t SelectedMercenary = 0; // 1..4, 0 none
  CheckedArray<TRoleMercenary, 1, 4> Mercenaries;
  uint8_t SelectedPet = 0; // 1..5, 0 none
  CheckedArray<TRolePet, 1, 5> Pets;
  std::unique_ptr<TRole_SyncInfo> SyncInfo;
  CheckedArray<TRoleApprentice, 0, 99> Apprentices;
  std::unique_ptr<JTime> TimerD;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 13> AspectPictures;
  CheckedArray<TRoleEffectSprite, 0, 6> EffectSprites;

  // ---- kept here for other subsystems ----
  uint8_t moneyLock = 0;         // 1 while the money is locked
  uint8_t pendingMemorySlot = 0; // 0 when none
  int32_t busy = 0;              // 1..499 blocks the arrow keys; any value blocks walking
  bool waitingAnswer = false;    // waiting for another player's answer

  // TODO(Tzu_Role.SelectWorkTool): the tool-to-work-kind table.
  void SelectWorkTool(uint16_t toolId) { WorkToolType = toolId; }
  // Refreshes a shortcut slot (0..7; 255 none) from its bag entry.
  // TODO(Tzu_Role.RefreshShortcutSlot): the shortcut records.
  void RefreshShortcutSlot(uint8_t slot) { lastRefreshedSlot = slot; }
  uint8_t lastRefreshedSlot = 255;
  // The role record of the enter-world message (without the character
  // record).
  // TODO(Tzu_Role.LoadLoginRole): the role block and the login tail.
  void ReadEnterData(const std::string &payload) { enterData = payload; }
  std::string enterData;
};

extern std::unique_ptr<Tzu_Role> zu_Role;

} // namespace zu
