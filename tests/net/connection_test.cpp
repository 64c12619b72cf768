// The connection over real sockets on the loopback interface, against a tiny
// server that speaks the other end of the protocol with the same frame code.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "net/zu_commute.h"
#include "net/zu_framecodec.h"
#include "platform/loop.h"
#include "platform/socket.h"

using namespace zu;
using namespace std::string_literals;

namespace {

// A listening socket on 127.0.0.1 with an ephemeral port, and the one
// connection it accepts.
class TestServer {
public:
  TestServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    EXPECT_EQ(::listen(listener_, 4), 0);
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~TestServer() {
    CloseClient();
    ::close(listener_);
  }
  int port() const { return port_; }

  bool Accept(int timeoutMs = 5000) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
      return false;
    client_ = ::accept(listener_, nullptr, nullptr);
    return client_ >= 0;
  }
  void Send(const std::string &bytes) {
    ASSERT_EQ(::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  // What has arrived within the time, cut into requests.
  std::vector<std::string> Requests(std::size_t want, int timeoutMs = 5000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (requests_.size() < want && std::chrono::steady_clock::now() < until) {
      pollfd p{client_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0)
        continue;
      char buf[4096];
      ssize_t r = ::recv(client_, buf, sizeof buf, 0);
      if (r <= 0)
        break;
      reader_.Append(std::string_view(buf, static_cast<std::size_t>(r)));
      std::string body, request;
      while (reader_.Next(body))
        if (frames::DecodeClientFrame(body, request))
          requests_.push_back(request);
    }
    return requests_;
  }
  void CloseClient() {
    if (client_ >= 0)
      ::close(client_);
    client_ = -1;
  }

private:
  int listener_ = -1, client_ = -1, port_ = 0;
  frames::OuterFrameReader reader_;
  std::vector<std::string> requests_;
};

// Runs the loop's poll until the condition holds or the time is up.
bool PollUntil(const std::function<bool()> &done, int timeoutMs = 5000) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until)
      return false;
    TClientSocket::PollAll();
    ::usleep(1000);
  }
  return true;
}

TEST(Loopback, ExchangesMessagesBothWays) {
  TestServer server;
  Tzu_Commute commute;
  commute.Connect("127.0.0.1", server.port());
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(PollUntil([&] { return commute.connected; }));
  EXPECT_EQ(commute.RemoteAddress(), "127.0.0.1");

  // Server to client: the login reply, then a large message in a later read.
  server.Send(frames::EncodeServerFrame(1, "\x01welcome"s));
  ASSERT_TRUE(PollUntil([&] { return commute.receivedIds.size() == 1; }));
  server.Send(frames::EncodeServerFrame(30, std::string(5000, 'w')));
  ASSERT_TRUE(PollUntil([&] { return commute.receivedIds.size() == 2; }));
  uint8_t id;
  std::string payload;
  ASSERT_TRUE(commute.TakeReceived(id, payload));
  EXPECT_EQ(id, 1);
  EXPECT_EQ(payload, "\x01welcome"s);
  ASSERT_TRUE(commute.TakeReceived(id, payload));
  EXPECT_EQ(id, 30);
  EXPECT_EQ(payload, std::string(5000, 'w'));

  // Client to server: a chat line and an ordinary request in one frame.
  commute.QueueRequest("\x02hi all"s);
  commute.QueueRequest("\x0Bwalk"s);
  commute.SendQueued();
  commute.SendPending();
  EXPECT_EQ(server.Requests(2), (std::vector<std::string>{"\x02hi all"s, "\x0Bwalk"s}));

  // The server closes: the disconnect event arrives.
  server.CloseClient();
  ASSERT_TRUE(PollUntil([&] { return !commute.connected; }));
  EXPECT_EQ(commute.RemoteAddress(), "");
}

TEST(Loopback, DisconnectFlushesAndCloses) {
  TestServer server;
  Tzu_Commute commute;
  bool disconnected = false;
  commute.Connect("127.0.0.1", server.port());
  commute.SetOnDisconnect([&](TClientSocket &) { disconnected = true; });
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(PollUntil([&] { return commute.connected; }));
  commute.QueueRequest("\x05leave"s);
  commute.connected = false; // frame while the flag is off: framed, not sent
  commute.SendQueued();
  commute.connected = true;
  EXPECT_FALSE(commute.pendingOutput.empty());
  commute.Disconnect();
  EXPECT_TRUE(disconnected);
  EXPECT_EQ(server.Requests(1), (std::vector<std::string>{"\x05leave"s}));
}

TEST(Loopback, EventsArriveThroughTheMainLoop) {
  TestServer server;
  Tzu_Commute commute;
  commute.Connect("127.0.0.1", server.port());
  ASSERT_TRUE(server.Accept());
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool sent = false;
  while (commute.receivedIds.empty() && std::chrono::steady_clock::now() < until) {
    Application.ProcessMessages();
    if (commute.connected && !sent) {
      server.Send(frames::EncodeServerFrame(1, "\x01ok"s));
      sent = true;
    }
    ::usleep(2000);
  }
  EXPECT_TRUE(commute.connected);
  ASSERT_EQ(commute.receivedIds.size(), 1u);
  EXPECT_EQ(commute.receivedIds.front(), 1);
}

TEST(PlatformSocket, ConnectFailuresArriveAsErrorEvents) {
  // A port nobody listens on: bind one, then close it.
  int port;
  {
    TestServer gone;
    port = gone.port();
  }
  struct Case {
    std::string address;
    int32_t port;
  } cases[] = {{"127.0.0.1", port}, {"not.an.address", 7000}, {"127.0.0.1", 0}, {"127.0.0.1", 70000}};
  for (const auto &c : cases) {
    TClientSocket s;
    int errors = 0, connects = 0;
    TErrorEvent kind = TErrorEvent::eeGeneral;
    s.OnError = [&](TClientSocket &, TErrorEvent k, int32_t &code) {
      ++errors;
      kind = k;
      EXPECT_NE(code, 0);
      code = 0;
    };
    s.OnConnect = [&](TClientSocket &) { ++connects; };
    s.Address = c.address;
    s.Port = c.port;
    s.Open();
    EXPECT_EQ(errors, 0) << "reported from inside Open";
    ASSERT_TRUE(PollUntil([&] { return errors > 0; })) << c.address << ":" << c.port;
    EXPECT_EQ(kind, TErrorEvent::eeConnect);
    EXPECT_EQ(connects, 0);
    EXPECT_FALSE(s.Active());
  }
}

TEST(PlatformSocket, SendBeforeConnectTakesNothingAndAFullSocketWouldBlock) {
  TestServer server;
  TClientSocket s;
  EXPECT_EQ(s.SendText("abc"), 0);
  s.Address = "127.0.0.1";
  s.Port = server.port();
  s.Open();
  EXPECT_EQ(s.SendText("abc"), 0); // still connecting
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(PollUntil([&] { return s.Connected(); }));
  // The server reads nothing: the buffers fill and a send would block.
  const std::string chunk(1 << 16, 'x');
  int32_t r = 0;
  for (int i = 0; i < 10000 && r >= 0; ++i)
    r = s.SendText(chunk);
  EXPECT_LT(r, 0);
  s.Close();
  EXPECT_FALSE(s.Active());
  EXPECT_EQ(s.SendText("abc"), 0);
}

TEST(PlatformSocket, HandlerMayDestroyItsSocket) {
  TestServer server;
  auto s = std::make_unique<TClientSocket>();
  s->Address = "127.0.0.1";
  s->Port = server.port();
  s->OnConnect = [&](TClientSocket &) { s.reset(); };
  s->Open();
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(PollUntil([&] { return s == nullptr; }));
  TClientSocket::PollAll();
}

} // namespace
