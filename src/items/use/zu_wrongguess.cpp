/*
 * Gives the own character the session's wrong-guess look when both exist; the chat note is sent
 * either way.
 */
#include "items/use/zu_wrongguess.h"

#include "base/chat_out.h"
#include "data/session/stage_session.h"
#include "world/people/zu_man.h"

namespace zu {

void ShowWrongGuessLook() {
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (own && StageSession()) {
    own->SpecialLook = 1;
    own->SpecialLookId = StageSession()->wrongGuessLook;
  }
  SystemNote("猜错了");
}

} // namespace zu
