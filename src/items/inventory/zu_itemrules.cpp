/*
 * Answers yes/no questions and builds short texts about items from the running fight, the own
 * role, the weapon-attribute records and fixed id lists. Fight state comes through ItemFight(), a
 * snapshot whose running flag is tested before its other fields count. The role pointer may be
 * null, and each rule that needs it then gives its negative or refusing answer. The two
 * attribute-text functions share one formatter, and the weapon art check is the one rule here that
 * opens a window.
 */
#include "items/inventory/zu_itemrules.h"

#include <array>

#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/tables/art_lookup.h"
#include "data/tables/zu_itemtable.h"
#include "hud/lists/zu_choicelists.h"
#include "items/item_battle_links.h"
#include "items/zu_itemcommon.h"
#include "net/zu_commute.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr std::array<uint16_t, 13> kUniforms = {11177, 12178, 13102, 14092, 15116, 18117, 20086,
                                                22094, 23051, 24044, 25083, 26097, 27174};

// Kinds 1..4 and 12..17 print name and value; kind 11 also names the art, falling back to the art
// id as digits when no name is found. Any other kind, including 0 of an empty record, gives the
// text for an unset attribute.
std::string AttrText(uint8_t kind, uint8_t value, uint16_t artId) {
  if ((kind >= 1 && kind <= 4) || (kind >= 12 && kind <= 17))
    return "属性:" + WeaponAttrKindName(kind) + " +" + IntToStr(value);
  if (kind == 11) {
    const std::string art = ArtNameOr(artId, IntToStr(artId));
    return "属性:" + WeaponAttrKindName(kind) + " (" + art + ") +" + IntToStr(value);
  }
  return "尚未设定武器属性";
}

} // namespace

// Three independent ways to qualify: war kind 14 on one of three own maps, war kind 10 with a
// faction id above 100, or war kind 14 on one of the listed battle maps. The own map and the
// fight's battle map are separate numbers, so both are tested.
bool IsSpecialBattle() {
  const ItemFightView fight = ItemFight();
  if (!fight.running)
    return false;
  const int32_t kind = fight.warKind;
  const int32_t map = items::OwnMap();
  if (kind == 14 && (map == 4802 || map == 4302 || map == 4600))
    return true;
  if (kind == 10 && zu_Role && zu_Role->GetFactionId() > 100)
    return true;
  const int32_t number = fight.battleMap;
  if (kind == 14 && ((number >= 127500 && number <= 127510) || number == 380200 || number == 380300 ||
                     number == 380900 || number == 645500 || number == 645600 || number == 819100))
    return true;
  return false;
}

// The first failing condition decides the text: war kind, inner power, killing aura, then the
// weapon in hand. Outside a running fight the text stays empty, which callers read as no refusal.
// The range check comes before the clear, so a throw leaves the caller's text untouched.
void BattleWeaponItemRefusal(uint16_t itemId, std::string &text) {
  if (itemId < 58603 || itemId > 58635)
    throw ERangeError("battle weapon item out of range");
  text.clear();
  static constexpr std::array<int32_t, 3> kCost = {250, 300, 350};
  static constexpr std::array<int32_t, 3> kKillingAura = {10000, 15000, 20000};
  // The ids run in groups of three rising tiers: 58603 gives 0, 58605 gives 2 and 58606 starts
  // again at 0. The range check above keeps the index within both tables.
  const auto tier = static_cast<size_t>((itemId - 58603) % 3);
  // Left out: either of the stage controller's contest flags would divide
  // the cost by 10; no message the client knows sets them.
  const int32_t cost = kCost[tier];
  const ItemFightView fight = ItemFight();
  if (!fight.running)
    return;
  if (fight.warKind == 10)
    text = "门派比武,无法使用";
  else if (fight.ownInnerPower < cost)
    text = "内力不足";
  else if (!zu_Role || zu_Role->KillingAura < kKillingAura[tier])
    text = "杀气不足";
  else if (!ItemFitsFightWeapon(itemId))
    text = "手上武器不符";
}

// The boundary row itself is still outside the zone: on map 9606 row 148 gives false and row 149
// gives true.
bool IsInBattleSafeZone() {
  if (!items::InBattle())
    return false;
  // The own fighter's row on the battle grid: each sparring scene's safe
  // zone lies beyond its own row.
  const int32_t row = ItemFight().ownRow;
  switch (items::OwnMap()) {
  case 9606:
    return row > 148;
  case 9607:
    return row > 152;
  case 9608:
  case 9612:
    return row > 150;
  case 9609:
  case 9613:
    return row > 151;
  case 9610:
  case 9611:
    return row > 146;
  default:
    return false;
  }
}

bool IsUniformEquipment(uint16_t itemId) {
  if (itemId != 0) {
    for (uint16_t u : kUniforms)
      if (u == itemId)
        return true;
    return false;
  }
  if (!zu_Role)
    return false;
  // Empty slots must be skipped before the nested call, because id 0 would start this same scan
  // again and recurse without end.
  for (int32_t slot = 1; slot <= 9; ++slot)
    if (zu_Role->Worn[slot].ItemId != 0 && IsUniformEquipment(zu_Role->Worn[slot].ItemId))
      return true;
  return false;
}

// The tournament exemption has to run first, since its ranges lie inside the general list below.
// That list often starts one id earlier: 11179 stays non-recyclable in a tournament while 11180
// does not.
bool IsNonRecyclableItem(uint16_t itemId) {
  const int32_t id = itemId;
  const bool tournament = zu_Commute && zu_Commute->tournamentFlag;
  if (tournament && InRanges(id, {{11180, 11184},
                                  {12181, 12185},
                                  {13105, 13109},
                                  {14095, 14099},
                                  {15119, 15123},
                                  {15901, 15906},
                                  {18120, 18124}}))
    return false;
  if (InRanges(id, {{11179, 11184}, {12180, 12185}, {13104, 13109}, {14094, 14099}, {15118, 15123}, {15901, 15906},
                    {18119, 18124}, {23054, 23063}, {33550, 33552}, {33618, 33622}, {33782, 33784}, {37122, 37124},
                    {37199, 37199}, {37254, 37255}, {41051, 41232}, {48027, 48027}, {57501, 57523}, {57901, 57947},
                    {58463, 58463}, {58494, 58495}, {58593, 58593}, {58679, 58900}, {63182, 63511}, {63533, 63533},
                    {63553, 63554}, {63575, 63576}, {63601, 64000}}))
    return true;
  return SpecialItemClassOf(id) == 2;
}

void WeaponAttrText(int32_t slot, int32_t attribute, std::string &text) {
  const TWeaponAttr r = WeaponAttrRecord(slot);
  text = attribute == 1 ? AttrText(r.attrKind1, r.attrValue1, r.artId) : AttrText(r.attrKind2, r.attrValue2, r.artId);
}

void SpecialWeaponAttrText(int32_t slot, int32_t attribute, std::string &text) {
  const TSpecialWeaponAttr r = SpecialWeaponAttrRecord(slot);
  text = attribute == 1 ? AttrText(r.attrKind1, r.attrValue1, r.artId) : AttrText(r.attrKind2, r.attrValue2, r.artId);
}

bool CheckWeaponArtChoice() {
  if (!zu_Role)
    return false;
  const TRoleEquipSlot &weapon = zu_Role->Worn[6];
  for (int32_t slot = 1; slot <= 40; ++slot) {
    const TWeaponAttr r = WeaponAttrRecord(slot);
    // Item id and record key must both match, so a second weapon of the same kind is not mistaken
    // for the worn one. The first match settles the answer, even when it needs no choice.
    if (r.itemId != weapon.ItemId || r.recordId != weapon.Value)
      continue;
    if ((r.attrKind1 != 11 && r.attrKind2 != 11) || r.artId != 0)
      return false;
    OpenChoiceListByKind(0, 23, IntToStr(r.recordId));
    return true;
  }
  return false;
}

int32_t CountSpecialWeaponRecords() {
  int32_t n = 0;
  for (int32_t slot = 1; slot <= 20; ++slot)
    if (WeaponAttrRecord(slot).itemId != 0)
      ++n;
  return n;
}

} // namespace zu
