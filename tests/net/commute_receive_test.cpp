/*
 * Checks how the client turns raw socket bytes back into messages, using the server-side encoder
 * to make the input. Bytes wait in streamBuffer until an outer frame is whole; its body is then
 * decoded and its messages are parsed, with an unfinished one waiting in messageBuffer, and
 * TakeReceived hands out the finished ones. Until the first message is accepted the connection is
 * in a separate state, held in firstMessage, with its own rules for short bodies and leftovers.
 * The last tests go through two fake sockets and cover the handlers and the move from one socket
 * to the other.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/pascal_random.h"
#include "fake_socket.h"
#include "net/zu_commute.h"
#include "net/zu_framecodec.h"

using namespace zu;
using namespace std::string_literals;
using zu::testing::FakeSocket;

namespace {

struct Msg {
  uint8_t id;
  std::string payload;
  bool operator==(const Msg &) const = default;
};

// Prints the size instead of the payload, so a failed comparison does not fill the log with 300
// raw bytes.
std::ostream &operator<<(std::ostream &os, const Msg &m) {
  return os << "(" << int(m.id) << ", " << m.payload.size() << " bytes)";
}

// Empties the queue as it reads, so a second call returns only what arrived since the first.
// Several tests rely on this to check one step at a time.
std::vector<Msg> Drain(Tzu_Commute &c) {
  std::vector<Msg> out;
  Msg m;
  while (c.TakeReceived(m.id, m.payload))
    out.push_back(m);
  return out;
}

// A connection past its first message, as after a successful login.
std::unique_ptr<Tzu_Commute> NormalState() {
  auto c = std::make_unique<Tzu_Commute>();
  // Cleared by hand, because otherwise the first frame of a test would be handled by the
  // first-message rules.
  c->firstMessage = false;
  return c;
}

// An outer frame whose body is the given inner frame.
std::string Outer(const std::string &inner) { return frames::MakeOuterFrame(inner); }

// Covers the different sizes: a short text, an empty payload, and 300 bytes, which do not fit the
// short form, whose single length byte would have to hold 304.
const std::vector<Msg> kStream = {{4, "chat line"}, {30, std::string(300, 'w')}, {9, ""}, {200, "\x01\x02"s}};

std::string StreamBytes() {
  std::string s;
  for (const auto &m : kStream)
    s += frames::EncodeServerFrame(m.id, m.payload);
  return s;
}

TEST(Receive, SplitAtEveryByte) {
  const std::string wire = StreamBytes();
  // Runs from 0 to the full size inclusive, so at both ends one of the two reads is empty and must
  // change nothing.
  for (std::size_t cut = 0; cut <= wire.size(); ++cut) {
    auto c = NormalState();
    c->ReceiveBytes(wire.substr(0, cut));
    c->ReceiveBytes(wire.substr(cut));
    ASSERT_EQ(Drain(*c), kStream) << "cut at " << cut;
    // Comparing the messages is not enough: a byte left here would be put before the next frame
    // and shift everything after it.
    EXPECT_TRUE(c->streamBuffer.empty());
  }
}

TEST(Receive, OneByteAtATime) {
  const std::string wire = StreamBytes();
  auto c = NormalState();
  for (char b : wire)
    c->ReceiveBytes(std::string(1, b));
  EXPECT_EQ(Drain(*c), kStream);
}

TEST(Receive, ThreeAndAHalfFramesInOneRead) {
  const std::string wire = StreamBytes();
  const std::string last = frames::EncodeServerFrame(kStream[3].id, kStream[3].payload);
  // The last frame is encoded a second time just to learn its length. It has 8 bytes: 2 of outer
  // prefix, 4 of inner header and 2 of payload.
  const std::size_t firstThree = wire.size() - last.size();
  auto c = NormalState();
  c->ReceiveBytes(wire.substr(0, firstThree + 3));
  EXPECT_EQ(Drain(*c), std::vector<Msg>(kStream.begin(), kStream.begin() + 3));
  // The three whole frames are handed out at once, and just the 3 bytes of the fourth stay behind,
  // with 5 more to come.
  EXPECT_EQ(c->streamBuffer.size(), 3u);
  c->ReceiveBytes(wire.substr(firstThree + 3));
  EXPECT_EQ(Drain(*c), std::vector<Msg>{kStream[3]});
}

// One byte is less than the two-byte prefix of an outer frame, so no length can be read yet; the
// byte must stay as it is.
TEST(Receive, ASingleByteIsKept) {
  auto c = NormalState();
  c->ReceiveBytes("\x05"s);
  EXPECT_EQ(c->streamBuffer, "\x05"s);
  EXPECT_TRUE(Drain(*c).empty());
}

TEST(Receive, ALongMessageSpreadOverTwoBodies) {
  // The server may cut one message over two outer frames; each body is
  // decoded on its own and the halves are joined.
  std::string inner = "\xFB\x93"s + "\x2D\x00"s + "\x11"s + std::string(40, 'm');
  auto c = NormalState();
  c->ReceiveBytes(Outer(inner.substr(0, 10)));
  EXPECT_TRUE(Drain(*c).empty());
  // The first body brings the 5 header bytes and 5 of the payload. They wait decoded, and the
  // second body adds the other 35.
  EXPECT_EQ(c->messageBuffer.size(), 10u);
  c->ReceiveBytes(Outer(inner.substr(10)));
  EXPECT_EQ(Drain(*c), (std::vector<Msg>{{0x11, std::string(40, 'm')}}));
}

TEST(ParseMessages, Table) {
  // Lengths count the header: 7 means 4 bytes of header and "abc". Such text is a separate literal
  // because a, b, c and digits right after \x04 would be read as part of the escape. The s suffix
  // keeps zero bytes from ending the string.
  struct Case {
    const char *name;
    std::string buffer;
    std::vector<Msg> taken;
    std::string left;
    int errors;
    bool raises;
  } cases[] = {
      {"short message and 20 more bytes",
       "\x8E\x63\x07\x04"s + "abc" + std::string(20, 'z'),
       {{4, "abc"}},
       "",
       0,
       false},
      {"short with n of 4", "\x8E\x63\x04\x09"s + "tail", {{9, ""}}, "", 0, false},
      {"first 10 bytes of a 40-byte long message",
       ("\xFB\x93\x28\x00\x05"s + "12345"),
       {},
       "\xFB\x93\x28\x00\x05"s + "12345",
       0,
       false},
      {"3 bytes", "\x8E\x63\x05"s, {}, "\x8E\x63\x05"s, 0, false},
      {"no header, a D", "\x01\x02xyzDqq"s, {}, "", 1, false},
      {"no header, a B3", "\x01\x02\x03\xB3"s, {}, "", 1, false},
      {"no header, 10,000 bytes", std::string(10000, 'a'), {}, std::string(10000, 'a'), 0, false},
      {"no header, 10,001 bytes", std::string(10001, 'a'), {}, "", 1, true},
      {"short message followed by 10,001 bytes",
       "\x8E\x63\x05\x07X"s + std::string(10001, 'a'),
       {{7, "X"}},
       "",
       1,
       true},
  };
  for (auto &c : cases) {
    Tzu_Commute commute;
    // ParseMessages consumes the buffer it is given, so it works on a copy whose remainder is
    // compared with c.left.
    std::string buffer = c.buffer;
    if (c.raises)
      EXPECT_THROW(commute.ParseMessages(buffer), Exception) << c.name;
    else
      commute.ParseMessages(buffer);
    EXPECT_EQ(Drain(commute), c.taken) << c.name;
    EXPECT_EQ(buffer, c.left) << c.name;
    EXPECT_EQ(commute.receiveErrors, c.errors) << c.name;
  }
}

// The text differs from the one raised for a bad first message, which tells the two failures
// apart.
TEST(ParseMessages, RaisesTheNetworkErrorText) {
  Tzu_Commute commute;
  std::string buffer(10001, 'a');
  try {
    commute.ParseMessages(buffer);
    FAIL();
  } catch (const Exception &e) {
    EXPECT_EQ(std::string(e.what()), "网路资料接收错误！！");
  }
}

// ---- the first message after connecting ----

std::string ShortInner(uint8_t id, const std::string &payload) {
  // The length byte counts the two marker bytes, itself and the id, hence the 4. A payload of more
  // than 251 bytes would not fit in it.
  return "\x8E\x63"s + static_cast<char>(payload.size() + 4) + static_cast<char>(id) + payload;
}

// For id 1 the first payload byte decides: 0 refuses and keeps the state, 1 accepts and ends it.
// Ids 5 and 146 keep it whatever they carry. The message is handed out in every case.
TEST(FirstMessage, RefusedLoginFiveAnd146KeepTheState) {
  struct Case {
    uint8_t id;
    std::string payload;
    bool staysFirst;
  } cases[] = {
      {1, "\x00refused"s, true},  {5, "hello!", true},       {146, "abcdef", true},
      {1, "\x01welcome"s, false}, {30, "world data", false},
  };
  for (const auto &c : cases) {
    Tzu_Commute commute;
    commute.ReceiveBytes(frames::EncodeServerFrame(c.id, c.payload));
    EXPECT_EQ(Drain(commute), (std::vector<Msg>{{c.id, c.payload}})) << int(c.id);
    EXPECT_EQ(commute.firstMessage, c.staysFirst) << int(c.id);
  }
}

TEST(FirstMessage, RefusedThenAccepted) {
  Tzu_Commute commute;
  commute.ReceiveBytes(frames::EncodeServerFrame(1, "\x00no"s));
  commute.ReceiveBytes(frames::EncodeServerFrame(1, "\x00no again"s));
  // Two refusals in a row must leave the connection ready for another login reply on the same
  // socket.
  EXPECT_TRUE(commute.firstMessage);
  commute.ReceiveBytes(frames::EncodeServerFrame(1, "\x01yes"s));
  EXPECT_FALSE(commute.firstMessage);
  EXPECT_EQ(Drain(commute).size(), 3u);
}

TEST(FirstMessage, FramesAfterTheFirstInOneReadAreTakenToo) {
  // The real-name verdict (a refusal-shaped reply in a six-byte body), then
  // the login reply and a world message, all in one read: each is taken in
  // the state the one before left, and nothing waits for another read.
  struct Case {
    const char *what;
    std::vector<Msg> messages;
    bool staysFirst;
  } cases[] = {
      {"accepted login, then a message", {{1, "\x01ok"s}, {40, "next"}}, false},
      {"verdict, accepted login, message", {{1, "\x00\x32"s}, {1, "\x01welcome"s}, {40, "next"}}, false},
      {"two refusals", {{1, "\x00no"s}, {1, "\x00no again"s}}, true},
      {"refusal, then 146", {{1, "\x00\x07"s}, {146, "abcdef"}}, true},
  };
  for (const auto &c : cases) {
    Tzu_Commute commute;
    std::string wire;
    for (const Msg &m : c.messages)
      wire += frames::EncodeServerFrame(m.id, m.payload);
    // One call carries all the frames, so the loop over them must look at firstMessage again for
    // each frame and not once per read.
    commute.ReceiveBytes(wire);
    EXPECT_EQ(Drain(commute), c.messages) << c.what;
    EXPECT_TRUE(commute.streamBuffer.empty()) << c.what;
    EXPECT_EQ(commute.firstMessage, c.staysFirst) << c.what;
  }
}

TEST(FirstMessage, SixByteBody) {
  struct Case {
    uint8_t id;
    std::string payload;
    bool staysFirst;
  } cases[] = {{5, "ab", true}, {146, "ab", true}, {1, "\x00x"s, true}, {1, "\x01x"s, false}, {12, "ab", false}};
  for (const auto &c : cases) {
    Tzu_Commute commute;
    const std::string wire = frames::EncodeServerFrame(c.id, c.payload);
    // Guards the premise of the test: 2 bytes of prefix and a body of 6. If the encoder changed,
    // the cases would no longer reach the short-body path.
    ASSERT_EQ(wire.size(), 8u);
    commute.ReceiveBytes(wire);
    EXPECT_EQ(Drain(commute), (std::vector<Msg>{{c.id, c.payload}}));
    EXPECT_EQ(commute.firstMessage, c.staysFirst) << int(c.id);
  }
}

TEST(FirstMessage, ShortBodyIsPrefixedToTheNext) {
  const std::string inner = ShortInner(1, "\x01welcome back"s);
  Tzu_Commute commute;
  // The first four bytes are the whole inner header and none of the payload. The length in them
  // says 17, so the message cannot be complete.
  commute.ReceiveBytes(Outer(inner.substr(0, 4)));
  EXPECT_TRUE(Drain(commute).empty());
  EXPECT_EQ(commute.messageBuffer, Outer(inner.substr(0, 4)).substr(2)); // kept raw
  commute.ReceiveBytes(Outer(inner.substr(4)));
  EXPECT_EQ(Drain(commute), (std::vector<Msg>{{1, "\x01welcome back"s}}));
  EXPECT_FALSE(commute.firstMessage);
}

// A first body of fewer than seven bytes that holds a whole short message
// (an empty reply, one of a byte) is taken: nothing more of it will come.
TEST(FirstMessage, AWholeMessageInAShortBodyIsTaken) {
  // These bodies have 4 or 5 bytes, and the length byte inside says the same, which is how a whole
  // message is told from the start of a longer one.
  for (const std::string &payload : {""s, "\x79"s, "\x00"s}) {
    Tzu_Commute commute;
    commute.ReceiveBytes(Outer(ShortInner(1, payload)));
    EXPECT_EQ(Drain(commute), (std::vector<Msg>{{1, payload}})) << payload.size();
    EXPECT_TRUE(commute.messageBuffer.empty());
  }
}

TEST(FirstMessage, SplitOverTwoFramesAtEveryCut) {
  // Each half is encoded on its own by the server; the client decodes each
  // body before it joins them.
  const std::string payload = "\x01" + std::string(60, 'r');
  const std::string inner = ShortInner(1, payload);
  // Starts at 7 because shorter first bodies follow the rule of the two tests above. The last cut
  // leaves one byte for the second frame.
  for (std::size_t cut = 7; cut < inner.size(); ++cut) {
    Tzu_Commute commute;
    commute.ReceiveBytes(Outer(inner.substr(0, cut)));
    commute.ReceiveBytes(Outer(inner.substr(cut)));
    ASSERT_EQ(Drain(commute), (std::vector<Msg>{{1, payload}})) << cut;
    EXPECT_FALSE(commute.firstMessage);
  }
}

TEST(FirstMessage, WhatFollowsTheFirstMessageInItsBody) {
  // A refused login followed, in the same body, by the start of the next
  // message: the rest waits raw, as it came, for the next body; then each
  // piece is decoded on its own and the message is read from them joined.
  const std::string next = ShortInner(1, "\x01ok now"s);
  // The cuts end inside the marker, right after it, after the length byte, and three bytes into
  // the payload, so the remainder is tried with and without a readable header.
  for (std::size_t cut : {1u, 2u, 3u, 7u}) {
    Tzu_Commute commute;
    const std::string refused = ShortInner(1, "\x00no"s);
    const std::string body = Outer(refused + next.substr(0, cut));
    commute.ReceiveBytes(body);
    EXPECT_EQ(Drain(commute), (std::vector<Msg>{{1, "\x00no"s}})) << cut;
    EXPECT_TRUE(commute.firstMessage);
    // Skips the 2-byte prefix and the 7 bytes of the refusal. The comparison is with the encoded
    // body, so a remainder kept in decoded form would fail here.
    EXPECT_EQ(commute.messageBuffer, body.substr(2 + refused.size())) << cut;
    commute.ReceiveBytes(Outer(next.substr(cut)));
    EXPECT_EQ(Drain(commute), (std::vector<Msg>{{1, "\x01ok now"s}})) << cut;
    EXPECT_FALSE(commute.firstMessage);
  }

  // An accepted login followed by a whole message: both are taken.
  Tzu_Commute second;
  // Both messages share one body, so it is decoded as one piece, and the second is read by the
  // rules that apply after the login.
  second.ReceiveBytes(Outer(ShortInner(1, "\x01ok"s) + ShortInner(44, "more")));
  EXPECT_EQ(Drain(second), (std::vector<Msg>{{1, "\x01ok"s}, {44, "more"}}));
  EXPECT_FALSE(second.firstMessage);
}

TEST(FirstMessage, LongFirstMessageCarriesASeed) {
  // Set before encoding, so the check at the end covers both sides: neither building the frame nor
  // decoding it with the seed it carries may leave the global generator changed.
  RandSeed = 99;
  const std::string payload(300, 'p');
  Tzu_Commute commute;
  commute.ReceiveBytes(frames::EncodeServerFirstLongFrame(77, payload));
  EXPECT_EQ(Drain(commute), (std::vector<Msg>{{77, payload}}));
  EXPECT_FALSE(commute.firstMessage);
  EXPECT_EQ(RandSeed, 99u);
}

TEST(FirstMessage, NoHeaderRaisesAndCounts) {
  Tzu_Commute commute;
  commute.messageBuffer = "";
  try {
    // Ten bytes without a marker: long enough not to be held back as a short body, so the missing
    // header is noticed at once.
    commute.ReceiveBytes(Outer("\x01\x02garbage!"s));
    FAIL();
  } catch (const Exception &e) {
    EXPECT_EQ(std::string(e.what()), "message receive error !");
  }
  EXPECT_EQ(commute.receiveErrors, 1);
  // After the error both buffers are empty and the state is still that of a first message, so the
  // bad bytes cannot mix with the next ones.
  EXPECT_TRUE(commute.streamBuffer.empty());
  EXPECT_TRUE(commute.messageBuffer.empty());
  EXPECT_TRUE(commute.firstMessage);
}

// ---- the connection around the receive path ----

struct Wired {
  // Borrowed pointers: the sockets belong to commute and live only as long as it does.
  FakeSocket *s1, *s2;
  std::unique_ptr<Tzu_Commute> commute;
};

Wired MakeWired() {
  auto a = std::make_unique<FakeSocket>();
  auto b = std::make_unique<FakeSocket>();
  // The addresses are taken before the moves below, which leave a and b empty.
  Wired w{a.get(), b.get(), nullptr};
  w.commute = std::make_unique<Tzu_Commute>(std::move(a), std::move(b));
  return w;
}

TEST(Connection, DefaultHandlersAndReadEvent) {
  Wired w = MakeWired();
  w.commute->Connect("127.1.0.1", 7000);
  EXPECT_TRUE(w.s1->opened);
  EXPECT_EQ(w.s1->Address, "127.1.0.1");
  EXPECT_EQ(w.s1->Port, 7000);
  // Connect only opens the socket. The address is reported, and connected is set, once the socket
  // raises its connect event.
  EXPECT_EQ(w.commute->RemoteAddress(), "");
  w.s1->RaiseConnect();
  EXPECT_TRUE(w.commute->connected);
  EXPECT_EQ(w.commute->RemoteAddress(), "127.1.0.1");
  w.s1->Deliver(frames::EncodeServerFrame(1, "\x01"s + "ok"));
  EXPECT_EQ(Drain(*w.commute).size(), 1u);
  int32_t code = 10054;
  w.s1->OnError(*w.s1, TErrorEvent::eeReceive, code);
  // The handler sets the code to zero through the reference, which tells the socket component that
  // the error was dealt with; it counts the error itself.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(w.commute->socketErrors, 1);
  w.commute->Disconnect();
  EXPECT_FALSE(w.commute->connected);
  EXPECT_EQ(w.s1->closes, 1);
}

TEST(Connection, SettersReplaceTheActiveSocketsHandlersOnly) {
  Wired w = MakeWired();
  int connects = 0;
  w.commute->SetOnConnect([&](TClientSocket &) { ++connects; });
  w.s1->RaiseConnect();
  EXPECT_EQ(connects, 1);
  EXPECT_FALSE(w.commute->connected); // the default no longer runs
  // The second socket was not active when the handler was set, so it still has the default one,
  // which sets connected.
  w.s2->RaiseConnect();
  EXPECT_EQ(connects, 1);
  EXPECT_TRUE(w.commute->connected);
}

TEST(Connection, TransferMovesEverythingToTheSecondSocket) {
  Wired w = MakeWired();
  w.s1->RaiseConnect();
  w.commute->ReceiveBytes(frames::EncodeServerFrame(1, "\x01ok"s));
  // Takes the login reply out, so the count at the end of the test sees only what the second
  // socket delivered.
  Drain(*w.commute);
  w.commute->messageBuffer = "half";
  w.commute->pendingOutput = "unsent";
  w.commute->normalQueue.push_back("\x0Bq"s);
  // Both counters are made nonzero, and the fields around them too, so the reset below is seen to
  // change each one.
  w.commute->socketErrors = w.commute->receiveErrors = 3;
  w.commute->transferBlocked = true;
  w.commute->streamBuffer = "\x09"s;

  w.commute->useSecondSocket = true;
  // The flag is only a wish for the next connection; the active socket changes with the Connect
  // call further down.
  EXPECT_FALSE(w.commute->SecondSocketActive());
  w.commute->ResetForTransfer();
  EXPECT_TRUE(w.commute->firstMessage);
  EXPECT_FALSE(w.commute->connected);
  EXPECT_FALSE(w.commute->transferBlocked);
  EXPECT_EQ(w.commute->socketErrors + w.commute->receiveErrors, 0);
  EXPECT_TRUE(w.commute->messageBuffer.empty());
  EXPECT_TRUE(w.commute->pendingOutput.empty());
  EXPECT_EQ(w.commute->normalQueue.size(), 1u); // the queues outlive it
  // The reset leaves the stream buffer alone, unlike messageBuffer and pendingOutput.
  EXPECT_EQ(w.commute->streamBuffer, "\x09"s);

  w.commute->Connect("127.1.0.2", 7001);
  EXPECT_TRUE(w.s2->opened);
  EXPECT_EQ(w.s2->Address, "127.1.0.2");
  EXPECT_TRUE(w.commute->SecondSocketActive());
  // The leftover byte is removed by hand; otherwise it would stand before the new server's first
  // frame and be read as part of its prefix.
  w.commute->streamBuffer.clear();
  w.s2->RaiseConnect();
  // The new server's first body is again a first message.
  w.s2->Deliver(frames::EncodeServerFrame(1, "\x00no"s));
  EXPECT_TRUE(w.commute->firstMessage);
  EXPECT_EQ(Drain(*w.commute).size(), 1u);
}

} // namespace
