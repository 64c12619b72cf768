#include <gtest/gtest.h>

#include <chrono>

#include "base/clock.h"
#include "base/errors.h"
#include "battle/tro.h"
#include "fake_socket.h"
#include "net/zu_commute.h"
#include "world/people/zu_man.h"

using namespace zu;
using namespace std::string_literals;
using zu::testing::FakeSocket;

namespace {

class SendPump : public ::testing::Test {
protected:
  void SetUp() override {
    auto a = std::make_unique<FakeSocket>();
    auto b = std::make_unique<FakeSocket>();
    socket = a.get();
    commute = std::make_unique<Tzu_Commute>(std::move(a), std::move(b));
    socket->RaiseConnect();
    zu_NowTime = 1000000; // a long idle time since the last send (0)
  }

  // One frame: the clock moves on, then the pump and the retry run.
  void Frame(uint32_t advance = 20) {
    zu_NowTime += advance;
    commute->SendQueued();
    commute->SendPending();
  }

  std::vector<std::string> Sent() const { return socket->SentRequests(); }

  FakeSocket *socket = nullptr;
  std::unique_ptr<Tzu_Commute> commute;
};

TEST_F(SendPump, QueueRequestSortsAndRefusesEmpty) {
  EXPECT_EQ(commute->QueueRequest("\x02"
                                  "abc"),
            4);
  commute->QueueRequest("\x03x"s);
  commute->QueueRequest("\x04x"s);
  commute->QueueRequest("\x05x"s);
  commute->QueueRequest("\x00x"s);
  EXPECT_EQ(commute->priorityQueue.size(), 3u);
  EXPECT_EQ(commute->normalQueue.size(), 2u);
  EXPECT_THROW(commute->QueueRequest(""), ERangeError);
  EXPECT_EQ(commute->normalQueue.size(), 2u);
}

TEST_F(SendPump, PriorityRequestsDoNotHoldNormalOnes) {
  commute->QueueRequest("\x02"
                        "a");
  commute->QueueRequest("\x0B"
                        "b");
  commute->QueueRequest("\x03"
                        "c");
  Frame();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"\x02"
                                              "a",
                                              "\x0B"
                                              "b"}));
  Frame();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"\x02"
                                              "a",
                                              "\x0B"
                                              "b",
                                              "\x03"
                                              "c"}));
}

TEST_F(SendPump, ThrottleTimingOfOrdinaryRequests) {
  for (int i = 0; i < 10; ++i)
    commute->QueueRequest(std::string("\x14") + static_cast<char>('0' + i));
  // Frame by frame (20 ms apart): how many have left after it.
  std::vector<std::size_t> leftAfter;
  std::vector<uint32_t> sendTimes;
  const uint32_t start = zu_NowTime;
  for (int f = 0; f < 60; ++f) {
    std::size_t before = Sent().size();
    Frame();
    if (Sent().size() > before)
      sendTimes.push_back(zu_NowTime - start);
  }
  ASSERT_EQ(sendTimes.size(), 10u);
  // Six frames in a row, then the seventh 160 ms after the sixth, then one
  // every 180 ms (on the 20 ms frame grid).
  const std::vector<uint32_t> want = {20, 40, 60, 80, 100, 120, 280, 460, 640, 820};
  EXPECT_EQ(sendTimes, want);
  EXPECT_EQ(commute->sendBudget, 1000u);
}

TEST_F(SendPump, FreeRequestsLeaveEveryFrameAndCostNothing) {
  struct Case {
    std::string request;
    uint32_t cost;
  } cases[] = {
      {"\x07"s, 0},     {"\x1A"s, 0},       {"\x24\x01"s, 0}, {"\x2E"s, 0},  {"\x2F"s, 0},   {"\x72"s, 0},
      {"\x15\x37"s, 0}, {"\x15\x36"s, 180}, {"\xC8"s, 180},   {"\xC9"s, 60}, {"\x15"s, 180},
  };
  for (const auto &c : cases) {
    commute->sendBudget = 0;
    commute->QueueRequest(c.request);
    Frame(5000);
    EXPECT_EQ(commute->sendBudget, c.cost) << int(static_cast<uint8_t>(c.request[0]));
  }
  // Ten id-7 requests with a debt already near the limit: one per frame.
  commute->sendBudget = 980;
  commute->lastSendTime = zu_NowTime;
  for (int i = 0; i < 10; ++i)
    commute->QueueRequest("\x07"s);
  const std::size_t before = Sent().size();
  for (int f = 1; f <= 10; ++f) {
    Frame();
    EXPECT_EQ(Sent().size(), before + static_cast<std::size_t>(f));
  }
}

TEST_F(SendPump, ThrottleWorksAcrossTheClockWrap) {
  zu_NowTime = 0xFFFFFFFFu - 30;
  commute->lastSendTime = zu_NowTime;
  commute->sendBudget = 980;
  commute->QueueRequest("\x14"
                        "a");
  Frame(20); // 20 ms after the last send: still held
  EXPECT_TRUE(Sent().empty());
  Frame(140); // the clock wraps here; 160 ms have passed
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(SendPump, UnthrottledDuringABattleOrAboardAShip) {
  struct Case {
    const char *name;
    bool battle, aboard;
    std::size_t sentInOneFrame;
  } cases[] = {{"battle", true, false, 10}, {"aboard", false, true, 10}, {"neither", false, false, 0}};
  for (const auto &c : cases) {
    RO_Fight = c.battle ? std::make_unique<TRO_Fight>() : nullptr;
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_ManManager->slots[0] = std::make_unique<Tzu_Man>();
    zu_ManManager->slots[0]->Aboard = c.aboard ? 1 : 0;
    zu_ManManager->usedCount = 1;
    socket->sent.clear();
    commute->normalQueue.clear();
    commute->sendBudget = 980;
    commute->lastSendTime = zu_NowTime;
    for (int i = 0; i < 10; ++i)
      commute->QueueRequest("\x14q"s);
    const int offers = socket->offers;
    zu_NowTime += 20;
    commute->SendQueued();
    EXPECT_EQ(Sent().size(), c.sentInOneFrame) << c.name;
    EXPECT_EQ(socket->offers, offers + (c.sentInOneFrame ? 1 : 0)) << c.name;
    EXPECT_EQ(commute->sendBudget, 980u) << c.name;
  }
  RO_Fight.reset();
  zu_ManManager.reset();
}

TEST_F(SendPump, WouldBlockKeepsTheBytesInOrder) {
  commute->QueueRequest("\x0B"
                        "first");
  socket->script = {-1, -1}; // the pump's send and the retry both would block
  Frame();
  EXPECT_TRUE(Sent().empty());
  const std::size_t pending = commute->pendingOutput.size();
  EXPECT_GT(pending, 0u);
  commute->QueueRequest("\x0B"
                        "second");
  socket->script = {3}; // the retry next frame takes only three bytes
  zu_NowTime += 5000;
  commute->SendPending();
  EXPECT_EQ(commute->pendingOutput.size(), pending - 3);
  Frame(5000);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"\x0B"
                                              "first",
                                              "\x0B"
                                              "second"}));
  EXPECT_TRUE(commute->pendingOutput.empty());
}

TEST_F(SendPump, NegativeResultEndsThePumpForTheFrame) {
  commute->QueueRequest("\x02"
                        "chat");
  commute->QueueRequest("\x0B"
                        "normal");
  socket->script = {-1};
  zu_NowTime += 20;
  commute->SendQueued();
  EXPECT_EQ(commute->normalQueue.size(), 1u); // the normal request waits
}

TEST_F(SendPump, NotConnectedStillFramesIntoThePendingOutput) {
  socket->connected = false;
  commute->connected = false;
  commute->QueueRequest("\x0B"
                        "x");
  Frame();
  EXPECT_TRUE(commute->normalQueue.empty());
  EXPECT_FALSE(commute->pendingOutput.empty());
  socket->connected = true;
  commute->SendPending();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"\x0B"
                                              "x"}));
}

TEST_F(SendPump, OversizeRequestIsLostWithARangeError) {
  commute->QueueRequest("\x0B"s + std::string(65534, 'z'));
  zu_NowTime += 20;
  EXPECT_THROW(commute->SendQueued(), ERangeError);
  EXPECT_TRUE(commute->normalQueue.empty());
  EXPECT_TRUE(commute->pendingOutput.empty());
}

TEST_F(SendPump, FlushBeforeClose) {
  struct Case {
    std::deque<int32_t> script;
    std::size_t sentBytes; // of 100 pending
  } cases[] = {
      {{100}, 100},
      {{30, 30, 40}, 100},
      {{30, -1}, 30}, // a failure drops the rest
      {{10, 0, 0, 90}, 100},
  };
  for (const auto &c : cases) {
    socket->sent.clear();
    socket->script = c.script;
    commute->pendingOutput = std::string(100, 'o');
    commute->FlushBeforeClose();
    EXPECT_TRUE(commute->pendingOutput.empty());
    EXPECT_EQ(socket->sent.size(), c.sentBytes);
  }
}

TEST_F(SendPump, FlushIsBoundedWhenTheSocketTakesNothing) {
  commute->flushLimitMs = 30;
  socket->always = 0;
  commute->pendingOutput = "stuck";
  const auto t0 = std::chrono::steady_clock::now();
  commute->Disconnect();
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  EXPECT_TRUE(commute->pendingOutput.empty());
  EXPECT_EQ(socket->closes, 1);
}

} // namespace
