// The advanced life-skill state of the world stage as the items and the HUD
// read and set it: what was raised, the action under way, the timed item
// effects, the work and practice bookkeeping, the authorisations. The
// services feature keeps the one state (its Tmox_HighLevelSkill derives
// from this) and does the work it names here: the restore and resource
// lists, the repair invitation, the equipment recomputations and the tool
// checks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zu {

class TLifeSkillState {
public:
  virtual ~TLifeSkillState() = default;

  uint8_t raisedSkill = 0;   // 1-based life skill just raised, 0 none
  uint32_t raisedTime = 0;   // when it was raised (millisecond clock)
  int32_t actionCounter = 0; // non-zero while an action runs
  // 1 idle (after creation and after an action ends), 0 resource work under
  // way, 2 and 3 two further item actions that item use sets.
  uint8_t actionMode = 1;
  // While set, hunters rest 600 ms less and may spot again 300 ms after a
  // chase on the hunting grounds.
  int32_t EventSpeed = 0;
  // The manuals the combining list offers, in its order.
  std::vector<uint16_t> combineList;
  // The binding list: the book of each line (at most 245) and the kind of
  // book being bound (1 secret books, 2 treasured books).
  static constexpr int kBookSlots = 245;
  std::array<uint16_t, kBookSlots> bookSlots{};
  uint8_t bookKind = 0;
  uint8_t workKind = 0;          // 1 wood, 2 fish, 3 ore, 4 a work kind without the start notice
  uint16_t areaId = 0;           // the resource area being worked
  uint8_t updatedRecord = 0;     // 1-based life-skill record last changed by a result, 0 none
  uint8_t practiceRecord = 0;    // 1-based record matched by the last advanced practice book
  uint8_t workSkill = 0;         // 1-based life skill of the work
  uint16_t practiceItem = 0;     // book item of the practice, 0 none
  uint8_t baseSkill = 0;         // base skill record number of the practice
  uint8_t doublingState = 0;     // 1..4 while proficiency doubling is on
  uint8_t waterExemption = 0;    // chat costs no water while set
  uint8_t authorisationMode = 0; // 1 while granting
  std::array<std::string, 5> authorisedNames;
  // The players who authorised the own character to take from their
  // logistics centres, as the last grantor list gave them (an empty name
  // ends the list).
  std::array<std::string, 20> grantorNames;
  // The repair exchange: set when the own character invited a player for a
  // repair, and when he invited himself.
  uint8_t invitationSent = 0;
  uint8_t invitedSelf = 0;
  // The other player of the repair exchange (the one invited, or the one
  // the server named as it opened the window); 0 while none runs.
  int32_t repairPartner = 0;
  uint32_t updateTime = 0; // clock of the last record update
  uint8_t owlErrand = 0;   // the owl's errand 1..3, 4 once called back
  // 100 for each of the goods 58396, 58397, 58398 and 37147 while one is
  // carried: the first copy to arrive adds it, the last to go takes it away.
  std::array<int32_t, 4> carriedGoodsBonus{};
  // 1: the own character's recovery tick leaves satiety (hydration) alone.
  uint8_t hungerHold = 0;
  uint8_t thirstHold = 0;
  // The hired porter; a door into a scene without porters dismisses it.
  uint8_t porterHired = 0;
  // Set while the player rents a safe box (the children may store there).
  uint8_t safeBoxRented = 0;
  // What the logistics centre's user list is asked for (the NPC's service
  // and the portable logistics window set it before the request): 1
  // authorise a player, 2 withdraw an authorisation, 3 show the names.
  uint8_t expressMode = 0;
  int32_t porterValue = 0;
  // Nonzero while an advanced life skill is active: one encounter in a
  // hundred then comes at once.
  int32_t activeSkill = 0;
  // Set when the own character may use the sowing tools 16121..16125.
  uint8_t skillLevelFlag = 0;
  // The item whose use the server reports (its name, and the clock when it
  // began; 0 while none is in use).
  std::string inUseName;
  uint32_t inUseTime = 0;
  // The alchemy furnace and its porter servant: the pieces still to make,
  // the current product, whether the servant is hired and the grade line
  // 1..6 chosen at the furnace.
  int32_t RemainingCount = 0;
  int32_t StoveProductId = 0;
  bool ServantHired = false;
  uint8_t StoveLine = 0;

  // The seventeen timed effects of pills and scrolls (0 the self-practice
  // doubling pill .. 12 its large form, 13 and 14 the weapon and armour
  // scrolls, 15 and 16 the critical-hit and dodge pills): the item that
  // started one and its start (0 while the slot is free).
  struct TTimedEffect {
    uint16_t itemId = 0;
    uint16_t value = 0;
    uint8_t quality = 0;
    uint32_t start = 0;
  };
  static constexpr int kTimedEffects = 17;
  std::array<TTimedEffect, kTimedEffects> timedEffects{};
  // The four boosts of the sun-pill group (28216, 28217, 28218, 28282):
  // non-zero while one runs.
  std::array<uint32_t, 4> boostTimes{};
  // How many of the counted pills 28219, 28220 and 28221 were eaten.
  std::array<uint8_t, 3> eatenCounters{};
  // The line shown while effect k runs and a second item is refused.
  // Starts effect k for the item at the clock `now` unless it runs; false
  // (with its line) when it runs.

  // ---- practice with training books, timed effects, restoring ----
  // Clock of the running practice's last request; 0 while none runs.
  uint32_t practiceTimer = 0;
  // 0 advanced-book practice, 1 furnace practice, 2 base-book or
  // second-set-book practice.
  uint8_t practiceMode = 0;
  uint8_t baseBand = 0;       // 0 base levels 30..70, 1 levels 71..100
  uint16_t secondSetBook = 0; // the running second-set book, 0 none
  // Set from a boost's 158/74 until the server's boost-off message clears
  // the boost: the request goes out once, not every frame.
  std::array<uint8_t, 4> boostOffPending{};
  // Items the porter stores by itself (item id, second value, byte), the
  // porter mode (0 off, 1 through the bank request, 2 through the porter
  // request) and the clock of the last storing pass.
  struct TPorterEntry {
    uint16_t itemId = 0;
    uint16_t value = 0;
    uint8_t quality = 0;
  };
  std::array<TPorterEntry, 3> porterList{};
  uint8_t porterMode = 0;
  uint32_t porterTime = 0;
  // The end of timed effect 12 (date-time; 0 none).
  double effectExpiry = 0;
  uint32_t effectExpirySetAt = 0; // the clock when the expiry was last set
  // The restore list of the restore tools (at most 501 entries) and the
  // 0-based choice taken from it.
  struct TRestoreEntry {
    uint16_t itemId = 0;
    uint16_t value = 0;
    uint16_t recipeIndex = 0;
    uint8_t quality = 0;
    uint8_t level = 0;
    std::string name;
  };
  static constexpr int kRestoreEntries = 501;
  std::vector<TRestoreEntry> restoreList;
  uint16_t choiceIndex = 0;

  void SetActionMode(uint8_t mode) { actionMode = mode; }
  // The line that refuses a timed effect k (0..16) while it runs.
  static const char *TimedEffectRunningLine(int k);
  // Starts timed effect k with the item, or says it runs already (false).
  bool StartTimedEffect(int k, uint16_t itemId, uint16_t value, uint8_t quality, uint32_t now);

  // ---- the services feature's work ----
  virtual void ShowRestoreList(int16_t toolId, int16_t toolValue, uint8_t toolQuality) = 0;
  virtual void ShowResourceList(uint8_t kind, uint8_t grade) = 0;
  virtual void BeginRepairInvite() = 0;
  virtual void PracticeAdvancedBook(uint16_t bookId) = 0;
  virtual void PracticeBaseBook(uint16_t bookId) = 0;
  virtual void RecalcEquipAttackDefence(int32_t mode) = 0;
  virtual void RecalcEquipExtraBonuses(int32_t mode = 0) = 0;
  virtual bool CanUseTool(uint16_t itemId) const = 0;
  virtual bool HasCraftSkillForItem(uint16_t itemId) const = 0;
  virtual bool HasSkillTier(uint16_t needed, uint8_t kind, uint8_t grade) const = 0;
};

// The world stage's one state, nullptr while there is none (and while the
// services feature has not installed its source).
TLifeSkillState *LifeSkillState();
std::function<TLifeSkillState *()> &LifeSkillStateSource();

} // namespace zu
