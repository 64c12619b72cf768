/*
 * Shows stage messages, handing each text to the observer before the box, so it is reported even
 * with no message form. The stage controller is found through a replaceable source, null until one
 * is set.
 */
#include "dispatch/stage_handlers.h"

#include "hud/dialogs/tzu_dialogs.h"

namespace zu {

std::function<void(const std::string &)> StageMessageBoxObserver;

void StageMessageBox(const std::string &text, std::function<void()> followUp) {
  if (StageMessageBoxObserver)
    StageMessageBoxObserver(text);
  if (zu_MessageForm)
    zu_MessageForm->ShowTextThen(text, std::move(followUp));
}

std::function<TStageHandlers *()> &StageHandlersSource() {
  static std::function<TStageHandlers *()> source;
  return source;
}

TStageHandlers *StageHandlers() { return StageHandlersSource() ? StageHandlersSource()() : nullptr; }

} // namespace zu
