#include "hud/tzu_talkform.h"

#include "gui/tzu_menuhandler.h"
#include "hud/tzu_noteform.h"

namespace zu {

Tzu_TalkForm *zu_TalkForm = nullptr;

void Tzu_TalkForm::SetMessageText(const std::string &text) {
  MessageText = Tzu_NoteForm::ClipToChars(text, kMaxTextBytes);
}

void HideTalkForm() {
  if (!zu_TalkForm)
    return;
  zu_TalkForm->SetVisible(false);
  // The window manager drops its focus there too.
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(zu_TalkForm, false);
}

} // namespace zu
