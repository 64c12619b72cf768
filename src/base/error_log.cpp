/*
 * Holds one process-wide sink behind a function-local static, built on first use, so installing or
 * logging works even while other globals are still being constructed.
 */
#include "base/error_log.h"

namespace zu {

namespace {
std::function<void(const std::string &)> &Sink() {
  static std::function<void(const std::string &)> sink;
  return sink;
}
} // namespace

std::function<void(const std::string &text)> InstallErrorLog(std::function<void(const std::string &text)> sink) {
  std::function<void(const std::string &)> previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

void LogError(const std::string &text) {
  if (Sink())
    Sink()(text);
}

} // namespace zu
