// The medicine chest, where potions lie outside the bags as item and count,
// and the sixteen advanced life-skill records; the server fills both.
#include "base/errors.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"

namespace zu {

using namespace role_detail;

int32_t Tzu_Role::IndexInMedicineChest(uint16_t itemId) const {
  for (int32_t i = 0; i <= 64; ++i)
    if (MedicineChest[i].ItemId == itemId)
      return i;
  return -1;
}

void Tzu_Role::AddToMedicineChest(uint16_t itemId, uint16_t count) {
  const int32_t at = IndexInMedicineChest(itemId);
  if (at >= 0) {
    TMedicineSlot &slot = MedicineChest[at];
    const int32_t sum = slot.Count + count;
    if (sum > 0xFFFF)
      throw ERangeError("Tzu_Role: a medicine chest count above 65535");
    slot.Count = static_cast<uint16_t>(sum);
    return;
  }
  // A full chest takes nothing.
  const int32_t free = IndexInMedicineChest(0);
  if (free >= 0)
    MedicineChest[free] = {itemId, count};
}

void Tzu_Role::TakeFromMedicineChest(uint16_t itemId, uint16_t count) {
  const int32_t at = IndexInMedicineChest(itemId);
  if (at < 0 || itemId == 0)
    return;
  TMedicineSlot &slot = MedicineChest[at];
  if (count < slot.Count)
    slot.Count = static_cast<uint16_t>(slot.Count - count);
  else
    slot = {};
}

bool Tzu_Role::IsMedicineChestEmpty() const {
  for (const TMedicineSlot &slot : MedicineChest)
    if (slot.ItemId != 0)
      return false;
  return true;
}

int32_t Tzu_Role::MedicineChestCount(uint16_t itemId) const {
  if (itemId == 0)
    return -1;
  const int32_t at = IndexInMedicineChest(itemId);
  return at < 0 ? -1 : MedicineChest[at].Count;
}

void Tzu_Role::ClearMedicineChest() {
  for (TMedicineSlot &slot : MedicineChest)
    slot = {};
}

int32_t Tzu_Role::CountHighLifeSkills() const {
  int32_t n = 0;
  for (const TRoleHighLifeSkill &r : HighLifeSkills)
    n += r.Skill != 0;
  return n;
}

void Tzu_Role::DeleteHighLifeSkill(uint8_t group, uint8_t skill) {
  for (TRoleHighLifeSkill &r : HighLifeSkills)
    if (r.Group == group && r.Skill == skill) {
      r = {};
      Line("删除成功");
      break;
    }
  // The records in use move to the front in their order, in every case.
  int32_t to = 0;
  for (int32_t from = 0; from <= 15; ++from)
    if (HighLifeSkills[from].Skill != 0)
      HighLifeSkills[to++] = HighLifeSkills[from];
  for (; to <= 15; ++to)
    HighLifeSkills[to] = {};
}

} // namespace zu
