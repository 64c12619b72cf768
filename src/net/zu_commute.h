// The client's one connection to the game gateway: two game sockets (the
// second one is used after a transfer to another server), the receive path
// that cuts the byte stream into frames and messages, the queue of received
// messages the stage controller drains every frame, and the send side with
// its priority queue, rate limit and pending output.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/socket.h"

namespace zu {

class Tzu_Commute {
public:
  Tzu_Commute();
  // For tests: the connection over two given sockets.
  Tzu_Commute(std::unique_ptr<TClientSocket> first, std::unique_ptr<TClientSocket> second);
  ~Tzu_Commute();
  Tzu_Commute(const Tzu_Commute &) = delete;
  Tzu_Commute &operator=(const Tzu_Commute &) = delete;

  // ---- connection ----
  // Opens the active game socket to a dotted IPv4 address; the outcome
  // arrives later as its connect or error event.
  void Connect(const std::string &address, int32_t port);
  // Flushes the pending output (when connected) and closes the active socket.
  void Disconnect();
  std::string RemoteAddress() const;
  // Replace the handlers of the active game socket only.
  void SetOnConnect(TSocketNotifyEvent handler);
  void SetOnDisconnect(TSocketNotifyEvent handler);
  void SetOnError(TSocketErrorEvent handler);
  // The socket every operation works on (the second one after a transfer).
  TClientSocket &ActiveSocket() const;
  bool SecondSocketActive() const;
  // Before the re-login on the second server: counters, the connected flag,
  // the message buffer and the pending output are cleared, and the receive
  // path starts again with the first message.
  void ResetForTransfer();

  // Default socket handlers.
  void GameSocketConnected(TClientSocket &socket);
  void GameSocketDisconnected(TClientSocket &socket);
  void GameSocketRead(TClientSocket &socket);
  void GameSocketError(TClientSocket &socket, TErrorEvent kind, int32_t &errorCode);

  // ---- receive path ----
  // Cuts the received bytes into frames and their messages into the
  // received queue (what the read event does with the socket's bytes).
  void ReceiveBytes(const std::string &bytes);
  // Takes the oldest received message; false when the queue is empty.
  bool TakeReceived(uint8_t &id, std::string &payload);
  void AddReceived(uint8_t id, std::string payload);

  // ---- frame format ----
  // A request into its inner frame, in place (ERangeError above 65,535).
  void FrameRequest(std::string &request) const;
  // Chain-encodes an inner frame and puts its 2-byte length in front.
  static void EncodeBody(std::string &frame);
  static void DecodeBody(std::string &body);
  static void EncodeChain(std::string &s);
  static void DecodeChain(std::string &s);
  // The long first message with its two seed bytes replaced by the id byte
  // they stand for. The process-wide random generator is left as it was.
  static std::string ResolveSeededId(const std::string &message);
  // Takes the message at the start of a decoded buffer into the received
  // queue; what follows that message is discarded.
  void ParseMessages(std::string &buffer);

  // ---- send side ----
  // Queues a request (its first byte is its id) and returns its length; an
  // empty request raises ERangeError.
  int32_t QueueRequest(const std::string &request);
  // The send pump, once per frame after the received queue is drained.
  void SendQueued();
  // Offers bytes the socket did not take before, once per frame.
  void SendPending();
  // Before closing: offers the pending output until it is gone, the socket
  // fails, or flushLimitMs have passed.
  void FlushBeforeClose();
  // Moves every queued request, priority queue first, into the pending
  // output without the send budget: the last words before a chosen close.
  void DrainQueues();
  void ClearQueues() {
    priorityQueue.clear();
    normalQueue.clear();
  }

  // True while a field battle runs or the own character is aboard a ship:
  // the pump then sends every queued request at once.
  static bool Unthrottled();

  // ---- state ----
  std::unique_ptr<TClientSocket> gameSocket1;
  std::unique_ptr<TClientSocket> gameSocket2;
  bool useSecondSocket = false;
  // Contest state that the item rules read: 1 while connected to the
  // contest server; the contest-uniform flag the contest messages set; the
  // tournament flag (message 169 sub-code 195; 0 on creation).
  uint8_t contestConnected = 0;
  uint8_t contestUniform = 0;
  uint8_t tournamentFlag = 0;
  // 1 when the own fighter's battle name carries its organisation name in
  // front; nothing sets it yet.
  uint8_t namePrefixFlag = 0;
  bool transferPending = false;
  bool transferBlocked = false;
  bool connected = false;
  bool firstMessage = true;
  std::string streamBuffer;
  // Decoded frame bodies not yet cut into messages; while the first message
  // is awaited, the raw (undecoded) bodies and body tails left over so far.
  std::string messageBuffer;
  std::deque<uint8_t> receivedIds;
  std::deque<std::string> receivedPayloads;
  std::deque<std::string> priorityQueue;
  std::deque<std::string> normalQueue;
  std::string pendingOutput;
  uint32_t sendBudget = 0;
  uint32_t lastSendTime = 0;
  int32_t normalCost = 180;
  int32_t highIdCost = 60;
  bool contestMode = false;
  int32_t socketErrors = 0;
  int32_t receiveErrors = 0;
  // The longest a flush before closing may take.
  int32_t flushLimitMs = 2000;

private:
  void BindDefaults(TClientSocket &socket);
  void FirstMessageStep(const std::string &rawBody);
  // The raw first-message buffer is made of pieces, each a whole body or the
  // tail of one; every piece decodes on its own (the server encodes bodies
  // one by one), and the message is read from the decoded pieces joined.
  struct RawPiece {
    std::size_t length;
    bool tail; // the end of a body whose front was taken already
  };
  std::vector<RawPiece> rawPieces_;
  void SyncRawPieces();
  static std::string DecodePieces(const std::string &raw, const std::vector<RawPiece> &pieces);
  // Keeps the raw bytes from `from` on (the pieces cut to match).
  void KeepRawFrom(const std::string &raw, std::vector<RawPiece> pieces, std::size_t from);
  // Leaves the first-message state: what is left is decoded and parsed.
  void EndFirstMessageState();
  // Appends the first request of a queue to the pending output.
  void AppendToOutput(std::deque<std::string> &queue);
  // Offers the pending output; false when the socket would block or failed.
  bool SendOutput();
  int32_t Offer();
};

// The connection, created and freed by the stage controller.
extern std::unique_ptr<Tzu_Commute> zu_Commute;

} // namespace zu
