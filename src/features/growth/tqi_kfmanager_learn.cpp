// The learning table and the check the learning window runs before it asks
// the server to teach an art.
#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_datafile.h"
#include "data/tfilelog.h"
#include "features/growth/kf_learning_state.h"
#include "features/growth/tqi_kfmanager.h"
#include "hud/lists/zu_listkit.h"
#include "text/gbk_cut.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Bytes per record after the two-byte count. The last field ReadLearnTable reads ends at byte 85,
// so this size and the offsets there must change together.
constexpr std::size_t kLearnSize = 86;

// The arts a castrated character may not learn under sex rule 2.
constexpr int32_t kCastrationForbidden[] = {
    1001, 1002, 1008, 1011, 1014, 1017, 1018, 1019, 1027, 1028, 1029, 1033, 1040, 1046, 1101, 1102, 1107, 1110, 1112,
    1114, 1121, 1201, 1504, 1520, 1702, 2202, 2206, 2212, 2300, 2301, 2302, 2303, 2304, 2305, 2306, 2307, 2308, 2606,
    2618, 2619, 2702, 3008, 3101, 3107, 3402, 3406, 3407, 3408, 3409, 3501, 3502, 3800, 3842, 3848, 3858, 3891,
};

// Indexed by basic kind minus one: kind 1 takes the first text and kind 15 the last. Reordering
// the texts would name the wrong skill in a refusal.
constexpr const char *kBasicSkillTexts[15] = {
    "基本刀法等级需要", "基本枪法等级需要", "基本剑法等级需要", "基本鞭法等级需要", "基本棍法等级需要",
    "基本内功等级需要", "基本刺术等级需要", "基本轻功等级需要", "基本毒术等级需要", "基本医术等级需要",
    "基本阵法等级需要", "搏击格斗等级需要", "闪躲纵跃等级需要", "拆招卸力等级需要", "基本暗器等级需要",
};

std::string N(int64_t v) { return IntToStr(v); }

// Both ends of the range count. Bags 1 to 5 are searched, bag 0 is not, and an entry with item id
// 0 is passed over whatever the range.
bool CarriesItemBetween(const Tzu_Role &r, int32_t low, int32_t high) {
  for (int32_t bag = 1; bag <= 5; ++bag)
    for (const TRoleItemEntry &e : r.Bags[bag])
      if (e.ItemId != 0 && e.ItemId >= low && e.ItemId <= high)
        return true;
  return false;
}

// The refusal of an attribute requirement, empty when it is met or the
// kind is not one the check knows.
std::string AttributeRefusal(const Tzu_Role &r, uint8_t kind, int32_t v) {
  // Only a requirement above the current value refuses, so an equal value passes: with 30
  // required, an arm strength of 29 gives "臂力等级需要30级" and 30 gives an empty text.
  const auto atLeast = [&](int64_t have, const char *text, bool level) {
    return v > have ? std::string(text) + N(v) + (level ? "级" : "") : std::string();
  };
  switch (kind) {
  case 30:
    return atLeast(r.ArmStrength, "臂力等级需要", true);
  case 31:
    return atLeast(r.Courage, "胆识等级需要", true);
  case 32:
    return atLeast(r.Insight, "悟性等级需要", true);
  case 33:
    return atLeast(r.Fortune, "福缘等级需要", true);
  case 34:
    return atLeast(r.Composure, "定力等级需要", true);
  case 35:
    return atLeast(r.Agility, "机敏等级需要", true);
  case 36:
    return atLeast(r.Constitution, "根骨等级需要", true);
  case 41:
    return atLeast(r.Attr41, "攻击力等级需要", true);
  case 42:
    return atLeast(r.Attr42, "防御力等级需要", true);
  case 43:
    return atLeast(r.CombatExp, "实战经验需要", false);
  case 55:
    return atLeast(r.KillingAura, "杀气需要", false);
  case 56:
    // A ceiling, unlike the kinds around it: with a limit of 10, a pk value of 10 passes and 11 is
    // refused.
    return r.PkValue > v ? "pk值不可高于" + N(v) : std::string();
  case 61:
    return atLeast(r.Fame, "名声需要", false);
  case 68:
    return atLeast(r.JianghuExp, "江湖历练需要", false);
  case 80:
    return r.ArtInclination < v ? "武功顷向不符无法学习" : std::string();
  // Kind 0 and numbers without a case impose nothing, so a new kind in the table goes unchecked
  // until it gets a case here.
  default:
    return std::string();
  }
}

// A prerequisite is met only by an art in the learned list: one not learnt
// fails even a required level of 0.
bool HoldsArtAtLevel(const Tzu_Role &r, int32_t artId, uint16_t level) {
  // The limit of 50 holds whatever SkillCount says. The first entry with the id decides the
  // result.
  for (int32_t i = 0; i < r.SkillCount && i < 50; ++i)
    if (r.Skills[i].ArtId == artId)
      return r.Skills[i].Level >= level;
  return false;
}

// Returns the text of the first rule that fails, or an empty string when all hold. The order of
// the checks therefore decides which reason is shown when several fail.
std::string Refusal(const TQI_KFManager &arts, const TKFLearnRec &rec, const Tzu_Role &r) {
  if (rec.school != 0 && rec.school != r.GetFactionId())
    return "门派不符,无法学习";
  switch (rec.sexRule) {
  case 0:
    if (r.Sex != 1)
      return "性别不符,无法学习";
    break;
  case 1:
    if (r.Sex != 2)
      return "性别不符,无法学习";
    break;
  // Open to either sex; a castrated character is refused only the arts in the list above. Rule 3
  // is the reverse and admits castrated characters alone.
  case 2:
    if (r.SelfCastrated != 0 && std::find(std::begin(kCastrationForbidden), std::end(kCastrationForbidden),
                                          rec.artId) != std::end(kCastrationForbidden))
      return "自宫者无法学习";
    break;
  case 3:
    if (r.SelfCastrated == 0)
      return "自宫者才可学习";
    break;
  default:
    break;
  }
  // A slot with art id 0 is skipped; every filled slot must be met, not just one of them.
  for (std::size_t k = 0; k < rec.artIds.size(); ++k)
    if (rec.artIds[k] != 0 && !HoldsArtAtLevel(r, rec.artIds[k], rec.artLevels[k]))
      return arts.GetSkillName(rec.artIds[k]) + "等级需要" + N(rec.artLevels[k]) + "级";
  // The kind selects which role level is compared; a kind other than these three is ignored
  // together with its level.
  for (std::size_t k = 0; k < rec.lifeSkillKinds.size(); ++k) {
    const uint8_t level = rec.lifeSkillLevels[k];
    switch (rec.lifeSkillKinds[k]) {
    case 73:
      if (r.SchoolSkill < level)
        return "门派技能等级需要" + N(level) + "级";
      break;
    case 170:
      if (r.ReadingLevel < level)
        return "读书识字等级需要" + N(level) + "级";
      break;
    case 172:
      if (r.TradingLevel < level)
        return "交易之道等级需要" + N(level) + "级";
      break;
    default:
      break;
    }
  }
  for (std::size_t k = 0; k < rec.basicKinds.size(); ++k) {
    const uint8_t kind = rec.basicKinds[k];
    // Keeps kind - 1 inside the 15 texts. Kind 6, for example, compares AdvSkills[5] and names
    // "基本内功".
    if (kind == 0 || kind > 15)
      continue;
    if (r.AdvSkills[kind - 1].Level < rec.basicLevels[k])
      return std::string(kBasicSkillTexts[kind - 1]) + N(rec.basicLevels[k]) + "级";
  }
  for (std::size_t k = 0; k < rec.attrKinds.size(); ++k)
    if (std::string text = AttributeRefusal(r, rec.attrKinds[k], rec.attrValues[k]); !text.empty())
      return text;
  // The exclusion uses the same kind numbers as the requirements above, but here any level other
  // than 0 refuses.
  if (rec.excludedLifeSkill == 73 && r.SchoolSkill != 0)
    return "不可以有门派技能";
  if (rec.excludedLifeSkill == 170 && r.ReadingLevel != 0)
    return "不可以有读书识字技能";
  if (rec.excludedLifeSkill == 172 && r.TradingLevel != 0)
    return "不可以有交易之道技能";
  // Both bounds are inclusive and neither has an "unset" value: a record with 0 for both admits
  // only a good-evil value of exactly 0.
  if (r.GoodEvil > rec.goodEvilHigh)
    return "善恶值不可高于" + N(rec.goodEvilHigh);
  if (r.GoodEvil < rec.goodEvilLow)
    return "善恶值不可低于" + N(rec.goodEvilLow);
  // Any one item of the range is enough, but the refusal names only the lowest one.
  if (rec.itemLow != 0 && !CarriesItemBetween(r, rec.itemLow, rec.itemHigh))
    return CutGbkText("缺少" + listkit::ItemName(static_cast<uint16_t>(rec.itemLow)), 68);
  return std::string();
}

} // namespace

// The table is emptied first, so a missing file leaves no records from an earlier load.
void TQI_KFManager::LoadLearnTable(const std::string &root) {
  Learns.clear();
  const auto bytes = ReadDataFile(root, "dat\\KFLearn.dat");
  if (!bytes) {
    ShowDataFileMessage("no KFLearn.dat");
    return;
  }
  ReadLearnTable(*bytes);
}

bool TQI_KFManager::ReadLearnTable(const std::string &bytes) {
  std::vector<TKFLearnRec> &table = Learns;
  table.clear();
  // With fewer than two bytes there is no count to read, so it stays 0 for the log line. Three
  // records need 2 + 3 * 86 = 260 bytes.
  const std::size_t count = bytes.size() >= 2 ? GetU16LE(bytes.data()) : 0;
  // Bytes after the last record are ignored; only a short file is an error.
  if (bytes.size() < 2 || bytes.size() < 2 + count * kLearnSize) {
    WriteErrorLog("dat\\KFLearn.dat: " + std::to_string(bytes.size()) + " bytes do not hold " + std::to_string(count) +
                  " records of 86");
    // The table was cleared above, so a short file leaves it empty rather than partly filled.
    return false;
  }
  table.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char *p = bytes.data() + 2 + i * kLearnSize;
    // The cast keeps bytes above 127 positive where char is signed.
    const auto u8 = [&](std::size_t at) { return static_cast<uint8_t>(p[at]); };
    const auto u16 = [&](std::size_t at) { return GetU16LE(p + at); };
    TKFLearnRec &l = table[i];
    // Bytes 0, 3, 44 and 45 of a record are not read.
    l.artId = u16(1);
    l.school = u16(4);
    l.sexRule = u8(6);
    // Stored as signed 16-bit values, so 0xFFFF becomes -1 and a bound may lie below zero.
    l.goodEvilLow = static_cast<int16_t>(u16(7));
    l.goodEvilHigh = static_cast<int16_t>(u16(9));
    l.excludedLifeSkill = u8(11);
    for (std::size_t k = 0; k < 3; ++k) {
      l.lifeSkillKinds[k] = u8(12 + k);
      l.lifeSkillLevels[k] = u8(15 + k);
      l.artIds[k] = u16(24 + 2 * k);
      l.artLevels[k] = u16(30 + 2 * k);
    }
    for (std::size_t k = 0; k < 2; ++k) {
      l.basicKinds[k] = u8(18 + k);
      l.basicLevels[k] = u16(20 + 2 * k);
    }
    for (std::size_t k = 0; k < 8; ++k) {
      l.attrKinds[k] = u8(36 + k);
      l.attrValues[k] = static_cast<int32_t>(GetU32LE(p + 46 + 4 * k));
    }
    l.itemLow = static_cast<int32_t>(GetU32LE(p + 78));
    l.itemHigh = static_cast<int32_t>(GetU32LE(p + 82));
  }
  return true;
}

// An empty text means no objection was found, which is also the result while masterTeaching is
// set, when the art has no record or when there is no own role. If an art has several records, the
// first one counts.
void TQI_KFManager::CheckLearnable(int32_t id, std::string &text) const {
  text.clear();
  if (LearningState.masterTeaching != 0)
    return;
  const auto rec = std::find_if(Learns.begin(), Learns.end(), [&](const TKFLearnRec &l) { return l.artId == id; });
  if (rec == Learns.end() || !zu_Role)
    return;
  text = Refusal(*this, *rec, *zu_Role);
}

} // namespace zu
