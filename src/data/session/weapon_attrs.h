// The attribute records of the own special and ancient weapons, read from
// the session's weapon lists as the server sent them, and the names of the
// attribute kinds. The item rules, the tooltip and the HUD's choice lists
// read them; nothing here sends anything or changes state.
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

} // namespace zu
