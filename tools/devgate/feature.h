// How the gateway's behaviour is put together: each file of tools/devgate
// adds the requests it answers and what it sends when a character enters the
// world, by registering at start-up (DEVGATE_FEATURE). A feature keeps its
// own state in the session (Session::State<T>()), so files stay apart.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/netcommon.h"

namespace devgate {

class Gateway;

// One connected client.
struct Session {
  int fd = -1;
  std::string account;
  // The login's password, for the requests that ask for it again (the role
  // deletion); never written down.
  std::string password;
  std::string roleName = "少侠";
  // The own role's id; the login gives each account its own (login.cpp).
  int32_t roleId = 10001;
  bool closed = false;
  bool inWorld = false;
  // The scene the server last placed the character in (message 8; the
  // world entry places it in the sample town).
  int32_t scene = 1000;
  // How many scene-ready answers (114) the client has given.
  int32_t scenesReady = 0;
  // The connection plays the cross server: the client came back after the
  // server moved its character there (cross_server.cpp).
  bool crossServer = false;

  // Sends a server message now.
  void Send(uint8_t id, const std::string &payload);
  // Sends a server message `delayMs` from now (in order with other delayed ones).
  void SendAfter(uint32_t delayMs, uint8_t id, const std::string &payload);
  // Runs `step` `delayMs` from now (for behaviour that depends on what the
  // client did in between).
  void After(uint32_t delayMs, std::function<void(Session &)> step);
  // Runs `step` once this session has sent a message `id` (at once when it
  // already has): what must follow a message of another feature answers
  // that message instead of guessing when it went out.
  void AfterSent(uint8_t id, std::function<void(Session &)> step);
  // Writes a line to the transcript.
  void Log(const std::string &line);
  // The last payload sent with this id (empty when none was).
  const std::string &LastSent(uint8_t id) const { return lastSent_[id]; }
  // The last payload of message `id` whose first byte is `sub` (empty when
  // none was): the sub-coded messages carry many features under one id
  // (the table games' under 184, the house's under 188).
  const std::string &LastSentOfSub(uint8_t id, uint8_t sub) const;
  const std::string &LastSent184(uint8_t sub) const { return LastSentOfSub(184, sub); }
  // The first bytes of the payloads sent with `id`, in the order first sent.
  const std::vector<uint8_t> &FirstBytesSent(uint8_t id) const { return firstBytesSent_[id]; }

  // A feature's own state, created on first use.
  template <typename T> T &State() {
    auto &slot = states_[std::type_index(typeid(T))];
    if (!slot)
      slot = std::make_shared<T>();
    return *static_cast<T *>(slot.get());
  }

  Gateway *gateway = nullptr;

private:
  friend class Gateway;
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
  std::string lastSent_[256];
  std::unordered_map<uint16_t, std::string> lastSentOfSub_; // by id * 256 + first byte
  std::vector<uint8_t> firstBytesSent_[256];
  bool sent_[256] = {};
  std::vector<std::pair<uint8_t, std::function<void(Session &)>>> afterSent_;
};

// A request as it arrived: the id, the sub-code (the second byte, -1 when
// there is none), the whole request, and a reader placed after the id.
struct Request {
  uint8_t id = 0;
  int sub = -1;
  std::string bytes;
  zu::TNetCommon_Read reader;
};

// The server moves the session's character to the cross server: the client
// will log in again with the role id as its account, and the connection
// that does so plays the cross server for the same account (gateway.cpp).
void NoteCrossServerMove(const Session &s);

// True when the session's account name starts with `prefix` (the sample
// accounts are named by what they try).
inline bool Starts(const Session &s, const char *prefix) { return s.account.rfind(prefix, 0) == 0; }
inline bool BattleAccount(const Session &s) { return Starts(s, "battle"); }
// Byte `at` of the whole request, 0 past its end.
inline uint8_t Byte(const Request &r, std::size_t at) {
  return at < r.bytes.size() ? static_cast<uint8_t>(r.bytes[at]) : 0;
}
// The 16- and 32-bit numbers at `at`, low byte first, with 0 for the bytes
// past the request's end.
inline uint16_t Word(const Request &r, std::size_t at) {
  return static_cast<uint16_t>(Byte(r, at) | (Byte(r, at + 1) << 8));
}
inline int32_t Long(const Request &r, std::size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(Word(r, at)) | static_cast<uint32_t>(Word(r, at + 2)) << 16);
}

// Answers a request; true when it handled it (no later handler runs).
using RequestHandler = std::function<bool(Session &, Request &)>;
// Called after the enter-world message went out.
using WorldHook = std::function<void(Session &)>;

void OnRequest(int id, RequestHandler handler);
void OnWorldEntered(WorldHook hook);
// Called when the client reports that it has taken a scene-ready message
// (114): its scene stands, so what the server starts now (a battle) does
// not race the scene's loading.
void OnSceneReadyAnswered(WorldHook hook);
const std::vector<WorldHook> &SceneReadyHooks();
// Called once the client's first scene after the world entry stands (its
// first scene-ready answer): what the server starts "once the town stands"
// answers that rather than a guessed time after the world entry.
void OnFirstSceneReady(WorldHook hook);
// Adjusts the role block of the enter-world message for a session (an
// account that needs a seasoned character).
using RoleBlockHook = std::function<void(Session &, std::string &block)>;
void OnRoleBlock(RoleBlockHook hook);
const std::vector<RoleBlockHook> &RoleBlockHooks();

// The registered handlers of a request id, in registration order.
const std::vector<RequestHandler> &HandlersOf(uint8_t id);
const std::vector<WorldHook> &WorldHooks();

struct FeatureRegistrar {
  explicit FeatureRegistrar(void (*add)()) { add(); }
};

} // namespace devgate

// Defines a function that registers a feature's handlers at start-up.
#define DEVGATE_FEATURE(name)                                                                                          \
  static void name();                                                                                                  \
  static const ::devgate::FeatureRegistrar name##Registrar(&name);                                                     \
  static void name()
