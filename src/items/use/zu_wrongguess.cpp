#include "items/use/zu_wrongguess.h"

#include "base/chat_out.h"
#include "shell/stage/zu_stage.h"
#include "world/people/zu_man.h"

namespace zu {

void ShowWrongGuessLook() {
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (own && zu_StageCtrl) {
    own->SpecialLook = 1;
    own->SpecialLookId = zu_StageCtrl->wrongGuessLook;
  }
  SystemNote("猜错了");
}

} // namespace zu
