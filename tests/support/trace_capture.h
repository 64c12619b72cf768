// The process-wide logs opened in a folder of their own for one test, so
// that the test can read back what the code under test wrote. The client
// folder and the logs' pause come back as they were when it goes.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "data/tfilelog.h"
#include "platform/files.h"
#include "support/scoped_value.h"

namespace zu::test {

class TraceCapture {
public:
  TraceCapture() {
    dir_ = std::filesystem::temp_directory_path() / ("lanyu_trace_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    SetClientFolder(dir_.string() + "/");
    CreateGlobalLogs();
  }
  ~TraceCapture() {
    FreeGlobalLogs();
    SetClientFolder(savedFolder_);
    std::filesystem::remove_all(dir_);
  }
  TraceCapture(const TraceCapture &) = delete;
  TraceCapture &operator=(const TraceCapture &) = delete;

  // Everything the general log holds so far (every file of it, in case a
  // new day started a new one).
  std::string General() const { return Read("Log_"); }
  // The same of the error log.
  std::string Errors() const { return Read("ErrorLog_"); }

  std::string Read(const std::string &prefix) const {
    std::string all;
    for (const auto &e : std::filesystem::directory_iterator(dir_ / "log"))
      if (e.path().filename().string().rfind(prefix, 0) == 0) {
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        all += ss.str();
      }
    return all;
  }
  // How often the text occurs in the general log.
  int Count(const std::string &text) const {
    const std::string all = General();
    int n = 0;
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size()))
      ++n;
    return n;
  }

private:
  // The logs open at once: no 100 ms between them.
  ScopedValue<std::function<void(uint32_t)>> pause_{TFileLog::Pause, [](uint32_t) {}};
  std::string savedFolder_ = ClientFolder();
  std::filesystem::path dir_;
};

} // namespace zu::test
