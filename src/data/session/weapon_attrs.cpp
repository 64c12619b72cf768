/*
 * Decodes the session's raw weapon records into structs by fixed byte offsets and maps attribute
 * kinds to names. Slots count from 1 while the lists start at 0. The slot is checked before the
 * session, so a bad slot throws even when there is no session.
 */
#include "data/session/weapon_attrs.h"

#include <array>

#include "base/errors.h"
#include "data/session/stage_session.h"

namespace zu {

namespace {

// Low byte first: the bytes 0x2C, 0x01 give 300.
template <size_t N> uint16_t U16(const std::array<uint8_t, N> &b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

} // namespace

TSpecialWeaponAttr SpecialWeaponAttrRecord(int32_t slot) {
  if (slot < 1 || slot > 4)
    throw ERangeError("special weapon slot out of range");
  if (!StageSession())
    return {};
  const auto &b = StageSession()->specialWeaponList[static_cast<size_t>(slot - 1)];
  // The values fill the struct in its declaration order, so reordering its fields would put them
  // in the wrong places.
  return {U16(b, 0), b[6], b[7], b[8], b[9], b[10], b[11], U16(b, 14), U16(b, 16), U16(b, 20), U16(b, 22)};
}

TWeaponAttr WeaponAttrRecord(int32_t slot) {
  if (slot < 1 || slot > 40)
    throw ERangeError("ancient weapon slot out of range");
  if (!StageSession())
    return {};
  const auto &b = StageSession()->ancientWeaponList[static_cast<size_t>(slot - 1)];
  return {U16(b, 0), U16(b, 6), b[8], b[9], b[10], b[11], b[12], U16(b, 15), U16(b, 17), U16(b, 21), U16(b, 23)};
}

std::string WeaponAttrKindName(int32_t kind) {
  switch (kind) {
  case 1:
    return "视";
  case 2:
    return "隐";
  case 3:
    return "召";
  case 4:
    return "唤";
  case 11:
    return "爆";
  case 12:
    return "回";
  case 13:
    return "吸";
  case 14:
    return "补";
  case 15:
    return "攻";
  case 16:
    return "防";
  case 17:
    return "反";
  default:
    return {};
  }
}

} // namespace zu
