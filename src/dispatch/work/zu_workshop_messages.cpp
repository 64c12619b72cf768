// Message 50's replies that the workshops read.
#include "dispatch/work/zu_workshop_messages.h"

#include <algorithm>
#include <cstring>

#include "dispatch/stage_handlers.h"
#include "hud/lists/trav_form.h"
#include "net/zu_payload.h"
#include "world/role/zu_role_workstate.h"

namespace zu {

namespace {

constexpr std::size_t kAncientRecordBytes = 25;

// 105: the registered ancient weapons, 25-byte records after the sub-code;
// the list is replaced, records past its forty slots are dropped.
void StoreAncientWeaponList(const std::string &p) {
  if (!StageHandlers())
    return;
  auto &list = StageHandlers()->ancientWeaponList;
  for (auto &record : list)
    record.fill(0);
  const std::size_t records = std::min(list.size(), (p.size() - 1) / kAncientRecordBytes);
  for (std::size_t i = 0; i < records; ++i)
    std::memcpy(list[i].data(), p.data() + 1 + i * kAncientRecordBytes, kAncientRecordBytes);
}

// 106: one record: its slot 1..40, then its 25 bytes. A slot outside the
// list, or a short record, changes nothing.
void StoreAncientWeapon(const std::string &p) {
  if (!StageHandlers() || p.size() < 2 + kAncientRecordBytes)
    return;
  auto &list = StageHandlers()->ancientWeaponList;
  const uint8_t slot = PayloadU8(p, 1);
  if (slot < 1 || slot > list.size())
    return;
  std::memcpy(list[slot - 1u].data(), p.data() + 2, kAncientRecordBytes);
}

} // namespace

bool HandleWorkshopReply50(uint8_t sub, const std::string &p) {
  switch (sub) {
  case 82:
    zu_RoleWork.AutoCraftActive = PayloadU8(p, 1) != 0 ? 1 : 0;
    return true;
  case 105:
    StoreAncientWeaponList(p);
    return true;
  case 106:
    StoreAncientWeapon(p);
    return true;
  case 123:
    // The deletion date follows as text.
    if (Rav_Form)
      Rav_Form->ShowRoleDeletionNotice(p.substr(1));
    return true;
  default:
    return false;
  }
}

} // namespace zu
