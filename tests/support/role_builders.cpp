/*
 * Builds the byte image of a character's role data from item lists, a fixed-size block and a tail.
 * The lists and the tail are appended field by field, while the block is filled at absolute
 * offsets in a zeroed buffer. LoginRoleData joins the four parts in the order items, worn, block,
 * tail. The sample functions supply matching contents for the parts.
 */
#include "support/role_builders.h"

#include <cstring>

#include "base/le.h"

namespace zu {

namespace {

// A zero-filled buffer of 879 bytes with setters for absolute offsets. Nothing checks the range,
// so an offset plus its field width must stay within the buffer. Bytes that are never set stay 0.
struct Block {
  std::string b = std::string(879, '\0');
  void u8(std::size_t at, uint8_t v) { b[at] = static_cast<char>(v); }
  void u16(std::size_t at, uint16_t v) { SetU16LE(&b[at], v); }
  void u32(std::size_t at, uint32_t v) { SetU32LE(&b[at], v); }
  void i32(std::size_t at, int32_t v) { u32(at, static_cast<uint32_t>(v)); }
  // One 9-byte skill record: kept at +0, level at +1, experience at +3 and art at +7. Consecutive
  // records therefore lie 9 apart, as at 317, 326 and 335.
  void skill(std::size_t at, uint8_t kept, uint16_t level, int32_t exp, uint16_t art) {
    u8(at, kept);
    u16(at + 1, level);
    i32(at + 3, exp);
    u16(at + 7, art);
  }
};

} // namespace

// The count is 16 bits wide, so a list may hold at most 65535 items for the count to agree with
// the records.
std::string RoleItemList(const std::vector<RoleItem> &items) {
  std::string s;
  PutU16LE(s, static_cast<uint16_t>(items.size()));
  for (const RoleItem &it : items) {
    PutU16LE(s, it.id);
    PutU16LE(s, it.value);
    PutU8(s, it.extra);
  }
  return s;
}

// Writes 45 bytes whatever the length of the vector: missing slots become zero records and pieces
// past the ninth are left out. That is why no count goes in front.
std::string RoleWornList(const std::vector<RoleItem> &worn) {
  std::string s;
  for (std::size_t slot = 0; slot < 9; ++slot) {
    const RoleItem it = slot < worn.size() ? worn[slot] : RoleItem{};
    PutU16LE(s, it.id);
    PutU16LE(s, it.value);
    PutU8(s, it.extra);
  }
  return s;
}

std::string SampleRoleBlock() {
  Block k;
  // Each current value differs from its maximum, so mixing up the two shows. The maximum comes
  // first in these three pairs, but Neili stands before NeiliMax.
  k.u16(0, 320);  // JingMax
  k.u16(2, 318);  // Jing
  k.i32(4, 1500); // QiMax
  k.i32(8, 1499); // Qi
  k.u16(12, 260); // ShenMax
  k.u16(14, 258); // Shen
  k.i32(16, 480); // Neili
  k.i32(20, 500); // NeiliMax
  for (std::size_t i = 0; i < 8; ++i)
    k.u8(24 + i, static_cast<uint8_t>(20 + i)); // arm strength .. constitution; self-castrated 27
  // The loop above has just put 27 here, so this line has to follow it for the byte to end as 0.
  k.u8(31, 0);
  k.u16(32, 1234); // LearningPoints
  k.i32(34, 41);
  k.i32(38, 42);
  k.u32(42, 123456); // CombatExp
  k.i32(46, 44);
  k.i32(50, 45);
  k.i32(54, 46);
  k.i32(58, 47000); // WeaponStrength
  k.i32(62, 48000); // ArmourStrength
  k.u16(66, 31);    // CarriedWeight
  k.u16(68, 3);     // RefillUseCount
  k.u8(70, 90);     // Satiety
  k.u16(71, 0xBEEF);
  k.u8(73, 85);  // Hydration
  k.i32(74, 55); // KillingAura
  k.u8(78, 0);   // PkValue
  k.i32(79, 57);
  k.i32(83, 58);
  k.u32(87, 12345); // Money
  k.u32(91, 678);   // Fame
  // conditions 0..20 stay 0
  k.u32(137, 0x01020304);
  k.u8(141, 3);  // month
  k.u8(142, 14); // day
  k.u8(145, 1);  // Sex
  k.u16(146, 0); // school
  k.i32(148, 1066);
  k.i32(152, 0);
  k.u32(156, 9876); // JianghuExp
  // Signed values are stored with 2000 added: 2100 stands for 100, and 1995 below for -5.
  k.u16(160, 2100); // GoodEvil 100
  k.u16(162, 0);    // organisation
  k.u16(164, 0);    // party
  k.u8(166, 7);     // SchoolSkill
  k.i32(167, 12);   // Level
  k.u16(171, 1995); // ArtInclination -5
  k.i32(173, 81);
  k.u8(177, 82);
  k.i32(178, 83);
  k.u8(182, 84);
  // The three arts set here, 1001 to 1003, are those of the three skill records further down;
  // change them together.
  for (std::size_t i = 0; i < 15; ++i)
    k.u16(183 + 2 * i, i < 3 ? static_cast<uint16_t>(1001 + i) : 0); // equipped arts
  // Fifteen 6-byte pairs fill 213 to 302, right up to the field at 303. The third pair, at 225,
  // holds 3 and 300.
  for (std::size_t i = 0; i < 15; ++i) {
    k.u16(213 + 6 * i, static_cast<uint16_t>(i + 1));
    k.i32(215 + 6 * i, static_cast<int32_t>(100 * (i + 1)));
  }
  k.u16(303, 17);
  k.i32(305, 1700);
  k.u16(309, 19);
  k.i32(311, 1900);
  k.u8(315, 60); // NeiliUsage
  // Must agree with the number of skill records written from 317 on.
  k.u8(316, 3);  // SkillCount
  k.skill(317, 1, 30, 3000, 1001);
  k.skill(326, 2, 25, 2500, 1002);
  k.skill(335, 3, 10, 1000, 1003);
  // Eleven 5-byte pairs, a byte and a 32-bit value, fill 461 to 515. The second pair has 35 in its
  // byte instead of its index.
  for (std::size_t i = 0; i < 11; ++i) {
    k.u8(461 + 5 * i, static_cast<uint8_t>(i == 1 ? 35 : i));
    k.i32(462 + 5 * i, static_cast<int32_t>(50 * i));
  }
  k.u8(516, 1); // Look
  k.u8(517, 1); // Shape
  k.u8(518, 4);
  k.u8(519, 1);
  for (std::size_t i = 0; i < 7; ++i)
    k.u32(520 + 4 * i, static_cast<uint32_t>(252000 + i));
  // These three bytes are stored less 200, so 238 is written as 38.
  k.u8(548, 238 - 200);
  k.u8(549, 239 - 200);
  k.u8(550, 245 - 200);
  k.i32(551, 2);                            // MentorVotes
  k.i32(555, 77);                           // LotteryRound
  // The record starts at 559 + 297 = 856 and ends before 865, inside the buffer.
  k.skill(559 + 9 * 33, 9, 49, 4900, 1049); // skill 49
  // conditions 21..27 stay 0
  return k.b;
}

std::string RoleLoginTailBytes(const RoleLoginTail &t) {
  std::string s;
  PutU8(s, t.warSwitch);
  PutU8(s, t.gameMaster);
  PutU8(s, t.loginFlag);
  uint64_t bits;
  // Copies the bit pattern of the double so that its eight bytes can be written in a fixed order;
  // a cast would convert the number instead.
  std::memcpy(&bits, &t.loginValue, 8);
  PutU64LE(s, bits);
  PutI32LE(s, t.assistant);
  PutI32LE(s, t.stageValue);
  PutU16LE(s, t.featureBits);
  PutU8(s, t.combatExpHigh);
  return s;
}

// Only the item list carries a count, so the block must have its full 879 bytes or the tail
// shifts. The ten sample items give 2 + 50 + 45 + 879 + 22 = 998 bytes.
std::string LoginRoleData(const std::vector<RoleItem> &items, const std::vector<RoleItem> &worn,
                          const std::string &block, const RoleLoginTail &tail) {
  return RoleItemList(items) + RoleWornList(worn) + block + RoleLoginTailBytes(tail);
}

std::vector<RoleItem> SampleRoleItems() {
  return {
      {10001, 0, 100},                                // iron sword, bag 1
      {10003, 0, 200},                                // heavy sword, worn
      {11001, 0, 80},                                 // cloth, worn
      {12001, 0, 60},                                 // straw sandals
      {20001, 5, 0},                                  // wound medicine, bag 2
      {20001, 5, 0},   {20003, 2, 0}, {30001, 10, 0}, // wood, bag 3
      {40001, 0, 0},                                  // return charm, bag 3
      {50042, 0, 0},                                  // treasure bag, bag 5
  };
}

// The index is the slot number less one. Both pieces also stand in SampleRoleItems with the same
// values, so a change to one list belongs in the other.
std::vector<RoleItem> SampleRoleWorn() {
  std::vector<RoleItem> worn(9);
  worn[1] = {11001, 0, 80};  // slot 2
  worn[5] = {10003, 0, 200}; // slot 6, the weapon
  return worn;
}

} // namespace zu
