/*
 * Tells whether simplified characters apply, by the shared TextMode or the system locale, and owns
 * the hook for saving the mode.
 */
#include "text/textmode.h"
#include "text/text_hooks.h"

#include "platform/codepage.h"

namespace zu {

int32_t TextMode = 0;

bool IsSimplifiedText(bool system) {
  if (!system)
    return TextMode == 0;
  uint32_t locale = SystemLocaleId();
  // Locale 0x0804 passes: its low ten bits are 4, the six above them 2.
  return (locale & 0x3FF) == 4 && ((locale >> 10) & 0x3F) == 2;
}

std::string TextModePictureName(const std::string &name) { return IsSimplifiedText(false) ? name + "s" : name; }

std::function<void(int32_t mode)> &SaveTextModeHook() {
  static std::function<void(int32_t mode)> hook;
  return hook;
}

} // namespace zu
