// The organisation messages (78 to 92); so far the one the login road needs:
// message 90 carries the re-rolled base attributes of role creation.
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_payload.h"
#include "hud/tzu_noteform.h"
#include "shell/zu_newroleform.h"
#include "shell/zu_stage.h"
#include "world/zu_role.h"

namespace zu {

void Tzu_StageCtrl::OnOrgRecallVote(const std::string &p) {
  const uint8_t kind = PayloadU8(p, 0);
  if (kind == 3) {
    // Only the role-creation window asked for them.
    if (!zu_NewRoleForm)
      return;
    const std::string values = PayloadBytes(p, 1, 7);
    for (std::size_t i = 0; i < 7; ++i)
      newRoleAttributes[i] = static_cast<uint8_t>(values[i]);
    zu_NewRoleForm->ResetAttributes();
  }
  // A recall vote cast or withdrawn by the own character.
  if ((kind == 1 || kind == 2) && zu_Role && zu_NoteForm)
    zu_NoteForm->AddSystemLine(zu_Role->GetName() + (kind == 1 ? "投下罢免票" : "撤销罢免"), 0);
}

void RegisterOrganisationHandlers(TMessageTable &table) {
  table.Register(90, "OnOrgRecallVote", &Tzu_StageCtrl::OnOrgRecallVote);
}

} // namespace zu
