// The batch point-card recharge window: reading the pasted lines, one card
// request at a time, the answers, the stop, and the card passwords' care.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assistant/tform3.h"
#include "assistant/tform4.h"
#include "base/le.h"
#include "dispatch/world_messages_fixture.h"
#include "net/qitime.h"
#include "net/requests/zu_msgsender.h"
#include "support/data_root.h"
#include "world/role/zu_role.h"

using namespace zu;
using namespace zu::test;

namespace {

// Milliseconds of the fake clock for this window; only SetUp and Frame change it.
int64_t gCardClock = 0;
int64_t CardClock() { return gCardClock; }

// A string as it travels in a message: its length in two bytes, low byte first, then the text.
std::string Str(const std::string &s) {
  std::string out;
  PutU16LE(out, static_cast<uint16_t>(s.size()));
  return out + s;
}

// The whole expected request: id 0x78, card, password and a closing 1. With ten characters each
// that is 1 + 12 + 12 + 1 = 26 bytes.
std::string CardRequest(const std::string &card, const std::string &password) {
  return "\x78" + Str(card) + Str(password) + "\x01";
}

// Shows the window and drives it by hand: Paste fills the input, Frame moves the clock and ticks,
// and Answer plays the server. The requests are compared whole, so a wrong card, password or order
// fails the test.
class BatchRecharge : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    gCardClock = 9'000'000;
    SetTimerClocks(CardClock, CardClock);
    zu_StageCtrl->currentStage = stWorld;
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    Form4 = std::make_unique<TForm4>();
    Form4->Window.Show();
  }
  void TearDown() override {
    Form4.reset();
    zu_MsgSender.reset();
    SetTimerClocks(nullptr, nullptr);
    WorldMessagesTest::TearDown();
  }
  TForm4 &F() { return *Form4; }
  void Paste(const std::string &lines) { F().Window.Type("Memo1", lines, true); }
  void Frame(int64_t ms = 20) {
    gCardClock += ms;
    F().Tick();
  }
  std::vector<std::string> Sent() {
    auto all = harness.QueuedRequests();
    // Returns only what was queued since the last call, so each check sees the requests of its own
    // step.
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
    seen = all.size();
    return fresh;
  }
  // Message 146 carries the result code, a number and the card it belongs to.
  void Answer(uint8_t code, const std::string &card) { Dispatch(146, Bytes().u8(code).i32(100).raw(Str(card))); }
  const std::vector<std::string> &Log() { return F().Control("Memo2").lines; }

  std::size_t seen = 0;
};

// Of the six lines two survive. A repeated card keeps its first password, and text after the
// password is ignored.
TEST_F(BatchRecharge, LinesAreReadByTheLengthAndRepeatRulesAndLosePasswords) {
  Paste("CARD000001 PASSWORD01\n"
        "CARD000001 PASSWORD02\n"            // the same card again
        "CARD00002 PASSWORD03\n"             // 9-character card
        "CARD000003 PASSWORD0123456789XYZ\n" // 21-character password
        "CARD000004  PASSWORD04\n"           // two blanks: an empty password
        "CARD000005 PASSWORD05 trailing");
  ASSERT_TRUE(F().ParseCardLines());
  ASSERT_EQ(F().CardCount, 2);
  EXPECT_EQ(F().Cards[0].CardNumber, "CARD000001");
  EXPECT_EQ(F().Cards[0].Password, "PASSWORD01");
  EXPECT_EQ(F().Cards[1].CardNumber, "CARD000005");
  EXPECT_EQ(F().Cards[1].Password, "PASSWORD05");
  EXPECT_TRUE(F().HasCard("CARD000005"));
  EXPECT_FALSE(F().HasCard("CARD00002"));
  // Reading the lines also rewrites the input box, so no password stays on the screen, not even
  // from a refused line.
  for (const std::string &line : F().Control("Memo1").lines)
    EXPECT_EQ(line.find("PASSWORD"), std::string::npos) << line;
}

TEST_F(BatchRecharge, MoreThanFiftyCardsAreRefusedWithALine) {
  std::string lines;
  // "CARD" and six digits give ten characters, and each number is different, so the limit of 50 is
  // the only rule these 51 lines break.
  for (int k = 0; k < 51; ++k)
    lines += "CARD" + std::to_string(100000 + k) + " PASSWORD01\n";
  Paste(lines);
  F().Button1Click();
  EXPECT_EQ(F().CardCount, 0);
  EXPECT_EQ(F().State, TForm4::stStopped);
  EXPECT_EQ(Log().back(), "最多50张");
  Frame(1000);
  EXPECT_TRUE(Sent().empty());
  // No lines at all.
  F().Control("Memo1").lines.clear();
  F().Button1Click();
  EXPECT_EQ(Log().back(), "无卡号信息");
}

// One card is under way at a time: send, wait for the answer, pause 300 ms, go on. Code 8 repeats
// the same card, while success and other errors move to the next.
TEST_F(BatchRecharge, CardsGoOneAtATimeAndEachAnswerIsLogged) {
  Paste("CARD000001 PASSWORD01\nCARD000002 PASSWORD02\nCARD000003 PASSWORD03");
  F().Window.Press("Button1");
  EXPECT_FALSE(F().Control("Button1").enabled);
  EXPECT_EQ(F().Control("Button1").caption, "正在冲卡");
  Frame(200);
  EXPECT_TRUE(Sent().empty()) << "the first card leaves 300 ms after the start";
  Frame(100);
  EXPECT_EQ(Sent(), std::vector<std::string>{CardRequest("CARD000001", "PASSWORD01")});
  EXPECT_TRUE(F().IsWaitingForAnswer());
  Frame(1000);
  EXPECT_TRUE(Sent().empty()) << "waits for the answer";
  Answer(0, "CARD000001");
  EXPECT_TRUE(F().Cards[0].Password.empty()) << "wiped once answered";
  Frame(300);
  EXPECT_EQ(Sent(), std::vector<std::string>{CardRequest("CARD000002", "PASSWORD02")});
  // The password has to outlive this answer, since the repeated request carries it again.
  Answer(8, "CARD000002"); // too fast: the same card again
  Frame(300);
  EXPECT_EQ(Sent(), std::vector<std::string>{CardRequest("CARD000002", "PASSWORD02")});
  Answer(0, "CARD000002");
  Frame(300);
  EXPECT_EQ(Sent(), std::vector<std::string>{CardRequest("CARD000003", "PASSWORD03")});
  Answer(2, "CARD000003");
  Frame(300);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Log(), (std::vector<std::string>{"冲卡开始", "CARD000001 成功", "CARD000002 成功",
                                             "CARD000003 卡号或密码错误", "冲卡完毕！"}));
  // While the run is waiting, its answers go to the log and open no message box.
  EXPECT_TRUE(harness.boxes.empty());
  // The end is logged in one tick, and the button comes back after a further one.
  Frame();
  EXPECT_TRUE(F().Control("Button1").enabled);
  EXPECT_EQ(F().Control("Button1").caption, "冲卡");
  for (const auto &c : F().Cards)
    EXPECT_TRUE(c.Password.empty());
}

TEST_F(BatchRecharge, StoppingWhileWaitingLeavesTheLateAnswerToTheMessageBox) {
  Paste("CARD000001 PASSWORD01\nCARD000002 PASSWORD02");
  F().Button1Click();
  Frame(300);
  ASSERT_EQ(Sent().size(), 1u);
  F().Window.Press("Button2");
  EXPECT_EQ(Log().back(), "冲卡中断！");
  Frame();
  EXPECT_TRUE(F().Control("Button1").enabled);
  Answer(3, "CARD000001");
  ASSERT_EQ(harness.boxes.size(), 1u);
  EXPECT_EQ(harness.boxes[0], "卡已使用过");
  EXPECT_EQ(Log().back(), "冲卡中断！");
  // Well past the 300 ms pause, and the second card still does not go out after the stop.
  Frame(1000);
  EXPECT_TRUE(Sent().empty());
}

} // namespace
