// What the chat window's name popup does with the line it was opened on:
// the sender joins the refused players or the friends, or the line's
// message is copied to the clipboard.
#include <algorithm>

#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "hud/chat/chat_list_files.h"
#include "hud/chat/trav_notepop.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/hud_world.h"
#include "platform/input.h"

namespace zu {

void AddRefusedFromPopup() {
  if (!zu_NoteForm)
    return;
  Tzu_NoteForm &note = *zu_NoteForm;
  std::vector<RefusedEntry> entries;
  if (!ReadRefusedList(entries))
    note.AddSystemLine(kListReadFailed, 0);
  std::string name;
  if (!KnownPlayerName(note.PopupSender, name))
    return;
  const std::string id = IntToStr(note.PopupSender);
  if (std::any_of(entries.begin(), entries.end(), [&id](const RefusedEntry &e) { return e.id == id; })) {
    note.AddSystemLine("已经设定过", 0);
    return;
  }
  entries.push_back({id, ListName(name)});
  if (!WriteRefusedList(entries))
    note.AddSystemLine(kListWriteFailed, 0);
  RefillRefusedIds(entries);
}

void AddFriendFromPopup() {
  if (!zu_NoteForm)
    return;
  Tzu_NoteForm &note = *zu_NoteForm;
  std::string name;
  if (note.PopupSender <= 300 || !KnownPlayerName(note.PopupSender, name))
    return;
  name = ListName(name);
  if (IsFriendName(name)) {
    note.AddSystemLine("已经设定过", 0);
    return;
  }
  std::vector<FriendEntry> friends = PerRoleFriends();
  friends.push_back({kPlainMark, name, IntToStr(note.PopupSender)});
  RefillFriendLists(friends);
  if (!WriteFriendList(friends))
    note.AddSystemLine(kListWriteFailed, 0);
}

void Tzu_NoteForm::CopyLineToClipboard() {
  if (PopupLine < 0 || PopupLine >= LineCount)
    return;
  const int32_t message = LineRecords[static_cast<std::size_t>(PopupLine)].messageIndex;
  if (message < 0 || message >= MessageCount)
    return;
  // The stored text is already the GBK the window shows, which is what the
  // clipboard takes; read once more as Big5 it would come out as other
  // characters, and a paste would type those.
  SetClipboardText(MessageTexts[static_cast<std::size_t>(message)].substr(0, kMessageBytes));
}

} // namespace zu
