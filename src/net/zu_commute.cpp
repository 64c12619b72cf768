// The connection's sockets and its receive path.
#include "net/zu_commute.h"

#include <algorithm>

#include "base/errors.h"
#include "base/le.h"
#include "net/traffic_counts.h"
#include "net/zu_framecodec.h"
#include "net/zu_protocol.h"

namespace zu {

std::unique_ptr<Tzu_Commute> zu_Commute;

Tzu_Commute::Tzu_Commute() : Tzu_Commute(std::make_unique<TClientSocket>(), std::make_unique<TClientSocket>()) {}

Tzu_Commute::Tzu_Commute(std::unique_ptr<TClientSocket> first, std::unique_ptr<TClientSocket> second)
    : gameSocket1(std::move(first)), gameSocket2(std::move(second)) {
  BindDefaults(*gameSocket1);
  BindDefaults(*gameSocket2);
}

Tzu_Commute::~Tzu_Commute() {
  // Closing without flushing; the handlers are let go first, so that no
  // disconnect event reaches an owner that is being torn down.
  for (auto *s : {gameSocket1.get(), gameSocket2.get()}) {
    if (!s)
      continue;
    s->OnConnect = nullptr;
    s->OnDisconnect = nullptr;
    s->OnRead = nullptr;
    s->OnError = nullptr;
    if (s->Active())
      s->Close();
  }
  useSecondSocket = false;
}

void Tzu_Commute::BindDefaults(TClientSocket &socket) {
  socket.OnConnect = [this](TClientSocket &s) { GameSocketConnected(s); };
  socket.OnDisconnect = [this](TClientSocket &s) { GameSocketDisconnected(s); };
  socket.OnRead = [this](TClientSocket &s) { GameSocketRead(s); };
  socket.OnError = [this](TClientSocket &s, TErrorEvent kind, int32_t &code) { GameSocketError(s, kind, code); };
}

TClientSocket &Tzu_Commute::ActiveSocket() const { return useSecondSocket ? *gameSocket2 : *gameSocket1; }

bool Tzu_Commute::SecondSocketActive() const { return gameSocket2->Active(); }

void Tzu_Commute::Connect(const std::string &address, int32_t port) {
  TClientSocket &s = ActiveSocket();
  s.Address = address;
  s.Port = port;
  s.Open();
}

void Tzu_Commute::Disconnect() {
  if (connected)
    FlushBeforeClose();
  ActiveSocket().Close();
}

std::string Tzu_Commute::RemoteAddress() const {
  const TClientSocket &s = ActiveSocket();
  return s.Connected() ? s.RemoteAddress() : std::string();
}

void Tzu_Commute::SetOnConnect(TSocketNotifyEvent handler) { ActiveSocket().OnConnect = std::move(handler); }
void Tzu_Commute::SetOnDisconnect(TSocketNotifyEvent handler) { ActiveSocket().OnDisconnect = std::move(handler); }
void Tzu_Commute::SetOnError(TSocketErrorEvent handler) { ActiveSocket().OnError = std::move(handler); }

void Tzu_Commute::ResetForTransfer() {
  socketErrors = 0;
  receiveErrors = 0;
  connected = false;
  messageBuffer.clear();
  rawPieces_.clear();
  pendingOutput.clear();
  firstMessage = true;
  transferBlocked = false;
}

void Tzu_Commute::GameSocketConnected(TClientSocket &) { connected = true; }
void Tzu_Commute::GameSocketDisconnected(TClientSocket &) { connected = false; }
void Tzu_Commute::GameSocketRead(TClientSocket &socket) { ReceiveBytes(socket.ReceiveText()); }

void Tzu_Commute::GameSocketError(TClientSocket &, TErrorEvent, int32_t &errorCode) {
  errorCode = 0;
  ++socketErrors;
}

// ---- receive path ----

void Tzu_Commute::AddReceived(uint8_t id, std::string payload) {
  receivedIds.push_back(id);
  receivedPayloads.push_back(std::move(payload));
}

namespace {
uint64_t gTaken[256] = {};
} // namespace

uint64_t TakenMessageCount(uint8_t id) { return gTaken[id]; }

bool Tzu_Commute::TakeReceived(uint8_t &id, std::string &payload) {
  if (receivedIds.empty())
    return false;
  id = receivedIds.front();
  ++gTaken[id];
  payload = std::move(receivedPayloads.front());
  receivedIds.pop_front();
  receivedPayloads.pop_front();
  return true;
}

// A refused login (message 1 whose first payload byte is 0) and the
// messages 5 and 146 may come before the real first message.
static bool KeepsFirstMessageState(uint8_t id, const std::string &payload) {
  return (id == 1 && !payload.empty() && payload[0] == 0) || id == 5 || id == 146;
}

void Tzu_Commute::ReceiveBytes(const std::string &bytes) {
  streamBuffer.append(bytes);
  if (streamBuffer.size() < 2)
    return;
  // Frames are cut from an offset and the buffer is shortened once, also
  // when a format error leaves early: a large read of many small frames
  // stays linear.
  std::size_t off = 0;
  struct Consume {
    std::string &buffer;
    std::size_t &off;
    ~Consume() { buffer.erase(0, off); }
  } consume{streamBuffer, off};
  std::size_t frameLen = GetU16LE(streamBuffer.data());
  while (streamBuffer.size() - off >= frameLen + 2) {
    std::string body = streamBuffer.substr(off + 2, frameLen);
    off += frameLen + 2;
    frameLen = streamBuffer.size() - off >= 2 ? GetU16LE(streamBuffer.data() + off) : 0;

    if (!firstMessage) {
      // Every body is decoded on its own: bodies are encoded one by one, so a
      // message split over two bodies only reads right when they are joined
      // after decoding.
      DecodeBody(body);
      messageBuffer.append(body);
      ParseMessages(messageBuffer);
      continue;
    }
    if (body.size() == 6) {
      // A complete short message of its own: taken as in the normal state;
      // it ends the first-message state like any other first message.
      SyncRawPieces();
      messageBuffer.append(body);
      rawPieces_.push_back({body.size(), false});
      std::string decoded = DecodePieces(messageBuffer, rawPieces_);
      const std::size_t before = receivedIds.size();
      struct Sync {
        Tzu_Commute &c;
        std::string &decoded;
        ~Sync() {
          // The parse takes a message and drops the rest, or keeps it all.
          if (decoded.empty()) {
            c.messageBuffer.clear();
            c.rawPieces_.clear();
          }
        }
      } sync{*this, decoded};
      ParseMessages(decoded);
      if (receivedIds.size() > before && !KeepsFirstMessageState(receivedIds.back(), receivedPayloads.back()))
        firstMessage = false;
      continue;
    }
    // The frames after the first message's are taken in this read too, in
    // the state it left: left in the buffer until the next read, a login
    // reply that came in one read with the real-name verdict before it
    // waited for bytes the server never sends before the client answers.
    FirstMessageStep(body);
  }
}

void Tzu_Commute::SyncRawPieces() {
  std::size_t total = 0;
  for (const RawPiece &p : rawPieces_)
    total += p.length;
  // A buffer set from elsewhere counts as one whole body.
  if (total != messageBuffer.size()) {
    rawPieces_.clear();
    if (!messageBuffer.empty())
      rawPieces_.push_back({messageBuffer.size(), false});
  }
}

std::string Tzu_Commute::DecodePieces(const std::string &raw, const std::vector<RawPiece> &pieces) {
  std::string out;
  out.reserve(raw.size());
  std::size_t at = 0;
  for (const RawPiece &p : pieces) {
    std::string piece = raw.substr(at, p.length);
    at += p.length;
    if (p.tail && piece.size() == 1)
      piece[0] = static_cast<char>(piece[0] ^ protocol::kSecondChainByte); // a body's last byte
    else
      DecodeChain(piece); // the chain runs from the end: a tail decodes alone
    out += piece;
  }
  return out;
}

void Tzu_Commute::KeepRawFrom(const std::string &raw, std::vector<RawPiece> pieces, std::size_t from) {
  messageBuffer = raw.substr(std::min(from, raw.size()));
  rawPieces_.clear();
  std::size_t skip = from;
  for (RawPiece p : pieces) {
    if (skip >= p.length) {
      skip -= p.length;
      continue;
    }
    if (skip > 0) {
      p.length -= skip;
      p.tail = true;
      skip = 0;
    }
    rawPieces_.push_back(p);
  }
}

void Tzu_Commute::EndFirstMessageState() {
  firstMessage = false;
  std::string rest = DecodePieces(messageBuffer, rawPieces_);
  rawPieces_.clear();
  messageBuffer = std::move(rest);
  if (!messageBuffer.empty())
    ParseMessages(messageBuffer);
}

void Tzu_Commute::FirstMessageStep(const std::string &rawBody) {
  using namespace protocol;
  SyncRawPieces();
  std::string r = messageBuffer + rawBody;
  std::vector<RawPiece> pieces = rawPieces_;
  pieces.push_back({rawBody.size(), false});
  const std::string d = DecodePieces(r, pieces);
  // A first body shorter than seven bytes is usually the start of a message
  // split over frames and waits for the rest; but a short message it holds
  // whole (an empty or one-byte reply) has no rest to wait for, and waiting
  // would leave the login unanswered for ever.
  const bool wholeShort = d.size() >= 4 && static_cast<uint8_t>(d[0]) == kShortHeader0 &&
                          static_cast<uint8_t>(d[1]) == kShortHeader1 && static_cast<uint8_t>(d[2]) >= 4 &&
                          static_cast<uint8_t>(d[2]) <= d.size();
  if (r.size() < 7 && !wholeShort) {
    KeepRawFrom(r, std::move(pieces), 0);
    return;
  }
  const auto h0 = static_cast<uint8_t>(d[0]), h1 = static_cast<uint8_t>(d[1]);
  if (h0 == kShortHeader0 && h1 == kShortHeader1) {
    const std::size_t n = static_cast<uint8_t>(d[2]);
    if (d.size() < n) {
      KeepRawFrom(r, std::move(pieces), 0);
      return;
    }
    const auto id = static_cast<uint8_t>(d[3]);
    const std::size_t end = std::max<std::size_t>(n, 4);
    std::string payload = d.substr(4, end - 4);
    const bool keep = KeepsFirstMessageState(id, payload);
    AddReceived(id, std::move(payload));
    // What follows the message stays raw while the state lasts.
    KeepRawFrom(r, std::move(pieces), end);
    if (!keep)
      EndFirstMessageState();
    return;
  }
  if (h0 == kLongHeader0 && h1 == kLongHeader1) {
    const std::size_t n = GetU16LE(d.data() + 2);
    if (d.size() < n) {
      KeepRawFrom(r, std::move(pieces), 0);
      return;
    }
    // The id stands in place of the two seed bytes; the message then ends
    // one byte earlier.
    const std::string resolved = ResolveSeededId(d);
    const auto id = static_cast<uint8_t>(resolved[4]);
    const std::size_t end = std::max<std::size_t>(n, 6);
    AddReceived(id, resolved.substr(5, end - 6));
    KeepRawFrom(r, std::move(pieces), end);
    EndFirstMessageState();
    return;
  }
  ++receiveErrors;
  throw Exception("message receive error !");
}

void Tzu_Commute::ParseMessages(std::string &buffer) {
  using namespace protocol;
  const std::size_t k = buffer.size();
  if (k < 4)
    return;
  const auto h0 = static_cast<uint8_t>(buffer[0]), h1 = static_cast<uint8_t>(buffer[1]);
  std::size_t restLen = 0;
  if (h0 == kShortHeader0 && h1 == kShortHeader1) {
    const std::size_t n = static_cast<uint8_t>(buffer[2]);
    if (n > k)
      return;
    AddReceived(static_cast<uint8_t>(buffer[3]), n > 4 ? buffer.substr(4, n - 4) : std::string());
    restLen = n <= 4 ? k : k - n;
  } else if (h0 == kLongHeader0 && h1 == kLongHeader1) {
    const std::size_t n = GetU16LE(buffer.data() + 2);
    if (n > k)
      return;
    // A long frame shorter than its own header still names its id when the
    // buffer holds it; its payload is empty.
    const auto id = static_cast<uint8_t>(k > 4 ? buffer[4] : 0);
    AddReceived(id, n > 5 ? buffer.substr(5, n - 5) : std::string());
    restLen = n < 5 ? k : k - n;
  } else {
    const std::size_t d = buffer.find('\x44');
    const std::size_t b = buffer.find('\xB3');
    const std::size_t first = std::min(d, b);
    if (first != std::string::npos) {
      ++receiveErrors;
      restLen = k - first + 1;
    } else if (k > 10000) {
      // Nothing here can ever become a message: drop it, or every later
      // body would be appended to it and fail the same way.
      ++receiveErrors;
      buffer.clear();
      throw Exception("网路资料接收错误！！");
    } else {
      return;
    }
  }
  // At most one message per buffer: whatever follows it is not kept.
  buffer.clear();
  if (restLen > 10000) {
    ++receiveErrors;
    throw Exception("网路资料接收错误！！");
  }
}

// ---- frame format ----

void Tzu_Commute::FrameRequest(std::string &request) const {
  request = frames::FrameRequest(request, protocol::PrefixRow, protocol::PrefixColumn);
}

void Tzu_Commute::EncodeBody(std::string &frame) { frame = frames::MakeOuterFrame(std::move(frame)); }
void Tzu_Commute::DecodeBody(std::string &body) { frames::DecodeChain(body); }
void Tzu_Commute::EncodeChain(std::string &s) { frames::EncodeChain(s); }
void Tzu_Commute::DecodeChain(std::string &s) { frames::DecodeChain(s); }

std::string Tzu_Commute::ResolveSeededId(const std::string &message) {
  if (message.size() < 6)
    throw ERangeError("seeded message shorter than its header");
  const uint16_t seed = GetU16LE(message.data() + 4);
  std::string out = message.substr(0, 4);
  out.push_back(static_cast<char>(frames::SeededId(seed)));
  out.append(message, 6);
  return out;
}

} // namespace zu
