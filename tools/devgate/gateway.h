// A local gateway that speaks the client's protocol, for the demo and the
// end-to-end tests. Its features (feature.h) answer the login road, play the
// sample world and note chat; a script can add reactions to requests and a
// timeline of messages after world entry.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devgate/feature.h"
#include "net/zu_framecodec.h"

namespace devgate {

// One scripted reaction: when request `request` (and, if set, its sub-code)
// arrives, send these messages instead of the features' answer. With
// `atMs` set (an "at" line) the messages go out that long after the
// character entered the world instead.
struct Reaction {
  int request = -1;
  int subCode = -1;
  int atMs = -1;
  std::vector<std::pair<uint8_t, std::string>> messages;
};

struct Options {
  std::string host = "127.1.0.1";
  int port = 0; // 0: any free port
  std::string portFile;
  // Where the port of the test's clock goes (none: no clock port). A client
  // that connects there owns the gateway's time from then on.
  std::string clockPortFile;
  std::string transcript;
  // Every transcript line on the terminal too (off: the terminal keeps the
  // client's own lines).
  bool verbose = false;
  std::string script;
  bool once = false;     // stop after the first connection ends
  int idleTimeoutMs = 0; // stop when nothing happens for this long (0: never)
  int hostileMs = 0;     // the hostile mode's length after world entry (hostile.cpp)
  bool hostileAll = false;
  uint32_t seed = 1;
  // The answers the client is expected to give the server's challenge
  // (request 37) and its question for the client code (request 61/7); the
  // defaults are the client's own (practice.cpp checks them).
  uint32_t challengeAnswer = 46537489;
  std::string clientCode = "QX%#5M!";
};

// The ids the client's message table handles and does not ignore, for the
// hostile mode; false in the gateway the tests start, which leaves the table
// out: it reaches every handler, and with them the whole client, whose
// sanitized globals were most of each start. devgate_hostile links it
// (client_table/handled_ids.cpp).
bool ClientHandledIds(std::vector<uint8_t> &ids);

// Parses a script: one reaction per line, "on <request>[/<sub>] send <id> <hex bytes>"
// or "at <ms> send <id> <hex bytes>"; several "send" parts may follow one
// "on" or "at"; '#' starts a comment.
bool ParseScript(const std::string &text, std::vector<Reaction> &out, std::string &error);

class Gateway {
public:
  explicit Gateway(Options options);
  ~Gateway();
  bool Listen(std::string &error);
  int Port() const { return port_; }
  const Options &options() const { return options_; }
  // Serves connections until stopped by the options' rules or a signal.
  void Run();

  void Send(Session &s, uint8_t id, const std::string &payload);
  void Log(const std::string &line);
  // Runs `step` at the given time (ms of the gateway's clock).
  void Schedule(Session &s, uint64_t dueMs, std::function<void(Session &)> step);
  // The wall clock, or the time the test's client last told.
  uint64_t NowMs() const;
  // A test's client tells the time (its calendar then starts on a fixed day).
  bool Stepped() const { return stepped_; }
  // What the script sends at world entry ("at" lines).
  void ScheduleWorldTimeline(Session &s);

private:
  void Serve(int fd);
  void RunDue(Session &s);
  // Waits up to waitMs for fd to become readable, counting idle time: 1 when
  // readable, 0 to wait again, -1 once the idle limit is reached.
  int WaitReadable(int fd, int &idle, int waitMs = 100);
  void Handle(Session &s, const std::string &request);
  // A login with the role id of a character moved to the cross server
  // (and the client's transfer password) comes back as that account, on
  // the cross server.
  void ResumeCrossServerMove(Session &s, const std::string &password);
  bool OpenClockPort(std::string &error);
  // The clock port's traffic: a client's "T <ms> <port>:<bytes>..." asks the
  // gateway to take in those bytes from its connections, move its clock to
  // <ms> and run what is due; the answer "R <port>:<bytes>..." tells how
  // much it has sent on each, with " D<ms>" when a scheduled step is
  // pending (the time it is due). "Q <hex>" asks how many lines of the
  // transcript hold the text (hex-coded bytes) since it was first asked
  // about; the answer is "A <count>".
  void ServeClock(short listenEvents, short clockEvents);
  void TrySettle();
  // How many transcript lines hold `text` (for "Q" on the clock port),
  // counted from its first question on.
  uint64_t LoggedCount(const std::string &text);

  Options options_;
  std::vector<Reaction> script_;
  // Delayed steps of the current session, by due time (equal times keep
  // their order).
  std::multimap<uint64_t, std::function<void(Session &)>> timeline_;
  int listenFd_ = -1;
  int port_ = 0;

  // The test's clock.
  int clockListenFd_ = -1, clockFd_ = -1;
  std::string clockInput_;
  bool stepped_ = false;
  uint64_t steppedNow_ = 0;
  bool syncPending_ = false;
  uint64_t syncMs_ = 0;
  std::vector<std::pair<int, uint64_t>> syncPorts_;
  // The session being served (its client's port and bytes each way) and
  // the bytes sent on the connections that have ended, by client port.
  Session *current_ = nullptr;
  int sessionPort_ = 0;
  uint64_t sessionReceived_ = 0, sessionSent_ = 0;
  std::map<int, uint64_t> finishedSent_;
  // The texts the clock port was asked about, with the transcript lines
  // holding each written since its first question.
  std::map<std::string, uint64_t> loggedCounts_;
};

} // namespace devgate
