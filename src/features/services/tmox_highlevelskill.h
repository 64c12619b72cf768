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

#include "data/session/life_skill_state.h"

namespace zu {

class Tmox_HighLevelSkill : public TLifeSkillState {
public:
  // Zeroes the state, action mode 1, and makes the recipe table when there
  // is none.
  Tmox_HighLevelSkill();

  void PracticeAdvancedBook(uint16_t bookId) override;
  void PracticeBaseBook(uint16_t bookId) override;
  void PracticeSecondSetBook(uint16_t bookId);
  bool CheckSecondSetBook(uint16_t bookId);
  bool FindBaseBookSkill(uint16_t bookId);
  void ContinueFurnacePractice();
  // Once per frame while the world stage runs.
  void Tick();
  void ShowRestoreList(int16_t toolId, int16_t toolValue, uint8_t toolQuality) override;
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
  void RecalcEquipAttackDefence(int32_t mode) override;
  void RecalcEquipExtraBonuses(int32_t mode = 0) override;
  int32_t lastAttackDefenceMode = -1; // the mode of the last recomputation
  void ApplyAttributeWord(int16_t itemId, uint16_t word, uint8_t mode);
  void AddSkillDefenceBonuses();
  int32_t SkillBonusPercent(int16_t artId) const;
  // The ten texts of the attribute panel at (x, y) in one of three layouts.
  void DrawStatsText(int32_t x, int32_t y, bool layoutB, bool layoutA) const;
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
  void ShowResourceList(uint8_t kind, uint8_t grade) override;
  // The name of resource n (0-based) of a list; empty outside the lists.
  static std::string ResourceName(uint8_t kind, uint8_t grade, int32_t n);
  // The click after the work permit window's authorise button.
  void AuthoriseClickedPlayer();
  // The click after a repair tool was used: invites the clicked character
  // (or the own one) to the repair exchange.
  void InviteClickedPlayer();
  // Arms the invitation pick for the repair tool the command menu holds.
  void BeginRepairInvite() override;

  // Whether one of the own role's life-skill records has the kind and grade
  // that a tool (45201..45358) asks for; false for any other id.
  bool CanUseTool(uint16_t itemId) const override;
  // Whether the level of the second life-skill set that a work item
  // (45401..45440) asks for is not 0; false for any other id.
  bool HasCraftSkillForItem(uint16_t itemId) const override;
  // The tier (0..30) a life-skill level gives.
  static int32_t SkillTierOf(int32_t level);
  // Whether the first life-skill record of the kind (1..11) and grade has a
  // level above 0 and at least the needed tier; false without such a record.
  bool HasSkillTier(uint16_t needed, uint8_t kind, uint8_t grade) const override;
};

extern std::unique_ptr<Tmox_HighLevelSkill> mox_HighLevelSkill;

} // namespace zu
