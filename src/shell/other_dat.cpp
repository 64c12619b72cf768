/*
 * Keeps two settings in the two bytes of Other.dat: full screen, then unattended. Parsing and
 * building work on plain byte strings, while reading and writing carry them between the file and
 * the global flags.
 */
#include "shell/other_dat.h"

#include <fstream>
#include <iterator>

#include "shell/client_paths.h"

namespace zu {

bool FullScreenFlag = false;
uint8_t UnattendedFlag = 0;

TOtherDat ParseOtherDat(const std::string &bytes) {
  TOtherDat d;
  if (!bytes.empty()) {
    uint8_t b0 = static_cast<uint8_t>(bytes[0]);
    // Another value, such as 7, leaves the default of TOtherDat.
    if (b0 == 0 || b0 == 1)
      d.fullScreen = b0 == 1;
  }
  if (bytes.size() >= 2)
    d.unattended = static_cast<uint8_t>(bytes[1]);
  return d;
}

std::string BuildOtherDat(bool fullScreen, std::optional<uint8_t> autoReconnect) {
  std::string out;
  uint8_t b0 = fullScreen ? 1 : 0;
  out.push_back(static_cast<char>(b0));
  // Without a value, or with one above 1, the second byte repeats the first: true with 5 gives 1,
  // 1.
  uint8_t b1 = (autoReconnect && *autoReconnect <= 1) ? *autoReconnect : b0;
  out.push_back(static_cast<char>(b1));
  return out;
}

void ReadOtherDat() {
  // Cleared before the file is opened, so a missing file means 0 here, while FullScreenFlag keeps
  // its value.
  UnattendedFlag = 0;
  // TODO(platform files) read through the platform's case-insensitive files.
  std::ifstream f(LocalPath("Other.dat"), std::ios::binary);
  if (!f)
    return;
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  TOtherDat d = ParseOtherDat(bytes);
  if (!bytes.empty())
    FullScreenFlag = d.fullScreen;
  UnattendedFlag = d.unattended;
}

void WriteOtherDat(std::optional<uint8_t> autoReconnect) {
  std::string bytes = BuildOtherDat(FullScreenFlag, autoReconnect);
  std::ofstream f(LocalPath("Other.dat"), std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace zu
