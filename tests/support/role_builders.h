// The own character's role data in the server's wire form, for devgate and
// the tests: item records, the 879-byte role block and the login tail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zu {

struct RoleItem {
  uint16_t id = 0;
  uint16_t value = 0;
  uint8_t extra = 0;
  bool operator==(const RoleItem &) const = default;
};

// n (u16) and the 5-byte item records.
std::string RoleItemList(const std::vector<RoleItem> &items);
// Nine 5-byte worn records (slots 1..9; missing ones empty).
std::string RoleWornList(const std::vector<RoleItem> &worn);

// A role block of a healthy character: vitals full, no condition, school,
// organisation and party 0, and distinct values in the fields the client
// only keeps, so that a slip of one offset shows.
std::string SampleRoleBlock();

// The login tail: war switch, game-master flag, login flag, login value,
// assistant switch, the stage value, feature bits, combat-experience high.
struct RoleLoginTail {
  uint8_t warSwitch = 1;
  uint8_t gameMaster = 0;
  uint8_t loginFlag = 1;
  double loginValue = 40000.5;
  int32_t assistant = 0;
  int32_t stageValue = 0;
  uint16_t featureBits = 0;
  uint8_t combatExpHigh = 0;
};
std::string RoleLoginTailBytes(const RoleLoginTail &tail);

// The role data of message 30 as the client's handler passes it on (the
// character record already cut out): items, worn pieces, block and tail.
std::string LoginRoleData(const std::vector<RoleItem> &items, const std::vector<RoleItem> &worn,
                          const std::string &block, const RoleLoginTail &tail = {});

// The sample character's carried and worn items (ids of the sample data).
std::vector<RoleItem> SampleRoleItems();
std::vector<RoleItem> SampleRoleWorn();

} // namespace zu
