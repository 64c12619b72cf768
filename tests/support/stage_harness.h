// A stage controller over a connection whose sockets are fakes: tests open
// the connection by hand, serve server messages through the real receive
// path or straight into the received queue, and read back the requests the
// client sent and the message boxes it showed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/socket.h"

namespace zu {

class FakeSocket : public TClientSocket {
public:
  bool opened = false, isConnected = false;
  std::string sent;     // every byte the client sent
  std::string incoming; // bytes the next read event delivers
  std::string remote = "127.1.0.1";

  void Open() override { opened = true; }
  void Close() override;
  bool Active() const override { return opened; }
  bool Connected() const override { return isConnected; }
  int32_t SendBuf(const void *data, int32_t n) override;
  std::string ReceiveText() override;
  std::string RemoteAddress() const override { return isConnected ? remote : std::string(); }
  void Poll() override {}

  // Raise the connect event (the handlers the owner installed run).
  void FireConnect();
  void FireDisconnect();
  void FireError(int kind);
};

// Creates zu_StageCtrl (in the news stage) with fake sockets; frees it and
// the windows at the end. The clock starts at 1,000,000 ms.
class StageHarness {
public:
  StageHarness();
  ~StageHarness();

  FakeSocket &socket() { return *socket1_; }
  // Every request the client has put on the wire so far, in order (the
  // queues of a connected client are pumped first), each with its id byte
  // first.
  std::vector<std::string> SentRequests();
  // Requests still waiting in the two queues, priority queue first.
  std::vector<std::string> QueuedRequests() const;
  // Feeds one server message through the real receive path.
  void ServeFramed(uint8_t id, const std::string &payload);
  // Puts a message straight into the received queue.
  void Serve(uint8_t id, const std::string &payload);
  // Runs n frames of 20 ms.
  void Frames(int n = 1);
  void Advance(uint32_t ms);

  // The message boxes shown so far, and OK on the current one.
  std::vector<std::string> boxes;
  void PressOk();
  bool windowClosed = false;

  // Goes to the login stage and connects with the given credentials.
  void ToLoginStage();
  void LoginAndConnect(const std::string &account = "ABCD", const std::string &password = "SECRET1");

private:
  FakeSocket *socket1_ = nullptr;
  std::string wire_; // bytes already decoded into requests
  std::vector<std::string> sentRequests_;
};

// Every request waiting in the two queues, priority queue first; both
// queues are emptied.
std::vector<std::string> TakeQueuedRequests();

// Hex text ("01 00 0A") to bytes; blanks are ignored.
std::string Hex(const std::string &text);
// Bytes to hex text, upper case, the pairs apart by single blanks: the
// reverse of Hex.
std::string HexText(const std::string &bytes);

} // namespace zu
