// The role table of the role-play fight (war kind 13): 23 roles, 1..21 for
// the two rival groups, 22 and 23 the two suitors of the bride contest. The
// battle reads a unit's type, speed, life, inner power, action and reach
// from it; the selection window shows names, types and figures.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

struct Eminent_Fight {
  const char *Name;
  uint16_t FigureId;
  const char *MartialArt;
  uint16_t Action; // the unit's battle action
  uint16_t Zero1;
  uint8_t RoleType; // 1..6
  uint8_t Speed;
  int32_t HitPoints;
  uint16_t InnerPower;
  uint16_t Zero2;
  uint8_t AttackRange;
};

inline constexpr int32_t kEminentRoles = 23;
// Role n (1..23); a number outside the table raises a range error.
const Eminent_Fight &EminentRole(int32_t n);
// The role's entry for a battle unit type, or nullptr for a unit type the
// table does not hold.
const Eminent_Fight *EminentUnit(int32_t unitType);
// "攻击型" .. "医疗型" for role types 1..6, empty for any other.
std::string EminentRoleTypeText(uint8_t type);

// The scenarios' names (the game world's content).
extern const char *const kEminentGroupNames[2];
extern const char *const kEminentContestName;
extern const char *const kEminentBrideName;

} // namespace zu
