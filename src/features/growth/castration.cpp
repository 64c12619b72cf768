/*
 * Does nothing without a role; otherwise the first failed check becomes a chat line, and only a
 * character passing both gets the warning window.
 */
#include "features/growth/castration.h"

#include "features/growth/tmox_castrateinfo.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/system/zu_formkit.h"
#include "world/role/zu_role.h"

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
    // Without a note form the refusal is silent but still stops the opening.
    if (zu_NoteForm)
      zu_NoteForm->AddSystemLine(refusal, 0);
    return;
  }
  formkit::EnsureWindow(mox_CastrateInfo).Open();
}

} // namespace zu
