#include "res/package_check.h"

#include "base/error_log.h"
#include "platform/files.h"
#include "res/zu_file.h"

namespace zu {

std::string PackageDamage(const Tzu_MrgFile &package, int64_t fileSize) {
  if (package.Count == 0)
    return fileSize > 8 ? "its index holds no entries but the file holds " + std::to_string(fileSize) + " bytes"
                        : std::string();
  for (int32_t i = 0; i < package.Count; ++i) {
    if (package.GetSize(i) < 0)
      return "entry " + std::to_string(i) + " lies beyond the end of the file";
    if (package.NameOf(i).empty())
      return "entry " + std::to_string(i) + " has no name";
  }
  return {};
}

std::unique_ptr<Tzu_MrgFile> OpenWholePackage(const std::string &path, const std::string &shown) {
  std::unique_ptr<Tzu_MrgFile> f;
  try {
    f = std::make_unique<Tzu_MrgFile>(path);
  } catch (const Exception &e) {
    throw EDamagedFile(shown, e.what());
  }
  const std::string why = PackageDamage(*f, FileSize(f->FileName()));
  if (!why.empty())
    throw EDamagedFile(shown, why);
  return f;
}

std::unique_ptr<Tzu_MrgFile> OpenPackageOrLog(const std::string &path, const std::string &owner) {
  try {
    auto package = std::make_unique<Tzu_MrgFile>(path);
    const std::string why = PackageDamage(*package, FileSize(package->FileName()));
    if (!why.empty())
      LogError(owner + ": package " + path + " is damaged, its bad entries are left out: " + why);
    return package;
  } catch (const Exception &e) {
    LogError(owner + ": package " + path + " is unreadable and left out: " + e.what());
    // The header of a package of no entries.
    return Tzu_MrgFile::FromBytes(std::string(8, '\0'), path);
  }
}

} // namespace zu
