/*
 * Feeds messages 137 and 117 through the dispatcher and checks what they leave behind: the tick
 * counter on the stage controller with the request that reports it, and the system line that
 * judges a target. Each test creates the global it needs and resets it near its end.
 */
#include "hud/commands/zu_commandform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class OwnUpdates : public WorldMessagesTest {};

TEST_F(OwnUpdates, Message137StartsTheTickCounterAndReportsIt) {
  zu_NowTime = 5000000;
  Dispatch(137, Bytes().u8(1).i32(1234));
  EXPECT_EQ(zu_StageCtrl->playCounter, 1234);
  EXPECT_EQ(zu_StageCtrl->playCounterMark, 5000000u);
  EXPECT_TRUE(zu_StageCtrl->playCounterRunning);
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  zu_Commute->ClearQueues();
  Dispatch(137, Bytes().u8(2));
  const std::vector<std::string> sent = harness.QueuedRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 26);
  // After the opcode byte come the four counter bytes. zu_NowTime has not moved since the start,
  // so the value is still 1234.
  EXPECT_EQ(sent[0].substr(1, 4), Bytes().i32(1234).s);
  zu_MsgSender.reset();
  EXPECT_FALSE(Dispatch(137, Bytes().u8(1).u16(1))); // cut short
}

TEST_F(OwnUpdates, Message117NamesTheLookedAtOpponentByVerdict) {
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  zu_CommandForm->considerTargetName = "Wolf";
  const struct {
    int verdict;
    const char *line;
  } cases[] = {
      {1, "Wolf 简直就是不堪一击!"},  {2, "你赤手空拳就可以打败 Wolf 这种对手"}, {3, "嘿嘿! 这下看 Wolf 要往哪里跑?"},
      {6, "Wolf 看起来跟你旗鼓相当"}, {9, "你为什么不干脆先帮自己挖好坟墓呢?"},
  };
  for (const auto &c : cases) {
    Dispatch(117, Bytes().u8(c.verdict));
    EXPECT_EQ(LastSystem(), c.line) << c.verdict;
  }
  const std::size_t lines = note->systemLines.size();
  // Verdicts 0 and 10 lie just outside 1 to 9: Dispatch returns false and no line is added.
  EXPECT_FALSE(Dispatch(117, Bytes().u8(0)));
  EXPECT_FALSE(Dispatch(117, Bytes().u8(10)));
  EXPECT_EQ(note->systemLines.size(), lines);
  zu_CommandForm.reset();
}

} // namespace
