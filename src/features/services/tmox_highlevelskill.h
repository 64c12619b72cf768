// The advanced life-skill state of the world stage: the life-skill rules
// of the tools, resource work at the resource areas (start, cycles, stop and
// the server's results), exploring resources, authorising workers and
// inviting a player for a repair, plus the bookkeeping the practice,
// restore and repair features share.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

class Tmox_HighLevelSkill {
public:
  // Zeroes the state, action mode 1, and makes the recipe table when there
  // is none.
  Tmox_HighLevelSkill();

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
  static const char *TimedEffectRunningLine(int k);
  // Starts effect k for the item at the clock `now` unless it runs; false
  // (with its line) when it runs.
  bool StartTimedEffect(int k, uint16_t itemId, uint16_t value, uint8_t quality, uint32_t now);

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

  void PracticeAdvancedBook(uint16_t bookId);
  void PracticeBaseBook(uint16_t bookId);
  void PracticeSecondSetBook(uint16_t bookId);
  bool CheckSecondSetBook(uint16_t bookId);
  bool FindBaseBookSkill(uint16_t bookId);
  void ContinueFurnacePractice();
  // Once per frame while the world stage runs.
  void Tick();
  void ShowRestoreList(int16_t toolId, int16_t toolValue, uint8_t toolQuality);
  // Message 189 sub-code 19: the practice or composition result.
  void HandlePracticeResult(const std::string &payload);
  // Message 194: pairs of (key, step) bytes.
  void ApplyBonusBytes(const std::string &payload);
  // Little-endian values from the start of a byte string (0 when short).
  static uint16_t ReadWord(const std::string &bytes);
  static int32_t ReadInt32(const std::string &bytes);
  // The boost-off message of boost k (1..4): the boost ends and its request
  // may go out again.
  void EndBoost(int k);

  // ---- storage prompts, authorisation by name and bag counters ----
  struct TStorageEntry {
    int32_t itemCode = 0;
    uint16_t count = 0;
    std::string name;
  };
  // List A (the bank contents, 100 entries) and list B (another player's
  // logistics list, 500 entries, with its owner), filled by the server's
  // messages; the entry chosen for a deposit (1-based, set by the service
  // list before the count prompt) and the selected item code and count.
  std::vector<TStorageEntry> storageListA;
  std::vector<TStorageEntry> storageListB;
  int32_t listBOwner = 0;
  int32_t depositEntry = 0;
  int32_t selectedItemCode = 0;
  uint16_t selectedCount = 0;
  void OnDepositCountA(bool ok, int32_t count);
  void OnDepositConfirmA(bool ok);
  void OnDepositCountB(bool ok, int32_t count);
  void OnDepositConfirmB(bool ok);
  void OnAuthoriseName(bool ok, const std::string &name);
  void OnWithdrawAuthorisationName(bool ok, const std::string &name);
  // Counters over the used entries of the own third bag.
  bool HasManyOfSeries56(uint8_t mode) const;
  int32_t CountBagItem(uint16_t itemId) const;
  bool HasTwentyOfSeries57() const;

  // ---- element attack and defence totals of the equipment ----
  // Sun, moon, star attack; sun, moon, star defence; the totals of the
  // property codes 47 and 48.
  std::array<int32_t, 8> elementTotals{};
  int32_t iceAttack = 0, iceDefence = 0;
  // Sun, moon, star defence steps and the ice step (message 194).
  std::array<uint8_t, 4> bonusSteps{};
  // The panel's equipment totals after the worn pieces changed; mode 1
  // subtracts the attribute-word bonuses and clamps at 0. Callers run both,
  // in this order.
  void RecalcEquipAttackDefence(int32_t mode);
  void RecalcEquipExtraBonuses(int32_t mode = 0);
  int32_t lastAttackDefenceMode = -1; // the mode of the last recomputation
  void ApplyAttributeWord(int16_t itemId, uint16_t word, uint8_t mode);
  void AddSkillDefenceBonuses();
  int32_t SkillBonusPercent(int16_t artId) const;
  // The ten texts of the attribute panel at (x, y) in one of three layouts.
  void DrawStatsText(int32_t x, int32_t y, bool layoutB, bool layoutA) const;
  void SetActionMode(uint8_t mode) { actionMode = mode; }
  // Resource work needs the same energy as the gathering work.
  static bool HasWorkEnergy();
  // The first used bag-3 entry of the tool: its value and quality, which
  // also become the own character's held-tool value and quality. False when
  // the bag holds no such tool.
  static bool FindToolInBag(uint16_t toolId, uint16_t &value, uint8_t &quality);
  // Request 160/4 in phase 1 (start), 2 (one more cycle) and 3 (stop). The
  // start sets the working state and tells the player, except for kind 4;
  // the stop ends the work on this side too (working state, action mode,
  // cursor, the scene's work flag).
  void SendWorkRequest(uint8_t kind, uint16_t area, uint16_t tool, uint16_t toolValue, uint8_t toolQuality);
  void SendWorkStep(uint8_t kind, uint16_t area, uint16_t tool, uint16_t toolValue, uint8_t toolQuality);
  void StopWork(uint8_t kind, uint16_t area, uint16_t tool, uint16_t toolValue, uint8_t toolQuality);
  // The same with the stored work kind and area and the tool in hand.
  void StopWorkWithHeldTool();

  // Whether a gathering tool (ore, wood, fish) does the work kind (3, 1, 2).
  static bool ToolMatchesWorkKind(uint16_t toolId, uint8_t kind);
  // Whether the mouse (screen pixels) lies within the held tool's reach of
  // the own character; always true with no tool in hand.
  static bool InWorkRange(int32_t mouseX, int32_t mouseY);
  // Whether a record of the kind has at least minLevel; grade 21..23 ask for
  // sun, moon or star, 20 and 24 for any grade.
  bool HasLifeSkillLevel(uint8_t grade, uint8_t kind, uint16_t minLevel) const;
  // A cycle's result (the payload after the sub-code): the goods, or a line
  // for a cycle without them, and the record's new level and experience.
  void HandleWorkResult(const std::string &payload);
  // The list of resources the record of the kind and grade may explore.
  void ShowResourceList(uint8_t kind, uint8_t grade);
  // The name of resource n (0-based) of a list; empty outside the lists.
  static std::string ResourceName(uint8_t kind, uint8_t grade, int32_t n);
  // The click after the work permit window's authorise button.
  void AuthoriseClickedPlayer();
  // The click after a repair tool was used: invites the clicked character
  // (or the own one) to the repair exchange.
  void InviteClickedPlayer();
  // Arms the invitation pick for the repair tool the command menu holds.
  void BeginRepairInvite();

  // Whether one of the own role's life-skill records has the kind and grade
  // that a tool (45201..45358) asks for; false for any other id.
  bool CanUseTool(uint16_t itemId) const;
  // Whether the level of the second life-skill set that a work item
  // (45401..45440) asks for is not 0; false for any other id.
  bool HasCraftSkillForItem(uint16_t itemId) const;
  // The tier (0..30) a life-skill level gives.
  static int32_t SkillTierOf(int32_t level);
  // Whether the first life-skill record of the kind (1..11) and grade has a
  // level above 0 and at least the needed tier; false without such a record.
  bool HasSkillTier(uint16_t needed, uint8_t kind, uint8_t grade) const;
};

extern std::unique_ptr<Tmox_HighLevelSkill> mox_HighLevelSkill;

} // namespace zu
