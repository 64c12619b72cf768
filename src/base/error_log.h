// The client's error log belongs to the shell; the foundations write to it
// through this hook, which the shell installs at start-up. Without it the
// text is dropped.
#pragma once

#include <functional>
#include <string>

namespace zu {

// Returns the sink it replaces, so that one who puts a sink in for a while
// (a test catching the lines) can put the one before back.
std::function<void(const std::string &text)> InstallErrorLog(std::function<void(const std::string &text)> sink);
void LogError(const std::string &text);

} // namespace zu
