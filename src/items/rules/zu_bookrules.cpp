/*
 * Decides which books, special-skill items and secret manuals the own role qualifies for, reading
 * the role and the session and changing neither. Learnt arts are tested through HasSkillAtLevel,
 * and the attribute tables go through Holds. CheckSpecialSkillItem judges in two stages, the first
 * on experience and arts, the second on attributes or a substitute item. ManualGrantedLevel tries
 * a manual's grants from the highest down and combines each with ManualSkillPrerequisites, except
 * for one grant of item 58668.
 */
#include "items/rules/zu_bookrules.h"

#include <initializer_list>

#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "hud/controlbar/zu_controlform.h"
#include "items/item_battle_links.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Base skills by number.
enum : int8_t {
  // The values index the role's AdvSkills array, so they cannot be renumbered freely.
  kBlade = 0,
  kSpear = 1,
  kSword = 2,
  kWhip = 3,
  kStaff = 4,
  kInner = 5,
  kStab = 6,
  kFist = 11,
  kParry = 13,
  // Marks a grant that asks for no base skill; Holds then skips the array access, which -1 would
  // take out of range.
  kBookNoArt = -1
};

// Without a session the time counts as 0, so every online-time requirement in these checks fails.
int32_t OnlineKe() { return StageSession() ? StageSession()->roleTimeQuarters : 0; }

// Reads zu_Role without a null test, as do Castrated, CombatExp, InSchool and Holds. The public
// functions return early without a role before they reach these helpers.
int32_t BaseSkill(int32_t skill) { return zu_Role->AdvSkills[skill].Level; }

bool Castrated() { return zu_Role->SelfCastrated == 1; }

int64_t CombatExp() { return zu_Role->GetCombatExp64(); }

bool AnyAt(std::initializer_list<int32_t> arts, int32_t level) {
  for (int32_t a : arts)
    if (HasSkillAtLevel(a, level))
      return true;
  return false;
}

// Belonging to a listed school is not enough: SchoolSkill must also be at least 100.
bool InSchool(std::initializer_list<int32_t> schools) {
  const int32_t own = zu_Role->GetFactionId();
  for (int32_t s : schools)
    if (s == own)
      return zu_Role->SchoolSkill >= 100;
  return false;
}

// One grant's requirements: minimum attributes (comprehension a maximum
// where insightMax is set), experience, a base skill and the flag.
struct TGrant {
  uint8_t arm, courage, insight, fortune, composure, agility, constitution;
  // Turns insight from a minimum into a maximum for this grant.
  bool insightMax;
  int64_t combat;
  uint32_t jianghu;
  int8_t base;
  uint16_t baseLevel;
  // True demands the flag; false accepts the role with or without it.
  bool castrated;
};

bool Holds(const TGrant &g) {
  const Tzu_Role &r = *zu_Role;
  // Item 58669 shows the maximum: its top grant takes insight up to 25 and its low grant up to 28,
  // so 27 rules out the top grant but not the low one.
  const bool insight = g.insightMax ? r.Insight <= g.insight : r.Insight >= g.insight;
  return r.ArmStrength >= g.arm && r.Courage >= g.courage && insight && r.Fortune >= g.fortune &&
         r.Composure >= g.composure && r.Agility >= g.agility && r.Constitution >= g.constitution &&
         CombatExp() >= g.combat && r.JianghuExp >= g.jianghu &&
         (g.base == kBookNoArt || BaseSkill(g.base) >= g.baseLevel) && (!g.castrated || Castrated());
}

struct TManual {
  uint16_t item;
  int32_t art;
  // The top grant leads to level 200 and is tried first; the low grant leads to 150.
  TGrant top, low;
};

// arm, courage, insight, fortune, composure, agility, constitution,
// insight max, combat, jianghu, base skill, level, castrated.
constexpr TManual kManuals[] = {
    {33613,
     5524,
     {60, 0, 0, 55, 0, 0, 55, false, 0, 60000, kFist, 130, false},
     {50, 0, 0, 50, 0, 0, 45, false, 0, 60000, kFist, 130, false}},
    {33615,
     5525,
     {60, 0, 50, 35, 0, 0, 40, false, 0, 60000, kFist, 130, false},
     {50, 0, 40, 30, 0, 0, 40, false, 0, 60000, kFist, 130, false}},
    {33705,
     5526,
     {60, 0, 0, 50, 0, 45, 0, false, 0, 45000, kSword, 130, false},
     {55, 0, 0, 40, 0, 40, 0, false, 0, 45000, kSword, 130, false}},
    {33707,
     5527,
     {60, 0, 50, 0, 40, 0, 50, false, 0, 60000, kFist, 130, false},
     {55, 0, 45, 0, 30, 0, 45, false, 0, 60000, kFist, 130, false}},
    {33709,
     5528,
     {55, 30, 0, 35, 0, 60, 0, false, 0, 60000, kWhip, 130, false},
     {45, 20, 0, 30, 0, 45, 0, false, 0, 60000, kWhip, 130, false}},
    {33819,
     5529,
     {55, 0, 30, 35, 0, 60, 0, false, 0, 60000, kFist, 130, false},
     {45, 0, 20, 30, 0, 50, 0, false, 0, 60000, kFist, 130, false}},
    {57978,
     5522,
     {60, 0, 55, 0, 35, 0, 50, false, 0, 50000, kSpear, 130, false},
     {55, 0, 45, 0, 30, 0, 50, false, 0, 50000, kSpear, 130, false}},
    {57980,
     5523,
     {60, 0, 0, 50, 0, 0, 40, false, 0, 60000, kFist, 130, false},
     {50, 0, 0, 40, 0, 0, 35, false, 0, 60000, kFist, 130, false}},
    {58668,
     5508,
     {40, 30, 0, 60, 0, 45, 30, false, 80000000, 100000, kFist, 130, false},
     {40, 30, 0, 50, 0, 45, 30, false, 80000000, 100000, kFist, 130, false}},
    {58669,
     5500,
     {60, 0, 25, 50, 0, 0, 55, true, 50000000, 50000, kFist, 130, false},
     {50, 0, 28, 40, 0, 0, 45, true, 50000000, 50000, kFist, 130, false}},
    {58670,
     5501,
     {0, 35, 65, 45, 35, 0, 0, false, 0, 50000, kSword, 130, false},
     {0, 30, 60, 40, 30, 0, 0, false, 0, 50000, kSword, 130, false}},
    {58671,
     5502,
     {0, 0, 60, 55, 35, 50, 0, false, 0, 50000, kStab, 130, false},
     {0, 0, 55, 45, 30, 50, 0, false, 0, 50000, kStab, 130, false}},
    {58672,
     5510,
     {0, 28, 60, 40, 0, 50, 0, false, 45000000, 50000, kStaff, 130, false},
     {0, 28, 50, 30, 0, 45, 0, false, 45000000, 50000, kStaff, 130, false}},
    {58673,
     5507,
     {60, 0, 50, 35, 0, 40, 0, false, 45000000, 50000, kBlade, 130, false},
     {50, 0, 40, 30, 0, 40, 0, false, 45000000, 50000, kBlade, 130, false}},
    {58674,
     5509,
     {55, 25, 0, 0, 35, 55, 0, false, 45000000, 50000, kWhip, 130, false},
     {45, 20, 0, 0, 30, 40, 0, false, 45000000, 50000, kWhip, 130, false}},
    {58675,
     5504,
     {60, 0, 0, 40, 0, 0, 50, false, 0, 48000, kFist, 125, false},
     {50, 0, 0, 40, 0, 0, 45, false, 0, 48000, kFist, 130, false}},
    {58676,
     5503,
     {0, 30, 40, 0, 0, 50, 0, false, 0, 48000, kSword, 130, true},
     {0, 25, 30, 0, 0, 45, 0, false, 0, 48000, kSword, 130, true}},
    {58677,
     5521,
     {55, 25, 50, 35, 0, 45, 0, false, 45000000, 50000, kStaff, 130, false},
     {45, 25, 50, 35, 0, 45, 0, false, 45000000, 50000, kStaff, 130, false}},
    {58678,
     5505,
     {60, 0, 0, 50, 0, 45, 0, false, 0, 45000, kSword, 130, false},
     {55, 0, 0, 40, 0, 40, 0, false, 0, 45000, kSword, 130, false}},
};

// The third grant of 58668, asked without a prerequisite.
constexpr TGrant k58668Middle = {40, 33, 0, 60, 0, 45, 33, false, 80000000, 100000, kFist, 130, false};

// The special-skill items: stage one (experience, flag, arts), stage two
// (attributes).
struct TSpecialItem {
  uint16_t item;
  int64_t combat;
  uint32_t jianghu;
  // Demands that the role is not castrated; false drops the demand.
  bool flagClear;
  // The item is refused when this art is already learnt at any level from 0 up.
  int32_t notLearnt;
  // Item 58998 leaves this empty because CheckSpecialSkillItem returns before reading it.
  TGrant attributes;
};

constexpr TSpecialItem kSpecialItems[] = {
    {58652, 50000000, 48000, true, 4023, {0, 0, 20, 45, 0, 0, 50, true, 0, 0, kBookNoArt, 0, false}},
    {58653, 48000000, 45000, true, 4024, {0, 0, 70, 50, 0, 0, 48, false, 0, 0, kBookNoArt, 0, false}},
    {58654, 44000000, 35000, true, 4025, {0, 0, 65, 0, 0, 0, 50, false, 0, 0, kBookNoArt, 0, false}},
    {58655, 44000000, 43000, true, 4026, {0, 35, 0, 0, 0, 0, 50, false, 0, 0, kBookNoArt, 0, false}},
    {58656, 45000000, 40000, true, 4027, {0, 0, 60, 50, 0, 0, 0, false, 0, 0, kBookNoArt, 0, false}},
    {58657, 45000000, 36000, true, 4028, {45, 0, 0, 40, 40, 0, 0, false, 0, 0, kBookNoArt, 0, false}},
    {58658, 38000000, 33000, false, 4029, {0, 30, 0, 40, 0, 40, 0, false, 0, 0, kBookNoArt, 0, false}},
    {58659, 45000000, 38000, false, 4030, {0, 28, 0, 0, 40, 0, 0, false, 0, 0, kBookNoArt, 0, false}},
    {58660, 40000000, 34000, true, 4031, {45, 0, 60, 0, 0, 0, 45, false, 0, 0, kBookNoArt, 0, false}},
    {58661, 43000000, 36000, false, 4032, {0, 28, 50, 0, 0, 0, 45, false, 0, 0, kBookNoArt, 0, false}},
    {58998, 100000000, 0, false, 3801, {}},
};

// Items not listed here have no art requirement, so the default is true.
bool SpecialItemArtsHold(uint16_t item) {
  switch (item) {
  case 58652:
    // All three arts are needed here, whereas 58661 below is content with either of its two.
    return HasSkillAtLevel(3805, 100) && HasSkillAtLevel(3931, 60) && HasSkillAtLevel(3504, 60);
  case 58655:
    return HasSkillAtLevel(3809, 100);
  case 58657:
    return HasSkillAtLevel(2708, 150);
  case 58661:
    return HasSkillAtLevel(3803, 60) || HasSkillAtLevel(3843, 70);
  default:
    return true;
  }
}

} // namespace

bool HasSkillAtLevel(int32_t artId, int32_t level) {
  if (!zu_Role)
    return false;
  for (int32_t i = 0; i <= 49; ++i) {
    const TRoleSkill &s = zu_Role->Skills[i];
    // Empty entries hold art 0; the first test keeps a query for art 0 from matching them.
    if (s.ArtId != 0 && s.ArtId == artId && s.Level >= level)
      return true;
  }
  return false;
}

void CheckSkillListFull(std::string &message) {
  message.clear();
  if (!zu_Role)
    return;
  // One empty entry is enough to leave the message empty. Without a role it is empty as well, so
  // the caller sees no refusal.
  for (int32_t i = 0; i <= 49; ++i)
    if (zu_Role->Skills[i].ArtId == 0)
      return;
  message = "身上武功已满,不能习得";
}

void CheckSkillBook(std::string &text) {
  // The text carries the question in and the answer out, so the id has to be parsed before the
  // text is cleared. Text that is not a number becomes art 0.
  const int32_t art = StrToIntDef(text, 0);
  text.clear();
  if (!zu_Role)
    return;
  const Tzu_Role &r = *zu_Role;
  int32_t held = 0;
  for (int32_t i = 0; i <= 49; ++i) {
    if (r.Skills[i].ArtId == 0)
      continue;
    ++held;
    if (r.Skills[i].ArtId == art)
      text = "身上已有此套武学";
  }
  // Without the control bar a capacity of 16 is assumed. The capacity can be smaller than the 50
  // entries, so this limit may refuse while CheckSkillListFull still finds room.
  const int32_t capacity = zu_ControlForm ? zu_ControlForm->ArtCapacity : 16;
  // Tested after the loop, so a full list replaces the message that the art is already known.
  if (held >= capacity)
    text = "身上武功已满,不能习得";
  if (!text.empty())
    return;
  // Returns nothing, which lets the checks below write the refusal and leave in one statement.
  auto fail = [&text] {
    text = "条件不足";
    return;
  };
  // These two arts have their own requirements and return before the general ones, so JianghuExp
  // and the inner and parry skills are not asked. Art 3879 additionally needs 3809 at level 100.
  if (art == 3809 || art == 3879) {
    if (CombatExp() < 40000000 || OnlineKe() < 192000 || r.Fortune < 30 || BaseSkill(kSword) < 100 || Castrated())
      return fail();
    if (art == 3879 && !HasSkillAtLevel(3809, 100))
      return fail();
    return;
  }
  // Applies to every other art, including those without a row in the table below.
  if (CombatExp() < 40000000 || r.JianghuExp < 30000 || OnlineKe() < 192000 || BaseSkill(kInner) < 130 ||
      BaseSkill(kParry) < 130)
    return fail();
  struct Row {
    int32_t art;
    int8_t base;
    bool flagClear;
  };
  static constexpr Row kRows[] = {{4019, kBlade, true}, {3827, kWhip, true}, {4010, kFist, false}, {4018, kSword, true},
                                  {4020, kStaff, true}, {4021, kFist, true}, {4247, kSpear, false}};
  // An art in the table also needs its base skill at 130, and some rows refuse a castrated role.
  // An art that matches no row passes with the general requirements alone.
  for (const Row &row : kRows)
    if (row.art == art && (BaseSkill(row.base) < 130 || (row.flagClear && Castrated())))
      return fail();
}

void CheckSpecialSkillItem(uint16_t itemId, std::string &message) {
  message.clear();
  if (ItemFight().running) {
    message = "战斗中不能使用此物品";
    return;
  }
  // The refusal is set in advance, so a missing role or an unknown item leaves with it in place.
  message = "『条件不合，无法使用』！";
  if (!zu_Role)
    return;
  const TSpecialItem *item = nullptr;
  for (const TSpecialItem &s : kSpecialItems)
    if (s.item == itemId)
      item = &s;
  if (!item)
    return;
  const Tzu_Role &r = *zu_Role;
  // Stage one: only when all of these hold is the refusal taken back. Level 0 in the last test
  // asks whether the art is learnt at all.
  if (CombatExp() >= item->combat && r.JianghuExp >= item->jianghu && (!item->flagClear || !Castrated()) &&
      SpecialItemArtsHold(itemId) && !HasSkillAtLevel(item->notLearnt, 0))
    message.clear();
  // This item is finished after stage one; the inner skill and the attributes are not asked for
  // it.
  if (itemId == 58998 && message.empty())
    return;
  if (BaseSkill(kInner) < 130)
    message = "『条件不合，无法使用』！";
  if (!message.empty())
    return;
  // Stage two starts again from a refusal, which either the attributes or the substitute item can
  // lift.
  message = "『条件不合，无法使用』！";
  if (Holds(item->attributes)) {
    message.clear();
    return;
  }
  // When the attributes fall short, a matching item can stand in for them. The ids run in
  // parallel: 58652 pairs with 28206 and 58661 with 28215.
  if (zu_Role->CompareItemCount(static_cast<uint16_t>(28206 + (itemId - 58652)), 0, 1))
    message.clear();
}

int32_t ManualGrantedLevel(uint16_t itemId) {
  if (!zu_Role)
    return 0;
  switch (itemId) {
  case 33612:
  case 33614:
  case 33704:
  case 33706:
  case 33708:
  case 33818:
  case 57975:
  case 57976:
  case 57977:
  case 57979:
    // These manuals depend on online time alone and know no lower grant: 215999 gives 0 and 216000
    // gives 200.
    return OnlineKe() >= 216000 ? 200 : 0;
  case 57974:
    // Needs the flag in addition to the same online time.
    return Castrated() && OnlineKe() >= 216000 ? 200 : 0;
  default:
    break;
  }
  if (itemId >= 57967 && itemId <= 57973)
    return OnlineKe() >= 216000 ? 200 : 0;
  for (const TManual &m : kManuals) {
    if (m.item != itemId)
      continue;
    // The highest grant comes first because a role that meets it usually meets the low one too,
    // and the first match returns.
    if (Holds(m.top) && ManualSkillPrerequisites(m.art, 1))
      return 200;
    // The attributes asked here are at least those of the top grant, so a role that gets this far
    // with them lacked only the learnt arts. It receives 180 without them, where the low grant
    // would insist on them.
    if (itemId == 58668 && Holds(k58668Middle))
      return 180;
    if (Holds(m.low) && ManualSkillPrerequisites(m.art, 3))
      return 150;
    // Item ids are unique in the table, so no later row can match.
    return 0;
  }
  return 0;
}

bool ManualSkillPrerequisites(int32_t artId, int32_t grade) {
  if (!zu_Role)
    return false;
  // Any grade other than 1 is judged by the low rules. Many arts below ignore the grade and ask
  // the same for both.
  const bool top = grade == 1;
  switch (artId) {
  case 5500:
    return InSchool({26}) && (HasSkillAtLevel(2618, 180) || HasSkillAtLevel(2626, 200));
  case 5501:
    if (!InSchool({15, 19}))
      return false;
    if (top)
      return HasSkillAtLevel(3869, 180) || HasSkillAtLevel(1526, 200);
    // The low grade accepts a wider choice of arts, but the school test above holds for both
    // grades.
    return AnyAt({3869, 1909, 1521}, 180) || AnyAt({1526, 1527, 1914}, 200) || HasSkillAtLevel(1523, 170);
  case 5502:
    return AnyAt({2708, 2724}, 180) || AnyAt({2725, 2726}, 200);
  case 5503:
    // The top grade asks for 3810 alone at 200. The low grade is satisfied with 150 but wants a
    // second art from the lists as well.
    if (top)
      return HasSkillAtLevel(3810, 200);
    return HasSkillAtLevel(3810, 150) && (AnyAt({3874, 3869, 1521, 2309}, 180) ||
                                          AnyAt({1526, 1527, 1914, 2314, 2518}, 200) || AnyAt({1523, 2311}, 170));
  case 5504: {
    // Compares the school directly, so unlike InSchool it does not ask for SchoolSkill 100.
    if (zu_Role->GetFactionId() != 25)
      return false;
    const bool base = HasSkillAtLevel(3898, 180) || HasSkillAtLevel(2517, 200);
    return top ? base : base || HasSkillAtLevel(2514, 170);
  }
  case 5505:
    return AnyAt({3874, 3869, 1521, 2309, 1420, 1421, 2126, 2724}, 180) ||
           AnyAt({1526, 1527, 1914, 2314, 2518, 1422, 1423, 2128, 2726, 4018}, 200) || AnyAt({1523, 2311, 1424}, 170);
  case 5507: {
    const bool other = HasSkillAtLevel(3205, 180) || HasSkillAtLevel(3210, 200) || HasSkillAtLevel(3207, 170);
    // For the top grade the pair 3883 and 3887 at 200 or one of the other arts is enough. The low
    // grade needs the pair at 100 and one of the others together.
    if (top)
      return (HasSkillAtLevel(3883, 200) && HasSkillAtLevel(3887, 200)) || other;
    return HasSkillAtLevel(3883, 100) && HasSkillAtLevel(3887, 100) && other;
  }
  case 5508:
    return AnyAt({1107, 3607, 2618, 1040, 1209, 3898, 3800, 2605, 1210}, 180) ||
           AnyAt({1054, 1129, 1217, 1218, 2315, 2517, 2626, 2628, 3313, 3616}, 200) ||
           AnyAt({1050, 1125, 1214, 2514, 3613}, 170);
  case 5509:
    return InSchool({10}) && HasSkillAtLevel(1019, 200);
  case 5510:
    // In school 26 the top grade needs only 2621 at 80, while the low grade wants a further art
    // beside it. The schools below are judged alike for both grades.
    if (InSchool({26}))
      return top ? HasSkillAtLevel(2621, 80)
                 : HasSkillAtLevel(2621, 80) &&
                       (HasSkillAtLevel(2620, 180) || HasSkillAtLevel(2627, 200) || HasSkillAtLevel(2623, 170));
    if (InSchool({21, 36}))
      return HasSkillAtLevel(4020, 200) || AnyAt({3607, 2126, 2125}, 180) || AnyAt({3616, 2128, 2129}, 200);
    return false;
  case 5521:
    // Only members of school 33 must have SchoolSkill 100; everyone else needs just the art.
    if (zu_Role->GetFactionId() == 33 && zu_Role->SchoolSkill < 100)
      return false;
    return HasSkillAtLevel(3305, 200);
  case 5522:
    return InSchool({23}) && (AnyAt({3800, 2309}, 180) || AnyAt({4247, 2315, 2314}, 200));
  case 5523:
    return InSchool({22}) && (AnyAt({2224, 2234}, 180) || AnyAt({2235, 2236}, 200));
  case 5524:
    return InSchool({10}) && (HasSkillAtLevel(1040, 180) || HasSkillAtLevel(1054, 200) || HasSkillAtLevel(1050, 170));
  case 5525:
    // The two schools accept different arts, so the one the role belongs to selects the list.
    if (InSchool({32}))
      return HasSkillAtLevel(3205, 180) || AnyAt({3210, 4019}, 200) || AnyAt({3207, 3314}, 170);
    if (InSchool({33}))
      return HasSkillAtLevel(3308, 180) || AnyAt({4019, 3313}, 200) || HasSkillAtLevel(3314, 170);
    return false;
  case 5526:
    return InSchool({14}) && (AnyAt({1420, 1421}, 180) || AnyAt({1422, 1423}, 200));
  case 5527:
    return InSchool({11}) && (HasSkillAtLevel(1107, 180) || HasSkillAtLevel(1129, 200) || HasSkillAtLevel(1125, 170));
  case 5528:
    return InSchool({12}) && (AnyAt({1209, 1210}, 180) || AnyAt({1217, 1218, 3827}, 200));
  case 5529:
    return InSchool({13}) &&
           (AnyAt({1331, 1332, 1333}, 180) || AnyAt({1337, 1338, 1339}, 200) || HasSkillAtLevel(1334, 170));
  default:
    return false;
  }
}

} // namespace zu
