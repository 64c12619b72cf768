/*
 * Checks the table that maps a one-byte message id to its handler, from single entries up to whole
 * queued messages. The first tests fill a local table with recording handlers and call it
 * directly, plain or through the guard that turns an exception into a log line. The later ones use
 * the process-wide table: Serve or ServeFramed queues a message and Frames works the queue off.
 * What is registered in that shared table outlives a test, so a test that changes it has to put
 * the old entries back.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "dispatch/zu_dispatch.h"
#include "net/zu_commute.h"
#include "shell/stage/zu_stage.h"
#include "support/stage_harness.h"

using namespace zu;

namespace {

// The handlers it hands out keep a pointer to the recorder, so it must outlive each table entry
// made from it. One recorder can serve several ids, because the id is stored with the payload.
struct Recorder {
  std::vector<std::pair<int, std::string>> calls;
  TMessageHandler Handler(bool throws = false) {
    return [this, throws](TStageHandlers &, uint8_t id, const std::string &p) {
      // Recorded before the throw, so a failing call still counts as a call.
      calls.emplace_back(id, p);
      if (throws)
        throw ERangeError("short payload");
    };
  }
};

} // namespace

TEST(Dispatcher, EveryIdHasAnEntryAndTheIgnoredOnesAreMarked) {
  TMessageTable t;
  for (int id : {0, 12, 14, 15, 18, 25, 59, 65, 160, 163, 192, 193, 195, 196, 197, 200, 204, 208, 254})
    EXPECT_TRUE(t.Entry(static_cast<uint8_t>(id)).ignored) << id;
  for (int id : {1, 2, 30, 151, 209, 255})
    EXPECT_FALSE(t.Entry(static_cast<uint8_t>(id)).ignored) << id;
  EXPECT_EQ(t.Entry(212).name, "battle");
  EXPECT_EQ(t.Entry(80).name, "organisation");
  EXPECT_TRUE(t.Entry(169).secret);
}

TEST(Dispatcher, IgnoredAndUnbuiltIdsAreSkippedWithoutHarm) {
  StageHarness h;
  TMessageTable t;
  // False means that no handler ran. An ignored id and an id without a handler give the same
  // answer, and neither throws.
  EXPECT_FALSE(t.Dispatch(*zu_StageCtrl, 0, "x"));
  EXPECT_FALSE(t.Dispatch(*zu_StageCtrl, 254, ""));
  EXPECT_FALSE(t.Dispatch(*zu_StageCtrl, 100, "abc")); // not built yet
  Recorder r;
  t.Register(100, "test", r.Handler());
  EXPECT_TRUE(t.Dispatch(*zu_StageCtrl, 100, "abc"));
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].second, "abc");
}

TEST(Dispatcher, Message151IsSplitOnItsFirstByte) {
  StageHarness h;
  TMessageTable t;
  Recorder a, b, c;
  t.Register151(TMessageTable::Range151::Results1to10, "a", a.Handler());
  t.Register151(TMessageTable::Range151::Range11to30, "b", b.Handler());
  t.Register151(TMessageTable::Range151::Range31to50, "c", c.Handler());
  // Both edges of each range are sent: 1 and 10, 11 and 30, 31 and 50. The values 0, 51 and 255
  // belong to no range, so nine messages leave two calls in each recorder.
  for (int first : {0, 1, 10, 11, 30, 31, 50, 51, 255})
    t.Dispatch(*zu_StageCtrl, 151, std::string(1, static_cast<char>(first)));
  EXPECT_EQ(a.calls.size(), 2u);
  EXPECT_EQ(b.calls.size(), 2u);
  EXPECT_EQ(c.calls.size(), 2u);
  // Without a first byte there is nothing to choose a range by. Plain Dispatch lets the exception
  // out; catching it is the work of GuardedDispatch.
  EXPECT_THROW(t.Dispatch(*zu_StageCtrl, 151, ""), ERangeError);
}

TEST(Dispatcher, GuardLogsIdPreviousIdLengthAndHexDump) {
  StageHarness h;
  TMessageTable t;
  Recorder r;
  t.Register(100, "work result", r.Handler(true));
  t.Register(169, "sign-up", r.Handler(true));
  t.MarkSecret(169);
  std::vector<std::string> lines;
  // The sink refers to the local vector, so it is taken out again before the vector goes away.
  SetDispatchFaultSink([&](const std::string &l) { lines.push_back(l); });
  EXPECT_FALSE(GuardedDispatch(t, *zu_StageCtrl, 100, Hex("01 AB FF"), 42));
  EXPECT_FALSE(GuardedDispatch(t, *zu_StageCtrl, 169, "account+password", 100));
  // An ignored id counts as success here, although plain Dispatch returns false for it: the guard
  // reports whether something failed, not whether a handler ran.
  EXPECT_TRUE(GuardedDispatch(t, *zu_StageCtrl, 254, "x", 169));
  SetDispatchFaultSink(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "message 100 (work result) failed: short payload; previous id 42; payload 3 bytes: 01 AB FF");
  EXPECT_EQ(lines[1].find("password"), std::string::npos);
  // "account+password" has 16 characters; for a secret id the length is still logged, but not the
  // bytes.
  EXPECT_NE(lines[1].find("payload 16 bytes [contents withheld]"), std::string::npos);
}

TEST(Dispatcher, AThrowingHandlerDoesNotStopTheMessagesBehindIt) {
  StageHarness h;
  Recorder r;
  // Borrow three ids of the process table for the test.
  auto &table = MessageTable();
  // Copies, not references, since Register overwrites the entries in place.
  const TMessageEntry saved[3] = {table.Entry(107), table.Entry(108), table.Entry(109)};
  table.Register(107, "a", r.Handler());
  table.Register(108, "b", r.Handler(true));
  table.Register(109, "c", r.Handler());
  h.Serve(107, "1");
  h.Serve(108, "2");
  h.Serve(109, "3");
  h.Frames();
  ASSERT_EQ(r.calls.size(), 3u);
  EXPECT_EQ(r.calls[2].first, 109);
  EXPECT_EQ(zu_StageCtrl->previousMessageId, 109);
  // The borrowed handlers point at the local recorder, so the saved ones return before it is
  // destroyed.
  for (int i = 0; i < 3; ++i)
    table.Register(static_cast<uint8_t>(107 + i), saved[i].name, saved[i].handler);
}

TEST(Dispatcher, HexFixturesReplayThroughTheRealReceivePath) {
  StageHarness h;
  h.LoginAndConnect();
  // A refused login (code 2) framed as the server sends it.
  h.ServeFramed(1, Hex("00 02"));
  // Message 255 shows the payload length; 0 and 254 are consumed silently.
  h.ServeFramed(255, Hex("AA BB CC"));
  h.ServeFramed(0, Hex("01"));
  h.Frames();
  EXPECT_TRUE(zu_Commute->receivedIds.empty());
  ASSERT_EQ(h.boxes.size(), 2u);
  EXPECT_EQ(h.boxes[0], "用户名不存在");
  EXPECT_EQ(h.boxes[1], "3");
}

TEST(Dispatcher, BattleIdsGoToTheBattleReceiver) {
  auto &t = MessageTable();
  // The forwarded ids are no unbroken range: 209 and 252 lie between forwarded ones and belong to
  // other handlers.
  for (int id : {198, 210, 230, 251, 253})
    EXPECT_EQ(t.Entry(static_cast<uint8_t>(id)).name, "ForwardBattleMessage") << id;
  EXPECT_FALSE(t.Entry(252).name == "ForwardBattleMessage");
  EXPECT_FALSE(t.Entry(209).name == "ForwardBattleMessage");
}

TEST(Dispatcher, PayloadLengthOfAnEmptyMessageIsZero) {
  StageHarness h;
  h.Serve(255, "");
  h.Frames();
  ASSERT_EQ(h.boxes.size(), 1u);
  EXPECT_EQ(h.boxes[0], "0");
}

TEST(Dispatcher, ShortLoginPayloadsEndTheirHandlerOnly) {
  StageHarness h;
  h.LoginAndConnect();
  h.Serve(1, Hex("01 00 00 00 00 05 41")); // login text cut short
  // Messages 22 and 30 are too short as well but open no box; the box of 255 shows that the queue
  // ran on to its end.
  h.Serve(22, "");
  h.Serve(30, Hex("01 02"));
  h.Serve(255, "");
  h.Frames();
  // The login reply that cannot be read says so (and opens the login window
  // again); the messages after it are read on their own.
  ASSERT_EQ(h.boxes.size(), 2u);
  EXPECT_NE(h.boxes[0].find("登录失败"), std::string::npos);
  EXPECT_EQ(h.boxes[1], "0");
}
