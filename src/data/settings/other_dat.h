// Other.dat: two raw bytes in the client's folder, the full-screen flag and
// the unattended 16-bit-switch flag; rewritten at every exit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zu {

struct TOtherDat {
  bool fullScreen = false; // byte 0: 1 full screen; 0 or anything else windowed
  uint8_t unattended = 0;  // byte 1 when present
};

// The flags of the file's bytes; an empty or missing file gives the defaults.
TOtherDat ParseOtherDat(const std::string &bytes);
// The bytes written at exit: the full-screen flag, then the auto-reconnect
// option of the per-role settings when it exists and is 0 or 1, else the
// full-screen flag again.
std::string BuildOtherDat(bool fullScreen, std::optional<uint8_t> autoReconnect);

// The process-wide flags read at start-up.
extern bool FullScreenFlag;
extern uint8_t UnattendedFlag;

// Reads Other.dat from the client's folder into the two flags (the
// unattended flag is reset first); a missing file leaves windowed mode.
void ReadOtherDat();
// Rewrites Other.dat in the client's folder.
void WriteOtherDat(std::optional<uint8_t> autoReconnect);

} // namespace zu
