/*
 * Passes lines on to the one installed sink through a plain pointer, so whoever destroys the sink
 * must first install another or nullptr.
 */
#include "base/chat_out.h"

namespace zu {

namespace {
ChatOut *g_chatOut = nullptr;
} // namespace

void InstallChatOut(ChatOut *out) { g_chatOut = out; }

ChatOut *InstalledChatOut() { return g_chatOut; }

void PrintChatLine(const std::string &text, uint8_t kind, int32_t sender, uint8_t onlyReceivedLinks) {
  if (g_chatOut)
    g_chatOut->AddChatLine(text, kind, sender, onlyReceivedLinks);
}

void PrintSystemLine(const std::string &text, uint8_t colour) {
  if (g_chatOut)
    g_chatOut->AddSystemLine(text, colour);
}

void SystemNote(const std::string &text) { PrintSystemLine(text, 0); }

} // namespace zu
