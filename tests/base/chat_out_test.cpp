/*
 * Checks how printed lines travel to whichever ChatOut is installed: with none they are dropped,
 * and with a recorder they arrive in call order with their arguments intact. The recorder flattens
 * each call into one string, so a single vector comparison covers order, route and values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/chat_out.h"

namespace zu {
namespace {

struct RecordingChat : ChatOut {
  std::vector<std::string> lines;
  void AddChatLine(const std::string &text, uint8_t kind, int32_t sender, uint8_t links) override {
    lines.push_back("chat " + text + " " + std::to_string(kind) + " " + std::to_string(sender) + " " +
                    std::to_string(links));
  }
  void AddSystemLine(const std::string &text, uint8_t colour) override {
    lines.push_back("system " + text + " " + std::to_string(colour));
  }
};

class ChatOutTest : public ::testing::Test {
protected:
  void SetUp() override { saved_ = InstalledChatOut(); }
  // Puts the earlier sink back; the recorder is a local of the test body and is already destroyed
  // when this runs.
  void TearDown() override { InstallChatOut(saved_); }
  ChatOut *saved_ = nullptr;
};

TEST_F(ChatOutTest, LinesWithoutSinkAreDropped) {
  InstallChatOut(nullptr);
  PrintChatLine("a", 1, -1, 0);
  PrintSystemLine("b", 2);
  SystemNote("c");
  EXPECT_EQ(InstalledChatOut(), nullptr);
}

TEST_F(ChatOutTest, LinesReachTheInstalledSink) {
  RecordingChat chat;
  InstallChatOut(&chat);
  PrintChatLine("hello", 7, 42, 1);
  PrintSystemLine("warn", 2);
  // SystemNote takes no colour and arrives as a system line of colour 0.
  SystemNote("note");
  EXPECT_EQ(chat.lines, (std::vector<std::string>{"chat hello 7 42 1", "system warn 2", "system note 0"}));
}

} // namespace
} // namespace zu
