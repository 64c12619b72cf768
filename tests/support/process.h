// Child processes for end-to-end tests: the local gateway and the client.
#pragma once

#include <string>
#include <vector>

namespace zu::test {

class ChildProcess {
public:
  // Starts `program` with `args`; extra environment entries "NAME=value".
  ChildProcess(const std::string &program, const std::vector<std::string> &args,
               const std::vector<std::string> &env = {});
  ~ChildProcess(); // terminates the child when it still runs
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  bool Started() const { return pid_ > 0; }
  // Waits up to timeoutMs for the exit; true with the exit code when it
  // ended, false (child still running) on time-out.
  bool Wait(int timeoutMs, int &exitCode);
  void Terminate();

private:
  int pid_ = -1;
};

// Waits until `path` exists and holds a line; returns its contents.
std::string WaitForFile(const std::string &path, int timeoutMs);
std::string ReadFileText(const std::string &path);
// A fresh folder under the build tree for one test.
std::string FreshTestFolder(const std::string &name);

} // namespace zu::test
