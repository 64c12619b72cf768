// The NPC dialogue window of the world screen.
// TODO(Tzu_TalkForm): only the first text line that the server's dialogue
// text sets; the world screen creates the window once it is built.
#pragma once

#include <string>

#include "gui/tzu_form.h"

namespace zu {

class Tzu_TalkForm : public Tzu_Form {
public:
  static constexpr int32_t kMaxTextBytes = 250;
  // The first text line, at most 250 bytes (never half a character).
  std::string MessageText;
  void SetMessageText(const std::string &text);
};

extern Tzu_TalkForm *zu_TalkForm;

// Hides the dialogue window when there is one (a service taking over).
void HideTalkForm();

} // namespace zu
