/*
 * Runs non-blocking TCP connections as a small state machine stepped from the main loop. Open only
 * starts a connect or records a failure; Poll later finds the outcome, reads what has arrived and
 * calls the handlers. A registry of live sockets lets PollAll reach each one, and its serial
 * numbers tell Poll whether a handler destroyed the socket it is working on. The stepped functions
 * look at the same sockets between polls, and bytes they read early are still announced by the
 * next Poll.
 */
#include "platform/socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unordered_map>

#include "platform/loop.h"
#include "platform/screen_rest.h"
#include "platform/socket_traffic.h"

namespace zu {

namespace {

// Every socket that exists, with a serial number, so that an event handler
// that destroys a socket (or another one) is noticed by the poll.
std::unordered_map<const TClientSocket *, uint64_t> &SocketRegistry() {
  // Created on first use, inside the first socket's constructor, so it also serves sockets that
  // are static objects and is destroyed after them.
  static std::unordered_map<const TClientSocket *, uint64_t> registry;
  return registry;
}
uint64_t nextSerial = 1;

// The address alone is not enough: if a handler deletes the socket with serial 7 and a new one
// lands at the same address with serial 9, the lookup succeeds but 9 differs from 7, so the old
// one counts as gone.
bool StillLive(const TClientSocket *s, uint64_t serial) {
  auto it = SocketRegistry().find(s);
  return it != SocketRegistry().end() && it->second == serial;
}

// Bytes taken from a connection in one poll at most, so that one busy socket
// cannot hold the frame.
constexpr std::size_t kMaxReadPerPoll = 1 << 20;

} // namespace

TClientSocket::TClientSocket() {
  // The first socket hooks the events of all sockets into the main loop.
  static const int pollId = Application.AddPoll(&TClientSocket::PollAll);
  (void)pollId;
  SocketRegistry()[this] = nextSerial++;
}

TClientSocket::~TClientSocket() {
  // Leaving the registry makes a PollAll in progress skip this socket. Destruction closes the
  // descriptor without raising OnDisconnect.
  SocketRegistry().erase(this);
  CloseFd();
}

void TClientSocket::CloseFd() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
}

bool TClientSocket::Active() const { return state_ == State::Connecting || state_ == State::Connected; }
bool TClientSocket::Connected() const { return state_ == State::Connected; }

void TClientSocket::Fail(TErrorEvent, int32_t code) {
  // Reported at the next poll, never from inside Open: the outcome of a
  // connect always arrives as an event.
  CloseFd();
  // Poll turns this state into an eeConnect event, so the kind is not stored.
  state_ = State::Failed;
  pendingError_ = code;
}

namespace {
TSocketTrafficHook gTrafficHook = nullptr;
} // namespace

void SetSocketTrafficHook(TSocketTrafficHook hook) { gTrafficHook = hook; }

void TClientSocket::Open() {
  // Closing first raises the disconnect event of an open connection and drops a failure that was
  // not reported yet.
  if (Active() || state_ == State::Failed)
    Close();
  if (gTrafficHook)
    gTrafficHook(Address, Port);
  received_.clear();
  sentTotal_ = receivedTotal_ = 0;
  prefetched_ = false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // inet_pton returns 1 only for a well-formed address, so a host name ends here with EINVAL.
  if (Port < 1 || Port > 65535 || ::inet_pton(AF_INET, Address.c_str(), &addr.sin_addr) != 1) {
    Fail(TErrorEvent::eeConnect, EINVAL);
    return;
  }
  addr.sin_port = htons(static_cast<uint16_t>(Port));
  // Both flags are set at creation: connect then returns at once, and child programs do not
  // inherit the descriptor.
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    Fail(TErrorEvent::eeConnect, errno);
    return;
  }
  // Turns off the delay that gathers small writes, so short messages leave at once.
  int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // EINPROGRESS is the normal result. A connect that succeeds at once also goes to Connecting, so
  // OnConnect still comes from Poll.
  if (::connect(fd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 && errno != EINPROGRESS) {
    Fail(TErrorEvent::eeConnect, errno);
    return;
  }
  state_ = State::Connecting;
}

void TClientSocket::Close() {
  // Remembered before the state changes, since only an established connection reports a
  // disconnect. The handler runs last and finds a closed socket, so it may open it again.
  const bool wasConnected = state_ == State::Connected;
  MarkScreenChanged();
  CloseFd();
  state_ = State::Closed;
  pendingError_ = 0;
  received_.clear();
  if (wasConnected && OnDisconnect)
    OnDisconnect(*this);
}

void TClientSocket::PeerClosed() { Close(); }

void TClientSocket::Error(TErrorEvent kind, int32_t code) {
  // The handler may clear the code; an error it leaves set is not raised
  // either: the connection's owner learns of it through its own handler.
  int32_t c = code;
  MarkScreenChanged();
  if (OnError)
    OnError(*this, kind, c);
}

int32_t TClientSocket::SendBuf(const void *data, int32_t n) {
  if (state_ != State::Connected || n <= 0)
    return 0;
  if (gTrafficHook)
    gTrafficHook(Address, Port);
  for (;;) {
    ssize_t r = ::send(fd_, data, static_cast<std::size_t>(n), MSG_NOSIGNAL);
    if (r >= 0) {
      // The kernel may take less than was offered: of 8000 bytes it may accept 5000, and the
      // caller must send the other 3000 itself.
      sentTotal_ += static_cast<uint64_t>(r);
      return static_cast<int32_t>(r);
    }
    if (errno == EINTR)
      continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK)
      return -1;
    Error(TErrorEvent::eeSend, errno);
    return -1;
  }
}

std::string TClientSocket::ReceiveText() {
  std::string out;
  out.swap(received_);
  return out;
}

std::string TClientSocket::RemoteAddress() const {
  if (state_ != State::Connected)
    return {};
  sockaddr_in peer{};
  socklen_t len = sizeof peer;
  if (::getpeername(fd_, reinterpret_cast<sockaddr *>(&peer), &len) != 0)
    return {};
  char text[INET_ADDRSTRLEN] = {};
  if (!::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text))
    return {};
  return text;
}

void TClientSocket::Poll() {
  const uint64_t serial = SocketRegistry().at(this);
  if (state_ == State::Failed) {
    const int32_t code = pendingError_;
    // State and code are reset before the handler runs, so a handler that calls Open again does
    // not have its new state overwritten.
    state_ = State::Closed;
    pendingError_ = 0;
    Error(TErrorEvent::eeConnect, code);
    return;
  }
  if (state_ == State::Connecting) {
    // With a timeout of 0 this only looks. Writability marks the end of the connect, good or bad,
    // and SO_ERROR tells which.
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0)
      return;
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
      err = errno;
    if (err != 0) {
      CloseFd();
      state_ = State::Closed;
      Error(TErrorEvent::eeConnect, err);
      return;
    }
    state_ = State::Connected;
    MarkScreenChanged();
    if (OnConnect)
      OnConnect(*this);
    // The handler may have destroyed or closed the socket, so the registry is asked before any
    // member is read. If still connected, the same poll goes on to read.
    if (!StillLive(this, serial) || state_ != State::Connected)
      return;
  }
  if (state_ != State::Connected)
    return;

  bool peerClosed = false;
  int32_t readError = 0;
  std::size_t got = 0;
  char chunk[65536];
  // The limit is tested before each read: after 1048575 bytes one more chunk of up to 65536 may
  // still be taken. What remains waits for the next poll.
  while (got < kMaxReadPerPoll) {
    ssize_t r = ::recv(fd_, chunk, sizeof chunk, 0);
    if (r > 0) {
      received_.append(chunk, static_cast<std::size_t>(r));
      receivedTotal_ += static_cast<uint64_t>(r);
      got += static_cast<std::size_t>(r);
      continue;
    }
    if (r == 0) {
      peerClosed = true;
    } else if (errno == EINTR) {
      continue;
    } else if (errno == ECONNRESET || errno == EPIPE) {
      peerClosed = true;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
      readError = errno;
    }
    break;
  }
  // Bytes are announced before an error or the end of the connection, because Close discards
  // whatever is still in received_.
  const bool fresh = got > 0 || prefetched_;
  prefetched_ = false;
  if (fresh)
    MarkScreenChanged();
  if (fresh && OnRead) {
    OnRead(*this);
    if (!StillLive(this, serial) || state_ != State::Connected)
      return;
  }
  if (readError != 0) {
    Error(TErrorEvent::eeReceive, readError);
    if (!StillLive(this, serial) || state_ != State::Connected)
      return;
    // Once a read error has been reported, the connection ends like one the peer closed, so
    // OnDisconnect follows OnError.
    peerClosed = true;
  }
  if (peerClosed)
    PeerClosed();
}

void TClientSocket::PollAll() {
  // Handlers may create or destroy sockets, which would upset a walk over the registry itself.
  // Sockets created during this round wait for the next.
  std::vector<std::pair<TClientSocket *, uint64_t>> all;
  all.reserve(SocketRegistry().size());
  for (auto &[s, serial] : SocketRegistry())
    all.emplace_back(const_cast<TClientSocket *>(s), serial);
  for (auto &[s, serial] : all)
    if (StillLive(s, serial))
      s->Poll();
}

namespace {
int LocalPort(int fd) {
  sockaddr_in local{};
  socklen_t len = sizeof local;
  if (fd < 0 || ::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &len) != 0)
    return 0;
  return ntohs(local.sin_port);
}
} // namespace

std::string TClientSocket::SteppedReport(const std::string &address, int32_t port) {
  std::string out;
  for (auto &[cs, serial] : SocketRegistry()) {
    auto *s = const_cast<TClientSocket *>(cs);
    if (!s->Active() || s->fd_ < 0 || s->Address != address || s->Port != port)
      continue;
    if (s->state_ == State::Connecting) {
      // Over loopback the connect finishes at once; waiting for it here
      // makes the frame that sees it the same in every run.
      pollfd p{s->fd_, POLLOUT, 0};
      if (::poll(&p, 1, 10000) <= 0)
        continue;
      int err = 0;
      socklen_t len = sizeof err;
      if (::getsockopt(s->fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0)
        continue;
    }
    // Two sockets might give " 40112:512 40113:0". A finished connect keeps its Connecting state
    // here, so Poll still raises OnConnect.
    out += " " + std::to_string(LocalPort(s->fd_)) + ":" + std::to_string(s->sentTotal_);
  }
  return out;
}

bool TClientSocket::SteppedAwait(const std::string &address, int32_t port, const std::string &answer, int timeoutMs) {
  std::istringstream in(answer);
  for (std::string item; in >> item;) {
    const std::size_t colon = item.find(':');
    if (colon == std::string::npos)
      continue;
    const int local = std::atoi(item.substr(0, colon).c_str());
    const uint64_t want = std::strtoull(item.substr(colon + 1).c_str(), nullptr, 10);
    for (auto &[cs, serial] : SocketRegistry()) {
      auto *s = const_cast<TClientSocket *>(cs);
      if (s->fd_ < 0 || s->Address != address || s->Port != port || LocalPort(s->fd_) != local)
        continue;
      // For "40112:900" with 300 bytes received so far, this reads until the total is at least
      // 900. The timeout starts anew with each wait.
      while (s->receivedTotal_ < want) {
        pollfd p{s->fd_, POLLIN, 0};
        const int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR)
          continue;
        if (r <= 0)
          return false;
        char chunk[65536];
        const ssize_t n = ::recv(s->fd_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
          continue;
        if (n <= 0)
          break; // the poll reports the end or the error
        s->received_.append(chunk, static_cast<std::size_t>(n));
        s->receivedTotal_ += static_cast<uint64_t>(n);
        // Without this mark, a Poll that finds nothing more in the kernel would not raise OnRead
        // for these bytes.
        s->prefetched_ = true;
      }
    }
  }
  return true;
}

std::vector<std::string> LocalHostAddresses() {
  std::vector<std::string> out;
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0)
    return out;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Asking for one socket type keeps the resolver from listing each address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo *list = nullptr;
  if (::getaddrinfo(name, nullptr, &hints, &list) != 0)
    return out;
  for (addrinfo *a = list; a; a = a->ai_next) {
    char text[INET_ADDRSTRLEN] = {};
    auto *in = reinterpret_cast<sockaddr_in *>(a->ai_addr);
    if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) && std::find(out.begin(), out.end(), text) == out.end())
      out.emplace_back(text);
  }
  ::freeaddrinfo(list);
  return out;
}

} // namespace zu
