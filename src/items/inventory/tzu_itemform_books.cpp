// Book insight, practice grades and the school-manual copies, and the
// answers of the yes/no questions that item use asks before it sends certain
// uses. The checks change the own role's vitals at once when they pass; the
// server's later role messages confirm or correct them.
#include <algorithm>

#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/art_lookup.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_itemform.h"
#include "items/zu_itemcommon.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Decides on the client whether an insight or a practice session may begin, and carries out the
// yes/no answers of item-use questions. Each Begin method runs a chain of tests in which the first
// failure ends the call; only when all have passed does it lower Jing and Shen and switch the
// study cursor, so a refused call leaves the role as it was. Most answers go through
// SendTaggedUse, which sends the use first; its callers then adjust the matching role value. All
// of them work on the shared zu_Role.
struct TPracticeGrade {
  int32_t studyPoints, costPercent, literacy, combatExp10k;
};
// Grade 1, for example, asks for 2000 study points, 80 percent of both maxima, reading level 40
// and 500 * 10000 = 5,000,000 combat experience. The study points are a threshold here;
// BeginPractice does not deduct them.
constexpr std::array<TPracticeGrade, 3> kGrades = {TPracticeGrade{1000, 100, 20, 30}, TPracticeGrade{2000, 80, 40, 500},
                                                   TPracticeGrade{6000, 50, 70, 1000}};

// School-manual copies and the school that may use each.
constexpr std::pair<uint16_t, uint16_t> kManualCopies[] = {
    {33542, 27}, {33617, 14}, {33781, 13}, {58184, 10}, {58185, 11}, {58186, 12}, {58187, 15}, {58188, 23},
    {58189, 25}, {58190, 19}, {58191, 32}, {58192, 36}, {58193, 33}, {58194, 26}, {64806, 21}, {64807, 22}};

constexpr const char *kStudyCursor = "cursor\\cur50_02.ani";

std::string ArtName(int32_t artId) { return ArtNameOr(artId, IntToStr(artId)); }

// The constant false lets a check print its reason and fail in one return statement.
bool Refuse(const std::string &line) {
  items::SystemLine(line);
  return false;
}

// Reads zu_Role without a test, so callers must have made sure that it exists.
uint16_t BaseSkillLevel(int32_t skill) { return zu_Role->AdvSkills[skill].Level; }

// The four basic skills the insights ask for, in their order.
bool BaseSkillsAt100() {
  // The order matters to the player: only the first skill below 100 is named, even when several
  // are too low.
  static const std::pair<int32_t, const char *> kSkills[] = {
      {5, "基本内功等级不足"}, {7, "基本轻功等级不足"}, {13, "拆招卸力等级不足"}, {12, "闪躲踪跃等级不足"}};
  for (auto [skill, line] : kSkills)
    if (BaseSkillLevel(skill) < 100)
      return Refuse(line);
  return true;
}

// The lifelong NPC school member, as the server set it (message 190).
bool IsLifetimeSchoolMember() { return zu_Role && zu_Role->NpcSchoolLifetimeMember != 0; }

// The callers share one cursor file and differ only in the slot: 65 and 67 for the insights, 47
// for practice.
void StartStudyCursor(int32_t slot) {
  if (zu_Cursor)
    zu_Cursor->UseCursorFile(1, slot, kStudyCursor);
}

} // namespace

// Only a copy whose listed school is the player's own leads to a request: 33542 works for school
// 27 alone. A wrong school, an id not in the table and a missing role or character all end at the
// same refusal line.
void Tzu_ItemForm::UseSchoolManualCopy(uint16_t itemId) {
  const Tzu_Man *own = items::OwnMan();
  for (auto [copy, school] : kManualCopies) {
    if (copy != itemId)
      continue;
    if (zu_Role && own && zu_Role->GetFactionId() == school) {
      // The request holds command 1 and an empty text, so the item id is not passed on. Without a
      // sender the method returns without a message.
      if (zu_MsgSender)
        zu_MsgSender->SendCategory163Command(1, std::string());
      return;
    }
    break;
  }
  items::SystemLine("此抄本非所属门派的物品");
}

bool Tzu_ItemForm::BeginArtInsight(int32_t artId) {
  if (!zu_Role)
    return false;
  Tzu_Role &r = *zu_Role;
  if (!items::OwnArtAtLevel(artId, 1, 3))
    return Refuse(ArtName(artId) + "等级不足");
  if (r.GetCombatExp64() < 10000000)
    return Refuse("实战不足");
  // Item 28408, once agreed on, stands in for the study points.
  const bool substitute = zu_OKCancelForm && zu_OKCancelForm->SubstituteFlag == 1;
  // The substitute lifts this one test only. No study points are taken here in either case.
  if (r.LearningPoints < 65200 && !substitute)
    return Refuse("学点不足");
  if (r.JingMax < 888)
    return Refuse("精最大值不够喔");
  if (r.QiMax < 8888)
    return Refuse("气最大值不够喔");
  if (r.ShenMax < 888)
    return Refuse("神最大值不够喔");
  // The test is for equality, so one point short of the maximum already refuses.
  if (r.Jing != r.JingMax)
    return Refuse("精需要全满");
  if (r.Shen != r.ShenMax)
    return Refuse("神需要全满");
  // The helper has already printed its reason, so this returns a plain false rather than a second
  // line.
  if (!BaseSkillsAt100())
    return false;
  if (r.SchoolSkill < 100)
    return Refuse("门派技能等级不足");
  // Emptying both values also blocks an immediate second call, because the tests above want them
  // full.
  r.Jing = 0;
  r.Shen = 0;
  StartStudyCursor(65);
  return true;
}

// Stricter than BeginArtInsight on membership and art level, but it asks for 5,000,000 experience
// instead of 10,000,000, sets no minimum for the Jing, Qi and Shen maxima, and accepts no
// substitute for the study points.
bool Tzu_ItemForm::BeginSchoolArtInsight(int32_t artId) {
  if (!zu_Role)
    return false;
  Tzu_Role &r = *zu_Role;
  if (!IsLifetimeSchoolMember())
    return Refuse("你不是NPC门派终身制人员");
  if (!items::OwnArtAtLevel(artId, 100, 2))
    return Refuse(ArtName(artId) + "等级不足");
  if (r.SchoolSkill < 100)
    return Refuse("门派技能等级不足");
  if (r.GetCombatExp64() < 5000000)
    return Refuse("实战经验不足");
  if (r.LearningPoints < 65200)
    return Refuse("学点不足");
  if (!BaseSkillsAt100())
    return false;
  if (r.Jing != r.JingMax)
    return Refuse("精需要全满");
  if (r.Shen != r.ShenMax)
    return Refuse("神需要全满");
  r.Jing = 0;
  r.Shen = 0;
  StartStudyCursor(67);
  return true;
}

bool Tzu_ItemForm::BeginPractice(int32_t grade) {
  // Tested before the role, so a bad grade raises even when no role exists. It also guards the
  // index into kGrades, where a negative grade would turn into a huge size_t.
  if (grade < 0 || grade > 2)
    throw ERangeError("practice grade out of range");
  if (!zu_Role)
    return false;
  Tzu_Role &r = *zu_Role;
  const TPracticeGrade &g = kGrades[static_cast<size_t>(grade)];
  // Multiplying first keeps the precision: 1234 * 80 / 100 gives 987, whereas 80 / 100 in integers
  // would be 0. The same amount serves as the minimum now and as the cost below.
  const int32_t j = r.JingMax * g.costPercent / 100;
  const int32_t h = r.ShenMax * g.costPercent / 100;
  if (r.LearningPoints < g.studyPoints)
    return Refuse("学习点数不足");
  if (r.Jing < j)
    return Refuse("「精」必须" + IntToStr(j) + "以上");
  if (r.Shen < h)
    return Refuse("「神」必须" + IntToStr(h) + "以上");
  if (r.ReadingLevel < g.literacy)
    return Refuse("读书识字必须" + IntToStr(g.literacy) + "级以上");
  // For grade 2 this is 1000 * 10000 = 10,000,000, widened to match the 64-bit experience value.
  if (r.GetCombatExp64() < static_cast<int64_t>(g.combatExp10k) * 10000)
    return Refuse("实战经验必须" + IntToStr(g.combatExp10k) + "万以上");
  if (zu_ControlForm && zu_ControlForm->HasAnyCondition())
    return Refuse(zu_ControlForm->GetConditionText() + "不能修练");
  const Tzu_Man *own = items::OwnMan();
  // A missing own character does not refuse by itself; the battle and cart tests still apply.
  if (items::InBattle() || (own && own->State() != 0) || r.RidingCart != 0)
    return Refuse("目前状态无法修练");
  // Cannot go below zero, since Jing and Shen were tested against j and h above.
  r.Jing = static_cast<uint16_t>(r.Jing - j);
  r.Shen = static_cast<uint16_t>(r.Shen - h);
  StartStudyCursor(47);
  return true;
}

// ---- answers ----

bool Tzu_ItemForm::SendTaggedUse(bool ok, int32_t tag) {
  // A true result also tells the callers that zu_Role exists, which is why they use it without
  // testing it again.
  if (!ok || !zu_Role)
    return false;
  zu_Role->SendUseItem(3, tag, 0);
  return true;
}

void Tzu_ItemForm::StoreKillAuraAnswered(bool ok, int32_t tag) {
  if (SendTaggedUse(ok, tag))
    zu_Role->KillingAura -= 500000;
}

void Tzu_ItemForm::TakeKillAuraAnswered(bool ok, int32_t tag) {
  if (SendTaggedUse(ok, tag))
    zu_Role->KillingAura += 500000;
}

// The entry index comes from the command form, not from the tag. One outside the bag is dropped
// silently.
void Tzu_ItemForm::UseCommandItemAnswered(bool ok, int32_t) {
  if (!ok || !zu_Role || !zu_CommandForm)
    return;
  const int32_t index = zu_CommandForm->PendingEntryIndex;
  if (index >= 0 && index < kBagEntries)
    zu_Role->SendUseItem(3, index, 0);
}

// Tag 0 runs action 0 and tag 1 runs action 2; actions 1 and 3 belong to the fine and golden keys.
// Other tags are ignored.
void Tzu_ItemForm::ClassicKeyAnswered(bool ok, int32_t tag) {
  if (!ok || (tag != 0 && tag != 1))
    return;
  RunMenuAction("key picture", tag == 0 ? 0 : 2);
}

void Tzu_ItemForm::FineKeyAnswered(bool ok, int32_t) {
  if (!ok)
    return;
  RunMenuAction("key picture", 1);
}

void Tzu_ItemForm::GoldenKeyAnswered(bool ok, int32_t) {
  if (!ok)
    return;
  RunMenuAction("key picture", 3);
  if (zu_Role)
    zu_Role->PendingKeyValue = 37333;
}

// Only the two ends swap: 65200 or more becomes 0, and 0 becomes 65200. A value between, such as
// 30000, stays as it is although the use has been sent.
void Tzu_ItemForm::SwapStudyPointsAnswered(bool ok, int32_t tag) {
  if (!SendTaggedUse(ok, tag))
    return;
  uint16_t &points = zu_Role->LearningPoints;
  if (points >= 65200)
    points = 0;
  else if (points == 0)
    points = 65200;
}

// A plain subtraction in the 16-bit field would wrap around, 4000 - 10000 giving 59536, so the
// change goes through the role's helper.
void Tzu_ItemForm::StoreStudyPoints10kAnswered(bool ok, int32_t tag) {
  if (SendTaggedUse(ok, tag))
    Tzu_Role::AddClampedWord(zu_Role->LearningPoints, -10000);
}

void Tzu_ItemForm::TakeStudyPoints10kAnswered(bool ok, int32_t tag) {
  if (SendTaggedUse(ok, tag))
    Tzu_Role::AddClampedWord(zu_Role->LearningPoints, 10000);
}

void Tzu_ItemForm::StoreStudyPoints25kAnswered(bool ok, int32_t tag) {
  if (SendTaggedUse(ok, tag))
    Tzu_Role::AddClampedWord(zu_Role->LearningPoints, -25000);
}

void Tzu_ItemForm::TakeStudyPoints25kAnswered(bool ok, int32_t tag) {
  if (SendTaggedUse(ok, tag))
    Tzu_Role::AddClampedWord(zu_Role->LearningPoints, 25000);
}

// Nothing is predicted here: the use is sent and the role's values stay unchanged.
void Tzu_ItemForm::UseItemAnswered(bool ok, int32_t tag) { SendTaggedUse(ok, tag); }

} // namespace zu
