/*
 * Defines the control bar's global pointer and tells by pointer comparison whether a widget
 * belongs to the bar.
 */
#include "hud/zu_controlform.h"

#include <algorithm>

namespace zu {

std::unique_ptr<Tzu_ControlForm> zu_ControlForm;

bool Tzu_ControlForm::OwnsButton(const Tzu_GrBasic *w) const {
  // Unfilled slots hold null, so without this test a null widget would match one of them.
  if (!w)
    return false;
  return w == channelButton || std::find(tagButtons.begin(), tagButtons.end(), w) != tagButtons.end() ||
         std::find(shortcutSlots.begin(), shortcutSlots.end(), w) != shortcutSlots.end();
}

} // namespace zu
