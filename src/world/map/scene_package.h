// Opening the scene's data packages: a broken package is logged and read as
// empty, like a missing one, so that a damaged file leaves the scene without
// those pictures or scripts instead of stopping the client.
#pragma once

#include <memory>
#include <string>

#include "res/zu_file.h"

namespace zu {

// `owner` names the opener in the log line.
std::unique_ptr<Tzu_MrgFile> OpenScenePackage(const std::string &path, const char *owner);

} // namespace zu
