#include "scene/scene_package.h"

#include <exception>

#include "shell/tfilelog.h"

namespace zu {

std::unique_ptr<Tzu_MrgFile> OpenScenePackage(const std::string &path, const char *owner) {
  try {
    return std::make_unique<Tzu_MrgFile>(path);
  } catch (const std::exception &e) {
    WriteTraceLog(std::string(owner) + ": package " + path + " unreadable: " + e.what());
    // The header of a package of no entries: no bytes at all would be
    // refused again.
    return Tzu_MrgFile::FromBytes(std::string(8, '\0'), path);
  }
}

} // namespace zu
