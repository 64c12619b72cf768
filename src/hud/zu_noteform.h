// The system message window: the scrolling system line and the chat history.
// TODO(Tzu_NoteForm): only the two ways to add a line; they are kept in
// order until the window can show them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

class Tzu_NoteForm {
public:
  struct Line {
    std::string text;
    int32_t kind; // colour of a system line, message kind of a chat line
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

extern std::unique_ptr<Tzu_NoteForm> zu_NoteForm;

} // namespace zu
