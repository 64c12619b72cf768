// Where the client prints lines for the player: chat lines and the system
// message line. The world, the scene, battle, items and the request builders
// print through here instead of reaching for the chat window; the HUD
// installs the chat window as the sink when it creates it. While nothing is
// installed (before the world stage, in tools) the lines are dropped, as
// they were when there was no chat window.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class ChatOut {
public:
  virtual ~ChatOut() = default;
  // A chat line of chat kind `kind` from role `sender` (-1 none);
  // `onlyReceivedLinks` 1 keeps only the item links that came with the line.
  virtual void AddChatLine(const std::string &text, uint8_t kind, int32_t sender, uint8_t onlyReceivedLinks) = 0;
  // A line on the system message line in colour 0..4 (others raise
  // ERangeError, as the chat window does).
  virtual void AddSystemLine(const std::string &text, uint8_t colour) = 0;
};

// Installs the sink (nullptr: none). Not owned.
void InstallChatOut(ChatOut *out);
ChatOut *InstalledChatOut();

// The three calls the rest of the client uses; each does nothing while no
// sink is installed.
void PrintChatLine(const std::string &text, uint8_t kind, int32_t sender, uint8_t onlyReceivedLinks);
void PrintSystemLine(const std::string &text, uint8_t colour);
// A refusal or short notice: one system line in colour 0.
void SystemNote(const std::string &text);

} // namespace zu
