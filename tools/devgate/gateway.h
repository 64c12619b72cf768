// A local gateway that speaks the client's protocol, for the demo and the
// end-to-end tests. It answers the login road (login, second code, role
// creation, entering the world), echoes chat and can be scripted: a script
// names requests to expect and the messages to send back for each.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace devgate {

// One scripted reaction: when request `request` (and, if set, its sub-code)
// arrives, send these messages.
struct Reaction {
  int request = -1;
  int subCode = -1;
  std::vector<std::pair<uint8_t, std::string>> messages;
};

struct Options {
  std::string host = "127.1.0.1";
  int port = 0; // 0: any free port
  std::string portFile;
  std::string transcript;
  std::string script;
  bool once = false;     // stop after the first connection ends
  int idleTimeoutMs = 0; // stop when nothing happens for this long (0: never)
};

// Parses a script: one reaction per line, "on <request>[/<sub>] send <id> <hex bytes>",
// several "send" parts may follow one "on"; '#' starts a comment.
bool ParseScript(const std::string &text, std::vector<Reaction> &out, std::string &error);

class Gateway {
public:
  explicit Gateway(Options options);
  ~Gateway();
  bool Listen(std::string &error);
  int Port() const { return port_; }
  // Serves connections until stopped by the options' rules or a signal.
  void Run();

private:
  struct Session;
  void Serve(int fd);
  // Waits up to 100 ms for fd to become readable, counting idle time: 1 when
  // readable, 0 to wait again, -1 once the idle limit is reached.
  int WaitReadable(int fd, int &idle) const;
  void Handle(Session &s, const std::string &request);
  void Send(Session &s, uint8_t id, const std::string &payload);
  void Log(const std::string &line);

  Options options_;
  std::vector<Reaction> script_;
  int listenFd_ = -1;
  int port_ = 0;
};

} // namespace devgate
