#include "features/growth/castration.h"

#include "hud/tzu_noteform.h"
#include "world/zu_role.h"

namespace zu {

void OpenCastrationWarning() {
  if (!zu_Role)
    return;
  const char *refusal = nullptr;
  if (zu_Role->Sex != 1)
    refusal = "女生无法使用此功能";
  else if (zu_Role->SelfCastrated != 0)
    refusal = "你已自宫过了";
  if (refusal) {
    if (zu_NoteForm)
      zu_NoteForm->AddSystemLine(refusal, 0);
    return;
  }
  // TODO(Tmox_CastrateInfo): the warning window, whose confirmation leads to
  // the password confirmation of the irreversible action.
}

} // namespace zu
