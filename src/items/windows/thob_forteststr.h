// The login window's marker file "prlfile\login.dat" under the data root:
// looked at when the window opens and recreated empty on every login that
// passed the window's own checks. Nothing is ever read from or written into
// it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class THob_ForTeststr {
public:
  // Kind 1: the file, when it exists, is opened and closed again. Kind 2:
  // the file is created (with its folder) or emptied. Other kinds do
  // nothing. The text is left as given. A file that cannot be made is
  // ignored: the login goes on without it.
  void TouchLoginFile(uint8_t kind, std::string &text);

  // The marker file's path.
  static std::string LoginFilePath();
};

extern std::unique_ptr<THob_ForTeststr> Hob_ForTeststr;

} // namespace zu
