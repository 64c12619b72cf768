#include "world/map/scene_package.h"

#include <exception>

#include "data/tfilelog.h"
#include "platform/files.h"
#include "res/package_check.h"

namespace zu {

std::unique_ptr<Tzu_MrgFile> OpenScenePackage(const std::string &path, const char *owner) {
  try {
    auto package = std::make_unique<Tzu_MrgFile>(path);
    // A damaged package is still read (its bad entries read as missing,
    // so what they hold is left out of the scene); the log names it.
    const std::string damage = PackageDamage(*package, FileSize(package->FileName()));
    if (!damage.empty())
      WriteErrorLog(std::string(owner) + ": package " + path + " is damaged: " + damage);
    return package;
  } catch (const std::exception &e) {
    WriteTraceLog(std::string(owner) + ": package " + path + " unreadable: " + e.what());
    // The header of a package of no entries: no bytes at all would be
    // refused again.
    return Tzu_MrgFile::FromBytes(std::string(8, '\0'), path);
  }
}

} // namespace zu
