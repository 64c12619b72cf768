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
#include <vector>

#include "base/checked_array.h"
#include "base/tobject.h"
#include "data/settings/shortcut_slot.h"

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

// A slot of the medicine chest, where potions lie outside the bags.
struct TMedicineSlot {
  uint16_t ItemId = 0; // 0 = empty
  uint16_t Count = 0;
};

// A prize cell of the treasure-box board as the server names it.
struct TBoxPrizeCell {
  uint8_t Flag = 0;
  uint16_t ItemId = 0;
  uint8_t Count = 0;
};

// Goods of the portable stall; the 15-byte layout of the stall messages and
// of the stock window's rows (item id and value together are the key).
struct TStallEntry {
  static constexpr size_t kBytes = 15;
  int16_t ItemId = 0; // 0 = slot free
  int16_t Value = 0;
  uint8_t Extra = 0;
  uint16_t Count = 0; // at most 1000
  uint16_t Price1 = 0;
  uint16_t Price2 = 0;
  uint32_t Price3 = 0;

  bool Priced() const { return Price1 != 0 || Price2 != 0 || Price3 != 0; }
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
  int32_t BoardingTime = 0; // game time (quarters) the pet was left in care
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

// One place on the horse race's start line, as the server lists the
// entrants: a rider shown there (100,000,000 + figure id), the own id at the
// player's own place, 0 for an empty place.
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
  // The role id of the own character on the map, 0 when there is none.
  static int32_t OwnManId();
  // The own role's id, 0 before there is a role.
  static int32_t OwnId();

  // ---- filling the record from the server's role messages ----

  // The role block shared by the three role messages.
  static constexpr std::size_t kRoleBlockSize = 879;
  static constexpr std::size_t kLoginTailSize = 22;
  // Message 30: u16 n, n item records (5 bytes), 9 worn records, the role
  // block and the login tail. A malformed payload raises before anything of
  // the record changes.
  void LoadLoginRole(std::string_view payload);
  // Raises when LoadLoginRole would refuse the payload on a fresh record.
  static void CheckLoginRole(std::string_view payload);
  // Message 29 for the own character: u16 n, n item records and the role
  // block. Empties the bags and worn slots first (after the payload was
  // checked).
  void LoadFullRole(std::string_view payload);
  // Message 159: a 50-byte character record for the own character, then the
  // role block.
  void LoadRoleWithName(std::string_view payload);

  // ---- bags and item entries ----

  // The bag (1..5) an item's kind puts it in; 0 for an item of no bag or
  // without an item-table record. A record index above 30,000 raises.
  static int32_t BagOfItem(uint16_t itemId);
  // The item's kind byte; 0 without an item-table record.
  static uint8_t KindOfItem(uint16_t itemId);
  // 1 added, 0 refused (bags full, no bag, or a timed item while an equip
  // waits).
  int32_t AddItem(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state);
  int32_t AddPendingPickUp(uint16_t itemId, uint16_t value, uint8_t extra) { return AddItem(itemId, value, extra, 3); }
  // 1 when one matching entry in that state was removed.
  int32_t RemoveItem(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state);
  int32_t RemovePendingPickUp(uint16_t itemId, uint16_t value, uint8_t extra) {
    return RemoveItem(itemId, value, extra, 3);
  }
  void RemoveItems(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state, int32_t count);
  void RemoveItemsInState(uint16_t itemId, uint8_t state, int32_t count);
  void RemoveItemAt(int32_t bag, int32_t index);
  // Places: 1 bag 1, 2 bag 2, 4 bag 3, 8 bag 4, 32 bag 5, 16 the belt
  // pouch, 128 the shortcut bar, 64 the worn slots. Flags bit 1: only items
  // bound to the own school.
  void RemoveBoundItems(uint8_t places, uint8_t bindKind, uint8_t flags);
  void SetBagEntry(int32_t bag, uint16_t itemId, uint16_t value, uint8_t extra, int32_t index);
  // A positive count adds that many entries, a negative one removes.
  void ChangeItemCount(uint16_t itemId, int32_t count, uint16_t value);
  int32_t ReleaseEntryState(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state);
  void SettlePickUp(uint16_t itemId, uint16_t value, bool confirmed, uint8_t extra);
  void SettleDrop(uint16_t itemId, uint16_t value, bool confirmed, uint8_t extra);
  // A confirmed pick-up whose ground item the server put back: the entry
  // waits for the pick-up again (state 3).
  void SetItemState3(uint16_t itemId, uint16_t value, uint8_t extra);
  void ConfirmReturnedEntry(uint16_t itemId, uint16_t value, uint8_t extra);
  void MarkListedItems(uint16_t itemId, uint16_t value, uint8_t extra, int32_t price);
  struct TFoundEntry {
    bool found = false;
    int32_t index = 0;
    int32_t bag = 0;
  };
  // The first matching entry in state 20 in bags 1..4.
  TFoundEntry FindItem(uint16_t itemId, uint16_t value, uint8_t extra) const;
  bool CompareItemCount(uint16_t itemId, int32_t mode, int32_t value) const {
    return CompareItemCountEx(itemId, mode, value, false);
  }
  bool CompareItemCountEx(uint16_t itemId, int32_t mode, int32_t value, bool onlyFull) const;
  bool IsBagEntryUsable(int32_t bag, int32_t index) const;
  bool IsListedEntryAvailable(int32_t bag, int32_t index) const;
  bool CarriesRestrictedGoods() const;
  // A refused add, logged; the client then asks the server for the full
  // inventory instead of losing the item from its mirror.
  void ReportRefusedAdd(const char *where, uint16_t itemId, uint16_t value, uint8_t extra);

  // ---- bag queries and shortcut bookkeeping ----
  int32_t CountAllItems() const;
  int32_t CountItemsWithoutBag5() const;
  int32_t CountItem(uint16_t itemId) const;
  int32_t CountFreeItem(uint16_t itemId) const;
  uint16_t CountItemExact(uint16_t itemId, uint16_t value, uint8_t extra) const;
  uint16_t CountItemWithExtra(uint16_t itemId, uint8_t extra) const;
  int32_t CountBagEntries(bool skipBag5) const;
  int32_t GetCarriedWeight() const;
  uint8_t GetBag5ItemQuality(uint16_t itemId) const;
  // The state byte of the first entry of the item in bag 3, else in bag 5;
  // -1 when neither holds it (an escort's mood and the cart's name colour).
  int32_t GetBagItemState(uint16_t itemId) const;
  uint16_t GetActiveEscortGoods() const;
  uint16_t GetActiveMercenaryToken() const;
  uint16_t GetActivePetItem() const;
  uint8_t GetBag5TokenKind() const;
  bool HasUsableSpecialItem() const;
  int16_t GetItemWear(uint16_t itemId) const;
  static bool IsReusableWorkItem(uint16_t itemId);
  void CompactBags();
  void ClearListedMarks();
  void ChangeEntryExtra(uint16_t itemId, uint16_t value, uint8_t newExtra, uint8_t oldExtra);
  void ChangeShortcutExtra(uint16_t itemId, uint16_t value, uint8_t newExtra, uint8_t oldExtra);
  void ChangeEntryValue(uint16_t itemId, uint16_t value, uint16_t newValue, uint8_t extra);
  void WearShortcutSlot(uint16_t itemId, uint16_t value, uint8_t extra);
  // Slot 0..7 refreshed from its bound bag-3 entry; 255 does nothing.
  void RefreshShortcutSlot(uint8_t slot);
  void EmptyShortcutSlot(int32_t slot);
  // Moves the settings' shortcut bindings of a moved bag entry.
  void MoveShortcutBinding(uint16_t itemId, uint16_t value, uint16_t newIndex, uint16_t oldIndex, uint8_t extra);

  // ---- attributes, skills and comparisons ----

  // Stores a value by attribute code after checking it against the field's
  // range (ERangeError otherwise, the field unchanged); unknown codes are
  // ignored. Then the refill, feeding and storing steps of codes 22, 27, 40.
  void SetAttribute(int16_t code, int64_t value);
  // The data's selector numbering mapped onto the codes; no after-steps.
  void SetAttributeBySelector(int32_t selector, int64_t value);
  static int32_t SelectorToCode(int32_t selector);
  // Modes 0 >=, 1 <, 2 ==, 3 !=; false for codes outside the table.
  bool CompareAttribute(int32_t selector, int32_t mode, int64_t value) const;
  static bool CompareValue(int32_t value, int32_t mode, int64_t target);
  static bool CompareUnsigned(uint32_t value, int32_t mode, int64_t target);
  uint16_t GetSkillLevel(int32_t artId) const;
  bool CompareSkillLevel(int32_t artId, int32_t mode, int32_t level) const;
  void SetSkillLevelExp(int32_t artId, uint16_t level, int32_t exp);
  void CompactSkills();
  bool HasHighArtId() const;
  uint16_t GetMaxLoad() const;
  uint8_t GetLifeSkillTitle() const;
  int32_t SumBaseSkillLevels() const;
  bool WearsFullSet(uint8_t set) const;
  bool MeetsItemRequirements(uint16_t itemId) const;
  static void AddClampedInt(int32_t &field, int32_t delta);
  static void AddClampedWord(uint16_t &field, int32_t delta);
  // At most five calls pass in a window of 1000 ms.
  bool CheckActionRate();
  // Recomputes the status bytes of the own character on the map.
  void UpdateConditionLooks();
  // CombatExpHigh x 2,000,000,000 + CombatExp.
  int64_t GetCombatExp64() const;
  // Message 114: kind 62 a condition (0..27), kind 85 an equipped art
  // (0..14); other kinds change nothing.
  void SetConditionOrArt(uint8_t kind, uint8_t index, int64_t value);
  // Message 118: group 100 advanced skills, 181 martial arts, 190 life
  // skills.
  void SetSkillValue(uint8_t group, uint8_t index, uint8_t field, int64_t value);

  // ---- equipment and belt pouch ----

  // The equipment slot (category byte) of an item; -1 without a record.
  static int32_t ItemEquipSlotOf(uint16_t itemId);
  static bool IsSchoolFormItem(uint16_t itemId);
  bool IsSchoolBannedItem(uint16_t itemId) const;
  static bool IsTournamentItem(uint16_t itemId);
  // Slot 1..9, bag 1..2: the entry goes on the body, waiting in state 18.
  void Equip(int32_t slot, int32_t bag, int32_t index);
  void ConfirmEquip(int32_t slot, uint16_t itemId, uint16_t value, uint8_t extra);
  void EquipSchoolForm(uint16_t itemId, uint16_t value, uint8_t extra, int32_t slot);
  void ReturnLockedEquip(uint16_t itemId, uint16_t value, uint8_t extra);
  void Unequip(int32_t slot);
  void ConfirmUnequip(int32_t slot);
  void ApplyUnwearCode(int32_t code);
  bool TakeOffItem(uint16_t itemId, uint16_t value, uint8_t extra);
  void RemoveSchoolFormItems();
  void RemoveSchoolFormWeapons();
  void PutInBeltPouch(int32_t pouchSlot, int32_t bag, int32_t index);
  void TakeFromBeltPouch(int32_t pouchSlot);
  void SetBeltPouchSlot(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state, int32_t pouchSlot);
  void ConfirmPouchEntry(uint16_t itemId, uint16_t value, uint8_t extra);
  bool BeltPouchHasItems() const;

  // ---- item use, drops ----

  // Action: 1 bag 1, 3 bag 3, 4 bag 4, 5 bag 1 (state 255), 7 bag 3 at a
  // target, 8 bag 4 (state 255); others send nothing.
  void SendUseItem(int32_t action, int32_t index, int32_t target);
  void DropItem(int32_t bag, int32_t index);
  // A book of kind 25: the vitals and skills it asks for, or the refusal;
  // then the read request.
  void ReadBook(uint16_t itemId, uint16_t value, uint8_t extra);
  // The server's study result as "art@level@exp@learning points@jing@";
  // unless quiet, the line saying what was read and the jing left.
  void ApplyStudyResult(std::string_view text, bool quiet);
  // Healing another character needs one of the two healing arts equipped,
  // shen and jing; the next click on a character sends the heal.
  void BeginHealTarget();

  // ---- medicine chest and advanced life skills ----
  int32_t IndexInMedicineChest(uint16_t itemId) const; // slot, -1 when absent
  void AddToMedicineChest(uint16_t itemId, uint16_t count);
  void TakeFromMedicineChest(uint16_t itemId, uint16_t count);
  bool IsMedicineChestEmpty() const;
  int32_t MedicineChestCount(uint16_t itemId) const; // -1 when absent
  void ClearMedicineChest();
  int32_t CountHighLifeSkills() const;
  void DeleteHighLifeSkill(uint8_t group, uint8_t skill);

  // ---- portable stall stock ----
  void PutStallItem(const TStallEntry &entry);
  void TakeStallItem(int16_t itemId, int16_t value, uint16_t count, uint8_t refresh);
  void SetStallItemPrice(const TStallEntry &entry);
  int32_t FirstFreeStallSlot() const;
  int32_t IndexOfStallItem(int16_t itemId, int16_t value) const;
  int32_t CountStallItems() const;
  int32_t CountPricedStallItems() const;

  // ---- the martial-art list ----
  void SetSkill(int32_t artId, int64_t level, int32_t exp);
  void RemoveSkill(int32_t artId);
  void AddToSkill(int32_t artId, int32_t levelDelta, int32_t expDelta);
  void ScaleSkills(int32_t numerator, int32_t denominator);
  // Mode 1 below (or not learned), 2 at least, 3 at least and at most 200.
  bool TestSkillLevel(int32_t artId, int32_t level, int32_t mode) const;
  int32_t CountSkillsAtLeast(int32_t level) const;
  bool HasSkill(int32_t artId) const;
  void ClearForeignArts();
  bool CanSelectArt(int32_t artId) const;

  // ---- item refusals, queries and small actions ----

  // Whether a teleport-like item may be used now (scene, escort goods, cart,
  // ship, team, battle, horse); a refusal shows its line.
  bool CanUseTeleportItem();
  // Whether a summoning item may be used: only in the towns, not on a cart or
  // a boat, not as a team member (nor as leader in a battle).
  bool CanUseSummonItem();
  int32_t CountItemOnShortcutBar(uint16_t itemId) const;
  int32_t CountExactItemOnShortcutBar(uint16_t itemId, uint16_t value, uint8_t extra) const;
  uint16_t GetLifeSkillLevel(uint8_t group, uint8_t skill) const;
  uint8_t IndexOfLifeSkill(uint8_t group, uint8_t skill) const;
  uint16_t GetSpecialSkillPoints() const;
  void SetLoadBonus(int64_t value);
  // Where 1 bag 3, 2 bag 4, 3 bag 3 then bag 4: the first entry of the item
  // is used; false when there is none.
  bool UseItemById(int32_t where, uint16_t itemId);
  void AutoUseTrainingPillA();
  void AutoUseTrainingPillB();
  // The timers of the three timed pills: TimerA for 28202 「杀气不减丹」,
  // TimerB for 28203 「练功丹」, TimerC for 28204 「内力练功丹」; null for
  // any other item.
  JTime *PillTimer(uint16_t pill) const;
  // Whole seconds left of a pill's effect at the date-time `now`: 0 when its
  // timer does not run or its time is over.
  int32_t PillSecondsLeft(uint16_t pill, double now) const;
  // Whether a pill's timer runs (its time may be over: the own character's
  // drawing stops it then).
  bool PillTimerRunning(uint16_t pill) const;
  // Starts a pill's timer at `now` for `seconds`.
  void StartPillTimer(uint16_t pill, double now, int32_t seconds);
  // Run while the own character is drawn on scene `scene` at the date-time
  // `now`: a pill whose time is over stops with its line, a practice pill
  // ends when its caves are left, and the automatic practice-pill use eats
  // the next pill in the caves or stops outside them.
  void CheckTimedPills(uint16_t scene, double now);
  void SortBags();
  std::array<uint8_t, 5> SpecialSkillPoints{};
  uint16_t SpecialPointsLeft = 0; // the special-skill points still to spend
  uint8_t CardExchangeFlag = 0;
  // The player of the open card exchange (0 none): relayed marks of anyone
  // else are ignored.
  int32_t CardExchangePartner = 0;
  // The exchange points the server reports (message 188).
  uint16_t ExchangePoints = 0;
  // Set while the own school's members vote on a merge.
  uint8_t SchoolMergeVote = 0;

  // ---- scene rules, work requests, overlays and answers ----
  // After a scene change: school and tournament equipment.
  void ApplySceneEquipmentRules();
  bool HorseNeedsStable(int32_t scene) const;
  void ApplyHorse();
  bool ToolFitsTargetNpc() const;
  void SendWorkRequest(uint8_t action);
  void MarriageAnswer(bool yes, int32_t tag);
  void AcceptItemQuestionAnswer(bool yes, int32_t tag);
  void AcceptQuestionAnswer(bool yes, int32_t tag);
  // The horse race on the race map (scene 6457). On entering the map: the
  // checkpoint pictures still missing are loaded and the route starts over.
  void LoadAspectPictures();
  // The pennant (or finish arch) of the route's next checkpoint, waving:
  // its wave steps before the frame is drawn.
  void StepAspect();
  void DrawAspect(int32_t viewX, int32_t viewY) const;
  // The other riders on the start line: waiting in a column, then galloping
  // off to both sides as the race starts, further with each frame drawn
  // (the step after the drawing).
  void DrawEffectSprites(int32_t viewX, int32_t viewY) const;
  void StepEffectSprites();
  bool EffectSpritesRunning() const;

  // ---- recovery ----
  // Once per server tick: hunger and thirst, vitals recovery, qi losses.
  void RecoveryTick();
  uint8_t ThirstSuspended = 0; // set and cleared by the server
  // The account pays a monthly fee (message 157): chatting costs no water.
  uint8_t MonthlyFee = 0;
  // The two rest gauges, 100 when fully rested (message 181).
  std::array<uint8_t, 2> RestGauges{};
  uint8_t FeedingSuspended = 0; // set by the food item 31142

  // ---- wear and perishing ----
  void WearCarriedItems();
  void WearEquipment(uint16_t itemId, uint16_t value, uint8_t newExtra, uint8_t oldExtra);
  void PassTime(int32_t units);

  // ---- automatic refills and learning-point storing ----
  bool IsRefillStatLow(int32_t jing) const;
  bool AutoUseRefillItems();
  bool AutoUseShenItems();

  // ---- work tools ----
  // The tool's work kind (0 for an id that is no tool) and the tool itself.
  void SelectWorkTool(int32_t toolId);
  struct TItemForUse {
    bool found = false;
    int32_t index = 0;
    uint16_t value = 0;
    uint8_t extra = 0;
  };
  // In bag 3 the first entry of the item; in bag 4 the first entry, which
  // goes into state 17. Other bags: not found.
  TItemForUse FindItemForUse(uint16_t itemId);
  // The tool goes into the hand: the work kind, the cursor files, shape 20,
  // the next world click to WorkClick and the ground's work pick mode.
  void BeginWorkCursor(uint16_t toolId, uint16_t value, uint8_t extra);
  // As BeginWorkCursor without the cursor files and the armed click.
  void ResumeWorkCursor(uint16_t toolId, uint16_t value, uint8_t extra);
  // An item applied to a target (a crafting station): shape 23.
  void BeginItemTargetCursor(uint16_t itemId, uint16_t value, uint8_t extra);
  // The world clicks of the work and the target modes.
  void WorkClick();
  void ItemTargetClick();
  void CancelWorkCursor();
  void CancelItemTargetCursor();
  // Type 1 farming with its material, 2 the other tools; false when the
  // automatic work cannot go on.
  bool RestartAutoWork(int32_t type);
  void AutoWorkStep();
  void ContinueAutoWork(bool goOn);

  // ---- mercenaries and pets (the selected one; 0 or empty without) ----
  int32_t GetSelectedMercenaryId() const;
  std::string GetSelectedMercenaryName() const;
  uint16_t GetSelectedMercenaryLevel() const;
  int32_t GetSelectedMercenaryExp() const;
  int32_t GetSelectedMercenaryQi() const;
  int32_t GetSelectedMercenaryMaxQi() const;
  uint8_t GetSelectedMercenaryMode() const;
  void SetSelectedMercenaryLevel(uint16_t v);
  void SetSelectedMercenaryExp(int32_t v);
  void SetSelectedMercenaryQi(int32_t v);
  void SetSelectedMercenaryMaxQi(int32_t v);
  void SetSelectedMercenaryMode(uint8_t v);
  bool MercenarySlotsFull() const;
  void RemoveMercenary(int32_t n);

  int32_t GetPetMoney() const;
  // The selected pet's carrying capacity: (stamina + strength) div 6, 20
  // more while its backpack holds the pet backpack item 58205; 0 with no pet.
  int32_t GetPetMaxLoad() const;
  int32_t GetPetKind() const;
  int32_t GetPetKindAlias() const { return GetPetKind(); }
  std::string GetPetName() const;
  uint8_t GetPetTameness() const;
  int32_t GetPetGrowth() const;
  uint8_t GetPetSatiety() const;
  uint8_t GetPetFatigue() const;
  uint8_t GetPetLearning() const;
  uint8_t GetPetStrength() const;
  uint8_t GetPetStamina() const;
  uint8_t GetPetSpeed() const;
  uint8_t GetPetMoodValue() const;
  uint8_t GetPetEmotion() const;
  uint8_t GetPetHealth() const;
  uint8_t GetPetGrowthPoints() const;
  int32_t GetPetSkillPoints() const;
  // Experience of the selected pet's life skill k (1..6).
  int32_t GetPetLifeSkillExp(int32_t k) const;
  int32_t GetPetLifeSkillExp1() const { return GetPetLifeSkillExp(1); }
  int32_t GetPetLifeSkillExp2() const { return GetPetLifeSkillExp(2); }
  int32_t GetPetLifeSkillExp3() const { return GetPetLifeSkillExp(3); }
  int32_t GetPetLifeSkillExp4() const { return GetPetLifeSkillExp(4); }
  int32_t GetPetLifeSkillExp5() const { return GetPetLifeSkillExp(5); }
  int32_t GetPetLifeSkillExp6() const { return GetPetLifeSkillExp(6); }
  void SetPetTameness(uint8_t v);
  void SetPetGrowth(int32_t v);
  void SetPetSatiety(uint8_t v);
  void SetPetFatigue(uint8_t v);
  void SetPetLearning(uint8_t v);
  void SetPetStrength(uint8_t v);
  void SetPetStamina(uint8_t v);
  void SetPetSpeed(uint8_t v);
  void SetPetMoodValue(uint8_t v);
  void SetPetEmotion(uint8_t v);
  void SetPetGrowthPoints(uint8_t v);
  void SetPetSkillPoints(int32_t v);
  void SetPetLifeSkillExp(int32_t k, int32_t v);
  void SetPetLifeSkillExp1(int32_t v) { SetPetLifeSkillExp(1, v); }
  void SetPetLifeSkillExp2(int32_t v) { SetPetLifeSkillExp(2, v); }
  void SetPetLifeSkillExp3(int32_t v) { SetPetLifeSkillExp(3, v); }
  void SetPetLifeSkillExp4(int32_t v) { SetPetLifeSkillExp(4, v); }
  void SetPetLifeSkillExp5(int32_t v) { SetPetLifeSkillExp(5, v); }
  void SetPetLifeSkillExp6(int32_t v) { SetPetLifeSkillExp(6, v); }
  void SetPetName(const std::string &name);
  void SetPetKind(int32_t species);
  void SetPetMoney(int32_t v);
  void SetPetEmotionFromMood(int32_t n, int32_t mood);
  void SetPetHealth(int32_t n, int32_t value);
  // n = 0 the selected pet, else 1..5; the records above move down whole.
  void RemovePet(int32_t n);
  bool HasPet() const;
  bool PetSlotsFull() const;
  int32_t CountPets() const;
  int32_t CountPetsOfKind(int32_t species) const;
  // Stats 1..11, modes 1 >=, 2 <, 3 ==, 4 != (health compares for equality).
  bool ComparePetAttribute(int32_t stat, int32_t mode, int32_t value) const;
  bool PetBagHasItems() const;
  uint16_t CountApprentices() const;
  static int32_t PetSpeciesToFigure(int32_t species);
  uint16_t GetPetSpeciesItem() const;
  // The life-skill name of a token 50051..50061; other tokens leave the text.
  static void GetPetSpeciesItemName(uint16_t token, std::string &text);
  // Level 0..100 of a pet life skill from its experience.
  static int32_t PetLifeSkillLevel(int32_t exp);
  static int32_t PetLifeSkillLevel1(int32_t exp) { return PetLifeSkillLevel(exp); }
  static int32_t PetLifeSkillLevel2(int32_t exp) { return PetLifeSkillLevel(exp); }
  static int32_t PetLifeSkillLevel3(int32_t exp) { return PetLifeSkillLevel(exp); }
  static int32_t PetLifeSkillLevel4(int32_t exp) { return PetLifeSkillLevel(exp); }
  static int32_t PetLifeSkillLevel5(int32_t exp) { return PetLifeSkillLevel(exp); }
  static int32_t PetLifeSkillLevel6(int32_t exp) { return PetLifeSkillLevel(exp); }
  static int32_t PetSkillLevel(int32_t points);
  int32_t GetPetWorkPower() const;

  // ---- shortcut bar ----
  int32_t PutOnShortcutBar(int32_t bag, int32_t index);
  void BindShortcutSlot(int32_t slot, int32_t bag, int32_t index);
  void ClearShortcutSlot(int32_t slot);
  bool IsShortcutBarEmpty() const;
  void SwapShortcutSlots(int32_t a, int32_t b);
  void ReleaseShortcutOfItem(uint16_t itemId, uint16_t value, uint16_t entryIndex, uint8_t extra);
  int32_t ClearItemFromShortcutPages(uint16_t itemId, uint16_t value, uint16_t entryIndex, uint8_t extra);
  struct TPageSlot {
    bool found = false;
    int32_t page = 0;
    int32_t slot = 0;
  };
  TPageSlot FindFreeShortcutPageSlot() const;
  void RemoveItemFromShortcutPages(uint16_t itemId, int32_t count);
  // The shown page: the eight slots copied into the settings' current page,
  // and back. The control bar's page turns go through these.
  void StoreShortcutPage();
  void LoadShortcutPage();
  // Turns the shown page (store, page + 1 with 50 wrapping to 1, load).
  void NextShortcutPage();
  // Zeroes a settings record, keeps its page byte and frees its bag entry.
  void TakeSettingsShortcut(int32_t page, int32_t slot);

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
  // The recharge channels the server opens (8 recharge centre, 16 ATM,
  // 32 online card).
  uint16_t RechargeFlags = 0;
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
  // The race: the pennants' and the finish arch's frames, how far the
  // riders have galloped off the start line (pixels), the route the server
  // gave (1..4) and its next checkpoint (1..75).
  uint8_t AspectFrame = 0, AspectFrameAlt = 0;
  uint8_t SpriteSpread = 0;
  uint8_t AspectRow = 0;   // route 1..4
  uint8_t AspectIndex = 0; // checkpoint 1..75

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
  // The stall good last asked for (the stall owner and the good's slot), so
  // that the stall's answer can be matched with it.
  int32_t ClaimedStallKey = 0;
  uint8_t ClaimedStallSlot = 0;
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
  uint32_t AspectTime = 0;    // the race's last pennant frame step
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
  // On the race map (its pennant and riders are drawn); the race is on.
  uint8_t SpritesShown = 0, RouteRunning = 0;
  // The own racer's sprint flag and speed (0..10), shown under its name
  // plate; no server message is known to set them, so they stay as a race
  // starts.
  uint8_t RaceSprint = 0;
  int32_t RaceSpeed = 0;
  uint8_t RouteClickOff = 0;
  uint8_t PillTimer1On = 0, PillTimer2On = 0;
  uint8_t QuizChallenge = 0;
  // Set while the storage bag (item 58276) holds items; the storage bag
  // window writes it.
  uint8_t BagHoldsItems = 0;
  // The two flags that let the items 31701..31705 (the first) and
  // 31706..31708 (the second) be used.
  uint8_t ItemGateFlag1 = 0, ItemGateFlag2 = 0;
  // The destiny-hammer (37299) and golden-hammer (37306) effects: raised as
  // the item is used, lowered by the server and by the inlay window.
  std::array<uint8_t, 2> HammerFlags{};
  // The seven effect counters of items 48044..48078 (five ids a counter);
  // each effect may be taken only until its counter reaches its limit.
  std::array<uint16_t, 7> EffectCounters{};
  // The hero battle: set when the server reports that the own player chose
  // a hero (the selection map's hero clicks are only sent while it is
  // clear), cleared when the first hero map's roster starts the battle.
  uint8_t heroChosen = 0;
  // Lets the hero battle report an item whose slot disagrees with the
  // server's check. The server sets it with the role data; which record
  // carries it is not known, so no message writes it yet and it stays clear.
  uint8_t itemCheckFlag = 0;
  std::array<uint8_t, 8> Birthday{}; // 0..3 a value for the stage controller; 4 month, 5 day
  uint8_t HorseKind = 0;             // 0 none, else kind + 1
  std::string HorseName;             // at most 10 bytes
  int32_t HorseStamina = 0;
  uint16_t HorseValue1 = 0, HorseValue2 = 0;
  uint8_t HorseAttack = 0;   // the own horse's attack value
  uint8_t HorseLeadByte = 0; // the first byte of the own horse record
  // Switches and values the battle reads of the own role. No message sets
  // them yet, so they keep their zero start values.
  uint8_t AutoSchoolSkillGathering = 0; // silences the state refusals of commands
  uint8_t AutoQiGathering = 0;
  uint8_t AreaFlag = 0;        // widens arts 1905, 1906 and 1322 as school 19 does
  uint16_t LightFootValue = 0; // 20 and more: a failed flight blames the light-foot art
  // Written by the battle: cleared when a pending battle command is cancelled.
  uint8_t BattleCommandFlag = 0;
  // The own character's value after a jump, kept as the horse message
  // sends it.
  int32_t JumpValue = 0;
  uint8_t LoginFlag = 0;
  double LoginValue = 0;
  uint8_t WorkPhase = 0; // 0 idle, 5 a work step under way
  // The own state byte of the player-founded school (message 191).
  uint8_t SchoolStateByte = 0;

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
  // The engaged partner's role id.
  int32_t FusionPartnerId = 0;
  // The school rank and the role's two further school values; all 0 once
  // the role has left its school.
  std::array<int32_t, 3> SchoolValues{};
  CheckedArray<TRoleAdvSkill, 0, 14> AdvSkills;
  CheckedArray<TRoleSkill, 0, 49> Skills;
  CheckedArray<TRoleLifeSkill, 0, 10> LifeSkills;
  CheckedArray<TRoleHighLifeSkill, 0, 15> HighLifeSkills;
  // The second set of eleven life skills (the secondary skills: level byte,
  // value), in the order of LifeSkills: the advanced crafting tools
  // 45401..45440 ask for a non-zero level here, and the chat window's
  // progress line shows the practised one.
  CheckedArray<TRoleLifeSkill, 0, 10> SecondLifeSkills;
  // The third-tier life skills, in the order of the first tier.
  CheckedArray<TRoleLifeSkill, 0, 10> ThirdTierLifeSkills;
  // The seven true-martial effect values.
  std::array<int32_t, 7> TrueMartialValues{};
  // The skill the chat window's progress line follows: 0 none, 1..99 base
  // skill s - 1, 100..200 advanced life skill s mod 100, from 201
  // secondary skill s - 201.
  uint8_t PractisedSkill = 0;
  // The further work skill that the advanced-skill action of mode 1 raises.
  TRoleLifeSkill FurtherWorkSkill;
  CheckedArray<TMedicineSlot, 0, 64> MedicineChest;
  uint8_t MedicineChestLoaded = 0; // set when the server sent the chest
  // The portable stall's stock; a slot is in use while its item id is not 0.
  CheckedArray<TStallEntry, 0, 49> StallStock;
  uint8_t SelectedMercenary = 0; // 1..4, 0 none
  CheckedArray<TRoleMercenary, 1, 4> Mercenaries;
  uint8_t SelectedPet = 0; // 1..5, 0 none
  CheckedArray<TRolePet, 1, 5> Pets;
  std::unique_ptr<TRole_SyncInfo> SyncInfo;
  CheckedArray<TRoleApprentice, 0, 99> Apprentices;
  std::unique_ptr<JTime> TimerD;
  // The race's finish arch (0) and checkpoint pennants (1..12).
  std::array<std::unique_ptr<Tzu_Mem8bit>, 13> AspectPictures;
  // The seven places of the start line, top to bottom.
  CheckedArray<TRoleEffectSprite, 0, 6> EffectSprites;

  // Set when the client could not mirror an item the server gave (bags
  // full); cleared by the next full role message.
  uint8_t ItemsOutOfStep = 0;
  // The eighteen prize cells around the treasure-box board, clockwise from
  // the top left.
  CheckedArray<TBoxPrizeCell, 1, 18> BoxPrizeCells;
  // The online-time slot machine's 22 prize cells (kind, item code, count),
  // in the shuffled order the client drew for them.
  CheckedArray<TBoxPrizeCell, 1, 22> OnlinePrizeSlots;
  // The war gold earned in the clan battle (message 50, sub-code 39).
  int32_t WarGold = 0;

private:
  void AutoUseTrainingPill(uint16_t pill, uint8_t &autoFlag);
  void CheckPracticePill(uint16_t pill, uint8_t &autoFlag, const char *name, bool inCaves, double now);
  // Whether a running pill timer's time is over at `now`.
  bool PillTimeOver(uint16_t pill, double now) const;
  // The school factor of a vital's recovery.
  double SchoolFactor(uint16_t school) const;
  // Worn pieces whose requirements no longer hold come off.
  void TakeOffUnmetPieces();
  // Empties a used entry (its id only) and lowers the counters.
  void RemoveEntry(int32_t bag, int32_t index);
  // Clears a worn slot and puts its piece back into the bags.
  void MoveWornBack(int32_t slot);
  // The steps after codes 22, 27 and 40 change.
  void AfterJingSet();
  void AfterNeiliSet();
  void AfterLearningPointsSet();
  // The tool in hand goes back from state 17 or 4.
  void ReleaseWorkTool();
  // The walk of the two refill uses over the settings' shortcut pages.
  bool AutoUseVitalItems(int32_t effectType, int32_t current, int32_t maximum, bool limited);

public:
  // ---- kept here for other subsystems ----
  uint8_t moneyLock = 0; // 1 while the money is locked
  // While set, the slot machine's fifth variant plays without a ticket.
  uint8_t SlotFreePlay = 0;
  // A value the server keeps on the own character (message 189 sub-code
  // 65); the client only stores it.
  int32_t ServerKeptValue = 0;
  uint8_t pendingMemorySlot = 0; // 0 when none
  uint8_t chosenPlace = 0;       // the typed travel destination (1-based), 0 none
  uint8_t leapReported = 0;      // 1 once the closing request of the leap went out
  // Whether a place of the scene may be remembered for travel.
  static bool CanRememberPlace(int32_t scene);
  int32_t busy = 0;             // 1..499 blocks the arrow keys; any value blocks walking
  bool waitingAnswer = false;   // waiting for another player's answer
  uint8_t NoSpot = 0;           // while set, hunters do not spot the own character
  std::string EventPartnerName; // the partner a map event names
  // The item whose use opened the hunt prompt.
  uint16_t PendingItemId = 0, PendingItemValue = 0;
  uint8_t PendingItemExtra = 0;
  // The key item whose treasure list is open.
  uint16_t PendingKeyValue = 0;
  // While the haste effect is on, a battle's own fighter acts at once: the
  // action interval the server gave waits here.
  uint8_t hasteFlag = 0;
  int32_t savedActionInterval = 0;

  // ---- combination partner, self-made arts, casting and rest ----
  int32_t PartnerId = 0;       // the combination partner, 0 none
  uint8_t InvitationFlag = 0;  // a combined-skill invitation is under way
  uint16_t SelfMadePoints = 0; // spent by the light-and-shadow steps
  std::array<uint8_t, 3> LightEffects{};
  std::array<uint8_t, 2> RestValues{}; // both 100 after a night at the inn
  uint16_t CastingArt = 0;             // the martial art being cast

  // ---- server notices and the battle start ----
  // The two values of the daily notice (message 20, kind 4).
  int32_t NoticeValue1 = 0, NoticeValue2 = 0;
  void ApplyValues(int32_t value1, int32_t value2);
  // The daily-login values and whether the daily-login window was shown
  // since the role entered the world.
  uint16_t DailyLoginW1 = 0, DailyLoginW2 = 0;
  uint8_t DailyLoginShown = 0;
  // Six named values (0 alone, 1..5 with a text) and five value-and-byte
  // pairs that the server keeps up to date for the role's windows.
  CheckedArray<uint16_t, 0, 5> NamedValues;
  CheckedArray<std::string, 1, 5> NamedTexts;
  CheckedArray<uint16_t, 1, 5> PairValues;
  CheckedArray<uint8_t, 1, 5> PairBytes;
  // The special war flag of the running battle: set by the battle start for
  // the synchronised kinds (5, 15, 19, and 3 on maps 5609..5708), it puts
  // the own fighter's commands under the server's go-ahead
  // (IsSyncBattleMode). While locked, a battle start leaves it as it is.
  uint8_t SpecialWar = 0;
  uint8_t SpecialWarLocked = 0;
  // The per-battle areas and counter, which every battle start clears (the
  // block and counter before the battle is entered, the area after); the
  // battle fills them.
  std::array<uint8_t, 296> BattleBlock{};
  std::vector<uint8_t> BattleArea = std::vector<uint8_t>(45602, 0);
  uint32_t BattleCounter = 0;
  void ClearBattleBlock();
  void ClearBattleArea();
  // Set by the server for players who opened their meridians and who did
  // their third turn (message 188/63 and 188/96), and for the lifelong NPC
  // school members (message 190/20, 21 and 52).
  uint8_t MeridiansOpened = 0;
  uint8_t ThirdTurnDone = 0;
  uint8_t NpcSchoolLifetimeMember = 0;
  // The kill value and its ten entries that the counters of the killing
  // battles show. No server message is known to fill them, so they stay 0
  // and empty.
  struct TKillEntry {
    std::string name;
    int32_t count = 0;
  };
  struct TSchoolKillEntry {
    int32_t school = 0;
    int32_t count = 0;
  };
  int32_t KillValue = 0;
  std::array<TKillEntry, 5> KillEntries{};
  std::array<TSchoolKillEntry, 5> SchoolKillEntries{};

  // Flags of the item uses and event windows.
  // Set by the use of item 58641; while set, items 58593 and 58641 are
  // refused ("已经在使用中..."). Nothing in the client clears it.
  uint8_t AlreadyInUse = 0;
  // The hero class (1 to 3) that the hero list was last asked for.
  uint8_t HeroListClass = 0;
  // The value the server sets through sub-code 25 of its event replies
  // (message 50); the end of a battle reads it.
  uint16_t EventReplyValue = 0;
};

// The automatic-work fields as the activity-resume record carries them (13
// bytes): type u8, x u16, y u16, spot kind u8, spot entry i32, work state u8
// and the material u16; the automatic work's tool is kept beside them.
constexpr std::size_t kWorkFieldBytes = 13;
std::array<uint8_t, kWorkFieldBytes> SaveRoleWorkFields(const Tzu_Role &role);
void RestoreRoleWorkFields(Tzu_Role &role, const std::array<uint8_t, kWorkFieldBytes> &fields);

extern std::unique_ptr<Tzu_Role> zu_Role;

// The route activity's point (route 1..4, point 1..75): map position and
// marker picture 0..12; points past a route's end are (0, 0, 255).
void RoutePointAt(int32_t route, int32_t point, int32_t &x, int32_t &y, uint8_t &picture);
// A special item aimed at another character (request 152 sub-code 150).
void ManSendSpecialUse(const Tzu_Man &target, uint8_t code, uint8_t argument);
// The answer to a colour-ball card exchange invitation.
void OnCardExchangeAnswer(bool confirmed, int32_t requesterId);

// The display names of the conditions 1..27 (entry 0 is empty).
extern const std::array<const char *, 28> ConditionNames;

// Switches of the login tail of the role data.
extern uint8_t WarScheduleSwitch; // 0: the war-day window answers "not open yet"
extern int32_t AssistantSwitch;   // nonzero enables the auto-play assistant
extern uint16_t FeatureBits;      // nonzero refreshes the payment QR pictures
// The own role is a game master (the login tail's first byte).
extern bool GameMasterFlag;

} // namespace zu
