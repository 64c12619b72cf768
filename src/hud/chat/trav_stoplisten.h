// The chat filter list window, for three lists: the refused players (kind
// 1) and the friends (kind 2), both kept in per-role files, and the refused
// senders (kind 3), a list the server keeps and changes on request. While
// open it is modal and edits its own copies; kinds 1 and 2 reach their
// files and the per-role settings when it closes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"
#include "hud/chat/chat_list_files.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

class TRav_StopListen : public Tzu_Form {
public:
  static constexpr int32_t kRows = 12;
  // The server keeps at most this many refused senders.
  static constexpr int32_t kMaxServerRefusals = 30;

  TRav_StopListen();
  ~TRav_StopListen() override;

  int32_t ScrollTrack = -1;
  uint8_t Kind = 0; // 1 refused players, 2 friends, 3 refused senders
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  int32_t Count = 0;
  int32_t SelectedIndex = -1;
  int32_t ShownRows = 0;
  int32_t TopEntry = 0;
  std::vector<std::string> Names; // kinds 1 and 3
  std::vector<std::string> Ids;   // kind 1
  std::vector<std::string> FriendNames, FriendMarks, FriendIds;
  Tzu_ScrollButton *Thumb = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  // Fills the window and shows it modally. Kind 3's data is a sequence of
  // names, each a length byte and its bytes.
  void OpenList(uint8_t kind, const std::string &data);
  // Message 190 sub-code 5: the operation (1 add, 2 remove) and its result
  // (1 done).
  void ServerReply(const std::string &data);
  // The close button: saves kinds 1 and 2, tidies kind 3, frees the window.
  void Close();

  // The answers and the pick.
  void AddByName(bool ok, const std::string &text);
  void AddPicked(TObject *picked);
  void AddServerRefusalByName(bool ok, const std::string &text);
  void RemoveSelected(bool yes);
  void RemoveServerRefusal(bool yes);

  void CountEntries();
  void ScrollToTop();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void SyncThumb();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

  // The rows' entries (kind 2 the friends, else the names).
  std::vector<RefusedEntry> RefusedEntries() const;
  std::vector<FriendEntry> FriendEntries() const;

private:
  bool IsListed(const std::string &name) const;
  void ReturnModal();
  bool closed_ = false;
};

// What the command menu remembers of a refused sender until the server
// replies: the name being added and the list index being removed (-1 when
// no removal waits).
extern std::string RefusalPendingName;
extern int32_t RefusalPendingIndex;

// The one list window while it is open; nullptr else.
extern TRav_StopListen *Rav_StopListen;

// Creates and registers the window when none is open, then opens the list.
void OpenStopListen(uint8_t kind, const std::string &data);
// Leaving the world frees an open list window without saving it.
void FreeStopListen();

} // namespace zu
