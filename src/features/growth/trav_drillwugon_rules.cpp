// The self-practice rules: whether the own character may practise an art
// now, and in which category. Every refusal is one system line.
#include <algorithm>
#include <array>

#include "base/clock.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_itemtable.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_drillwugon.h"
#include "hud/chat/tzu_noteform.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Without a note window the text is dropped, but the callers still refuse.
void Refuse(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

// Basic art k (1..15) as the practice rules name it.
const std::array<const char *, 16> kDrillBasicNames = {
    "",         "基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功", "基本刺术",
    "基本身法", "基本毒术", "基本医术", "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};

// k counts from 1 while the array counts from 0. The range is not tested here, so a caller must
// pass 1..15.
uint16_t BasicLevel(const Tzu_Role &r, int32_t k) { return r.AdvSkills[k - 1].Level; }

// A basic art at level 0 still counts as known once it has some experience. The range test comes
// first because categories read from an art's record may lie outside 1..15 and must not index the
// array.
bool HasBasic(const Tzu_Role &r, int32_t k) {
  return k >= 1 && k <= 15 && (r.AdvSkills[k - 1].Level != 0 || r.AdvSkills[k - 1].Exp != 0);
}

struct ScriptureRow {
  uint16_t school;
  uint16_t item;
  std::array<uint16_t, 4> arts;
};

// The lookup goes by school and stops at the first match, so a school may have one row only. An
// art may stand in several rows: 1052 does.
const ScriptureRow kScriptures[] = {
    {10, 58184, {1050, 1051, 1052, 1053}}, {11, 58185, {1125, 1126, 1127, 1128}}, {12, 58186, {1213, 1214, 1215, 1216}},
    {15, 58187, {1522, 1523, 1524, 1525}}, {19, 58190, {1910, 1911, 1912, 1913}}, {23, 58188, {2310, 2311, 2312, 2313}},
    {25, 58189, {2513, 2514, 2515, 2516}}, {26, 58194, {2622, 2623, 2624, 2625}}, {32, 58191, {3206, 3207, 3208, 3209}},
    {33, 58193, {3309, 3310, 3311, 3312}}, {36, 58192, {3612, 3613, 3614, 3615}}, {21, 64806, {2130, 2131, 2132, 1052}},
    {22, 64807, {2225, 2226, 2227, 1052}}, {27, 33542, {2727, 2728, 2729, 1052}}, {14, 33617, {1424, 1425, 1426, 1052}},
};

const uint16_t kCap100[] = {1051, 1127, 1215, 1336, 1524, 1912, 2312, 2515, 2624, 3208, 3311, 3614};
const uint16_t kCap200[] = {1050, 1125, 1214, 1424, 1523, 1915, 2130, 2212, 2311, 2514, 2623, 2727, 3207, 3314, 3613};

// The comparison is made in int32_t, so an id above 65535 matches nothing instead of wrapping onto
// a listed art.
template <std::size_t N> bool Among(const uint16_t (&list)[N], int32_t id) {
  return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

// The weapon category of a worn weapon: its kind byte mapped, then the
// fixed weapons.
int32_t WeaponCategory(uint16_t weapon) {
  int32_t w = zu_ItemTable ? ItemRecordOf(weapon).kind() : 0;
  // Kinds 2, 3, 4 and 5 become categories 3, 5, 2 and 4; kind 1 and the rest pass through
  // unchanged. Only results 1..5 matter to ChooseCategory, which accepts categories from 6 up with
  // whatever weapon is worn.
  switch (w) {
  case 2:
    w = 3;
    break;
  case 3:
    w = 5;
    break;
  case 4:
    w = 2;
    break;
  case 5:
    w = 4;
    break;
  default:
    break;
  }
  // These ids override the mapped kind, paired by position: 15902 gives 1 and 15906 gives 5. Both
  // arrays must keep the same length and order.
  static const uint16_t kFixed[] = {15901, 15902, 15903, 15904, 15905, 15906};
  static const int32_t kFixedCategory[] = {8, 1, 2, 3, 4, 5};
  for (std::size_t i = 0; i < 6; ++i)
    if (weapon == kFixed[i])
      w = kFixedCategory[i];
  return w;
}

} // namespace

bool TRav_DrillWugon::IsForbiddenAfterCastration(int32_t artId) {
  static const uint16_t kSingles[] = {1001, 1002, 1008, 1011, 1014, 1027, 1028, 1029, 1033, 1040, 1046,
                                      1101, 1102, 1107, 1110, 1112, 1114, 1121, 1201, 1504, 1520, 1702,
                                      2202, 2206, 2212, 2606, 2618, 2619, 2702, 3008, 3101, 3107, 3402,
                                      3501, 3502, 3800, 3827, 3842, 3848, 3858, 3891, 4031};
  // Both ends belong to the range: {1017, 1019} covers 1017, 1018 and 1019.
  static const uint16_t kRanges[][2] = {{1017, 1019}, {2300, 2308}, {3406, 3409}, {4018, 4021}, {4023, 4028}};
  if (Among(kSingles, artId))
    return true;
  for (const auto &r : kRanges)
    if (artId >= r[0] && artId <= r[1])
      return true;
  return false;
}

// The last checked art is cleared before anything is tested, so it is 0 after a pass as well as
// after a refusal. Without a role the school is 0, which no row carries, so the role is not
// touched inside the loop.
bool TRav_DrillWugon::CheckSchoolScripture(int32_t artId) {
  lastCheckedArt = 0;
  const uint16_t school = zu_Role ? zu_Role->GetFactionId() : 0;
  for (const ScriptureRow &row : kScriptures)
    if (row.school == school) {
      if (zu_Role->CompareItemCount(row.item, 0, 1) &&
          std::find(row.arts.begin(), row.arts.end(), artId) != row.arts.end())
        return true;
      break;
    }
  // A character without a row (or without a school) has no scripture.
  Refuse("缺少石壁抄本");
  return false;
}

// The tests run in order and the first unmet one gives the only line shown. A class other than 1
// or 2, or a missing role, fails silently and changes nothing. A pass also starts the practice: it
// clears `stopped` and stamps the action time.
bool TRav_DrillWugon::CheckClassRequirements(int32_t klass) {
  if ((klass != 1 && klass != 2) || !zu_Role)
    return false;
  const Tzu_Role &r = *zu_Role;
  const auto fail = [this](const std::string &text) {
    lastCheckedArt = 0;
    Refuse(text);
    return false;
  };
  // A selection outside the list gives art 0, which for class 2 falls through to the general
  // requirements at the end.
  const uint16_t art = Arts.selectedIndex >= 0 && Arts.selectedIndex < Arts.count
                           ? Arts.artIds[static_cast<std::size_t>(Arts.selectedIndex)]
                           : 0;
  if (klass == 1) {
    if (r.JingMax < 888)
      return fail("精最大值不够喔");
    if (r.QiMax < 8888)
      return fail("气最大值不够喔");
    if (r.ShenMax < 888)
      return fail("神最大值不够喔");
    if (r.CombatExp < 10000000u)
      return fail("实战经验不足");
    if (r.SchoolSkill < 100)
      return fail("门派技能等级不足");
    if (BasicLevel(r, 6) < 100)
      return fail("基本内功等级不足");
    // The order settles which shortage is named first: 8, then 14, then 13.
    for (int32_t k : {8, 14, 13})
      if (BasicLevel(r, k) < 100)
        return fail(std::string(kDrillBasicNames[static_cast<std::size_t>(k)]) + "等级不足");
  } else if (art == 3862 || art == 3801) {
    // These two pass at once.
  } else if (art == 2203) {
    if (BasicLevel(r, 6) < 100)
      return fail("基本内功等级不足");
    if (BasicLevel(r, 14) < 100)
      return fail("拆招卸力等级不足");
    if (r.CombatExp < 1500000u)
      return fail("实战经验不足");
    if (BasicLevel(r, 13) < 100)
      return fail("闪躲踪跃等级不足");
  } else {
    const int64_t quarters = StageSession() ? StageSession()->roleTimeQuarters : 0;
    // One unit is 75 seconds and the division rounds down: 72000 units give exactly 1500 hours and
    // pass, 71999 give 1499 and fail. Without a session the time is 0, so art 3972 is refused.
    const int64_t hours = quarters * 75 / 3600;
    if (art == 3972 && hours < 1500) {
      // This refusal leaves the last checked art as it was.
      Refuse("你在线时间还不够喔！");
      return false;
    }
    if (r.Composure < 20)
      return fail("定力不足");
    if (r.Agility < 25)
      return fail("机敏不足");
    if (BasicLevel(r, 6) < 100)
      return fail("基本内功等级不足");
    if (r.CombatExp < 4000000u)
      return fail("实战经验不足");
    if (r.JianghuExp < 27000u)
      return fail("江湖历练不足");
  }
  lastCheckedArt = 0;
  lastActionTime = zu_NowTime;
  stopped = 0;
  return true;
}

bool TRav_DrillWugon::CheckLevelCap(int32_t artId, uint8_t level) {
  // A level equal to the cap still passes: with cap 100, level 100 goes on and 101 is refused. 256
  // lies above what a uint8_t can hold, so unlisted arts are not limited.
  const int32_t cap = Among(kCap100, artId) ? 100 : Among(kCap200, artId) ? 200 : 256;
  if (level > cap) {
    Refuse("武功等级过高，无法再练");
    return false;
  }
  return true;
}

int32_t TRav_DrillWugon::ChooseCategory(int32_t artId, int32_t level) {
  if (!zu_Role || !QI_KFManager)
    return 0;
  const Tzu_Role &r = *zu_Role;
  const int32_t index = QI_KFManager->FindSkillAttrIndex(artId);
  if (index < 0)
    return 0;
  // Candidate categories stay in the order of the record, and that order decides which is chosen
  // below.
  std::vector<int32_t> list;
  if (artId <= 9999) {
    if (const TKFAtrRec *rec = QI_KFManager->FindSkillAttr(artId))
      for (uint8_t c : rec->categories)
        if (c != 0)
          list.push_back(c);
  } else {
    // Above 9999 the category is the record's position plus one, so index 0 stands for category 1.
    list.push_back(index + 1);
  }
  if (list.empty())
    return 0;
  const uint16_t weapon = r.Worn[6].ItemId;
  int32_t chosen = 0;
  if (weapon != 0) {
    const int32_t w = WeaponCategory(weapon);
    const bool freeHand = (weapon >= 18000 && weapon <= 18999) || weapon == 15901;
    // A single candidate of 7 or 12 is enough to refuse an armed character, even if another
    // candidate would suit the weapon.
    if (!freeHand && std::any_of(list.begin(), list.end(), [](int32_t k) { return k == 7 || k == 12; })) {
      Refuse("练习武功必须搭配相对应的武器");
      return 0;
    }
    // Tells the two refusals apart: a known basic art that does not fit the weapon asks for
    // another weapon, while no known basic art at all gets the other line.
    bool passedOver = false;
    for (int32_t k : list) {
      if (!HasBasic(r, k))
        continue;
      if (k >= 6 || k == w) {
        chosen = k;
        break;
      }
      passedOver = true;
    }
    if (chosen == 0) {
      Refuse(passedOver ? "练习武功必须搭配相对应的武器" : "无符合的基本武功");
      return 0;
    }
  } else {
    // With bare hands the last candidate alone decides whether a weapon is demanded: {6, 3} is
    // refused here, while {3, 6} goes on and may choose 6.
    if (list.back() >= 1 && list.back() <= 5) {
      Refuse("练习武功必须搭配相对应的武器");
      return 0;
    }
    for (int32_t k : list)
      if (k >= 6 && HasBasic(r, k)) {
        chosen = k;
        break;
      }
    if (chosen == 0) {
      Refuse("无符合的基本武功");
      return 0;
    }
  }
  // HasBasic has already held `chosen` to 1..15, so the index is in range.
  if (r.EquippedArts[chosen - 1] == 0) {
    Refuse("必须先装备该武功才可以练习");
    return 0;
  }
  const bool waived = r.CompareItemCount(40787, 0, 1);
  // The art may be at most one and a half times the basic level: with basic 100, level 150 gives
  // 50 against 50 and passes, 151 is refused. The divisions are in floating point, since whole
  // numbers would let 151 and 152 through. From level 195 the test no longer applies.
  if (!waived && level < 195 && level / 3.0 > BasicLevel(r, chosen) / 2.0) {
    Refuse("基本武功等级不足");
    return 0;
  }
  // The experience needed is five times the square of the level: 50000 at level 100.
  if (!waived && int64_t{r.CombatExp} < 5 * int64_t{level} * level) {
    Refuse("实战经验不足");
    return 0;
  }
  return chosen;
}

} // namespace zu
