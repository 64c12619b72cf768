// Data paths as the client writes them (backslashes, any letter case) mapped
// onto the real file system.
#pragma once

#include <string>
#include <string_view>

namespace zu {

bool SameTextAscii(std::string_view a, std::string_view b);

// Maps backslashes to slashes and resolves each existing component of the
// path without regard to letter case; components that do not exist are kept
// as written.
std::string ResolveDataPath(const std::string &path);

} // namespace zu
