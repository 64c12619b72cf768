// The notes of a player-founded school: fifteen notes (a title and up to 100
// bytes of content) in a scrolled list beside the selected note. Members
// read them; the head titles, edits and deletes notes, and every change is
// sent together when the window closes. The content is typed in a small
// draggable editor the window owns.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class TRav_Memo;
class TRav_ScrollBar;
class TRav_MyFactionRecord;

class TRav_EditMemo : public Tzu_Form {
public:
  explicit TRav_EditMemo(TRav_MyFactionRecord *notes);
  ~TRav_EditMemo() override;

  TRav_MyFactionRecord *Notes = nullptr;
  bool Dragging = false;
  int32_t DragX = 0, DragY = 0;
  int32_t Background = -1, EntryFrame = -1;
  Tzu_Button *OkButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  TRav_Memo *Entry = nullptr; // registered as a form of its own

  // Focused and modal, the text cut into lines of 29 or 30 bytes.
  void Load(const std::string &text);
  // The entry's lines joined, each trimmed, cut at 100 bytes.
  std::string JoinedText() const;
  void OkClick();
  void CancelClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;
};

class TRav_MyFactionRecord : public Tzu_Form {
public:
  static constexpr int32_t kNotes = 15;
  static constexpr std::size_t kRecordSize = 117, kPayloadSize = kNotes * kRecordSize;
  static constexpr std::size_t kTitleBytes = 16, kContentBytes = 100;
  static constexpr const char *kEmptyTitle = "新记事";

  TRav_MyFactionRecord();
  ~TRav_MyFactionRecord() override;

  uint8_t Head = 0;
  int32_t Selected = 0; // 0..14
  std::string Received = std::string(kPayloadSize, '\0');
  std::vector<std::string> Titles, Contents;
  std::string ShownTitle;
  std::array<std::string, 4> ShownRows{};
  TRav_EditMemo *Editor = nullptr;
  int32_t Background = -1, FramePicture = -1, BoxPicture = -1;
  Tzu_CloseButton *CloseButton = nullptr;
  TRav_ScrollBar *ScrollBar = nullptr;

  // Head flag, notes, fifteen rows; focused and modal.
  void Fill(const std::string &payload);
  void ParseNotes(const std::string &payload);
  // Rows of 31 or 32 bytes (never half a character), at most four.
  void ShowContent(const std::string &content);
  void Select(int32_t note);
  void EditContent();
  void TitleEntered(bool ok, const std::string &text);
  void DeleteAnswered(bool ok);
  // Request 161/25's data: (number, length, text) of each changed note.
  std::string ChangedNotes() const;
  void CloseWindow();
  // The note under title row k's box, -1 for none.
  int32_t NoteAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  std::string ReceivedText(int32_t note) const;
  bool closed_ = false;
};

extern TRav_MyFactionRecord *Rav_MyFactionRecord;

// Message 191 sub-code 27: the window opens unless it is open already.
void OpenFactionRecord(const std::string &payload);

} // namespace zu
