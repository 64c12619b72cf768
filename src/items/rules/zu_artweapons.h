// The special martial arts 5500..5529 granted by the secret manuals: the
// weapon kind each is fought with, and what using one in a field battle
// costs in the own fighter's internal force and the character's killing
// aura, both growing with the art's level.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zu {

// The two contest flags (1 set) that divide the special arts' costs by
// ten; the competition message 169 sub-code 47 sets and clears them.
extern std::array<uint8_t, 2> SpecialArtContestFlags;
// The own character's flag under which the special arts above level 250
// cost fixed amounts.
extern uint8_t SpecialArtHighLevel;

struct TSpecialArtCost {
  int32_t MinLevel = 600;
  int32_t BaseForce = 0;
  int32_t ForcePerLevel = 0;
  int32_t BaseAura = 0;
  int32_t AuraPerLevel = 0;
};

// The weapon kind (numbered like the base skills: 0 blade, 1 spear, 2 sword,
// 3 whip, 4 staff, 11 fist) of a special art; any other art, and 5506,
// leave the kind as the caller gave it.
void SpecialArtWeaponKind(int32_t &weaponKind, int32_t artId);
// The cost rule of an art; arts without a cost (and every art outside
// 5500..5529) need level 600 and cost nothing.
TSpecialArtCost SpecialArtCostRule(int32_t artId);
// Empty when the own character may use the art at that level in the field
// battle, else "等级不符", "内力不足" or "杀气不足". Outside a field battle
// always empty.
void CheckSpecialArtCost(int32_t artId, int32_t level, std::string &message);

} // namespace zu
