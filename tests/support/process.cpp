#include "support/process.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace zu::test {

namespace {

// With LANYU_CHILD_USAGE naming a file, each child's processor time, largest
// resident size and page faults are appended to it as it ends, so a slow
// test run shows which of its programs (the client, the gateway, the data
// generator) spent what.
void NoteChildUsage(const std::string &program, const rusage &use) {
  const char *file = std::getenv("LANYU_CHILD_USAGE");
  if (!file || !*file)
    return;
  if (std::FILE *f = std::fopen(file, "a")) {
    std::fprintf(f, "%s user %.2f sys %.2f maxrss_mb %ld minflt %ld\n",
                 std::filesystem::path(program).filename().c_str(),
                 static_cast<double>(use.ru_utime.tv_sec) + static_cast<double>(use.ru_utime.tv_usec) / 1e6,
                 static_cast<double>(use.ru_stime.tv_sec) + static_cast<double>(use.ru_stime.tv_usec) / 1e6,
                 use.ru_maxrss / 1024, use.ru_minflt);
    std::fclose(f);
  }
}

// The sanitizer settings of a child whose test does not ask for the full
// checks. A sanitized program's start registers about a million globals (most
// of them the undefined-behaviour checks' own records) and its exit
// unregisters them, half a processor second and sixteen thousand page faults
// a start; freed memory held back for a quarter of a gigabyte touches fresh
// pages all the run; every allocation records thirty frames; the leak check
// scans the whole heap at the exit. An end-to-end test starts two or three
// such programs and checks what they do, not their globals or leaks: the
// unit tests and one end-to-end run of the day keep every check, and the
// end-to-end test program keeps the leak check.
constexpr char kLightChildSanitizer[] = "detect_leaks=0:report_globals=0:quarantine_size_mb=8:malloc_context_size=4";

// The process descriptors of the running children, by process id: the wait
// for a child's end sleeps on its descriptor.
std::map<int, int> &ChildDescriptors() {
  static std::map<int, int> descriptors;
  return descriptors;
}

void CloseChildDescriptor(int pid) {
  const auto fd = ChildDescriptors().find(pid);
  if (fd == ChildDescriptors().end())
    return;
  ::close(fd->second);
  ChildDescriptors().erase(fd);
}

bool &FullChecksWanted() {
  static bool wanted = false;
  return wanted;
}

// The child's environment: this process's, with the light sanitizer settings
// appended to the inherited ones (later entries win), then the rest check:
// a client composes even the frames that would rest and names in its error
// log any that differ from the frame shown; then `env`'s entries
// ("NAME=value", such as a test's own rest check setting) set over all.
std::vector<std::string> ChildEnvironment(const std::vector<std::string> &env) {
  std::vector<std::string> out;
  const auto set = [&out](const std::string &entry) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    for (std::string &e : out)
      if (e.rfind(name, 0) == 0) {
        e = entry;
        return;
      }
    out.push_back(entry);
  };
  for (char **e = environ; *e; ++e)
    set(*e);
  if (!FullChecksWanted()) {
    const char *inherited = std::getenv("ASAN_OPTIONS");
    set(std::string("ASAN_OPTIONS=") + (inherited && *inherited ? std::string(inherited) + ":" : std::string()) +
        kLightChildSanitizer);
  }
  // A developer weighing the sanitizers' settings of the children appends
  // his own here (later entries win), without a rebuild.
  if (const char *extra = std::getenv("LANYU_CHILD_ASAN_OPTIONS"); extra && *extra)
    for (std::string &e : out)
      if (e.rfind("ASAN_OPTIONS=", 0) == 0)
        e += std::string(e.size() > 13 ? ":" : "") + extra;
  set("LANYU_REST_CHECK=1");
  for (const std::string &e : env)
    set(e);
  return out;
}

} // namespace

FullChildChecks::FullChildChecks() : before_(FullChecksWanted()) { FullChecksWanted() = true; }
FullChildChecks::~FullChildChecks() { FullChecksWanted() = before_; }

ChildProcess::ChildProcess(const std::string &program, const std::vector<std::string> &args,
                           const std::vector<std::string> &env, const std::string &outputPath)
    : program_(program) {
  // Built before the start: posix_spawn shares this process's memory until
  // the exec instead of copying the page tables of a sanitized test program
  // (a fork did, for each child).
  std::vector<std::string> environment = ChildEnvironment(env);
  std::vector<char *> envp;
  for (std::string &e : environment)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char *> argv;
  for (std::string &a : argStore)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!outputPath.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0) {
    pid_ = pid;
    // -1 where the kernel has no process descriptors: Wait then polls.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0)
      ChildDescriptors()[pid] = fd;
  }
}

ChildProcess::~ChildProcess() {
  Terminate();
  CloseChildDescriptor(pid_);
}

bool ChildProcess::Wait(int timeoutMs, int &exitCode) {
  if (pid_ <= 0)
    return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    int status = 0;
    rusage use{};
    pid_t r = ::wait4(pid_, &status, WNOHANG, &use);
    if (r == pid_) {
      CloseChildDescriptor(pid_);
      pid_ = -1;
      NoteChildUsage(program_, use);
      exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return false;
    // The child's descriptor turns readable when it ends: the wait sleeps
    // until then (or the time-out) instead of waking every few milliseconds,
    // which over a test run's hours of waiting cost processor seconds.
    const auto fd = ChildDescriptors().find(pid_);
    if (fd != ChildDescriptors().end()) {
      pollfd ended{fd->second, POLLIN, 0};
      ::poll(&ended, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
}

void ChildProcess::Terminate() {
  if (pid_ <= 0)
    return;
  ::kill(pid_, SIGTERM);
  int code;
  if (!Wait(3000, code)) {
    ::kill(pid_, SIGKILL);
    Wait(3000, code);
  }
}

std::string ReadFileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::size_t LineAt(const std::string &text, const std::string &start, std::size_t from) {
  std::istringstream lines(text);
  std::size_t pos = 0;
  for (std::string line; std::getline(lines, line); pos += line.size() + 1)
    if (pos >= from && line.rfind(start, 0) == 0)
      return pos;
  return std::string::npos;
}

int32_t LoginRoleId(const std::string &transcript, std::size_t from) {
  const std::string head = "MSG 1 01 ";
  std::size_t at = transcript.find(head, from);
  while (at != std::string::npos && at > 0 && transcript[at - 1] != '\n')
    at = transcript.find(head, at + 1);
  if (at == std::string::npos)
    return 0;
  // The payload's bytes: the accepted mark, four bytes, the login text, the
  // role's name, its seven bytes, then the id.
  std::istringstream hex(transcript.substr(at + 6, transcript.find('\n', at) - at - 6));
  std::vector<uint8_t> p;
  for (std::string b; hex >> b;)
    p.push_back(static_cast<uint8_t>(std::stoi(b, nullptr, 16)));
  if (p.size() < 6)
    return 0;
  const std::size_t name = 6 + std::size_t{p[5]};
  if (p.size() <= name)
    return 0;
  const std::size_t id = name + 1 + p[name] + 7;
  if (p.size() < id + 4)
    return 0;
  return static_cast<int32_t>(uint32_t{p[id]} | uint32_t{p[id + 1]} << 8 | uint32_t{p[id + 2]} << 16 |
                              uint32_t{p[id + 3]} << 24);
}

std::string TranscriptBytes(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  char b[16];
  std::snprintf(b, sizeof b, "%02x %02x %02x %02x", v & 0xFF, v >> 8 & 0xFF, v >> 16 & 0xFF, v >> 24);
  return b;
}

std::string TranscriptHex(const std::vector<int> &bytes) {
  std::string s;
  for (int b : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02x", b & 0xFF);
    s += hex;
  }
  return s;
}

std::string ClientLogs(const std::filesystem::path &client, const std::string &prefix) {
  std::string all;
  std::error_code ec;
  for (const auto &e : std::filesystem::directory_iterator(client / "log", ec))
    if (e.path().filename().string().rfind(prefix, 0) == 0)
      all += ReadFileText(e.path().string());
  return all;
}

std::string WaitForFile(const std::string &path, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    std::string text = ReadFileText(path);
    if (text.find('\n') != std::string::npos)
      return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

Gateway StartGateway(const std::string &program, const std::string &folder, int idleTimeoutMs,
                     const std::vector<std::string> &extraArgs) {
  Gateway g;
  g.transcript = folder + "/transcript";
  g.output = folder + "/gateway.out";
  std::vector<std::string> args{"--port-file",  folder + "/port", "--clock-port-file", folder + "/clockport",
                                "--transcript", g.transcript,     "--idle-timeout",    std::to_string(idleTimeoutMs)};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  g.process = std::make_unique<ChildProcess>(program, args, std::vector<std::string>{}, g.output);
  // The port file comes as soon as the gateway listens; the long limit only
  // matters on a machine so loaded that a sanitizer build starts slowly.
  std::string port = WaitForFile(folder + "/port", 120000);
  if (!port.empty()) {
    g.port = std::stoi(port);
    // Written before the game port's file.
    const std::string clock = ReadFileText(folder + "/clockport");
    if (!clock.empty())
      g.clockPort = std::stoi(clock);
  }
  return g;
}

void SampleWorld::Make(const std::string &folder, int gatewayIdleMs, const std::vector<std::string> &gatewayArgs) {
  root = FreshTestFolder(folder);
  client = root / "Client";
  if (MakeSampleData(client.string()) == 0)
    gate = StartGateway(root.string(), gatewayIdleMs, gatewayArgs);
}

SampleWorld MakeSampleWorld(const std::string &folder, int gatewayIdleMs, const std::vector<std::string> &gatewayArgs) {
  SampleWorld w;
  w.Make(folder, gatewayIdleMs, gatewayArgs);
  return w;
}

int RunToEnd(const std::string &program, const std::vector<std::string> &args, const std::vector<std::string> &env,
             int timeoutMs) {
  return RunToEnd(program, args, env, timeoutMs, {});
}

int RunToEnd(const std::string &program, const std::vector<std::string> &args, const std::vector<std::string> &env,
             int timeoutMs, const std::string &outputPath) {
  ChildProcess p(program, args, env, outputPath);
  if (!p.Started())
    return 127; // as a shell answers a program it cannot start
  int code = -1;
  if (!p.Wait(timeoutMs, code))
    return -2;
  return code;
}

bool WriteFileText(const std::string &path, const std::string &text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  return static_cast<bool>(f);
}

std::string FreshTestFolder(const std::string &name) {
  std::filesystem::path p = std::filesystem::path(LANYU_TEST_TMP) / name;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  FreshTestFolders().push_back(p.string());
  return p.string();
}

std::vector<std::string> &FreshTestFolders() {
  static std::vector<std::string> folders;
  return folders;
}

void PruneTestFolder(const std::string &folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> doomed;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (!it->is_directory(ec) && it->path().extension() != ".png")
      doomed.push_back(it->path());
  for (const fs::path &p : doomed)
    fs::remove(p, ec);
}

} // namespace zu::test
