// The lines the client gives its error log while one of these stands, caught
// for the test to read instead of written. The log the program had before
// goes back in place when the capture goes, also when the test stops early
// at a failed assertion: left empty, the error log of every later test of
// the same program would stay silent.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/error_log.h"

namespace zu::test {

class ErrorLogCapture {
public:
  ErrorLogCapture() : previous_(InstallErrorLog([this](const std::string &t) { lines.push_back(t); })) {}
  ~ErrorLogCapture() { InstallErrorLog(std::move(previous_)); }
  ErrorLogCapture(const ErrorLogCapture &) = delete;
  ErrorLogCapture &operator=(const ErrorLogCapture &) = delete;

  std::vector<std::string> lines;

private:
  std::function<void(const std::string &)> previous_;
};

} // namespace zu::test
