// The process-wide logs opened in a folder of their own for one test, so
// that the test can read back what the code under test wrote.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/tfilelog.h"
#include "platform/files.h"

namespace zu::test {

class TraceCapture {
public:
  TraceCapture() {
    dir_ = std::filesystem::temp_directory_path() / ("lanyu_trace_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    TFileLog::Pause = [](uint32_t) {};
    SetClientFolder(dir_.string() + "/");
    CreateGlobalLogs();
  }
  ~TraceCapture() {
    FreeGlobalLogs();
    SetClientFolder("");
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
  std::filesystem::path dir_;
};

} // namespace zu::test
