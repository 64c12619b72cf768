// The checksums of the data files that the server asks for after a login
// and on its request: four bytes per file, in the order it expects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zu {

// The checksum of one file: blocks of 8000 bytes, byte numbers from 1 in each
// block, mode 0, 1 or 2 (any other mode gives 0); the result is |sum|.
int32_t FileChecksum(const std::string &path, uint8_t mode);
int32_t ChecksumBytes(std::string_view bytes, uint8_t mode);
// The 17 data files in the order the server expects their checksums.
extern const char *const kChecksumFiles[17];
// 68 bytes: the checksum of each of the 17 files under the data root, 4 bytes
// each, low byte first.
std::string DataFileChecksums(uint8_t mode);
// Where the data files are: set by the start-up (with a trailing separator).
void SetChecksumDataRoot(const std::string &root);

} // namespace zu
