#include "hud/tzu_talkform.h"

#include "hud/tzu_noteform.h"

namespace zu {

Tzu_TalkForm *zu_TalkForm = nullptr;

void Tzu_TalkForm::SetMessageText(const std::string &text) {
  MessageText = Tzu_NoteForm::ClipToChars(text, kMaxTextBytes);
}

} // namespace zu
