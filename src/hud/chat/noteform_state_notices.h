// The chat window's repeated state notices: while the quick point spending
// or the doubled practice lasts, its notice comes again every minute as a
// system line. A step of the frame after the windows' painting, whether
// they were painted or the frame rests.
#pragma once

namespace zu {

class Tzu_NoteForm;

void RepeatChatStateNotices(Tzu_NoteForm &form);

} // namespace zu
