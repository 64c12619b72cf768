#include "support/process.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zu::test {

ChildProcess::ChildProcess(const std::string &program, const std::vector<std::string> &args,
                           const std::vector<std::string> &env) {
  pid_ = ::fork();
  if (pid_ == 0) {
    // A client composes even the frames that would rest and names in its
    // error log any that differ from the frame shown (a test's own entry
    // can switch that off).
    ::putenv(const_cast<char *>("LANYU_REST_CHECK=1"));
    for (const std::string &e : env)
      ::putenv(const_cast<char *>(e.c_str()));
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : args)
      argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
}

ChildProcess::~ChildProcess() { Terminate(); }

bool ChildProcess::Wait(int timeoutMs, int &exitCode) {
  if (pid_ <= 0)
    return false;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      pid_ = -1;
      exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return true;
    }
    if (std::chrono::steady_clock::now() >= end)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
  std::vector<std::string> args{"--port-file",  folder + "/port", "--clock-port-file", folder + "/clockport",
                                "--transcript", g.transcript,     "--idle-timeout",    std::to_string(idleTimeoutMs)};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  g.process = std::make_unique<ChildProcess>(program, args);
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

SampleWorld MakeSampleWorld(const std::string &folder, int gatewayIdleMs, const std::vector<std::string> &gatewayArgs) {
  SampleWorld w;
  w.root = FreshTestFolder(folder);
  w.client = w.root / "Client";
  if (MakeSampleData(w.client.string()) == 0)
    w.gate = StartGateway(w.root.string(), gatewayIdleMs, gatewayArgs);
  return w;
}

int RunToEnd(const std::string &program, const std::vector<std::string> &args, const std::vector<std::string> &env,
             int timeoutMs) {
  ChildProcess p(program, args, env);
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
