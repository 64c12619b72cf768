// The asynchronous TCP client socket of the client. It never blocks: opening
// starts a connect, and the outcome and everything that happens later arrive
// as events (connect, disconnect, read, error) that TClientSocket::PollAll
// delivers on the thread that runs the frame. The main loop calls PollAll
// once per turn (the first socket registers it); nothing else needs a thread
// or a lock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zu {

// What went wrong, as the error event reports it.
enum class TErrorEvent { eeGeneral = 0, eeSend = 1, eeReceive = 2, eeConnect = 3, eeDisconnect = 4, eeAccept = 5 };

class TClientSocket;
using TSocketNotifyEvent = std::function<void(TClientSocket &)>;
// The handler may set errorCode to 0; nothing is raised either way.
using TSocketErrorEvent = std::function<void(TClientSocket &, TErrorEvent, int32_t &errorCode)>;

class TClientSocket {
public:
  TClientSocket();
  virtual ~TClientSocket();
  TClientSocket(const TClientSocket &) = delete;
  TClientSocket &operator=(const TClientSocket &) = delete;

  // A dotted IPv4 address (no name look-up) and a port.
  std::string Address;
  int32_t Port = 0;

  TSocketNotifyEvent OnConnect;
  TSocketNotifyEvent OnDisconnect;
  TSocketNotifyEvent OnRead;
  TSocketErrorEvent OnError;

  // Starts connecting to Address:Port. An address that is not a dotted IPv4
  // address or a port outside 1..65535 reports an eeConnect error at the next
  // poll.
  virtual void Open();
  // Closes the socket; an open connection reports its disconnect event.
  virtual void Close();
  // True from Open until the socket is closed (connecting or connected).
  virtual bool Active() const;
  virtual bool Connected() const;
  // Bytes taken (possibly fewer than n), 0 when not connected, negative when
  // the send would block or failed.
  virtual int32_t SendBuf(const void *data, int32_t n);
  int32_t SendText(const std::string &s) { return SendBuf(s.data(), static_cast<int32_t>(s.size())); }
  // Every byte received since the last read event, taken out of the socket.
  virtual std::string ReceiveText();
  // The peer's dotted address while connected, else empty.
  virtual std::string RemoteAddress() const;

  // Delivers the pending events of this socket.
  virtual void Poll();
  // Delivers the pending events of every socket that exists.
  static void PollAll();

  // For the stepped clock (stepped_clock.h), over the sockets open to
  // `address`:`port`: " localport:bytes-sent" for each (a connect under way
  // is first let finish), and the wait until each socket named in
  // `answer` (" localport:bytes" of the peer) has received that many bytes;
  // they are delivered at the next poll. False when the bytes did not come
  // within `timeoutMs`.
  static std::string SteppedReport(const std::string &address, int32_t port);
  static bool SteppedAwait(const std::string &address, int32_t port, const std::string &answer, int timeoutMs);

private:
  enum class State { Closed, Failed, Connecting, Connected };
  void Fail(TErrorEvent kind, int32_t code);
  void Error(TErrorEvent kind, int32_t code);
  void CloseFd();
  void PeerClosed();

  int fd_ = -1;
  State state_ = State::Closed;
  int32_t pendingError_ = 0;
  std::string received_;
  // Bytes sent and received since Open, and whether bytes were taken in
  // ahead of the poll that delivers them.
  uint64_t sentTotal_ = 0, receivedTotal_ = 0;
  bool prefetched_ = false;
};

// The dotted IPv4 addresses of this computer's name, in the resolver's order
// (empty when the look-up fails).
std::vector<std::string> LocalHostAddresses();

} // namespace zu
