// The system message window: the scrolling system line and chat overlay.
#pragma once

#include <cstdint>
#include <string>

#include "gui/tzu_form.h"

namespace zu {

// TODO(Tzu_NoteForm): the chat display, system lines and their overlay.
class Tzu_NoteForm : public Tzu_Form {
public:
  Tzu_NoteForm() = default;
  ~Tzu_NoteForm() override;

  // The per-frame overlay drawn above all windows.
  void DrawOverlay() {}
};

// The system message window while the world stage shows it; nullptr else.
extern Tzu_NoteForm *zu_NoteForm;

} // namespace zu
