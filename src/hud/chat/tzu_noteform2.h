// The second, smaller message window in the bottom right corner of the
// world screen. It shows the server's notices in eight fixed colours (kinds
// 21..28) and keeps its own 100-line history; like the chat window it has a
// system line at its top (used only to say it was cleared), wraps long
// notices with four-blank continuation lines, scrolls with two buttons and a
// thumb, and is resized by dragging its top edge.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"
#include "hud/chat/tzu_noteform.h"

namespace zu {

class Tzu_NoteForm2 : public Tzu_Form {
public:
  static constexpr int32_t kCapacity = 100;
  // The window's bottom is the screen's bottom; its top may be dragged
  // between these two rows.
  static constexpr int32_t kHighestTop = 402;
  static constexpr int32_t kLowestTop = 492;

  Tzu_NoteForm2();
  ~Tzu_NoteForm2() override;

  // ---- fields ----
  int32_t ScrollTrack = -1;
  uint32_t LastStepTime = 0;
  std::vector<SystemLineEntry> SystemQueue;
  int32_t ScrollPos = 0;
  std::array<ChatLineRecord, kCapacity> LineRecords{};
  bool BackgroundMode = true;
  bool LinesShown = true;
  int32_t TopLine = 0;
  int32_t LineCount = 0;
  int32_t Capacity = kCapacity;
  int32_t CharsPerLine = 27;
  int32_t VisibleRows = 4;
  uint8_t FontSize = 0;
  int32_t CharWidth = 8;
  int32_t LineHeight = 15;
  std::vector<std::string> DisplayLines;
  int32_t TextLeft = 20;
  int32_t SystemLineTop = 10;
  bool Resizing = false;
  Tzu_Button *ClearButton = nullptr;
  uint8_t ResizeEdge = 0;
  uint8_t StepInterval = 100;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  // Appends a notice of kind 0..16 or 21..28 (another kind raises
  // ERangeError); kind 9 keeps no sender.
  void AddLine(const std::string &text, uint8_t kind, int32_t sender);
  // Queues a notice on this window's own system line (colour 0..4).
  void AddSystemLine(const std::string &text, uint8_t colour);
  void ClearHistory();
  void ClearAndNotify();
  void SetFontSize(uint8_t size);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void SyncThumb();
  // The visible row under the mouse, -1 when none.
  int32_t RowAtMouse() const;
  // The drag of the top edge to the mouse row y (ignored outside 402..492).
  void ResizeTo(int32_t y);

  int32_t GetCursor() override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;
  void LoadFromStream(TWidgetStream &stream) override;
  void SaveToStream(TWidgetStream &stream) override;
  TPoint GetClientOrigin() const override;

private:
  void AppendLine(const std::string &text, uint8_t kind, int32_t sender);
  void DrawLines();
  void Relayout();
};

// The second message window while the world stage shows it; nullptr else.
extern Tzu_NoteForm2 *zu_NoteForm2;

// Creates, registers and shows the window (entering the world) and frees it
// (leaving the world).
void CreateNoteForm2();
void FreeNoteForm2();
// Shows or hides the window when it exists.
void ShowNoteForm2(bool visible);

} // namespace zu
