// Small rules that the item use from the bag and from the shortcut bar, the
// tooltip, the crafting material lists and the item exchange ask before they
// act or draw: special battles, battle items bound to the weapon, the battle
// safe zones, uniform equipment, recyclable items and the attribute lines of
// attribute weapons. None sends anything or changes state.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// A record of the attribute-weapon list of the special weapons 15901..15906
// (24 bytes as the server sends it).
struct TSpecialWeaponAttr {
  uint16_t recordId = 0; // matched against the weapon's value word; 0 = free
  uint8_t nameIndex = 0; // 1..6
  uint8_t flags = 0;     // bit value 2: restoring powder used
  uint8_t attrKind1 = 0, attrValue1 = 0, attrKind2 = 0, attrValue2 = 0;
  uint16_t durability = 0, maxDurability = 0, baseStrength = 0, artId = 0;
};

// A record of the ancient-weapon list (25 bytes as the server sends it).
struct TWeaponAttr {
  uint16_t recordId = 0;
  uint16_t itemId = 0;
  uint8_t flags = 0; // bit value 1: indestructible-crystal effect
  uint8_t attrKind1 = 0, attrValue1 = 0, attrKind2 = 0, attrValue2 = 0;
  uint16_t durability = 0, maxDurability = 0, baseStrength = 0, artId = 0;
};

// Slot 1..4 and 1..40 of the stage controller's lists (all zero without
// one); another slot raises ERangeError.
TSpecialWeaponAttr SpecialWeaponAttrRecord(int32_t slot);
TWeaponAttr WeaponAttrRecord(int32_t slot);

// The name of a weapon attribute kind (1..4, 11..17), empty for others.
std::string WeaponAttrKindName(int32_t kind);

// Only meaningful while a battle state exists.
bool IsSpecialBattle();
// Item id 58603..58635 (another id raises ERangeError): empty when the
// battle item may be used now, else the refusal.
void BattleWeaponItemRefusal(uint16_t itemId, std::string &text);
bool IsInBattleSafeZone();
bool IsUniformEquipment(uint16_t itemId);
bool IsNonRecyclableItem(uint16_t itemId);
// attribute 1 or 2 (any other value: 2).
void WeaponAttrText(int32_t slot, int32_t attribute, std::string &text);
void SpecialWeaponAttrText(int32_t slot, int32_t attribute, std::string &text);

// ---- shortcut pages, practice and shuffles ----

// The first free slot of the configured shortcut pages (page by page, slot
// by slot) takes the item; the bar then shows its page again. Nothing when
// every slot is taken.
void PlaceOnFreeShortcutSlot(uint16_t itemId, uint16_t value, uint8_t quality);
// The first slot of the configured pages that holds the item is cleared
// whole; the bar then shows its page again.
void RemoveFromShortcutPages(uint16_t itemId);
// The advanced training map, where only advanced practice arts at level 200
// or more may be practised.
bool IsAdvancedTrainingMap(int32_t mapId);
bool IsAdvancedPracticeArt(int32_t artId);
// Whether the own arts reach the levels of the third turn: one art of group
// A, one of group B, and one of group C or D, each at its group's level.
bool MeetsThirdTurnArtLevels();
// The numbers 1..n in a random order, as one text: format 0 the numbers one
// after another, format 1 each right-aligned in two characters; any other
// format, and n = 0, give the empty text.
void ShuffleNumbersToText(uint8_t n, uint8_t format, std::string &out);

// After the own weapon changed: when the attribute-weapon record of the worn
// weapon (same item id and key) has the art attribute (kind 11) without an
// art, the art choice list opens with the record's key. True when it opened.
bool CheckWeaponArtChoice();
// The records 1..20 of the attribute-weapon table that hold a weapon.
int32_t CountSpecialWeaponRecords();

} // namespace zu
