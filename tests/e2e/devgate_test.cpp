// The local gateway against the client's own connection over loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "base/le.h"
#include "battle/tro.h"
#include "net/netcommon.h"
#include "net/zu_commute.h"
#include "platform/socket.h"
#include "platform/stepped_clock.h"
#include "platform/system.h"
#include "support/process.h"

using namespace zu;

namespace {

class GatewayRoad : public ::testing::Test {
protected:
  void SetUp() override {
    dir = test::FreshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Every test plays the same script: a reaction that replaces the
    // features' answer to request 7 and a timeline after world entry.
    test::WriteFileText(dir + "/script", "on 7 send 200 01 02\n"
                                         "at 300 send 201 0a # later of the two\n"
                                         "at 100 send 202 0b send 203\n");
    gate = test::StartGateway(dir, 20000, {"--script", dir + "/script"});
    ASSERT_NE(gate.port, 0) << "the gateway did not start";
    commute = std::make_unique<Tzu_Commute>();
    // As in a field battle: no rate limit, so the test runs at full speed.
    RO_Fight = std::make_unique<TRO_Fight>();
    commute->Connect("127.1.0.1", gate.port);
    ASSERT_TRUE(Pump([&] { return commute->connected; }));
  }

  void TearDown() override { RO_Fight.reset(); }

  // Polls the sockets and runs the send pump until `done` or a time-out.
  template <typename F> bool Pump(F done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      TClientSocket::PollAll();
      commute->SendQueued();
      commute->SendPending();
      if (done())
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // One frame on the test's clock: the clock moves, the gateway catches up,
  // the sockets deliver.
  void SteppedFrame(uint32_t &now) {
    now += 20;
    AdvanceManualTickCount(20);
    SyncSteppedClock(now);
    TClientSocket::PollAll();
    commute->SendQueued();
    commute->SendPending();
  }

  // Starts the test's clock at `now`, logs in and takes the login's answer.
  void LoginOnTheTestsClock(uint32_t &now) {
    ASSERT_NE(gate.clockPort, 0);
    ASSERT_TRUE(StartSteppedClock("127.1.0.1:" + std::to_string(gate.clockPort), now));
    Login("hero");
    SteppedFrame(now);
    SteppedFrame(now);
    ASSERT_TRUE(commute->TakeReceived(id, payload));
    ASSERT_EQ(id, 1);
  }

  // Sends the role entry at once, as a frame does.
  void EnterNow() {
    commute->QueueRequest(std::string("\x19\x01", 2));
    commute->SendQueued();
    commute->SendPending();
  }

  // Steps the test's clock 400 ms past `entered` and lists the timeline's
  // messages (201-203) by their time after it.
  std::vector<std::pair<uint32_t, int>> TimelineAfter(uint32_t entered, uint32_t &now) {
    std::vector<std::pair<uint32_t, int>> timed;
    while (now < entered + 400) {
      SteppedFrame(now);
      while (commute->TakeReceived(id, payload))
        if (id >= 201 && id <= 203)
          timed.emplace_back(now - entered, id);
    }
    return timed;
  }

  // The next received message, into `id` and `payload`.
  bool Next() {
    return Pump([&] { return commute->TakeReceived(id, payload); });
  }
  // The next message `wanted`, passing over the others (within the pump's
  // time, however many others come).
  bool NextOf(uint8_t wanted) {
    return Pump([&] {
      while (commute->TakeReceived(id, payload))
        if (id == wanted)
          return true;
      return false;
    });
  }
  // The next message that is not one of what every world entry brings by
  // itself: the scene ready (49) and the game clock (51).
  bool NextBesidesTheScene() {
    while (Next())
      if (id != 49 && id != 51)
        return true;
    return false;
  }

  void Login(const std::string &account) {
    TNetCommon_Write w;
    w.WriteCode(1);
    w.WriteByte(0);
    w.WriteString(account);
    w.WriteString("secret");
    w.WriteString("1,0,0,1");
    commute->QueueRequest(w.GetData());
  }

  std::string dir;
  test::Gateway gate;
  std::unique_ptr<Tzu_Commute> commute;
  uint8_t id = 0;
  std::string payload;
};

} // namespace

TEST_F(GatewayRoad, OrdinaryLoginThenEnterTheWorldAndChat) {
  Login("hero");
  ASSERT_TRUE(Next());
  ASSERT_EQ(id, 1);
  ASSERT_GE(payload.size(), 7u);
  EXPECT_EQ(payload[0], 1);                          // accepted
  EXPECT_EQ(payload[5], 0);                          // the ordinary login text is empty
  commute->QueueRequest(std::string("\x19\x01", 2)); // role entry, kind 1
  ASSERT_TRUE(Next());
  EXPECT_EQ(id, 30);
  ASSERT_GE(payload.size(), 4u + 47u + 50u);
  ASSERT_TRUE(Next());
  EXPECT_EQ(id, 49) << "the scene is ready";
  // The gateway reads the nearby chat in its own layout and writes its text
  // down; with no other player near, nothing is sent back (the client shows
  // its own line itself).
  commute->QueueRequest(std::string("\x02\x04\x00", 3) + "你好");
  std::string transcript;
  EXPECT_TRUE(Pump([&] {
    transcript = test::ReadFileText(gate.transcript);
    return transcript.find("chat on channel 4: 你好") != std::string::npos;
  })) << transcript;
  // A friends' line (request 4, sub-code 255) names its friends before the
  // links and the text.
  commute->QueueRequest(std::string("\x04\xff\x01\x22\x4e\x00\x00\x00", 8) + "青衫客ab12");
  EXPECT_TRUE(Pump([&] {
    transcript = test::ReadFileText(gate.transcript);
    return transcript.find("chat on channel 12: 青衫客ab12") != std::string::npos;
  })) << transcript;
  // An answer to the request would stand right after its line.
  EXPECT_EQ(transcript.find("MSG 4 "), std::string::npos) << "no echo of the own line";
  EXPECT_NE(transcript.find("REQ 1 account=hero"), std::string::npos);
  EXPECT_EQ(transcript.find("secret"), std::string::npos); // the password is never written
}

TEST_F(GatewayRoad, RefusedLoginCarriesItsCode) {
  Login("refuse16");
  ASSERT_TRUE(Next());
  EXPECT_EQ(id, 1);
  EXPECT_EQ(payload, std::string("\x00\x10", 2));
}

// The transcript keeps every line; the terminal shows them only when the
// gateway was started with --verbose, so the client's own lines stay
// readable beside a quiet gateway.
TEST_F(GatewayRoad, TheTerminalShowsTheTranscriptOnlyWhenVerbose) {
  Login("refuse16");
  ASSERT_TRUE(Next());
  ASSERT_NE(test::ReadFileText(gate.transcript), "");
  EXPECT_EQ(test::ReadFileText(gate.output).find("devgate: "), std::string::npos);

  const std::string loud = test::FreshTestFolder("devgate_verbose");
  test::Gateway verbose = test::StartGateway(loud, 20000, {"--verbose"});
  ASSERT_NE(verbose.port, 0);
  Tzu_Commute second;
  second.Connect("127.1.0.1", verbose.port);
  ASSERT_TRUE(Pump([&] { return second.connected; }));
  TNetCommon_Write w;
  w.WriteCode(1);
  w.WriteByte(0);
  w.WriteString("refuse16");
  w.WriteString("secret");
  w.WriteString("1,0,0,1");
  second.QueueRequest(w.GetData());
  ASSERT_TRUE(Pump([&] {
    second.SendQueued();
    second.SendPending();
    return second.TakeReceived(id, payload);
  }));
  verbose.process.reset(); // its terminal is complete once it has ended
  EXPECT_NE(test::ReadFileText(verbose.output).find("devgate: "), std::string::npos);
}

TEST_F(GatewayRoad, NewAccountCreatesARole) {
  Login("newbie1");
  ASSERT_TRUE(Next());
  ASSERT_EQ(id, 1);
  EXPECT_EQ(payload.substr(6, 12), "@$kib~tumo*2");
  commute->QueueRequest(std::string("\x20\x01", 2) + "taken");
  ASSERT_TRUE(Next());
  EXPECT_EQ(id, 37);
  EXPECT_EQ(payload, "\x01");
  commute->QueueRequest(std::string("\x20\x01", 2) + "newhero");
  ASSERT_TRUE(Next());
  EXPECT_EQ(payload, std::string("\x00", 1));
}

TEST_F(GatewayRoad, ScriptReactsAndPlaysItsTimelineAfterWorldEntry) {
  Login("hero");
  ASSERT_TRUE(Next());
  commute->QueueRequest(std::string("\x07", 1));
  ASSERT_TRUE(Next());
  EXPECT_EQ(id, 200);
  EXPECT_EQ(payload, "\x01\x02");
  commute->QueueRequest(std::string("\x19\x01", 2));
  ASSERT_TRUE(Next());
  EXPECT_EQ(id, 30);
  std::vector<std::pair<int, std::string>> got;
  // The people around the arrival point (messages 2 and 6) and who they are
  // (messages 47, 64, 68 and 69) come in between.
  const std::set<int> people{2, 6, 47, 64, 68, 69};
  while (got.size() < 3) {
    ASSERT_TRUE(NextBesidesTheScene());
    if (!people.count(id))
      got.emplace_back(id, payload);
  }
  EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{202, "\x0b"}, {203, ""}, {201, "\x0a"}}));
}

// On the test's clock the gateway's timeline follows the client's time, not
// the wall clock's: after a pause of wall time nothing has come, and each
// delayed message arrives in exactly the frame of its time, in every run.
TEST_F(GatewayRoad, OnTheTestsClockTheTimelineKeepsTheClientsTime) {
  uint32_t now = 5000;
  ASSERT_NO_FATAL_FAILURE(LoginOnTheTestsClock(now));
  EnterNow();
  // The gateway takes the entry at the time of the last step.
  const uint32_t entered = now;
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  const auto timed = TimelineAfter(entered, now);
  StopSteppedClock();
  EXPECT_EQ(timed, (std::vector<std::pair<uint32_t, int>>{{100, 202}, {100, 203}, {300, 201}}));
}

// A frame with nothing sent and nothing due leaves the gateway alone; a
// request sent after such quiet frames still reaches the gateway at the time
// it leaves, so what it schedules counts from then, not from the gateway's
// last look at the clock.
TEST_F(GatewayRoad, OnTheTestsClockARequestAfterQuietFramesCountsFromItsOwnTime) {
  uint32_t now = 5000;
  ASSERT_NO_FATAL_FAILURE(LoginOnTheTestsClock(now));
  for (int i = 0; i < 25; ++i)
    SteppedFrame(now);
  EXPECT_FALSE(commute->TakeReceived(id, payload));
  EnterNow();
  const auto timed = TimelineAfter(now, now);
  StopSteppedClock();
  EXPECT_EQ(timed, (std::vector<std::pair<uint32_t, int>>{{100, 202}, {100, 203}, {300, 201}}));
}

// On the test's clock a script can wait for the gateway's transcript: the
// clock port answers how many of its lines hold a text (spaces and all),
// written since it was first asked about, counting what the gateway took in
// and sent up to the client's last step.
TEST_F(GatewayRoad, OnTheTestsClockTheTranscriptIsCountedForTheClient) {
  ASSERT_NE(gate.clockPort, 0);
  EXPECT_EQ(SteppedGatewayLogCount("CONNECT"), 0u); // off the test's clock nothing is asked
  ASSERT_TRUE(StartSteppedClock("127.1.0.1:" + std::to_string(gate.clockPort), 5000));
  uint32_t now = 5000;
  const auto frame = [&] { SteppedFrame(now); };
  EXPECT_EQ(SteppedGatewayLogCount("REQ 1 account=hero"), 0u);
  Login("hero");
  frame();
  frame();
  EXPECT_EQ(SteppedGatewayLogCount("REQ 1 account=hero"), 1u);
  EXPECT_EQ(SteppedGatewayLogCount("MSG 202 0b"), 0u);
  EnterNow();
  for (int i = 0; i < 10; ++i)
    frame();
  EXPECT_EQ(SteppedGatewayLogCount("MSG 202 0b"), 1u);
  EXPECT_EQ(SteppedGatewayLogCount("MSG 201"), 0u); // due at 300 ms
  // Lines written before the first question about a text are not counted.
  EXPECT_EQ(SteppedGatewayLogCount("CONNECT"), 0u);
  EXPECT_EQ(SteppedGatewayLogCount("no such line"), 0u);
  StopSteppedClock();
}

// The sample's notices of codes 5 to 12 each name the colour the client
// draws them in (the second message window's kinds 21 to 28: green on blue,
// yellow, white, red, blue, green, orange and sky blue).
TEST_F(GatewayRoad, TheSampleNoticesNameTheColoursTheyAreDrawnIn) {
  Login("hero");
  ASSERT_TRUE(Next());
  EnterNow();
  const std::map<int, std::string> colours{{5, "蓝底绿字"}, {6, "黄色"},  {7, "白色"},  {8, "红色"},
                                           {9, "蓝色"},     {10, "绿色"}, {11, "橙色"}, {12, "天蓝"}};
  std::map<int, std::string> got;
  while (got.size() < colours.size()) {
    ASSERT_TRUE(Next()) << got.size();
    if (id == 20 && !payload.empty() && colours.count(payload[0]))
      got[payload[0]] = payload.substr(1);
  }
  for (const auto &[kind, word] : colours)
    EXPECT_EQ(got[kind].compare(0, word.size(), word), 0) << kind << " " << got[kind];
}

// A field battle that no one can win here, the client-run wild ones of a
// 'battle' account or the training dummy's fight asked for from the town
// (request 48), is left by fleeing: the flight (249) is answered as fled
// (249, 1), and the outcome report the client then sends (229) takes the
// own fighter out of the battle (230 with its id), back to the map.
TEST_F(GatewayRoad, AFieldBattleIsLeftByFleeing) {
  struct Road {
    const char *account;
    bool asksForTheBattle;
  };
  for (const Road road : {Road{"battle1", false}, Road{"choicer1", true}}) {
    SCOPED_TRACE(road.account);
    commute = std::make_unique<Tzu_Commute>();
    commute->Connect("127.1.0.1", gate.port);
    ASSERT_TRUE(Pump([&] { return commute->connected; }));
    Login(road.account);
    ASSERT_TRUE(Next());
    ASSERT_EQ(id, 1);
    EnterNow();
    ASSERT_TRUE(NextOf(49));
    commute->QueueRequest(std::string("\x72", 1)); // the scene stands (114)
    if (road.asksForTheBattle)
      commute->QueueRequest(std::string("\x30", 1) + std::string(26, '\0'));
    ASSERT_TRUE(NextOf(220)) << "the battle's roster";
    ASSERT_GE(payload.size(), 6u);
    const int32_t own = static_cast<int32_t>(GetU32LE(payload.data() + 2));
    commute->QueueRequest(std::string("\xF9", 1));
    ASSERT_TRUE(NextOf(249)) << "the flight's result";
    EXPECT_EQ(payload, std::string("\x01", 1)) << "fled";
    commute->QueueRequest(std::string("\xE5", 1) + std::string(5, '\0'));
    ASSERT_TRUE(NextOf(230)) << "the leaving";
    ASSERT_EQ(payload.size(), 4u);
    EXPECT_EQ(static_cast<int32_t>(GetU32LE(payload.data())), own);
  }
}

// A house stall's request shorter than its fields is dropped with a line in
// the transcript and no answer; a whole one is answered.
TEST_F(GatewayRoad, AHouseStallRequestShorterThanItsFieldsIsDropped) {
  Login("regrater");
  ASSERT_TRUE(NextOf(1));
  const struct {
    std::string request, logged;
  } cases[] = {
      {std::string("\x9e\x11\x02\x31\x75\x05\x00\xe8\x03", 9), "stall request 158/17 of 9 bytes dropped"},
      {std::string("\x9e\x12", 2), "stall request 158/18 of 2 bytes dropped"},
      {std::string("\x9e\x15\x01\x11\x27\x00\x00\x00\x64\x00\x00", 11), "stall request 158/21 of 11 bytes dropped"},
      {std::string("\x9e\x16", 2), "stall request 158/22 of 2 bytes dropped"},
  };
  for (const auto &c : cases) {
    commute->QueueRequest(c.request);
    EXPECT_TRUE(Pump([&] { return test::ReadFileText(gate.transcript).find(c.logged) != std::string::npos; }))
        << c.logged;
  }
  EXPECT_EQ(test::ReadFileText(gate.transcript).find("MSG 188 "), std::string::npos);
  // Whole, the offer is answered (188/18).
  commute->QueueRequest(std::string("\x9e\x11\x02\x31\x75\x05\x00\xe8\x03\x00\x00", 11));
  ASSERT_TRUE(NextOf(188));
  EXPECT_EQ(payload.substr(0, 3), std::string("\x12\x01\x02", 3));
}

// The confession board's requests and the mail are read only as long as
// they are: a board request of another length than its action's, and a
// mail whose recipient runs past its end, are dropped unanswered.
TEST_F(GatewayRoad, AConfessionBoardRequestOrMailOfTheWrongLengthIsDropped) {
  Login("confessor");
  ASSERT_TRUE(NextOf(1));
  const struct {
    std::string request, logged;
  } cases[] = {
      {std::string("\x31\xaa\x02", 3), "confessor: board request of 3 bytes refused"},
      {std::string("\x31\xaa\x04\x00", 4), "confessor: board request of 4 bytes refused"},
      {std::string("\x31\xaa\x05\x01\x02", 5), "confessor: board request of 5 bytes refused"},
      {std::string("\x37\xff", 2), "mail of 2 bytes refused"},
      {std::string("\x37\xff\x01\x09\xd3\xe6", 6), "mail with a recipient past its end refused"},
      {std::string("\x37\xff\x02\x02\xd3\xe6", 6), "mail with a recipient past its end refused"},
  };
  for (const auto &c : cases) {
    commute->QueueRequest(c.request);
    EXPECT_TRUE(Pump([&] { return test::ReadFileText(gate.transcript).find(c.logged) != std::string::npos; }))
        << c.logged;
  }
  const std::string t = test::ReadFileText(gate.transcript);
  EXPECT_EQ(t.find("MSG 189 "), std::string::npos);
  EXPECT_EQ(t.find("MSG 26 "), std::string::npos);
}

// A travel item's place (153/34 with the item's value) raises the
// character into the travel device's leap (185/33, way 3), and the landing
// (153/30 with the place's index) sets it down at that place. A request of
// another size is left unanswered: the short landing before the right one
// would have set the character down in the town (place 1), the short and
// the long travel would have started the memory point's leap (way 1).
TEST_F(GatewayRoad, ATravelItemsPlaceIsLeaptToAndLandedAt) {
  Login("chooser1");
  ASSERT_TRUE(Next());
  ASSERT_EQ(id, 1);
  EnterNow();
  ASSERT_TRUE(NextOf(49));
  commute->QueueRequest(std::string("\x99\x22", 2));
  commute->QueueRequest(std::string("\x99\x22\x01\x00\x00", 5));
  commute->QueueRequest(std::string("\x99\x22\x01", 3));
  ASSERT_TRUE(NextOf(185));
  ASSERT_EQ(payload.size(), 6u);
  EXPECT_EQ(payload[0], 33);
  EXPECT_EQ(static_cast<uint8_t>(payload[5]), 3) << "the travel device's way";
  commute->QueueRequest(std::string("\x99\x1e\x01", 3));
  commute->QueueRequest(std::string("\x99\x1e\x16\x00", 4));
  ASSERT_TRUE(NextOf(8));
  ASSERT_EQ(payload.size(), 7u);
  EXPECT_EQ(GetU16LE(payload.data()), 9021) << "the ferry village, place 22";
  EXPECT_EQ(GetU16LE(payload.data() + 2), 600);
  EXPECT_EQ(GetU16LE(payload.data() + 4), 504);
}

TEST_F(GatewayRoad, TheBeltPouchConfirmsWhatGoesInAndOutAndKeepsItsSevenSlots) {
  Login("pouch");
  ASSERT_TRUE(Next());
  ASSERT_EQ(id, 1);
  EnterNow();
  ASSERT_TRUE(NextOf(49));
  commute->QueueRequest(std::string("\x72", 1)); // the scene stands (114)
  // The pouch and its medicines come into the bag, then the pouch's seven
  // slots, all empty.
  ASSERT_TRUE(Pump([&] {
    while (commute->TakeReceived(id, payload))
      if (id == 36 && payload.size() >= 14 && GetU16LE(payload.data() + 9) == 40943)
        return true;
    return false;
  }));
  const auto nextPouchAnswer = [&] {
    return Pump([&] {
      while (commute->TakeReceived(id, payload))
        if (id == 184 && !payload.empty() && payload[0] >= 17 && payload[0] <= 19)
          return true;
      return false;
    });
  };
  ASSERT_TRUE(nextPouchAnswer());
  EXPECT_EQ(payload, std::string(1, '\x11') + std::string(35, '\0'));

  const auto piece = [](uint16_t item, uint16_t value) {
    std::string p;
    PutU16LE(p, item);
    PutU16LE(p, value);
    return p + '\0';
  };
  const auto putIn = [&](uint16_t item, uint16_t value) {
    commute->QueueRequest(std::string("\x98\x0e", 2) + piece(item, value));
  };
  const auto takeOut = [&](uint16_t item, uint16_t value) {
    commute->QueueRequest(std::string("\x98\x0f", 2) + piece(item, value));
  };
  putIn(20001, 0);
  ASSERT_TRUE(nextPouchAnswer());
  EXPECT_EQ(payload, "\x12" + piece(20001, 0)) << "the put-in confirmed";
  putIn(28101, 3);
  ASSERT_TRUE(nextPouchAnswer());
  EXPECT_EQ(payload, "\x12" + piece(28101, 3));
  takeOut(28101, 3);
  ASSERT_TRUE(nextPouchAnswer());
  EXPECT_EQ(payload, "\x13" + piece(28101, 3)) << "the take-out confirmed back in the bag";
  // A piece the pouch no longer holds is not confirmed: the next answer is
  // the put-in's after it.
  takeOut(28101, 3);
  putIn(20003, 0);
  ASSERT_TRUE(nextPouchAnswer());
  EXPECT_EQ(payload, "\x12" + piece(20003, 0));
  // Seven pieces fill it; an eighth is not taken.
  for (uint16_t value = 1; value <= 5; ++value) {
    putIn(30001, value);
    ASSERT_TRUE(nextPouchAnswer());
    EXPECT_EQ(payload, "\x12" + piece(30001, value));
  }
  putIn(30002, 0);
  takeOut(20001, 0);
  ASSERT_TRUE(nextPouchAnswer());
  EXPECT_EQ(payload, "\x13" + piece(20001, 0)) << "the eighth piece was not put in";
  // The pieces are matched by their value: the log with value 3 is held.
  takeOut(30001, 3);
  ASSERT_TRUE(nextPouchAnswer());
  EXPECT_EQ(payload, "\x13" + piece(30001, 3));
}

TEST_F(GatewayRoad, TheStableKeepsTheRidersHorseUntilItIsTakenOutForItsFee) {
  Login("rider1");
  ASSERT_TRUE(Next());
  ASSERT_EQ(id, 1);
  EnterNow();
  ASSERT_TRUE(NextOf(49));
  // The own horse record after the world entry: kind + 1 at byte 2, the
  // name's length at byte 3 and its text after it.
  ASSERT_TRUE(NextOf(172));
  ASSERT_EQ(payload.size(), 23u);
  ASSERT_EQ(payload[0], 9);
  const std::string ownHorse = payload;
  const std::string name = ownHorse.substr(4, static_cast<uint8_t>(ownHorse[3]));
  EXPECT_EQ(name, "乌孙马");
  const auto next172 = [&] { return NextOf(172); };
  // The stable is empty at first: its list is the sub-code alone.
  commute->QueueRequest(std::string("\x9f\x03", 2));
  ASSERT_TRUE(next172());
  EXPECT_EQ(payload, "\x08");
  // Into the stable: an empty own horse record takes the horse off the map.
  commute->QueueRequest(std::string("\x9f\x04", 2));
  ASSERT_TRUE(next172());
  EXPECT_EQ(payload, "\x09" + std::string(22, '\0'));
  // Without a horse nothing more goes in: the list holds the one horse,
  // slot 1, by its kind, name (15 bytes), food as stamina with its maximum
  // and the last byte.
  commute->QueueRequest(std::string("\x9f\x04", 2));
  commute->QueueRequest(std::string("\x9f\x03", 2));
  ASSERT_TRUE(next172());
  std::string stabled = "\x01\x03" + std::string(1, static_cast<char>(name.size())) + name;
  stabled.resize(17, '\0');
  stabled += ownHorse.substr(18, 5);
  EXPECT_EQ(payload, "\x08" + stabled);
  // A slot the stable does not hold gives nothing back; the horse's own
  // slot costs the fee of 1000 and brings the horse back as it went in.
  commute->QueueRequest(std::string("\x9f\x06\x07", 3));
  commute->QueueRequest(std::string("\x9f\x06\x01", 3));
  ASSERT_TRUE(Pump([&] {
    while (commute->TakeReceived(id, payload))
      if (id == 123 && payload == "\x3c" + Int5ToStr(12345 - 1000))
        return true;
    return false;
  })) << "the fee was not charged";
  ASSERT_TRUE(next172());
  EXPECT_EQ(payload, ownHorse);
  // The horse left the stable, and a second take-out of its slot is refused.
  commute->QueueRequest(std::string("\x9f\x06\x01", 3));
  commute->QueueRequest(std::string("\x9f\x03", 2));
  ASSERT_TRUE(next172());
  EXPECT_EQ(payload, "\x08");
  // Renamed, the horse keeps its new name in the stable as the client sent
  // it (as it shows it, not in the other code set: 追风 is a valid pair of
  // Big5 pairs too, and came back as 苔瑞).
  const std::string renamed = "追风";
  commute->QueueRequest(std::string("\x9f\x01", 2) + renamed);
  ASSERT_TRUE(next172());
  EXPECT_EQ(payload.substr(5), renamed) << "the rename's echo";
  commute->QueueRequest(std::string("\x9f\x04", 2));
  ASSERT_TRUE(next172());
  commute->QueueRequest(std::string("\x9f\x03", 2));
  ASSERT_TRUE(next172());
  ASSERT_GE(payload.size(), 4u);
  EXPECT_EQ(payload.substr(4, static_cast<uint8_t>(payload[3])), renamed);
}
