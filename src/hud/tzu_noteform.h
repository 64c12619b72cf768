// The system message window: the scrolling system line and chat overlay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/tzu_form.h"

namespace zu {

// TODO(Tzu_NoteForm): the chat display, system lines and their overlay.
class Tzu_NoteForm : public Tzu_Form {
public:
  Tzu_NoteForm() = default;
  ~Tzu_NoteForm() override;

  // The per-frame overlay drawn above all windows.
  void DrawOverlay() {}

  struct Line {
    std::string text;
    int32_t kind; // colour of a system line, message kind of a chat line
  };
  // A line on the scrolling system line (colour 0-4).
  // TODO(Tzu_NoteForm): lines are kept in order until the window shows them.
  void AddSystemLine(const std::string &text, int32_t colour) { systemLines.push_back({text, colour}); }
  // A message in the chat history (kind picks the colour; item links
  // resolved when resolveLinks is 1; senderId -1 for none).
  void AddChatLine(const std::string &text, int32_t kind, int32_t resolveLinks, int32_t senderId) {
    (void)resolveLinks;
    (void)senderId;
    chatLines.push_back({text, kind});
  }

  // Clears the chat display.
  // TODO(Tzu_NoteForm): the chat display itself.
  void ClearScreen() { chatLines.clear(); }
  uint8_t displayMode = 1; // 1..3, cycled by Alt+Space
  bool compact = false;    // set exactly in display mode 2

  std::vector<Line> systemLines;
  std::vector<Line> chatLines;
};

// The system message window while the world stage shows it; nullptr else.
extern Tzu_NoteForm *zu_NoteForm;

} // namespace zu
