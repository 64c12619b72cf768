#include "base/error_log.h"

namespace zu {

namespace {
std::function<void(const std::string &)> &Sink() {
  static std::function<void(const std::string &)> sink;
  return sink;
}
} // namespace

void InstallErrorLog(std::function<void(const std::string &text)> sink) { Sink() = std::move(sink); }

void LogError(const std::string &text) {
  if (Sink())
    Sink()(text);
}

} // namespace zu
