// The game-master window.
// TODO(TQI_GMForm): only the field the request builder reads so far.
#pragma once

#include <memory>
#include <string>

namespace zu {

class TQI_GMForm {
public:
  std::string text; // what was typed; empty when nothing
  // The repeat option: every repeatMinutes the frame sends the command with
  // storedValue (0 minutes: no repeat).
  int32_t repeatMinutes = 0;
  int32_t storedValue = 0;
};

extern std::unique_ptr<TQI_GMForm> QI_GMForm;

} // namespace zu
