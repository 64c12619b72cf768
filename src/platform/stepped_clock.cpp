#include "platform/stepped_clock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/clock_sources.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "platform/socket.h"
#include "platform/socket_traffic.h"
#include "platform/system.h"

namespace zu {

namespace {

// The wall-clock limit on one answer of the gateway: only a gateway that has
// stopped working takes that long.
constexpr int kAnswerLimitMs = 60000;
// A quiet client still tells the gateway its time this often (of the test's
// clock), so the gateway, which counts its idle time on the wall clock,
// never takes a long quiet stretch for a client that went away.
constexpr uint32_t kQuietSyncMs = 1000;

int gFd = -1;
std::string gHost;
int gGamePort = 0;
uint32_t gStartMs = 0;
// What the clock port sent beyond the last line read.
std::string gPending;
// The last time told, what the client had sent by then, and the time of the
// gateway's next scheduled step (none: only a request moves it).
bool gSynced = false;
uint32_t gSyncedMs = 0;
std::string gSyncedReport;
bool gGatewayHasDue = false;
uint32_t gGatewayDueMs = 0;

TDateTime SteppedNow() { return SteppedClockStartDate() + (GetTickCount() - gStartMs) / MSecsPerDay; }

bool SendLine(const std::string &line) {
  std::size_t off = 0;
  while (off < line.size()) {
    const ssize_t n = ::send(gFd, line.data() + off, line.size() - off, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    off += static_cast<std::size_t>(n);
  }
  return true;
}

// One line from the gateway, without its end. The gateway answers a line
// at a time, so a read takes in a whole answer at once.
bool ReadLine(std::string &line) {
  for (;;) {
    if (const std::size_t end = gPending.find('\n'); end != std::string::npos) {
      line.assign(gPending, 0, end);
      gPending.erase(0, end + 1);
      return true;
    }
    pollfd p{gFd, POLLIN, 0};
    const int r = ::poll(&p, 1, kAnswerLimitMs);
    if (r < 0 && errno == EINTR)
      continue;
    if (r <= 0)
      return false;
    char chunk[512];
    const ssize_t n = ::recv(gFd, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    gPending.append(chunk, static_cast<std::size_t>(n));
  }
}

void Fail(const char *what) {
  std::fprintf(stderr, "stepped clock: %s; the client goes on without the gateway's time\n", what);
  if (gFd >= 0)
    ::close(gFd);
  gFd = -1;
  gPending.clear();
  gSynced = false;
  SetSocketTrafficHook(nullptr);
}

// Tells the gateway the time `nowMs` and what the client sent by then, and
// takes in what the gateway sent by that time.
void Sync(uint32_t nowMs, const std::string &report) {
  std::string answer;
  if (!SendLine("T " + std::to_string(nowMs) + report + "\n") || !ReadLine(answer) || answer.rfind("R", 0) != 0) {
    Fail("the gateway did not answer");
    return;
  }
  gSynced = true;
  gSyncedMs = nowMs;
  gSyncedReport = report;
  // " D<ms>": when the gateway's next scheduled step is due.
  gGatewayHasDue = false;
  if (const std::size_t due = answer.find(" D"); due != std::string::npos) {
    gGatewayHasDue = true;
    gGatewayDueMs = static_cast<uint32_t>(std::strtoull(answer.c_str() + due + 2, nullptr, 10));
    answer.erase(due);
  }
  if (!TClientSocket::SteppedAwait(gHost, gGamePort, answer.substr(1), kAnswerLimitMs))
    Fail("the gateway's messages did not arrive");
}

// Before the client connects to the gateway or sends to it, the gateway is
// told the time the bytes leave at (a frame that had nothing to tell skipped
// its sync), so it handles them at that time.
void SyncBeforeTraffic(const std::string &address, int32_t port) {
  if (gFd < 0 || address != gHost || port != gGamePort)
    return;
  const uint32_t now = GetTickCount();
  if (!gSynced || now != gSyncedMs)
    Sync(now, TClientSocket::SteppedReport(gHost, gGamePort));
}

} // namespace

TDateTime SteppedClockStartDate() { return EncodeDate(2026, 3, 2) + EncodeTime(10, 0, 0, 0); }

bool StartSteppedClock(const std::string &hostPort, uint32_t startMs) {
  StopSteppedClock();
  const std::size_t colon = hostPort.rfind(':');
  if (colon == std::string::npos)
    return false;
  const std::string host = hostPort.substr(0, colon);
  const int port = StrToIntDef(hostPort.substr(colon + 1), 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  if (port < 1 || port > 65535 || ::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1)
    return false;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  gFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (gFd < 0)
    return false;
  int one = 1;
  ::setsockopt(gFd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  std::string hello;
  if (::connect(gFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || !ReadLine(hello) ||
      hello.rfind("H ", 0) != 0) {
    ::close(gFd);
    gFd = -1;
    return false;
  }
  gHost = host;
  gGamePort = StrToIntDef(hello.substr(2), 0);
  gStartMs = startMs;
  gSynced = false;
  SetSocketTrafficHook(&SyncBeforeTraffic);
  SetManualTickCount(startMs);
  SetNowSource(&SteppedNow);
  return true;
}

void StopSteppedClock() {
  if (gFd < 0)
    return;
  ::close(gFd);
  gFd = -1;
  gPending.clear();
  gSynced = false;
  SetSocketTrafficHook(nullptr);
  SetNowSource(nullptr);
  UseSystemTickCount();
}

bool SteppedClockRunning() { return gFd >= 0; }

void SyncSteppedClock(uint32_t nowMs) {
  if (gFd < 0)
    return;
  std::string report = TClientSocket::SteppedReport(gHost, gGamePort);
  // Nothing the client sent since the last sync and no step of the
  // gateway's due by now: the gateway has nothing to say at this time, and
  // the round trip is left out. A send later in the frame syncs first.
  const uint32_t since = nowMs - gSyncedMs;
  if (gSynced && report == gSyncedReport && since < kQuietSyncMs &&
      (!gGatewayHasDue || static_cast<int32_t>(nowMs - gGatewayDueMs) < 0))
    return;
  Sync(nowMs, report);
}

uint64_t SteppedGatewayLogCount(const std::string &text) {
  if (gFd < 0 || text.empty())
    return 0;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string question = "Q";
  for (const unsigned char c : text) {
    question += ' ';
    question += kDigits[c >> 4];
    question += kDigits[c & 15];
  }
  std::string answer;
  if (!SendLine(question + "\n") || !ReadLine(answer) || answer.rfind("A ", 0) != 0) {
    Fail("the gateway did not answer a question about its transcript");
    return 0;
  }
  return std::strtoull(answer.c_str() + 2, nullptr, 10);
}

void InstallSteppedClockFromEnvironment() {
  if (const char *seed = std::getenv("LANYU_RANDOM_SEED"); seed && *seed)
    SetFixedRandomSeed(static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)));
  const char *clock = std::getenv("LANYU_TEST_CLOCK");
  if (!clock || !*clock)
    return;
  // The manual clock starts where the system's tick count would be shortly
  // after start-up.
  if (!StartSteppedClock(clock, 1000))
    std::fprintf(stderr, "stepped clock: cannot reach %s; the client runs on the system clock\n", clock);
}

} // namespace zu
