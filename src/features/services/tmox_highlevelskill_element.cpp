// The element attack and defence totals (sun, moon, star and ice) of the
// own character's equipment, recomputed when the equipment changes, and
// their texts on the attribute panel.
#include <algorithm>
#include <string>

#include "base/pstring.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/gui_canvas.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The order matters: the three attacks and then the three defences are contiguous, so other
// methods reach a total as base plus 0..2, and the panel uses the same numbers to index its
// labels.
enum : std::size_t { kSunAtk, kMoonAtk, kStarAtk, kSunDef, kMoonDef, kStarDef, kCode47, kCode48 };

// Which totals a property code adds to.
struct TPropertyTarget {
  int32_t code;
  std::initializer_list<std::size_t> totals;
};
// One code may feed several totals, and the full amount goes to each of them: 2401 with amount 30
// gives 30 to sun, moon and star attack alike. Codes 2601 and 2602 also count towards ice, in
// RecalcEquipExtraBonuses.
const TPropertyTarget kPropertyTargets[] = {
    {2101, {kSunAtk}},
    {2201, {kMoonAtk}},
    {2301, {kStarAtk}},
    {2401, {kSunAtk, kMoonAtk, kStarAtk}},
    {2601, {kSunAtk, kMoonAtk, kStarAtk}},
    {2102, {kSunDef}},
    {2202, {kMoonDef}},
    {2302, {kStarDef}},
    {2402, {kSunDef, kMoonDef, kStarDef}},
    {2602, {kSunDef, kMoonDef, kStarDef}},
    {47, {kCode47}},
    {48, {kCode48}},
};

const char *const kLabels[8] = {"日攻", "月攻", "星攻", "日防", "月防", "星防", "攻", "防"};

// The pieces may sit in any of the nine slots. Neither this nor Carries tests zu_Role, so callers
// must have done so first.
bool WearsAll(std::initializer_list<uint16_t> set) {
  for (uint16_t id : set) {
    bool worn = false;
    for (int32_t s = 1; s <= 9 && !worn; ++s)
      worn = zu_Role->Worn[s].ItemId == id;
    if (!worn)
      return false;
  }
  return true;
}

bool Carries(uint16_t id) { return zu_Role->CompareItemCount(id, 0, 1); }

void AddDefences(std::array<int32_t, 8> &t, int32_t amount) {
  t[kSunDef] += amount;
  t[kMoonDef] += amount;
  t[kStarDef] += amount;
}

} // namespace

// Rebuilds the totals from zero, so repeated calls don't pile up, and without a role they stay at
// zero. Mode 1 makes the attribute words subtract; any other mode makes them add.
void Tmox_HighLevelSkill::RecalcEquipAttackDefence(int32_t mode) {
  lastAttackDefenceMode = mode;
  elementTotals.fill(0);
  if (!zu_Role)
    return;
  for (int32_t s = 1; s <= 9; ++s) {
    const TRoleEquipSlot &slot = zu_Role->Worn[s];
    // A class 1 piece gives neither table effects nor an attribute word here, yet it still counts
    // towards a set, because WearsAll reads the slots directly.
    if (slot.ItemId == 0 || SpecialItemClassOf(slot.ItemId) == 1)
      continue;
    const ItemTableRecord &item = ItemRecordOf(slot.ItemId);
    for (int k = 0; k < 3; ++k)
      for (const TPropertyTarget &p : kPropertyTargets)
        if (p.code == item.effectType(k))
          for (std::size_t total : p.totals)
            elementTotals[total] += item.effectAmount(k);
    // The equipment-kind byte (not the item kind, which picks the bag).
    if (item.category() == 11)
      ApplyAttributeWord(static_cast<int16_t>(slot.ItemId), slot.Value, static_cast<uint8_t>(mode));
  }
  // Each set needs seven different ids in nine slots, so the two sets can't both be complete.
  if (WearsAll({20056, 22065, 23042, 24039, 25054, 26069, 27133}))
    AddDefences(elementTotals, 400);
  if (WearsAll({20083, 22092, 23044, 24041, 25081, 26096, 27170}))
    AddDefences(elementTotals, 30);
  // The carried items are tested independently and their bonuses add up: 58404, 58405 and 58406
  // together give 200 + 250 + 300 = 750 to each element defence.
  if (Carries(58396))
    elementTotals[kSunDef] += 100;
  if (Carries(58397))
    elementTotals[kMoonDef] += 100;
  if (Carries(58398))
    elementTotals[kStarDef] += 100;
  if (Carries(58404))
    AddDefences(elementTotals, 200);
  if (Carries(58405))
    AddDefences(elementTotals, 250);
  if (Carries(58406))
    AddDefences(elementTotals, 300);
  // The flat bonuses follow the slot loop because in mode 1 each word subtracts and then clamps at
  // zero; added earlier, they would be eaten by that subtraction.
  AddSkillDefenceBonuses();
}

// Bits 2-3 of the word hold the number of layers, and the top three hex digits hold one code per
// layer. An attack piece with 0x527C outside mode 1 has three layers: 5 gives moon attack 15, 2
// gives it 5 more, and 7 gives moon attack 20 and moon defence 100.
void Tmox_HighLevelSkill::ApplyAttributeWord(int16_t itemId, uint16_t word, uint8_t mode) {
  // The id arrives as a signed 16-bit value; the cast back restores ids above 32767, such as 40000
  // passed as -25536.
  const uint8_t kind = ItemRecordOf(static_cast<uint16_t>(itemId)).kind();
  const bool attack = ItemKindInBag1(kind);
  if (!attack && !ItemKindInBag2(kind))
    return;
  const std::size_t base = attack ? kSunAtk : kSunDef;
  const int32_t sign = mode == 1 ? -1 : 1;
  const int32_t layers = (word >> 2) & 3;
  const int32_t first = (word >> 12) & 15, second = (word >> 8) & 15, third = (word >> 4) & 15;
  const auto add = [&](std::size_t total, int32_t amount) { elementTotals[total] += sign * amount; };
  // A layer's code counts only when the layer number reaches it, so leftover digits beyond that
  // number are ignored.
  if (layers >= 1) {
    if (first >= 1 && first <= 3)
      add(base + static_cast<std::size_t>(first - 1), 5);
    else if (first >= 4 && first <= 6)
      add(base + static_cast<std::size_t>(first - 4), 15);
  }
  if (layers >= 2 && second >= 1 && second <= 3)
    add(base + static_cast<std::size_t>(second - 1), 5);
  if (layers == 3) {
    if (third >= 1 && third <= 3) {
      add(base + static_cast<std::size_t>(third - 1), 5);
    } else if (attack && third >= 6 && third <= 8) {
      add(kSunAtk + static_cast<std::size_t>(third - 6), 20);
      add(kSunDef + static_cast<std::size_t>(third - 6), 100);
    }
  }
  // Clamping happens after each subtracted piece, not once at the end, so the result can depend on
  // slot order.
  if (mode == 1)
    for (std::size_t t = kSunAtk; t <= kStarDef; ++t)
      elementTotals[t] = std::max(elementTotals[t], 0);
}

// Adds onto the existing totals without clearing them, so it must run once per recalculation. A
// nonzero boost time counts as active even past its duration, until EndBoost clears it; the bonus
// then goes at the next recalculation.
void Tmox_HighLevelSkill::AddSkillDefenceBonuses() {
  // The own character's two marked martial arts would raise the element
  // defences too; no message tells which arts are marked, so they add none.
  for (int k = 0; k < 3; ++k)
    if (boostTimes[static_cast<std::size_t>(k)] != 0)
      elementTotals[kSunDef + static_cast<std::size_t>(k)] += 200;
  for (int k = 0; k < 3; ++k)
    elementTotals[kSunDef + static_cast<std::size_t>(k)] += bonusSteps[static_cast<std::size_t>(k)] * 100;
}

// Works in two passes: table effects and flat bonuses first, then the attribute words, whose loop
// can return early without losing what the first pass gathered.
void Tmox_HighLevelSkill::RecalcEquipExtraBonuses(int32_t) {
  iceAttack = iceDefence = 0;
  if (!zu_Role)
    return;
  for (int32_t s = 1; s <= 9; ++s) {
    const uint16_t id = zu_Role->Worn[s].ItemId;
    if (id == 0)
      continue;
    const ItemTableRecord &item = ItemRecordOf(id);
    for (int k = 0; k < 3; ++k) {
      const int32_t code = item.effectType(k);
      if (code == 2501 || code == 2601)
        iceAttack += item.effectAmount(k);
      if (code == 2502 || code == 2602)
        iceDefence += item.effectAmount(k);
    }
  }
  if (Carries(37147))
    iceDefence += 100;
  if (boostTimes[3] != 0)
    iceDefence += 200;
  for (int32_t s = 1; s <= 9; ++s) {
    const TRoleEquipSlot &slot = zu_Role->Worn[s];
    const int cls = slot.ItemId != 0 ? SpecialItemClassOf(slot.ItemId) : 0;
    // Classes 1 to 3 are left out here, while the element totals leave out class 1 alone.
    if (cls >= 1 && cls <= 3)
      continue;
    // A special piece of this group stops the ice bonuses of the later
    // pieces and of the step.
    if (slot.ItemId == 11179 || slot.ItemId == 12180 || slot.ItemId == 13104 || slot.ItemId == 14094 ||
        slot.ItemId == 15118 || slot.ItemId == 18119)
      return;
    if (slot.ItemId == 0)
      continue;
    // Slot 6 feeds ice attack and the other slots ice defence. A value of 0xCCB0 gives that side
    // 15 + 5 + 5 = 25; the layer bits aren't consulted here.
    const bool weapon = s == 6;
    int32_t &side = weapon ? iceAttack : iceDefence;
    const int32_t first = (slot.Value >> 12) & 15, second = (slot.Value >> 8) & 15, third = (slot.Value >> 4) & 15;
    if (first == 11)
      side += 5;
    else if (first == 12)
      side += 15;
    if (second == 12)
      side += 5;
    if (third == 11) {
      side += 5;
    } else if (third == 12 && weapon) {
      iceAttack += 20;
      iceDefence += 100;
    }
  }
  iceDefence += bonusSteps[3] * 50;
}

// The two strong arts get three times the ordinary bonus: level 135 gives 240 instead of 80.
// Levels below 70 or above 200, or no role, give 0.
int32_t Tmox_HighLevelSkill::SkillBonusPercent(int16_t artId) const {
  const int32_t l = zu_Role ? zu_Role->GetSkillLevel(artId) : 0;
  const bool strong = (artId == 4127 || artId == 4130) && l >= 70 && l <= 200;
  if (l >= 70 && l <= 100)
    return strong ? 150 : 50;
  if (l >= 101 && l <= 130)
    return strong ? 210 : 70;
  if (l >= 131 && l <= 160)
    return strong ? 240 : 80;
  if (l >= 161 && l <= 199)
    return strong ? 270 : 90;
  if (l == 200)
    return strong ? 300 : 100;
  return 0;
}

// Only reads the stored totals, so they must have been recalculated beforehand. If both layout
// flags are set, layoutB wins.
void Tmox_HighLevelSkill::DrawStatsText(int32_t x, int32_t y, bool layoutB, bool layoutA) const {
  TGuiCanvas &c = GuiCanvas();
  // The attack row, the defence row and the general and ice row, and the
  // three element columns, by layout.
  int32_t attackY = y + 75, defenceY = y + 103, generalY = y + 316;
  int32_t col[3] = {x + 82, x + 154, x + 227};
  if (layoutB) {
    attackY = y + 60;
    defenceY = y + 82;
    generalY = y + 270;
  } else if (layoutA) {
    attackY = y + 90;
    defenceY = y + 118;
    generalY = y + 340;
  }
  // During a field battle the own fighter's formation effect raises what is
  // shown, by the art's bonus and the members its formation counts.
  int32_t attackBonus = 0, defenceBonus = 0, elementDefenceBonus = 0;
  // At most one bonus applies, as a plain addition. Art 4127 at level 130 with five members gives
  // 210 + 15 = 225 defence.
  if (RO_Fight) {
    const Human &own = RO_Fight->Players[0];
    const int32_t members = own.FormationCount;
    if (own.ItemEffectArt == 412701)
      defenceBonus = SkillBonusPercent(4127) + 3 * members;
    else if (own.ItemEffectArt == 413001)
      attackBonus = SkillBonusPercent(4130) + 3 * members;
    else if (own.ItemEffectArt == 412801)
      elementDefenceBonus = SkillBonusPercent(4128) + members;
  }
  for (int k = 0; k < 6; ++k) {
    const int32_t value = elementTotals[static_cast<std::size_t>(k)] + (k < 3 ? 0 : elementDefenceBonus);
    const std::string text = Format("%-4s", kLabels[k]) + Format("%4s", IntToStr(value).c_str());
    c.DrawText(kFontSmall, col[k % 3], k < 3 ? attackY : defenceY, 0, 0x001F, 0, 160, 16, text, true);
  }
  // These bonuses affect the displayed numbers only; the role's strengths aren't changed.
  const int32_t attack = (zu_Role ? zu_Role->WeaponStrength : 0) + attackBonus;
  const int32_t defence = (zu_Role ? zu_Role->ArmourStrength : 0) + defenceBonus;
  c.DrawText(kFontSmall, col[0], generalY, 0, 0xF800, 0, 160, 16,
             Format("%-2s", kLabels[6]) + Format("%5s", IntToStr(attack).c_str()), true);
  c.DrawText(kFontSmall, col[0], generalY + 16, 0, 0xF800, 0, 160, 16,
             Format("%-2s", kLabels[7]) + Format("%5s", IntToStr(defence).c_str()), true);
  c.DrawText(kFontSmall, col[1], generalY, 0, 0x001F, 0, 160, 16, "冰攻" + IntToStr(iceAttack), true);
  c.DrawText(kFontSmall, col[1], generalY + 16, 0, 0x001F, 0, 160, 16, "冰防" + IntToStr(iceDefence), true);
}

} // namespace zu
