// The own role's full data (messages 29 and 159) and its lists of single
// attribute, condition, art and skill values (123, 114 and 118). The handlers decode the
// message and leave the work to the own character record.
#include <vector>

#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/netcommon.h"
#include "net/zu_payload.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Records of a fixed size; a payload that is not whole records is refused.
std::size_t RecordCount(const std::string &p, std::size_t size) {
  if (p.size() % size != 0)
    throw ERangeError("message of partial records");
  return p.size() / size;
}

} // namespace

void TStageHandlers::OnCharacterDied(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  const uint16_t corpseKind = PayloadU16(p, 4);
  // A corpse kind other than 0 leaves a corpse with the three values.
  if (corpseKind != 0 && zu_BodyManager)
    zu_BodyManager->AddBody(roleId, corpseKind, PayloadU16(p, 6), PayloadU16(p, 8), PayloadU16(p, 10));
  if (roleId != ownRoleId) {
    if (zu_ManManager)
      zu_ManManager->RemoveMan(roleId);
    return;
  }
  // The role data: the item list, the 50-byte character record (not used)
  // and the role block.
  std::string role = p.substr(std::min<std::size_t>(12, p.size()));
  const std::size_t at = 2 + 5 * std::size_t{PayloadU16(role, 0)};
  RequirePayload(role, at, 50);
  role.erase(at, 50);
  if (zu_Role)
    zu_Role->LoadFullRole(role);
  if (Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr)
    own->StopWalking();
  if (zu_MenuHandler)
    zu_MenuHandler->PrevHover = nullptr;
}

void TStageHandlers::OnRoleData(const std::string &p) {
  if (zu_Role)
    zu_Role->LoadRoleWithName(p);
}

void TStageHandlers::OnAttributes(const std::string &p) {
  const std::size_t n = RecordCount(p, 6);
  if (!zu_Role)
    return;
  for (std::size_t i = 0; i < n; ++i)
    zu_Role->SetAttribute(PayloadU8(p, 6 * i), StrToInt5(std::string_view(p).substr(6 * i + 1, 5)));
}

void TStageHandlers::OnAttributesB(const std::string &p) {
  const std::size_t n = RecordCount(p, 7);
  // Every index is checked before any record is applied, so that a bad
  // record refuses the whole message.
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t kind = PayloadU8(p, 7 * i);
    const uint8_t index = PayloadU8(p, 7 * i + 1);
    if ((kind == 62 && index > 27) || (kind == 85 && index > 14))
      throw ERangeError("condition or art index out of range");
  }
  if (!zu_Role)
    return;
  for (std::size_t i = 0; i < n; ++i)
    zu_Role->SetConditionOrArt(PayloadU8(p, 7 * i), PayloadU8(p, 7 * i + 1),
                               StrToInt5(std::string_view(p).substr(7 * i + 2, 5)));
}

void TStageHandlers::OnAttributesC(const std::string &p) {
  const std::size_t n = RecordCount(p, 8);
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t group = PayloadU8(p, 8 * i);
    const uint8_t index = PayloadU8(p, 8 * i + 1);
    if ((group == 100 && index > 14) || (group == 181 && index > 49) || (group == 190 && index > 10))
      throw ERangeError("skill index out of range");
  }
  if (!zu_Role)
    return;
  for (std::size_t i = 0; i < n; ++i)
    zu_Role->SetSkillValue(PayloadU8(p, 8 * i), PayloadU8(p, 8 * i + 1), PayloadU8(p, 8 * i + 2),
                           StrToInt5(std::string_view(p).substr(8 * i + 3, 5)));
}

void RegisterOwnRoleHandlers(TMessageTable &table) {
  table.Register(29, "OnCharacterDied", &TStageHandlers::OnCharacterDied);
  table.Register(123, "OnAttributes", &TStageHandlers::OnAttributes);
  table.Register(114, "OnAttributesB", &TStageHandlers::OnAttributesB);
  table.Register(118, "OnAttributesC", &TStageHandlers::OnAttributesC);
  table.Register(159, "OnRoleData", &TStageHandlers::OnRoleData);
}

} // namespace zu
