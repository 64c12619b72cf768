/*
 * Checks packages and 8-bit picture entries, answering with a text that says what is wrong, or an
 * empty one. The two openers share PackageDamage but differ in what follows: OpenWholePackage
 * turns damage or a failed open into EDamagedFile, while OpenPackageOrLog logs it and still hands
 * back a package.
 */
#include "res/package_check.h"

#include "base/error_log.h"
#include "base/le.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"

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

std::string Picture8Damage(const std::vector<uint8_t> &entry) {
  // The header as the loader checks it.
  ByteReader r(entry.data(), entry.size());
  const int32_t w = r.i32(), h = r.i32();
  r.i32();
  r.i32();
  const int32_t p = r.i32();
  // The sign of p is tested before it is cast to size_t for the skip, where a negative value would
  // become huge.
  if (!r.ok() || w < 0 || h < 0 || w > kMaxPictureSide || h > kMaxPictureSide || p < 0 || p > 512 ||
      !r.skip(static_cast<size_t>(p)))
    return "its header does not hold";
  const int32_t packedSize = r.i32();
  if (!r.ok() || packedSize < 0 || !r.has(static_cast<size_t>(packedSize)))
    return "its packed size does not hold";
  // The rows, walked as the loader decodes them.
  const auto s = static_cast<size_t>(packedSize);
  const uint8_t *packed = r.cursor();
  size_t in = 0;
  // A row is a series of runs: a nonzero count followed by one byte, or 0 followed by raw bytes
  // for the rest of the row. For w = 10, the bytes 4, c, 0 and six raw ones fill the row from 9
  // packed bytes.
  for (int32_t y = 0; y < h; ++y) {
    int32_t x = 0;
    while (x < w) {
      if (in >= s)
        return "its rows end at row " + std::to_string(y);
      const uint8_t n = packed[in++];
      if (n == 0) {
        // Since in never exceeds s, the subtraction cannot wrap.
        if (s - in < static_cast<size_t>(w - x))
          return "its rows end at row " + std::to_string(y);
        in += static_cast<size_t>(w - x);
        x = w;
      } else {
        if (in >= s)
          return "its rows end at row " + std::to_string(y);
        ++in;
        if (n > w - x)
          return "a run of row " + std::to_string(y) + " goes past the row's end";
        x += n;
      }
    }
  }
  if (in != s)
    return std::to_string(s - in) + " packed bytes are left over after the rows";
  return {};
}

std::unique_ptr<Tzu_MrgFile> OpenWholePackage(const std::string &path, const std::string &shown) {
  std::unique_ptr<Tzu_MrgFile> f;
  try {
    f = std::make_unique<Tzu_MrgFile>(path);
  } catch (const Exception &e) {
    // Rethrown under the name meant for the player, with the original reason kept.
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
