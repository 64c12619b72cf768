/*
 * Holds the hero battle's tables and answers lookups in them. LoadDotaData reads a file into a
 * buffer, and CommitTable copies it into the global byte array once its length is enough. The
 * readers then turn hero, skill and level into a byte offset and decode the field on each call, so
 * nothing is cached and before a load they give zeros and empty strings. Hero, skill, level and
 * slot numbers pass CheckRange before they index an array.
 */
#include "features/events/herobattle/hero_data.h"

#include <algorithm>

#include "base/code_sets.h"
#include "base/errors.h"
#include "platform/files.h"
#include "res/zu_file.h"

namespace zu {

THeroSeatTable HeroSeats;
std::array<uint8_t, kDotaDataSize> DotaHeroes{};
std::array<uint8_t, kDotaNoteSize> DotaNotes{};

namespace {

// Both bounds are allowed values. The callers rely on the throw, as they subtract 1 and index
// without a further test.
void CheckRange(int32_t v, int32_t lo, int32_t hi, const char *what) {
  if (v < lo || v > hi)
    throw ERangeError(std::string(what) + " " + std::to_string(v) + " outside " + std::to_string(lo) + "-" +
                      std::to_string(hi));
}

// A length byte and up to `width` bytes; a length past the width is cut.
std::string ShortString(const uint8_t *p, std::size_t width) {
  // The cut keeps a bad length byte from reading into the next field: with width 16 a length of
  // 200 gives 16 bytes.
  const std::size_t n = p[0] < width ? p[0] : width;
  return std::string(reinterpret_cast<const char *>(p + 1), n);
}

// A table changes only when all its bytes are there: a short file leaves
// the table as it was.
template <std::size_t N> void CommitTable(const std::string &bytes, std::array<uint8_t, N> &table, const char *what) {
  // The size test comes before the copy, so a throw leaves the old table whole. Bytes past N are
  // ignored.
  if (bytes.size() < N)
    throw EInOutError(std::string("short data file ") + what + " (" + std::to_string(bytes.size()) + " of " +
                      std::to_string(N) + " bytes)");
  std::copy_n(bytes.begin(), N, table.begin());
}

// Reads a whole table file into a buffer first. False when the file is
// missing.
template <std::size_t N> bool ReadTableFile(const std::string &path, std::array<uint8_t, N> &table) {
  if (!FileExists(path))
    return false;
  std::string bytes;
  if (!ReadWholeFile(path, bytes))
    throw EInOutError("unreadable data file " + path);
  CommitTable(bytes, table, path.c_str());
  return true;
}

} // namespace

uint8_t TVex_HeroSeat::skillLevel(int32_t skill) const {
  // The four levels lie in status bytes 42-45, between the gold (38-41) and allStatPoints (46);
  // without the check another number would hit those fields.
  CheckRange(skill, 1, 4, "skill");
  return status[41 + skill];
}

void TVex_HeroSeat::setSkillLevel(int32_t skill, uint8_t level) {
  CheckRange(skill, 1, 4, "skill");
  status[41 + skill] = level;
}

uint16_t TVex_HeroSeat::itemNumber(int32_t slot) const {
  CheckRange(slot, 1, 6, "item slot");
  // A slot takes three bytes, the item number in two and the count in one: slot 6 starts at 15 and
  // its count is byte 17, the last of the block.
  return GetU16LE(&items[3 * (slot - 1)]);
}

uint8_t TVex_HeroSeat::itemCount(int32_t slot) const {
  CheckRange(slot, 1, 6, "item slot");
  return items[3 * (slot - 1) + 2];
}

void TVex_HeroSeat::setItem(int32_t slot, uint16_t item, uint8_t count) {
  CheckRange(slot, 1, 6, "item slot");
  SetU16LE(&items[3 * (slot - 1)], item);
  items[3 * (slot - 1) + 2] = count;
}

void ClearHeroSeats() {
  for (long s = 1; s <= 14; ++s)
    HeroSeats[s] = TVex_HeroSeat{};
}

int32_t FindHeroSeat(int32_t roleId) {
  // Free seats hold role id 0, so without this test the search would return the first free seat as
  // a match.
  if (roleId == 0)
    return 0;
  for (long s = 1; s <= 14; ++s)
    if (HeroSeats[s].roleId == roleId)
      return static_cast<int32_t>(s);
  return 0;
}

void SetDotaHeroes(const std::string &bytes) { CommitTable(bytes, DotaHeroes, "dat\\Dota.dat"); }

void SetDotaNotes(const std::string &bytes) { CommitTable(bytes, DotaNotes, "dat\\Dota_Note.DAT"); }

void LoadDotaData() {
  if (!ReadTableFile(DataRoot + "dat\\Dota.dat", DotaHeroes))
    return;
  // The hero table is already replaced at this point and stays so if the text file is short and
  // raises. A missing text file passes silently, as the result is not used.
  ReadTableFile(DataRoot + "dat\\Dota_Note.DAT", DotaNotes);
}

uint8_t DotaHeroClass(int32_t hero) {
  CheckRange(hero, 1, 51, "hero");
  return DotaHeroes[kDotaHeroRecord * static_cast<std::size_t>(hero - 1) + 1];
}

std::string DotaHeroName(int32_t hero) {
  CheckRange(hero, 1, 51, "hero");
  // The name follows the 2 leading bytes and the 1440 bytes of skill entries (4 skills x 5 levels
  // x 72). Its length byte and 16 characters end at 1458, just before the attack range.
  return ShortString(&DotaHeroes[kDotaHeroRecord * static_cast<std::size_t>(hero - 1) + 1442], 16);
}

uint8_t DotaAttackRange(int32_t hero) {
  CheckRange(hero, 1, 51, "hero");
  return DotaHeroes[kDotaHeroRecord * static_cast<std::size_t>(hero - 1) + 1459];
}

std::size_t DotaSkillOffset(int32_t hero, int32_t skill, int32_t level) {
  CheckRange(hero, 1, 51, "hero");
  CheckRange(skill, 1, 4, "skill");
  CheckRange(level, 1, 5, "skill level");
  // Hero 2, skill 3, level 4 gives 1473 + 2 + 720 + 216 = 2411.
  return kDotaHeroRecord * static_cast<std::size_t>(hero - 1) + 2 + 360 * static_cast<std::size_t>(skill - 1) +
         72 * static_cast<std::size_t>(level - 1);
}

TVex_DotaSkillLevel DotaSkill(int32_t hero, int32_t skill, int32_t level) {
  // DotaSkillOffset checks the three numbers, and the 72-byte entry then lies inside the table.
  // The name's length byte is at 4 and its text at 5-22, which is why the kind follows at 23.
  const uint8_t *p = &DotaHeroes[DotaSkillOffset(hero, skill, level)];
  TVex_DotaSkillLevel s;
  s.skillId = static_cast<int32_t>(GetU32LE(p));
  s.name = ShortString(p + 4, 18);
  s.skillKind = p[23];
  s.manaCost = GetU16LE(p + 24);
  s.buttonValue = p[26];
  s.skillRange = p[27];
  s.cooldown = GetU16LE(p + 28);
  s.requiredLevel = p[30];
  s.targetKind = p[31];
  s.areaSize = static_cast<int32_t>(GetU32LE(p + 40));
  return s;
}

int32_t DotaNoteNumber(int32_t hero, int32_t skill, int32_t level) {
  CheckRange(hero, 1, 51, "hero");
  CheckRange(skill, 1, 4, "skill");
  CheckRange(level, 1, 5, "skill level");
  // The numbers run without gaps from 1 to 1020: hero 51, skill 4, level 5 gives 1000 + 15 + 5,
  // the count of text records.
  return 20 * (hero - 1) + 5 * (skill - 1) + level;
}

std::string DotaNoteText(int32_t hero, int32_t skill, int32_t level) {
  const int32_t n = DotaNoteNumber(hero, skill, level);
  return ShortString(&DotaNotes[kDotaNoteRecord * static_cast<std::size_t>(n - 1)], 100);
}

namespace {

// The display names of heroes 1-40 (0 is the random choice); 41-51 repeat
// those of 16, 18, 21, 22, 23, 25 and 36-40, 13 that of 4 and 15 that of 6.
const std::array<const char *, 41> kOwnNames = {
    "随机英雄", "青锋剑客", "铁掌神丐", "玉笛书生", "白衣刀客", "峨嵋师太", "少林武僧", "逍遥散人", "天山童姥",
    "江南书剑", "塞外狂刀", "苗疆蛊师", "东海渔隐", "白衣刀客", "昆仑剑仙", "峨嵋师太", "大漠孤鹰", "落霞仙子",
    "铁甲将军", "飞刀浪子", "追风神捕", "西域番僧", "南海神尼", "北冥剑圣", "百花谷主", "灵蛇郎君", "血刀老祖",
    "紫霞真人", "金刀驸马", "铁面判官", "神机妙算", "烈火头陀", "寒冰仙子", "独臂神尼", "醉拳酒仙", "长风镖头",
    "无影神偷", "碧海潮生", "天外飞仙", "断肠刀客", "凌波仙子"};

// Entry k is the hero whose name hero 41 + k takes, so the order matters: hero 43 takes the name
// of hero 21.
const std::array<int32_t, 11> kSharedNames = {16, 18, 21, 22, 23, 25, 36, 37, 38, 39, 40};

const std::array<std::string, 52> kHeroNames = [] {
  std::array<std::string, 52> names;
  for (int32_t h = 0; h <= 40; ++h)
    names[static_cast<std::size_t>(h)] = kOwnNames[static_cast<std::size_t>(h)];
  // These two lines win over entries 13 and 15 of kOwnNames, so editing those entries changes
  // nothing.
  names[13] = names[4];
  names[15] = names[6];
  for (int32_t k = 0; k < 11; ++k)
    names[static_cast<std::size_t>(41 + k)] =
        names[static_cast<std::size_t>(kSharedNames[static_cast<std::size_t>(k)])];
  return names;
}();

// Indexed by hero - 1. Heroes 41-51 repeat the looks of the heroes in kSharedNames, in the same
// order, so a change to one of the pair needs the other changed too.
const std::array<uint16_t, 51> kHeroLooks = {
    10684, 10680, 10690, 10692, 10694, 10695, 10687, 10505, 10693, 10691, 10682, 10688, 10692,
    10694, 10695, 10724, 10732, 10690, 10738, 10726, 10725, 10744, 10741, 10746, 10745, 10739,
    10751, 10731, 10742, 10753, 10752, 10736, 10743, 10740, 10735, 10754, 10734, 10747, 10723,
    10749, 10724, 10690, 10725, 10744, 10741, 10745, 10754, 10734, 10747, 10723, 10749};

// Indexed by hero - 1, with 41-51 again repeating the entries of the kSharedNames heroes: 41 and
// 16 both have 60797.
const std::array<int32_t, 51> kHeroNpcTypes = {
    60257, 60255, 60254, 60252, 60251, 60253, 60256, 60261, 60258, 60259, 60260, 20262, 60252,
    60251, 60253, 60797, 60798, 60799, 60800, 60801, 60802, 60803, 60804, 60805, 60806, 60807,
    60808, 60809, 60810, 60811, 60812, 60813, 60814, 60815, 60816, 60817, 60818, 60819, 60820,
    60821, 60797, 60799, 60802, 60803, 60804, 60806, 60817, 60818, 60819, 60820, 60821};

} // namespace

const std::string &HeroName(int32_t hero) {
  CheckRange(hero, 0, 51, "hero name");
  return kHeroNames[static_cast<std::size_t>(hero)];
}

uint16_t HeroLook(int32_t hero) {
  CheckRange(hero, 1, 51, "hero look");
  return kHeroLooks[static_cast<std::size_t>(hero - 1)];
}

int32_t HeroNpcType(int32_t hero) {
  CheckRange(hero, 1, 51, "hero figure");
  return kHeroNpcTypes[static_cast<std::size_t>(hero - 1)];
}

THeroMapGroup HeroMapGroup(int32_t s) {
  if (InRange(s, 17001, 17003))
    return THeroMapGroup::A;
  if (InRange(s, 17011, 17090))
    return THeroMapGroup::B;
  if (InRange(s, 17128, 17129) || InRange(s, 17164, 17172) || InRange(s, 17174, 17175) || InRange(s, 17316, 17333))
    return THeroMapGroup::C;
  if (InRange(s, 17339, 17341))
    return THeroMapGroup::D;
  return THeroMapGroup::None;
}

// 17004 and 17005 are tested apart because HeroMapGroup gives None for them; a test of the group
// alone would miss them.
bool IsHeroBattleScene(int32_t s) { return HeroMapGroup(s) != THeroMapGroup::None || InRange(s, 17004, 17005); }

} // namespace zu
