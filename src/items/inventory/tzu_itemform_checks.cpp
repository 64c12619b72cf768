// The client's own checks before an item use: the generic requirements of
// the item table, the per-item rules of a fixed set of ids, the load of a
// package's contents, whether an item may go on the shortcut bar, and why
// the own character is busy. The server stays the judge; these only spare
// requests that would fail.
#include <algorithm>
#include <string>

#include "base/clock.h"
#include "base/errors.h"
#include "data/session/life_skill_state.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_itemtable.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_itemform.h"
#include "items/use/item_answers.h"
#include "items/zu_itemcommon.h"
#include "world/children/trav_childmanager.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

using Pairs = std::vector<std::pair<uint16_t, int32_t>>;

// Judges from the own role and the item table whether an item may be used or put on the bar, and
// whether the character is free. MeetsItemUseRequirements applies the rules stored in the item's
// record, while CheckSpecialItemUse applies rules written out by id and uses SumItemListLoad for
// packages. The latter is more than a question: for some ids it raises a flag, starts a timed
// effect, runs a command or opens a prompt, so it belongs to a real attempt to use the item. Some
// refusals print a line, others are silent.
const Pairs kPackage28315 = {{58182, 10}, {40270, 3}, {28201, 5}, {58595, 1}, {28315, -1}};
// The package itself is listed with -1 because opening it frees its place: 10 + 3 + 2 + 1 - 1 = 15
// more entries.
const Pairs kPackage28316 = {{58182, 10}, {40270, 3}, {63555, 2}, {28199, 1}, {28316, -1}};

// One limit for each block of five ids from 48044 on, in the order of the role's EffectCounters.
constexpr std::array<int32_t, 7> kEffectCounterLimits = {800, 800, 650, 650, 450, 500, 250};

// The martial-art level the own role has of an art; -1 when not learnt.
int32_t OwnArtLevel(int32_t artId) {
  if (!zu_Role || artId == 0)
    return -1;
  // Scans all 50 entries and keeps the highest level, so an art listed twice counts by its better
  // entry.
  int32_t best = -1;
  for (int32_t i = 0; i <= 49; ++i)
    if (zu_Role->Skills[i].ArtId == artId)
      best = std::max<int32_t>(best, zu_Role->Skills[i].Level);
  return best;
}

// Every entry of the art must stand at least at the level; an art not
// learnt passes.
bool ArtLevelsAtLeast(int32_t artId, int32_t level) {
  for (int32_t i = 0; i <= 49; ++i)
    if (zu_Role->Skills[i].ArtId == artId && zu_Role->Skills[i].Level < level)
      return false;
  return true;
}

// Both limits are inclusive: with 15 new entries, 285 in the bags still fit and 286 do not. Each
// piece is counted as one entry. The caller must have tested zu_Role.
bool HasLoadRoom(const Pairs &list) {
  const auto [weight, count] = SumItemListLoad(list, static_cast<int32_t>(list.size()) - 1);
  return zu_Role->GetMaxLoad() >= zu_Role->GetCarriedWeight() + weight &&
         zu_Role->CountBagEntries(false) + count <= 300;
}

bool NoSchool() { return zu_Role->GetFactionId() == 0; }

} // namespace

bool MeetsItemUseRequirements(uint16_t itemId) {
  if (!zu_Role)
    return false;
  const ItemTableRecord &r = ItemRecordOf(itemId);
  // Exactly 100 is still allowed: a food worth 30 can be eaten at satiety 70 but not at 71.
  if (r.i32(134) == 40 && r.i32(142) == 52 && r.i32(146) + zu_Role->Satiety > 100) {
    items::SystemLine("饱食度太高，无法食用");
    return false;
  }
  int32_t art = r.u16(158);
  int32_t level = r.u16(160);
  // Art 3616 at level 60 or more stands in for 3607 when that is below 60 or not learnt. Without
  // the swap, a low 3607 would be held against the record's own level.
  if (art == 3607 && OwnArtLevel(3607) < 60 && OwnArtLevel(3616) >= 60) {
    art = 3616;
    level = 60;
  }
  if (art != 0 && !ArtLevelsAtLeast(art, level))
    return false;
  const int32_t selector = r.i32(166);
  const int32_t need = r.u16(170);
  // Selectors 170 and 172 must be caught before the digits are split: 172 would otherwise read as
  // skill 17 and raise.
  if (selector == 170) {
    if (zu_Role->ReadingLevel < need)
      return false;
  } else if (selector == 172) {
    if (zu_Role->TradingLevel < need)
      return false;
  } else if (selector != 0) {
    // The last digit picks what is compared and the two before it the skill: 131 asks for the
    // Level of skill 13, 52 for the Exp of skill 5. Other last digits ask for nothing.
    const int32_t digit = selector % 10;
    const int32_t skill = (selector / 10) % 100;
    if (digit == 1 || digit == 2) {
      if (skill < 0 || skill > 14)
        throw ERangeError("base skill out of range");
      const TRoleAdvSkill &s = zu_Role->AdvSkills[skill];
      if ((digit == 1 ? s.Level : s.Exp) < need)
        return false;
    }
  }
  const uint8_t type = r.u8(165);
  // Type 0 fits everyone; any other type must equal the role's Sex.
  return type == 0 || type == zu_Role->Sex;
}

std::pair<int32_t, int32_t> SumItemListLoad(const std::vector<std::pair<uint16_t, int32_t>> &list, int32_t last) {
  int64_t weight = 0, total = 0;
  // The last index is inclusive and is also held within the list, so -1 or an empty list gives
  // zero for both sums.
  for (int32_t i = 0; i <= last && i < static_cast<int32_t>(list.size()); ++i) {
    const auto [id, count] = list[static_cast<size_t>(i)];
    // Widened before multiplying so that large counts cannot overflow. A negative count takes
    // weight away.
    weight += static_cast<int64_t>(ItemRecordOf(id).weight()) * count;
    total += count;
  }
  // A package heavier than its contents would give a negative sum; it becomes 0, so it never
  // counts as extra room.
  return {static_cast<int32_t>(std::max<int64_t>(weight, 0)), static_cast<int32_t>(std::max<int64_t>(total, 0))};
}

bool CheckSpecialItemUse(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (!zu_Role)
    return false;
  const int32_t id = itemId;
  // These ids have no further rule here and pass as soon as a role exists.
  if (InRanges(id, {{28314, 28314}, {28317, 28317}, {28319, 28321}, {33558, 33607}, {37206, 37209}, {37216, 37216},
                    {37218, 37224}, {37227, 37253}, {37258, 37267}, {37278, 37278}, {37282, 37282}, {37285, 37286},
                    {37288, 37288}, {37290, 37292}, {37294, 37295}, {37420, 37420}, {37762, 37762}, {40937, 40941},
                    {40953, 40953}, {40975, 40978}, {48011, 48011}, {58133, 58135}, {58213, 58213}, {58424, 58424},
                    {58496, 58501}, {58504, 58506}, {58583, 58584}, {58996, 58997}, {63560, 63560}}))
    return true;
  const int64_t exp = zu_Role->GetCombatExp64();
  // Returns false, so in "condition || refuse(...)" the line is printed only when the condition
  // fails.
  auto refuse = [](const char *line) {
    items::SystemLine(line);
    return false;
  };
  switch (id) {
  case 28315:
    if (exp > 20000000)
      return refuse("已超过使用之实战上限");
    return HasLoadRoom(kPackage28315) || refuse("空间或负重不足");
  case 28316:
    if (exp > 20000000)
      return refuse("已超过使用之实战上限");
    // Together with the test above this leaves 5,000,000 to 20,000,000 experience, both ends
    // included.
    if (exp < 5000000)
      return refuse("未达使用之实战上限");
    return HasLoadRoom(kPackage28316) || refuse("空间或负重不足");
  case 33777:
  case 37731:
    return (NoSchool() && zu_Role->Sex == 1) || refuse("使用条件不符");
  case 37729:
  case 37730:
    return (NoSchool() && zu_Role->Sex == 2) || refuse("使用条件不符");
  case 37217:
  case 37296:
  case 37301:
  case 37302:
    // No weight is added here: the present load must be within the limit and at least one of the
    // 300 entries free.
    return (zu_Role->GetMaxLoad() >= zu_Role->GetCarriedWeight() && zu_Role->CountBagEntries(false) < 300) ||
           refuse("空间或负重不足");
  case 37299:
  case 37306: {
    // A reference, so the increment below marks the role itself. The first call passes and sets
    // the flag; later calls are refused for as long as it stays set.
    uint8_t &flag = zu_Role->HammerFlags[id == 37299 ? 0 : 1];
    if (flag != 0)
      return refuse(id == 37299 ? "天命锤效果仍在" : "黄金锤效果仍在");
    ++flag;
    return true;
  }
  case 37307:
    return !items::InBattle() || refuse("战斗中不能使用此物品");
  case 37321:
    return zu_Role->Money <= 5800000 || refuse("身上金钱空间不足。不可使用");
  // Starting the effect is itself the check, and its result is returned. Without a life-skill
  // state the item simply passes.
  case 37339:
  case 37340:
    // The weapon and armour scrolls run as timed effects 13 and 14.
    return !LifeSkillState() ||
           LifeSkillState()->StartTimedEffect(id == 37339 ? 13 : 14, itemId, value, quality, zu_NowTime);
  case 37466:
    // The command does the work, so the result is false even though something has happened.
    if (zu_CommandForm)
      zu_CommandForm->RunCommand(8019);
    return false;
  case 37589:
    return zu_Role->GetOrgId() != 0 || refuse("你未加入组织");
  case 37750:
    // The new name is asked for; the answer checks it and sends the rename
    // with the item the prompt was tagged with.
    if (zu_TextInputForm)
      zu_TextInputForm->AskTextWithTag(37750, "确定选择「更改名称」", RenameAnswer);
    return false;
  case 64819:
    return zu_Role->GetOrgId() != 0 || refuse("没有组织不能使用");
  default:
    break;
  }
  if (id >= 48044 && id <= 48103) {
    // The online time (in units of 75 s, message 51) must reach 480,000 and
    // the id must have one of the seven counters (48044..48078).
    const int32_t online = StageSession() ? StageSession()->roleTimeQuarters : 0;
    // 480,000 units of 75 s are 36,000,000 s, or 10,000 hours. Too little time and the ids 48079
    // to 48103 are both refused without a line.
    if (online < 480000 || id > 48078)
      return false;
    // Integer division groups the ids by five: 48061 gives 17 / 5 = 3, so counter 3 must be below
    // 650.
    const std::size_t k = static_cast<std::size_t>((id - 48044) / 5);
    return zu_Role->EffectCounters.at(k) < kEffectCounterLimits.at(k) || refuse("该效果已达上限");
  }
  return false;
}

bool CanPutOnShortcutBar(uint16_t itemId) {
  const ItemTableRecord &r = ItemRecordOf(itemId);
  auto refuse = [] {
    items::SystemLine("此物品不能放置快捷列上");
    return false;
  };
  if (r.kind() == 44)
    return refuse();
  // The value at 468 matters only when the byte at 467 is 1.
  if (r.u8(467) == 1 && (r.i32(468) == 3 || r.i32(468) == 4))
    return refuse();
  // The two summon items are refused without the message that the other cases print.
  if (itemId == 23045 || itemId == 23046)
    return false;
  if (InRanges(itemId, {{28263, 28263},
                        {28285, 28305},
                        {28309, 28310},
                        {28344, 28344},
                        {37284, 37284},
                        {37300, 37300},
                        {37338, 37338},
                        {37368, 37368}}))
    return refuse();
  return true;
}

uint8_t Tzu_ItemForm::GetBusyReason(int32_t kind) {
  // Without a role the answer is 0, which callers read as free.
  if (!zu_Role)
    return 0;
  // The first matching test decides the number, and the numbers belong to their kind: 1 means
  // riding here but an accompanying child under kind 2.
  if (kind == 1) {
    const Tzu_Man *own = items::OwnMan();
    if (own && own->Riding != 0)
      return 1;
    if (zu_Role->RidingCart != 0)
      return 2;
    if (zu_Role->OnBoat != 0)
      return 3;
    const int32_t sceneKind = items::SceneKind();
    // Scene kinds 0 and 1 are the only ones that count as free.
    if (sceneKind != 0 && sceneKind != 1)
      return 4;
    return 0;
  }
  if (kind == 2) {
    const Tzu_Man *own = items::OwnMan();
    // The own child is a hindrance only while its State is 0.
    if (Rav_ChildManager && Rav_ChildManager->OwnChild && Rav_ChildManager->OwnChild->State == 0)
      return 1;
    // Kind 2 looks at Horse, not at Riding as kind 1 does.
    if (own && own->Horse)
      return 2;
    if (zu_Role->SelectedPet != 0)
      return 3;
    if (zu_Role->SelectedMercenary != 0)
      return 4;
    if (zu_Role->CarriesRestrictedGoods())
      return 5;
    if (own && own->Team != nullptr)
      return 6;
    return 0;
  }
  // An unknown kind also reports 0 instead of raising.
  return 0;
}

} // namespace zu
