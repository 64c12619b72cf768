// Whether a package's index and entries hold together, for the loaders that
// need a package whole: reading tolerates a damaged package (its bad entries
// read as missing), which would leave pictures out without a word.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"

namespace zu {

class Tzu_MrgFile;

// A data file whose contents do not hold together; `File` names it as the
// client does (relative to the data root), for the player.
class EDamagedFile : public EInOutError {
public:
  EDamagedFile(std::string file, const std::string &why) : EInOutError(file + ": " + why), File(std::move(file)) {}
  std::string File;
};

// Why the package of `fileSize` bytes does not hold together, empty when it
// does: an index of no entries in a file longer than its header (a zeroed
// file), an entry beyond the end of the file, or an entry the names block
// gives no name.
std::string PackageDamage(const Tzu_MrgFile &package, int64_t fileSize);

// Why the 8-bit picture entry (as Tzu_Mem8bit loads it) does not hold
// together, empty when it does: a header the loader refuses, or packed rows
// that do not describe the picture exactly (a run past its row's end, rows
// left short, packed bytes left over). The loader tolerates the rows'
// faults and draws what it gets; a loader that can name the file asks here.
std::string Picture8Damage(const std::vector<uint8_t> &entry);

// Opens the package at `path` (as Tzu_MrgFile does) and raises EDamagedFile
// naming `shown` when it cannot be read or does not hold together.
std::unique_ptr<Tzu_MrgFile> OpenWholePackage(const std::string &path, const std::string &shown);

// Opens the package at `path` for a loader that can go on without it: a
// package that does not hold together is still read (its bad entries read
// as missing) and one that cannot be read at all reads as empty; either way
// the error log names the file, with `owner` saying who wanted it.
std::unique_ptr<Tzu_MrgFile> OpenPackageOrLog(const std::string &path, const std::string &owner);

} // namespace zu
