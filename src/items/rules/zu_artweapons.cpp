/*
 * Looks up the special arts in a table indexed by art id and tells whether the own fighter can pay
 * for one. CheckSpecialArtCost compares the fighter's inner power and the role's KillingAura with
 * a cost that grows with the level, or with a fixed one above level 250 when SpecialArtHighLevel
 * is set. The global contest flags lower both kinds of cost. Nothing is deducted here; the result
 * is a refusal text or an empty one.
 */
#include "items/rules/zu_artweapons.h"

#include "items/item_battle_links.h"
#include "world/role/zu_role.h"

namespace zu {

std::array<uint8_t, 2> SpecialArtContestFlags{};
uint8_t SpecialArtHighLevel = 0;

namespace {

// RowOf uses the distance from kFirstArt as the index into kArts, so this range, the array size
// and the row order have to change together.
constexpr int32_t kFirstArt = 5500, kLastArt = 5529;
constexpr int32_t kKeep = -1; // the art leaves the weapon kind alone

// One row of the special arts: weapon kind, the cost rule and the group of
// fixed costs above level 250 (0 none).
struct ArtRow {
  int8_t kind;
  TSpecialArtCost cost;
  uint8_t group;
};

// With this rule a level below 600 is refused as too low, unless the fixed costs above level 250
// apply.
constexpr TSpecialArtCost kNone{600, 0, 0, 0, 0};
// At level 200 this asks 200 + 50 * 1 = 250 force and 2000 + 50 * 80 = 6000 aura.
constexpr TSpecialArtCost kStrong{150, 200, 1, 2000, 80};
constexpr TSpecialArtCost kMiddle{150, 225, 1, 1000, 40};

constexpr std::array<ArtRow, 30> kArts = {{
    {11, kStrong, 2},                 // 5500
    {2, kStrong, 2},                  // 5501
    {11, kStrong, 2},                 // 5502
    {2, kMiddle, 3},                  // 5503
    {11, kMiddle, 3},                 // 5504
    {2, {150, 250, 1, 500, 20}, 4},   // 5505
    {kKeep, kNone, 0},                // 5506
    {0, kStrong, 2},                  // 5507
    {11, {150, 175, 1, 3000, 80}, 1}, // 5508
    {3, kStrong, 2},                  // 5509
    {4, kStrong, 2},                  // 5510
    {11, kNone, 0},                   // 5511
    {2, kNone, 0},                    // 5512
    {11, kNone, 0},                   // 5513
    {2, kNone, 0},                    // 5514
    {11, kNone, 0},                   // 5515
    {2, kNone, 0},                    // 5516
    {0, kNone, 0},                    // 5517
    {11, kNone, 0},                   // 5518
    {3, kNone, 0},                    // 5519
    {4, kNone, 0},                    // 5520
    {4, kMiddle, 3},                  // 5521
    {1, kStrong, 2},                  // 5522
    {11, kStrong, 2},                 // 5523
    {11, kStrong, 2},                 // 5524
    {11, kStrong, 2},                 // 5525
    {2, kStrong, 2},                  // 5526
    {11, kMiddle, 3},                 // 5527
    {3, kStrong, 2},                  // 5528
    {11, kStrong, 2},                 // 5529
}};

// The fixed costs of the four groups above level 250: force, aura, and the
// same while a contest flag is set.
struct HighCost {
  int32_t force, aura, contestForce, contestAura;
};
constexpr std::array<HighCost, 4> kHighCosts = {{
    {75, 11000, 8, 1100},
    {100, 10000, 10, 1000},
    {125, 5000, 13, 500},
    {150, 2500, 15, 250},
}};

const ArtRow *RowOf(int32_t artId) {
  if (artId < kFirstArt || artId > kLastArt)
    return nullptr;
  return &kArts[static_cast<size_t>(artId - kFirstArt)];
}

bool ContestFlagSet() { return SpecialArtContestFlags[0] != 0 || SpecialArtContestFlags[1] != 0; }

// Condition 23 raises the force an art needs by a twentieth.
int32_t WithCondition23(int32_t need) { return zu_Role && zu_Role->Conditions[23] > 0 ? need + need * 5 / 100 : need; }

} // namespace

void SpecialArtWeaponKind(int32_t &weaponKind, int32_t artId) {
  const ArtRow *row = RowOf(artId);
  if (row && row->kind != kKeep)
    weaponKind = row->kind;
}

TSpecialArtCost SpecialArtCostRule(int32_t artId) {
  const ArtRow *row = RowOf(artId);
  return row ? row->cost : kNone;
}

// Force is tested before aura and both write the same text, so a fighter short of both is told
// about the aura.
void CheckSpecialArtCost(int32_t artId, int32_t level, std::string &message) {
  message.clear();
  const ItemFightView fight = ItemFight();
  if (!fight.running || !zu_Role)
    return;
  const int32_t force = fight.ownInnerPower;
  const int32_t aura = zu_Role->KillingAura;
  const bool contest = ContestFlagSet();
  // Levels 1 to 150 are charged as level 150, the lowest MinLevel in the table. Level 0 and
  // negative levels stay as they are and fail the level test.
  if (level >= 1 && level <= 150)
    level = 150;
  if (level > 250 && SpecialArtHighLevel != 0) {
    const ArtRow *row = RowOf(artId);
    // On this path an art without a cost group passes with an empty message, and the level 600
    // rule is not consulted.
    if (!row || row->group == 0)
      return;
    const HighCost &h = kHighCosts[row->group - 1u];
    // Condition 23 works in whole numbers: 100 becomes 105 and 75 becomes 78, while a contest cost
    // of 8 stays 8.
    if (WithCondition23(contest ? h.contestForce : h.force) > force)
      message = "内力不足";
    if (aura < (contest ? h.contestAura : h.aura))
      message = "杀气不足";
    return;
  }
  const TSpecialArtCost rule = SpecialArtCostRule(artId);
  if (level < rule.MinLevel) {
    message = "等级不符";
    return;
  }
  int32_t forceNeed = WithCondition23((level - rule.MinLevel) * rule.ForcePerLevel + rule.BaseForce);
  int32_t auraNeed = (level - rule.MinLevel) * rule.AuraPerLevel + rule.BaseAura;
  // The division comes after the condition 23 surcharge and drops the remainder: a need of 250
  // becomes 262, then 26.
  if (contest) {
    forceNeed /= 10;
    auraNeed /= 10;
  }
  if (forceNeed > force)
    message = "内力不足";
  if (aura < auraNeed)
    message = "杀气不足";
}

} // namespace zu
