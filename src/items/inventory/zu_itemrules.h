// Small rules that the item use from the bag and from the shortcut bar, the
// tooltip, the crafting material lists and the item exchange ask before they
// act or draw: special battles, battle items bound to the weapon, the battle
// safe zones, uniform equipment, recyclable items and the attribute lines of
// attribute weapons. None sends anything or changes state.
#pragma once

#include <cstdint>
#include <string>

#include "data/session/weapon_attrs.h"

namespace zu {

// The weapon-attribute records and kind names are the session's
// (data/session/weapon_attrs.h).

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
