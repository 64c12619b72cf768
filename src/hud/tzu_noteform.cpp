/*
 * Resets zu_NoteForm when the window it points to is destroyed.
 */
#include "hud/tzu_noteform.h"

namespace zu {

Tzu_NoteForm *zu_NoteForm = nullptr;

Tzu_NoteForm::~Tzu_NoteForm() {
  if (zu_NoteForm == this)
    zu_NoteForm = nullptr;
}

} // namespace zu
