/*
 * Lays out requests field by field on one process-wide writer and hands the finished bytes to the
 * connection. A Request holds no bytes of its own: its constructor clears the writer, the chained
 * field calls append to it, and queue() reads it back. Only one request can therefore be under
 * construction at a time, and it must be queued or copied with bytes() before the next one starts.
 * The remaining functions pass questions and notices to the connection and to optional hooks, with
 * a neutral result where one is absent.
 */
#include "net/requests/zu_msgsender_req.h"

#include "base/chat_out.h"
#include "base/errors.h"
#include "net/net_hooks.h"
#include "net/net_settings.h"
#include "net/netcommon.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"

namespace zu {

TNetSettings NetSettings;

namespace msgreq {

namespace {

// The pointer is used without a test, so the writer must exist before a request is started.
TNetCommon_Write &Writer() { return *NetCommon_Write; }

} // namespace

// The sum keeps only its low byte: the bytes 200 and 100 add up to 300, and 300 - 256 = 44 is
// returned. An empty string gives 0.
uint8_t CheckByte(const std::string &before) {
  uint32_t sum = 0;
  for (char c : before)
    sum += static_cast<uint8_t>(c);
  return static_cast<uint8_t>(sum);
}

Request::Request(int64_t id) : empty_(false) {
  // Checked before the writer is cleared, so a refused id leaves the earlier content in place.
  if (id < 1 || id > 255)
    throw ERangeError("request id " + std::to_string(id));
  Writer().Clear();
  Writer().WriteCode(id);
}

Request::Request(int64_t id, std::initializer_list<int64_t> subCodes) : Request(id) {
  for (int64_t s : subCodes)
    Writer().WriteCode(s);
}

// Leaves the writer alone. The empty_ flag makes bytes() return an empty string whatever the
// writer holds, and Queue then raises.
Request Request::Empty() { return Request(); }

Request Request::Body() {
  Request r;
  r.empty_ = false;
  Writer().Clear();
  return r;
}

Request &Request::code(int64_t v) {
  Writer().WriteCode(v);
  return *this;
}

Request &Request::u8(int64_t v) {
  Writer().WriteByte(v);
  return *this;
}

Request &Request::u16(int64_t v) {
  Writer().WriteWord(v);
  return *this;
}

Request &Request::u32(int64_t v) {
  Writer().WriteDWord(v);
  return *this;
}

Request &Request::i32(int64_t v) {
  Writer().WriteInt(v);
  return *this;
}

Request &Request::str16(const std::string &s) {
  Writer().WriteString(s);
  return *this;
}

Request &Request::str8(const std::string &s) {
  // Tested before the length is written, so a refused text leaves no stray length byte behind.
  if (s.size() > 255)
    throw ERangeError("text longer than its one-byte length");
  Writer().WriteByte(static_cast<int64_t>(s.size()));
  Writer().WriteRaw(s);
  return *this;
}

Request &Request::raw(const std::string &s) {
  Writer().WriteRaw(s);
  return *this;
}

Request &Request::seq(Tzu_MsgSender &sender) { return u32(sender.NextSeq()); }

// Covers everything laid out so far, including the id. Fields added later are not covered, so the
// place of this call in the chain is part of the request's format.
Request &Request::chk() { return u8(CheckByte(Writer().GetData())); }

std::string Request::bytes() const { return empty_ ? std::string() : Writer().GetData(); }

void Request::queue() { Queue(bytes()); }

// The empty test comes first, so an unaccepted kind raises the same error with or without a
// connection.
void Queue(const std::string &request) {
  if (request.empty())
    throw ERangeError("empty request");
  if (!zu_Commute)
    throw ERangeError("no connection for the request");
  zu_Commute->QueueRequest(request);
}

bool OnSecondServer() { return zu_Commute && zu_Commute->useSecondSocket; }

std::string ConnectionRemoteAddress() { return zu_Commute ? zu_Commute->RemoteAddress() : std::string(); }

void CloseConnection() {
  if (zu_Commute)
    zu_Commute->Disconnect();
}

void SystemLine(const std::string &text) { SystemNote(text); }

void ChatLine(const std::string &text, int32_t kind) { PrintChatLine(text, static_cast<uint8_t>(kind), -1, 1); }

std::vector<int64_t> MarkedFriendIds() {
  const auto &hook = NetHooks().markedFriendIds;
  return hook ? hook() : std::vector<int64_t>();
}

void ClearStagePendingWalk() {
  if (NetHooks().clearPendingWalk)
    NetHooks().clearPendingWalk();
}

void MarkOfflinePractice() {
  if (NetHooks().markOfflinePractice)
    NetHooks().markOfflinePractice();
}

void RememberPetText(PetText which, const std::string &text) {
  if (NetHooks().rememberPetText)
    NetHooks().rememberPetText(which, text);
}

void RememberGm(const GmMemory &m) {
  if (NetHooks().rememberGm)
    NetHooks().rememberGm(m);
}

int32_t TransferKey() {
  // The game window holds the key the server's transfer announcement
  // replaces; before the window exists, the initial key.
  const std::optional<int32_t> key = NetHooks().transferKey ? NetHooks().transferKey() : std::nullopt;
  return key ? *key : NetSettings.initialTransferKey;
}

} // namespace msgreq
} // namespace zu
