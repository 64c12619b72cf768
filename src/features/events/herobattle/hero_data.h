// The hero battle's state: the 14 hero seats that message 252 fills, the
// hero and skill-text tables read from the two hero data files, and the
// fixed tables of hero names, looks and selection-map figures.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/checked_array.h"
#include "base/le.h"

namespace zu {

// One hero seat: five blocks stored as the server sends them, then the role
// id of the seated player (0 = free seat).
struct TVex_HeroSeat {
  std::array<uint8_t, 48> status{};
  std::array<uint8_t, 16> bars{};
  std::array<uint8_t, 8> position{};
  std::array<uint8_t, 72> statusEffects{};
  std::array<uint8_t, 18> items{};
  int32_t roleId = 0;

  // ---- status block ----
  uint8_t level() const { return status[0]; }
  void setLevel(uint8_t v) { status[0] = v; }
  uint8_t heroKind() const { return status[1]; }
  void setHeroKind(uint8_t v) { status[1] = v; }
  uint8_t camp() const { return status[2]; }
  uint8_t speed() const { return status[3]; }
  void setSpeed(uint8_t v) { status[3] = v; }
  uint16_t actionTempo() const { return GetU16LE(&status[4]); }
  void setActionTempo(uint16_t v) { SetU16LE(&status[4], v); }
  uint16_t damageMin() const { return GetU16LE(&status[8]); }
  uint16_t damageMax() const { return GetU16LE(&status[10]); }
  uint16_t armor() const { return GetU16LE(&status[12]); }
  uint16_t strength() const { return GetU16LE(&status[14]); }
  uint16_t agility() const { return GetU16LE(&status[16]); }
  uint16_t intelligence() const { return GetU16LE(&status[18]); }
  // The five signed bonuses at 20, 22, 24, 26 and 28.
  static constexpr int kDamageBonus = 20, kArmorBonus = 22, kStrengthBonus = 24, kAgilityBonus = 26,
                       kIntelligenceBonus = 28;
  int16_t bonus(int offset) const { return static_cast<int16_t>(GetU16LE(&status.at(offset))); }
  void setBonus(int offset, int16_t v) { SetU16LE(&status.at(offset), static_cast<uint16_t>(v)); }
  int32_t experience() const { return static_cast<int32_t>(GetU32LE(&status[30])); }
  void setExperience(int32_t v) { SetU32LE(&status[30], static_cast<uint32_t>(v)); }
  int32_t experienceNext() const { return static_cast<int32_t>(GetU32LE(&status[34])); }
  void setExperienceNext(int32_t v) { SetU32LE(&status[34], static_cast<uint32_t>(v)); }
  int32_t gold() const { return static_cast<int32_t>(GetU32LE(&status[38])); }
  void setGold(int32_t v) { SetU32LE(&status[38], static_cast<uint32_t>(v)); }
  // Skill 1-4's learnt level (0-5); another skill number raises ERangeError.
  uint8_t skillLevel(int32_t skill) const;
  void setSkillLevel(int32_t skill, uint8_t level);
  uint8_t allStatPoints() const { return status[46]; }
  void setAllStatPoints(uint8_t v) { status[46] = v; }
  uint8_t freePoints() const { return status[47]; }
  void setFreePoints(uint8_t v) { status[47] = v; }

  // ---- bar block ----
  int32_t life() const { return static_cast<int32_t>(GetU32LE(&bars[0])); }
  void setLife(int32_t v) { SetU32LE(&bars[0], static_cast<uint32_t>(v)); }
  int32_t maxLife() const { return static_cast<int32_t>(GetU32LE(&bars[4])); }
  int32_t mana() const { return static_cast<int32_t>(GetU32LE(&bars[8])); }
  void setMana(int32_t v) { SetU32LE(&bars[8], static_cast<uint32_t>(v)); }
  int32_t maxMana() const { return static_cast<int32_t>(GetU32LE(&bars[12])); }

  // ---- position block ----
  uint16_t cellY() const { return GetU16LE(&position[0]); }
  uint16_t cellX() const { return GetU16LE(&position[2]); }
  void setCell(uint16_t row, uint16_t col) {
    SetU16LE(&position[0], row);
    SetU16LE(&position[2], col);
  }

  // ---- item block: slots 1-6 (another slot raises ERangeError) ----
  uint16_t itemNumber(int32_t slot) const;
  uint8_t itemCount(int32_t slot) const;
  void setItem(int32_t slot, uint16_t item, uint8_t count);
};

// Seats 1-14.
using THeroSeatTable = CheckedArray<TVex_HeroSeat, 1, 14>;
extern THeroSeatTable HeroSeats;
// Frees every seat (all blocks zero).
void ClearHeroSeats();
// The first seat 1-14 whose role id is the given one; 0 when none (and for
// role id 0, which marks free seats).
int32_t FindHeroSeat(int32_t roleId);

// One level entry of a hero's skill, as the hero data file holds it.
struct TVex_DotaSkillLevel {
  int32_t skillId = 0;
  std::string name; // at most 18 bytes
  uint8_t skillKind = 0;
  uint16_t manaCost = 0;
  uint8_t buttonValue = 0;
  uint8_t skillRange = 0;
  uint16_t cooldown = 0;
  uint8_t requiredLevel = 0;
  uint8_t targetKind = 0;
  int32_t areaSize = 0;
};

constexpr std::size_t kDotaHeroRecord = 1473, kDotaHeroCount = 51;
constexpr std::size_t kDotaDataSize = kDotaHeroRecord * kDotaHeroCount; // 75,123
constexpr std::size_t kDotaNoteRecord = 101, kDotaNoteCount = 1020;
constexpr std::size_t kDotaNoteSize = kDotaNoteRecord * kDotaNoteCount; // 103,020

// The two data tables, as read from their files (zero before the first load).
extern std::array<uint8_t, kDotaDataSize> DotaHeroes;
extern std::array<uint8_t, kDotaNoteSize> DotaNotes;

// Reads dat\Dota.dat and dat\Dota_Note.DAT under the data root. A missing
// file stops the load (the table keeps what it had; a missing hero file
// leaves the text file unread). A file shorter than its size leaves its
// table as it was and raises EInOutError.
void LoadDotaData();
// The two tables from bytes already read: fewer bytes than the table's size
// raise EInOutError and leave the table as it was.
void SetDotaHeroes(const std::string &bytes);
void SetDotaNotes(const std::string &bytes);

// Readers of the hero table; a hero outside 1-51, a skill outside 1-4 or a
// level outside 1-5 raises ERangeError.
uint8_t DotaHeroClass(int32_t hero);
std::string DotaHeroName(int32_t hero);
uint8_t DotaAttackRange(int32_t hero);
// Byte offset of a skill level entry in the hero table.
std::size_t DotaSkillOffset(int32_t hero, int32_t skill, int32_t level);
TVex_DotaSkillLevel DotaSkill(int32_t hero, int32_t skill, int32_t level);
// Text number 20 (hero - 1) + 5 (skill - 1) + level, and its text.
int32_t DotaNoteNumber(int32_t hero, int32_t skill, int32_t level);
std::string DotaNoteText(int32_t hero, int32_t skill, int32_t level);

// Fixed tables: names 0-51 (0 "随机英雄"), looks and selection-map figures
// 1-51. Another index raises ERangeError.
const std::string &HeroName(int32_t hero);
uint16_t HeroLook(int32_t hero);
int32_t HeroNpcType(int32_t hero);

// The hero-battle maps and their groups: A 17001-17003, B 17011-17090,
// C 17128, 17129, 17164-17172, 17174, 17175, 17316-17333, D 17339-17341;
// 17004 and 17005 are hero-battle maps of no group.
enum class THeroMapGroup : uint8_t { None, A, B, C, D };
THeroMapGroup HeroMapGroup(int32_t scene);
bool IsHeroBattleScene(int32_t scene);

} // namespace zu
