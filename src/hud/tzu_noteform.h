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

  // A line on the scrolling system line (colour 0-4) and a message in the
  // chat history (kind picks the colour; links 1 resolves item links; sender
  // -1 for none). TODO(Tzu_NoteForm): kept in order until they can be shown.
  struct Line {
    std::string text;
    int32_t kind = 0;
  };
  void AddSystemLine(const std::string &text, int32_t colour) { systemLines.push_back({text, colour}); }
  void AddChatLine(const std::string &text, int32_t kind, int32_t resolveLinks, int32_t senderId) {
    (void)resolveLinks;
    (void)senderId;
    chatLines.push_back({text, kind});
  }
  std::vector<Line> systemLines;
  std::vector<Line> chatLines;
};

// The system message window while the world stage shows it; nullptr else.
extern Tzu_NoteForm *zu_NoteForm;

} // namespace zu
