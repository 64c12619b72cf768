#include "hud/zu_noteform.h"

namespace zu {

std::unique_ptr<Tzu_NoteForm> zu_NoteForm;

} // namespace zu
