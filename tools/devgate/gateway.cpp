/*
 * Runs a single-threaded TCP server that serves one game connection at a time, with an optional
 * second port through which a test client drives the time. Listen loads the script and opens the
 * ports and must succeed before Run, which accepts connections and gives each to Serve. Serve cuts
 * the incoming bytes into frames and passes decoded requests to Handle, which tries the script
 * first and the registered handlers after it. Delayed steps wait in timeline_ until RunDue runs
 * them. WaitReadable polls the game and clock descriptors together, so clock commands are taken
 * whenever the loops wait. The handler and hook lists, the cross-server moves and the stop flag
 * are shared by the whole process.
 */
#include "devgate/gateway.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

#include "base/le.h"
#include "base/pstring.h"
#include "net/netcommon.h"
#include "net/zu_framecodec.h"

#include "devgate/wire.h"

namespace devgate {

namespace {

// The signal handler does nothing but set this flag. Run and Serve test it on each turn, and a
// signal that interrupts poll makes WaitReadable return 0, so the loops come round to the test.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// Takes byte pairs separated by white space: "0a ff" gives two bytes, "0aff" is refused. Empty
// text succeeds with an empty result, which is how a message without a payload is written. After a
// failure `out` still holds the bytes read before the bad token.
bool ParseHex(const std::string &text, std::string &out) {
  out.clear();
  std::istringstream in(text);
  std::string tok;
  while (in >> tok) {
    // isxdigit is undefined for negative values, so a plain char above 0x7F has to be cast first.
    if (tok.size() != 2 || !std::isxdigit(static_cast<unsigned char>(tok[0])) ||
        !std::isxdigit(static_cast<unsigned char>(tok[1])))
      return false;
    out.push_back(static_cast<char>(std::stoi(tok, nullptr, 16)));
  }
  return true;
}

} // namespace

// Reactions are appended to `out` in file order, and Handle relies on that order. Parsing stops at
// the first bad line, with its number counted from 1 in `error`; the reactions of earlier lines
// stay in `out`.
bool ParseScript(const std::string &text, std::vector<Reaction> &out, std::string &error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    auto hash = line.find('#');
    if (hash != std::string::npos)
      line.resize(hash);
    std::istringstream in(line);
    std::string word;
    if (!(in >> word))
      continue;
    if (word != "on" && word != "at") {
      error = "line " + std::to_string(number) + ": expected 'on' or 'at'";
      return false;
    }
    Reaction r;
    std::string req;
    in >> req;
    if (word == "at") {
      r.atMs = zu::StrToIntDef(req, -1);
      // -1 is the fallback for text that is no number, so one test refuses both bad text and
      // negative times; 0 is a legal time.
      if (r.atMs < 0) {
        error = "line " + std::to_string(number) + ": bad time";
        return false;
      }
    } else {
      // "61/7" gives request 61 and sub-code 7. Without a slash substr takes the whole word and
      // subCode stays -1, which Handle reads as any sub-code.
      auto slash = req.find('/');
      r.request = zu::StrToIntDef(req.substr(0, slash), -1);
      if (slash != std::string::npos)
        r.subCode = zu::StrToIntDef(req.substr(slash + 1), -1);
      if (r.request < 0 || r.request > 255) {
        error = "line " + std::to_string(number) + ": bad request id";
        return false;
      }
    }
    // The rest: one or more "send <id> <hex bytes...>" parts.
    std::string rest;
    std::getline(in, rest);
    std::size_t at = 0;
    // Searching for the bare word is enough to split the parts, since "send" cannot occur among
    // hex digits. A line without any "send" is accepted with no messages; as an "on" line it makes
    // Handle answer nothing and keeps the features from answering.
    while ((at = rest.find("send", at)) != std::string::npos) {
      std::size_t next = rest.find("send", at + 4);
      // For " send 13 01 02 send 17 05" `at` is 1 and `next` is 15, so the part is the 10
      // characters " 13 01 02 " between the two words.
      std::istringstream part(rest.substr(at + 4, next == std::string::npos ? std::string::npos : next - at - 4));
      int id = -1;
      part >> id;
      std::string hexText, payload;
      std::getline(part, hexText);
      if (id < 0 || id > 255 || !ParseHex(hexText, payload)) {
        error = "line " + std::to_string(number) + ": bad send";
        return false;
      }
      r.messages.emplace_back(static_cast<uint8_t>(id), payload);
      at = next == std::string::npos ? rest.size() : next;
    }
    out.push_back(std::move(r));
  }
  return true;
}

Gateway::Gateway(Options options) : options_(std::move(options)) {}

// A descriptor of -1 was never opened or is already closed. The game connection is not in this
// list because Serve closes it itself.
Gateway::~Gateway() {
  for (int fd : {listenFd_, clockListenFd_, clockFd_})
    if (fd >= 0)
      ::close(fd);
}

namespace {
// Returns a listening IPv4 socket that the caller owns, or -1 with `error` filled and nothing left
// open. `host` must be a dotted address, as inet_pton resolves no names.
int ListenOn(const std::string &host, int port, int &boundPort, std::string &error) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return -1;
  }
  // Lets a restarted gateway bind a fixed port while connections of the previous run are still in
  // TIME_WAIT.
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
    error = "bad host " + host;
    ::close(fd);
    return -1;
  }
  if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0) {
    // The text is made before the close, which could change errno.
    error = std::string("bind/listen: ") + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  // With port 0 the system picks the port, so the real number has to be read back from the socket.
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
  boundPort = ntohs(addr.sin_port);
  return fd;
}

// The number is written to a temporary file that is then renamed into place, so a process waiting
// for `path` to appear never reads a half-written one. An empty path means no file is wanted.
void WritePortFile(const std::string &path, int port) {
  if (path.empty())
    return;
  std::string tmp = path + ".tmp";
  if (std::FILE *f = std::fopen(tmp.c_str(), "wb")) {
    std::fprintf(f, "%d\n", port);
    std::fclose(f);
    std::rename(tmp.c_str(), path.c_str());
  }
}

// The client's own port number is how the clock client names a game connection in its "T" lines. 0
// stands for a failed lookup.
int PeerPort(int fd) {
  sockaddr_in peer{};
  socklen_t len = sizeof peer;
  if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &len) != 0)
    return 0;
  return ntohs(peer.sin_port);
}

// Used for the short answers on the clock port. It resumes after partial sends and interruptions,
// and gives up silently on other errors; the lost connection then shows up in ServeClock's recv.
void SendAll(int fd, const std::string &text) {
  std::size_t off = 0;
  while (off < text.size()) {
    ssize_t n = ::send(fd, text.data() + off, text.size() - off, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    off += static_cast<std::size_t>(n);
  }
}
} // namespace

bool Gateway::Listen(std::string &error) {
  // The script is read before any socket is opened, so a script error leaves no port listening.
  if (!options_.script.empty()) {
    std::FILE *f = std::fopen(options_.script.c_str(), "rb");
    if (!f) {
      error = "cannot read script " + options_.script;
      return false;
    }
    std::string text;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
      text.append(buf, n);
    std::fclose(f);
    if (!ParseScript(text, script_, error))
      return false;
  }
  listenFd_ = ListenOn(options_.host, options_.port, port_, error);
  if (listenFd_ < 0)
    return false;
  // The clock's port file comes first: whoever waits for the game port's
  // file finds both.
  if (!options_.clockPortFile.empty()) {
    // The clock port is always one the system picks, so its port file is the way to learn the
    // number.
    int clockPort = 0;
    clockListenFd_ = ListenOn(options_.host, 0, clockPort, error);
    if (clockListenFd_ < 0)
      return false;
    WritePortFile(options_.clockPortFile, clockPort);
  }
  WritePortFile(options_.portFile, port_);
  return true;
}

namespace {

// A transcript line's Chinese, kept in GBK as the client sends it, for a
// terminal that reads UTF-8; a line that does not convert goes out as it is.
std::string TerminalText(const std::string &line) {
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1))
    return line;
  // A two-byte GBK character takes at most three bytes in UTF-8 and ASCII stays one byte, so twice
  // the length is enough: ten bytes holding five characters need 15 of the 24 reserved.
  std::string out(line.size() * 2 + 4, '\0');
  char *in = const_cast<char *>(line.data());
  std::size_t inLeft = line.size();
  char *to = out.data();
  std::size_t outLeft = out.size();
  const bool ok = iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok)
    return line;
  // outLeft counts the unused tail, so this cuts the string to what iconv wrote.
  out.resize(out.size() - outLeft);
  return out;
}

} // namespace

// The counts for the clock port are kept even when no transcript file is set, and a line adds one
// to a text's count however often the text occurs in it. The file gets the line's bytes
// unconverted, and closing it after each line means the line is written out before Log returns.
void Gateway::Log(const std::string &line) {
  if (options_.verbose)
    std::fprintf(stderr, "devgate: %s\n", TerminalText(line).c_str());
  // A stepped client's script may wait for a line of the transcript.
  for (auto &[text, count] : loggedCounts_)
    count += line.find(text) != std::string::npos;
  if (options_.transcript.empty())
    return;
  if (std::FILE *f = std::fopen(options_.transcript.c_str(), "ab")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

void Gateway::Run() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // A write to a connection the client has closed then fails with an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);
  int idle = 0;
  while (!gStop) {
    int ready = WaitReadable(listenFd_, idle);
    if (ready < 0)
      break;
    if (ready == 0)
      continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0)
      continue;
    Serve(fd);
    // Serve counts idle time for itself, so the wait for the next connection starts from zero.
    idle = 0;
    if (options_.once)
      break;
  }
}

// 0 also covers clock traffic alone and an interrupted poll, so callers must simply loop. Idle
// time grows by the full waitMs on each quiet wait: with a limit of 250 and waits of 100 the third
// one reaches 300 and returns -1. Clock traffic counts as activity and resets it.
int Gateway::WaitReadable(int fd, int &idle, int waitMs) {
  pollfd p[3] = {{fd, POLLIN, 0}, {clockListenFd_, POLLIN, 0}, {clockFd_, POLLIN, 0}};
  int r = ::poll(p, 3, waitMs); // negative descriptors are left out
  if (r > 0) {
    idle = 0;
    // Any event counts, including a hang-up or an error, since the recv in ServeClock is what
    // finds a closed connection.
    if (p[1].revents || p[2].revents)
      ServeClock(p[1].revents, p[2].revents);
    return p[0].revents ? 1 : 0;
  }
  if (r == 0) {
    idle += waitMs;
    if (options_.idleTimeoutMs > 0 && idle >= options_.idleTimeoutMs)
      return -1;
  }
  return 0;
}

// WaitReadable calls this with poll's events; TrySettle calls it with zeros just to go on with
// lines already buffered. The old connection is read before a new one is accepted, because
// accepting replaces it and drops its input.
void Gateway::ServeClock(short listenEvents, short clockEvents) {
  if (clockEvents && clockFd_ >= 0) {
    char buf[4096];
    const ssize_t n = ::recv(clockFd_, buf, sizeof buf, 0);
    if (n <= 0) {
      ::close(clockFd_);
      // Half a line or a waiting "T" from a client that has gone must not carry over to the next
      // one.
      clockFd_ = -1;
      clockInput_.clear();
      syncPending_ = false;
    } else {
      clockInput_.append(buf, static_cast<std::size_t>(n));
    }
  }
  if (listenEvents) {
    const int fd = ::accept(clockListenFd_, nullptr, nullptr);
    if (fd >= 0) {
      if (clockFd_ >= 0)
        ::close(clockFd_);
      clockFd_ = fd;
      clockInput_.clear();
      syncPending_ = false;
      // The greeting tells the clock client the game port, "H 40000" for port 40000.
      SendAll(clockFd_, "H " + std::to_string(port_) + "\n");
    }
  }
  // An unfinished line stays in the buffer for the next recv. While a "T" waits to settle, later
  // lines wait too, so answers keep the order of the questions. The buffer is searched afresh on
  // every turn because TrySettle below calls back into this method and may have consumed lines.
  for (std::size_t end; !syncPending_ && (end = clockInput_.find('\n')) != std::string::npos;) {
    std::istringstream line(clockInput_.substr(0, end));
    clockInput_.erase(0, end + 1);
    std::string word;
    if (line >> word && word == "Q") {
      // "Q <hex bytes>": how many transcript lines hold the text (since
      // it was first asked about).
      std::string hex, text;
      std::getline(line >> std::ws, hex);
      // Text that is not valid hex is answered with 0, so the client gets a reply either way.
      SendAll(clockFd_, "A " + std::to_string(ParseHex(hex, text) ? LoggedCount(text) : 0) + "\n");
      continue;
    }
    uint64_t ms = 0;
    // Unknown words and a "T" without a time are dropped without an answer.
    if (word != "T" || !(line >> ms))
      continue;
    syncPorts_.clear();
    for (std::string item; line >> item;) {
      // "40001:128" means that the client has sent 128 bytes from its port 40001. An item without
      // a colon is skipped.
      const std::size_t colon = item.find(':');
      if (colon != std::string::npos)
        syncPorts_.emplace_back(zu::StrToIntDef(item.substr(0, colon), 0),
                                std::strtoull(item.substr(colon + 1).c_str(), nullptr, 10));
    }
    syncMs_ = ms;
    syncPending_ = true;
    TrySettle();
  }
}

// Answers a waiting "T" once its conditions hold and otherwise returns with it still pending. It
// is therefore called wherever they can change: on a new "T", on accept, after received bytes are
// handled and when a connection ends.
void Gateway::TrySettle() {
  if (!syncPending_ || clockFd_ < 0)
    return;
  // Every byte the client sent must have come in and been handled; a
  // connection not yet accepted waits for the accept.
  for (const auto &[port, sent] : syncPorts_) {
    // The running session must have handled at least the bytes named. A port in finishedSent_
    // counts as settled, since nothing more can come from it; an unknown port keeps the "T"
    // waiting.
    if (current_ && port == sessionPort_) {
      if (sessionReceived_ < sent)
        return;
    } else if (!finishedSent_.count(port)) {
      return;
    }
  }
  // Has to be cleared before the ServeClock call at the end, whose loop stops while a sync is
  // pending.
  syncPending_ = false;
  stepped_ = true;
  // Told time does not run backwards: "T 500" after "T 800" leaves the clock at 800.
  if (syncMs_ > steppedNow_)
    steppedNow_ = syncMs_;
  // Due steps run before the answer is built, so the byte counts in it include what they sent.
  if (current_)
    RunDue(*current_);
  // An answer looks like "R 40001:512 D7500": 512 bytes sent to port 40001 and the next step due
  // at 7500.
  std::string answer = "R";
  for (const auto &[port, sent] : syncPorts_)
    answer += " " + std::to_string(port) + ":" +
              std::to_string(current_ && port == sessionPort_ ? sessionSent_ : finishedSent_[port]);
  // When the next scheduled step is due: until then, and while it sends
  // nothing, the client need not ask again.
  if (current_ && !timeline_.empty())
    answer += " D" + std::to_string(timeline_.begin()->first);
  SendAll(clockFd_, answer + "\n");
  // Lines that came in while this one waited.
  ServeClock(0, 0);
}

uint64_t Gateway::LoggedCount(const std::string &text) {
  // Counted from the first question about the text on: a script asks when
  // it starts to wait and waits for the count to grow, and the transcript
  // (a hostile minute writes many megabytes) need not be kept.
  return text.empty() ? 0 : loggedCounts_[text];
}

// The steady clock has no fixed starting point, so its values serve for differences and due times,
// not as a date. Once a "T" has settled, only the told time is used.
uint64_t Gateway::NowMs() const {
  if (stepped_)
    return steppedNow_;
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// The session is not stored: RunDue passes in the one being served. That holds because Serve
// empties the timeline both before and after each session.
void Gateway::Schedule(Session &, uint64_t dueMs, std::function<void(Session &)> step) {
  timeline_.emplace(dueMs, std::move(step));
}

// `now` is read once. On told time a step that schedules another with no delay sees it run in this
// same call; one with a later due time waits.
void Gateway::RunDue(Session &s) {
  const uint64_t now = NowMs();
  while (!s.closed && !timeline_.empty() && timeline_.begin()->first <= now) {
    // The step is taken out before it runs, so whatever it schedules cannot change which entry
    // gets erased.
    auto step = std::move(timeline_.begin()->second);
    timeline_.erase(timeline_.begin());
    step(s);
  }
}

void Gateway::ScheduleWorldTimeline(Session &s) {
  // Times count from the moment of this call. "on" reactions have a negative atMs and are left to
  // Handle.
  for (const Reaction &r : script_)
    if (r.atMs >= 0)
      for (const auto &[msg, payload] : r.messages)
        s.SendAfter(static_cast<uint32_t>(r.atMs), msg, payload);
}

// The session lives on this stack frame, and current_ points to it only until the end of the
// method. It ends when the client closes, a send fails, the idle limit is reached or a signal
// arrives.
void Gateway::Serve(int fd) {
  Session s;
  s.fd = fd;
  s.gateway = this;
  timeline_.clear();
  Log("CONNECT");
  current_ = &s;
  sessionPort_ = PeerPort(fd);
  sessionReceived_ = sessionSent_ = 0;
  // A "T" may have named this connection before it was accepted.
  TrySettle();
  int idle = 0;
  zu::frames::OuterFrameReader reader;
  while (!gStop && !s.closed) {
    // On the test's clock the timeline runs when the clock moves, never in
    // between.
    if (!stepped_)
      RunDue(s);
    // A pending timeline keeps the session alive, and the wait ends when its
    // next step is due.
    int waitMs = 100;
    // On told time the wait stays at 100 ms, since a clock message wakes the poll anyway.
    if (stepped_) {
      if (!timeline_.empty())
        idle = 0;
    } else if (!timeline_.empty()) {
      idle = 0;
      const uint64_t now = NowMs(), due = timeline_.begin()->first;
      // A step due in 30 ms gives a wait of 30, one due in 5000 a wait of 100. The times are
      // unsigned, so an overdue step must be caught before the subtraction.
      waitMs = due <= now ? 0 : static_cast<int>(std::min<uint64_t>(100, due - now));
    }
    int ready = WaitReadable(fd, idle, waitMs);
    if (ready < 0)
      break;
    if (ready == 0)
      continue;
    char buf[4096];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0)
      break;
    reader.Append(std::string_view(buf, static_cast<std::size_t>(n)));
    std::string body, request;
    // One recv may bring several frames or only part of one; the reader keeps the rest for the
    // next turn. An undecodable or empty request is logged and skipped without ending the
    // connection.
    while (!s.closed && reader.Next(body)) {
      if (!zu::frames::DecodeClientFrame(body, request) || request.empty()) {
        Log("BADFRAME " + Hex(body));
        continue;
      }
      Handle(s, request);
    }
    // Added only after the frames are handled, because TrySettle takes this count to mean bytes
    // already acted on.
    sessionReceived_ += static_cast<uint64_t>(n);
    TrySettle();
  }
  timeline_.clear();
  ::close(fd);
  Log("DISCONNECT");
  // Must be recorded before the TrySettle below, which otherwise would not know the port once
  // current_ is null.
  finishedSent_[sessionPort_] = sessionSent_;
  current_ = nullptr;
  TrySettle();
}

// Writes and records a message but does not run the steps waiting in AfterSent; that is done in
// Session::Send. Scripted "on" answers come straight here.
void Gateway::Send(Session &s, uint8_t id, const std::string &payload) {
  std::string wire = zu::frames::EncodeServerFrame(id, payload);
  s.lastSent_[id] = payload;
  if (!payload.empty()) {
    const auto sub = static_cast<uint8_t>(payload[0]);
    // Id and first byte share one 16-bit key: 61 and 7 give 61 * 256 + 7 = 15623. firstBytesSent_
    // gets each first byte once, in the order of first use.
    auto [at, added] = s.lastSentOfSub_.try_emplace(static_cast<uint16_t>(id * 256 + sub), payload);
    if (added)
      s.firstBytesSent_[id].push_back(sub);
    else
      at->second = payload;
  }
  // The contest sign-up carries a competition account and its password:
  // the transcript names the message but keeps the bytes out.
  if (id == 169 && !payload.empty() && payload[0] == '\1')
    Log("MSG 169 01 (account withheld)");
  else
    Log("MSG " + std::to_string(id) + " " + Hex(payload));
  std::size_t off = 0;
  while (off < wire.size()) {
    ssize_t n = ::send(s.fd, wire.data() + off, wire.size() - off, MSG_NOSIGNAL);
    if (n <= 0) {
      // Serve and RunDue both stop on this flag.
      s.closed = true;
      return;
    }
    // Counts encoded bytes on the wire, not payload bytes, since the clock client compares them
    // with what it received.
    off += static_cast<std::size_t>(n);
    if (&s == current_)
      sessionSent_ += static_cast<uint64_t>(n);
  }
}

// Requests that carry a password, a second code, a card password, the
// safe box's code or an amusement-hall table's password (its set-up and a
// join).
static bool CarriesSecret(uint8_t id, int sub) {
  // An id without a sub-code test is withheld whatever follows it. With 61 only sub-code 7 is, so
  // 61/8 still goes to the transcript in hex. A new request that carries a password has to be
  // added here.
  return id == 20 || id == 51 || id == 88 || id == 103 || id == 106 || (id == 193 && sub == 8) || id == 120 ||
         (id == 152 && (sub == 13 || sub == 25 || sub == 26)) || (id == 163 && sub == 16) || (id == 164 && sub == 5) ||
         (id == 49 && sub == 73) || (id == 155 && (sub == 59 || sub == 65)) || id == 37 || (id == 61 && sub == 7) ||
         (id == 153 && (sub == 36 || sub == 38 || sub == 44)) || (id == 79 && sub == 5);
}

// `request` must not be empty; Serve checks that. The request is logged before it is answered, so
// its REQ line stands above the MSG lines it causes.
void Gateway::Handle(Session &s, const std::string &request) {
  Request req;
  req.id = static_cast<uint8_t>(request[0]);
  // -1 marks a request of a single byte, which no scripted sub-code matches.
  req.sub = request.size() > 1 ? static_cast<uint8_t>(request[1]) : -1;
  req.bytes = request;
  req.reader.SetData(request, 2);

  if (req.id == 1 && req.sub == 1) {
    // The real-name registration: the identity number is not written down.
    Log("REQ 1 real-name registration");
  } else if (req.id == 1) {
    // The reader moves forward with each call, so the fields must be read in this order: account,
    // password, version.
    zu::TNetCommon_Read r;
    r.SetData(request, 2);
    r.ReadByte();
    s.account = r.ReadString();
    s.password = r.ReadString(); // never written down
    std::string version = r.ReadString();
    Log("REQ 1 account=" + s.account + " version=" + version);
    // Comes after the log line because it may replace s.account.
    ResumeCrossServerMove(s, s.password);
  } else if (CarriesSecret(req.id, req.sub)) {
    Log("REQ " + std::to_string(req.id) + " " + std::to_string(req.sub) + " (passwords not written down)");
  } else {
    Log("REQ " + std::to_string(req.id) + " " + Hex(request.substr(1)));
  }

  // The first match in script order wins, so a line for "61/7" must stand above one for plain
  // "61". The handlers are then not asked at all.
  for (const Reaction &reaction : script_)
    if (reaction.atMs < 0 && reaction.request == req.id && (reaction.subCode < 0 || reaction.subCode == req.sub)) {
      for (const auto &[msg, payload] : reaction.messages)
        Send(s, msg, payload);
      return;
    }

  for (const RequestHandler &handler : HandlersOf(req.id)) {
    // The handler before may have read from the shared reader, so each one gets it rewound. They
    // run in registration order until one returns true.
    req.reader.SetData(request, 2);
    if (handler(s, req))
      return;
  }
}

// Session and registry.

void Session::Send(uint8_t id, const std::string &payload) {
  // The scene id is stored low byte first: 34 12 in hex gives 0x1234. It is set before the send so
  // that the steps run below already see the new scene.
  if (id == 8 && payload.size() >= 2)
    scene = static_cast<uint8_t>(payload[0]) | static_cast<uint8_t>(payload[1]) << 8;
  gateway->Send(*this, id, payload);
  // Set before the waiting steps run, so that one calling AfterSent for this same id runs at once.
  sent_[id] = true;
  // The steps waiting on this message run now, in the order they were
  // asked; one may itself wait on another message.
  std::vector<std::function<void(Session &)>> due;
  // The steps are moved out first and run afterwards, because a step may call AfterSent and so add
  // to the list being walked.
  for (auto it = afterSent_.begin(); it != afterSent_.end();)
    if (it->first == id) {
      due.push_back(std::move(it->second));
      it = afterSent_.erase(it);
    } else {
      ++it;
    }
  for (auto &step : due)
    step(*this);
}

// Runs the step at once if the message has already gone out in this session, else keeps it for a
// single run.
void Session::AfterSent(uint8_t id, std::function<void(Session &)> step) {
  if (sent_[id])
    step(*this);
  else
    afterSent_.emplace_back(id, std::move(step));
}

// The lambda holds its own copy of the payload, so the caller's string may be gone by then. It
// sends through Session::Send, which also releases the steps waiting on the message.
void Session::SendAfter(uint32_t delayMs, uint8_t id, const std::string &payload) {
  gateway->Schedule(*this, gateway->NowMs() + delayMs, [id, payload](Session &s) { s.Send(id, payload); });
}

void Session::After(uint32_t delayMs, std::function<void(Session &)> step) {
  gateway->Schedule(*this, gateway->NowMs() + delayMs, std::move(step));
}

void Session::Log(const std::string &line) { gateway->Log(line); }

// Returns an empty string if that pair was never sent. Otherwise the reference is to the stored
// entry, which the next send of the same pair overwrites.
const std::string &Session::LastSentOfSub(uint8_t id, uint8_t sub) const {
  static const std::string kNone;
  const auto at = lastSentOfSub_.find(static_cast<uint16_t>(id * 256 + sub));
  return at == lastSentOfSub_.end() ? kNone : at->second;
}

namespace {

// Built on first use, so handlers can be registered during static initialisation whatever the
// order of the files. With 256 lists every uint8_t id is a valid index in HandlersOf.
std::vector<std::vector<RequestHandler>> &Handlers() {
  static std::vector<std::vector<RequestHandler>> table(256);
  return table;
}

std::vector<WorldHook> &Hooks() {
  static std::vector<WorldHook> hooks;
  return hooks;
}

std::vector<WorldHook> &ReadyHooks() {
  static std::vector<WorldHook> hooks;
  return hooks;
}

} // namespace

// Ids outside 0 to 255 are dropped silently. Several handlers may share an id, and earlier ones
// are asked first.
void OnRequest(int id, RequestHandler handler) {
  if (id >= 0 && id < 256)
    Handlers()[static_cast<size_t>(id)].push_back(std::move(handler));
}

void OnWorldEntered(WorldHook hook) { Hooks().push_back(std::move(hook)); }

const std::vector<RequestHandler> &HandlersOf(uint8_t id) { return Handlers()[id]; }

const std::vector<WorldHook> &WorldHooks() { return Hooks(); }

void OnSceneReadyAnswered(WorldHook hook) { ReadyHooks().push_back(std::move(hook)); }

namespace {
// The characters moved to the cross server, by the role id they log in
// there with (the client writes a numeric account with eight digits, after
// the launcher's account when it was started with one), with the account
// they came from.
std::map<int32_t, std::string> &CrossServerMoves() {
  // Kept outside the session because the login that uses an entry comes in a later one.
  static std::map<int32_t, std::string> moves;
  return moves;
}
// The password of a login after a move to another server, the client's own.
constexpr const char *kTransferPassword = "580947";
} // namespace

// A second move of the same role before its login replaces the stored account.
void NoteCrossServerMove(const Session &s) { CrossServerMoves()[s.roleId] = s.account; }

void Gateway::ResumeCrossServerMove(Session &s, const std::string &password) {
  // Takes the digits at the end: "ab10020003" gives "10020003", an account of digits only is taken
  // whole, and "abc1234" fails the eight-digit test below.
  const std::size_t lead = s.account.find_last_not_of("0123456789");
  const std::string digits = lead == std::string::npos ? s.account : s.account.substr(lead + 1);
  auto it = digits.size() == 8 ? CrossServerMoves().find(zu::StrToIntDef(digits, -1)) : CrossServerMoves().end();
  if (it == CrossServerMoves().end() || password != kTransferPassword)
    return;
  // The account is copied before the erase destroys the entry. Erasing it makes each noted move
  // good for one login.
  s.account = it->second;
  s.crossServer = true;
  CrossServerMoves().erase(it);
  Log("cross server: " + s.account);
}

// Wraps the hook in the list that OnSceneReadyAnswered fills, so both kinds run in one
// registration order. The wrapper is called for each later scene too and then does nothing.
void OnFirstSceneReady(WorldHook hook) {
  OnSceneReadyAnswered([hook = std::move(hook)](Session &s) {
    if (s.scenesReady == 1)
      hook(s);
  });
}

const std::vector<WorldHook> &SceneReadyHooks() { return ReadyHooks(); }

namespace {
std::vector<RoleBlockHook> &BlockHooks() {
  static std::vector<RoleBlockHook> hooks;
  return hooks;
}
} // namespace

void OnRoleBlock(RoleBlockHook hook) { BlockHooks().push_back(std::move(hook)); }

const std::vector<RoleBlockHook> &RoleBlockHooks() { return BlockHooks(); }

} // namespace devgate
