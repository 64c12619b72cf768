// The local form of a path written with backslashes, relative to the current
// folder (where the logs and the test settings lie).
#pragma once

#include <string>

namespace zu {

// A path written with backslashes, as the local file system spells it.
std::string LocalPath(const std::string &path);

} // namespace zu
