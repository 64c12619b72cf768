/*
 * Loads and saves Other.dat, whose first byte is the full-screen flag and whose second is the
 * unattended byte.
 */
#include "data/settings/other_dat.h"

#include "platform/files.h"

namespace zu {

bool FullScreenFlag = false;
uint8_t UnattendedFlag = 0;

static std::string OtherDatPath() { return ClientFolder() + "Other.dat"; }

TOtherDat ParseOtherDat(const std::string &bytes) {
  TOtherDat d;
  if (!bytes.empty()) {
    uint8_t b0 = static_cast<uint8_t>(bytes[0]);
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
  // Without a given value of 0 or 1 the second byte repeats the first: full screen alone gives 1,
  // 1, and full screen with a given 0 gives 1, 0.
  uint8_t b1 = (autoReconnect && *autoReconnect <= 1) ? *autoReconnect : b0;
  out.push_back(static_cast<char>(b1));
  return out;
}

void ReadOtherDat() {
  UnattendedFlag = 0;
  std::string bytes;
  if (!ReadWholeFile(OtherDatPath(), bytes))
    return;
  TOtherDat d = ParseOtherDat(bytes);
  // An empty or unreadable file keeps the current FullScreenFlag, whereas UnattendedFlag was
  // already zeroed before the read.
  if (!bytes.empty())
    FullScreenFlag = d.fullScreen;
  UnattendedFlag = d.unattended;
}

void WriteOtherDat(std::optional<uint8_t> autoReconnect) {
  std::string bytes = BuildOtherDat(FullScreenFlag, autoReconnect);
  WriteWholeFile(OtherDatPath(), bytes);
}

} // namespace zu
